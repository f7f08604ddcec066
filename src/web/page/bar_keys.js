// The keys of a bar of buttons as the WAI-ARIA patterns have them, for the
// menu bar, its menu and the page's toolbar: the whole bar is one stop of the
// Tab key, on the item last focused, and the arrow keys, Home and End move
// along it, around its ends; disabled and hidden items are passed over.
'use strict';

const VornBarKeys = (() => {
  function itemsOf(container) {
    return Array.from(container.querySelectorAll(':scope > [role="menuitem"], :scope > button'));
  }

  // The items the keys move among: those enabled and shown.
  function enabledIn(container) {
    return itemsOf(container).filter(b => !b.disabled && !b.hidden);
  }

  // Focuses the item of `list` `step` places from the focused one, or its
  // first or last (`where`).
  function focusAmong(list, step, where) {
    if (list.length === 0) return;
    let at = list.indexOf(document.activeElement);
    if (where === 'first') at = 0;
    else if (where === 'last') at = list.length - 1;
    else at = at < 0 ? 0 : (at + step + list.length) % list.length;
    list[at].focus();
  }

  // The Tab key's stop stays on an enabled item: the one that had it, else
  // the first.
  function keepTabStop(container) {
    const list = enabledIn(container);
    const all = itemsOf(container);
    const stop = all.find(b => b.tabIndex === 0 && list.includes(b)) || list[0];
    for (const b of all) b.tabIndex = b === stop ? 0 : -1;
  }

  // Handles the keys that move along a bar across; `more(e)` may handle
  // others and says whether it did.
  function along(container, e, more) {
    const list = enabledIn(container);
    switch (e.key) {
      case 'ArrowRight': focusAmong(list, 1); break;
      case 'ArrowLeft': focusAmong(list, -1); break;
      case 'Home': focusAmong(list, 0, 'first'); break;
      case 'End': focusAmong(list, 0, 'last'); break;
      default: if (!more || !more(e)) return;
    }
    e.preventDefault();
    e.stopPropagation();
  }

  // Makes `container` one stop of the Tab key, which follows the focus.
  function oneTabStop(container) {
    for (const b of itemsOf(container)) b.tabIndex = -1;
    keepTabStop(container);
    container.addEventListener('focusin', e => {
      if (e.target.parentElement !== container) return;
      for (const b of itemsOf(container)) b.tabIndex = b === e.target ? 0 : -1;
    });
  }

  return { enabledIn, focusAmong, keepTabStop, along, oneTabStop };
})();
