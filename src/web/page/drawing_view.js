// The page's own view of the drawing: the bitmap shown scaled to the width
// the page has for it, and, on a touch screen, zoomed by a pinch and panned
// by a two-finger drag, back to that width by a double tap or the toolbar's
// "Ajuster". The program's own zoom is untouched: the view only changes
// where each bitmap pixel is shown, and the page converts every pointer
// position back through it (VornPage's drawingPixel).
//
// A finger's press waits a moment before it goes to the program, so that
// the first finger of a pinch does not act on the drawing: it goes when the
// finger lifts (a tap), moves or stays down, and never when a second finger
// comes first.
'use strict';

const VornDrawingView = (() => {
  // How long a finger's press waits, how far it may move meanwhile, in CSS
  // pixels, and how long a tap's release follows its press.
  const HoldBackMs = 120;
  const MoveSlop = 8;
  const TapReleaseMs = 60;
  // A tap is a finger down for at most TapMs that stays within MoveSlop;
  // two taps this close in time and place are a double tap.
  const TapMs = 300;
  const DoubleTapMs = 350;
  const DoubleTapSlop = 30;
  // A finger that stays down this long within MoveSlop, alone, is a long
  // press: the program hears of it besides the press itself.
  const LongPressMs = 500;
  // A bitmap pixel is shown at most this many CSS pixels wide.
  const MostCssPixelsPerPixel = 4;

  // `area` holds `canvas` and clips it; `press(e)` and `release(e)` hand a
  // finger's pointer event to the program as the mouse's are; `changed()`
  // says the view moved; `longPress(e)` that a finger held still at the
  // place of the pointer event `e`.
  function attach({ canvas, area, press, release, changed, longPress }) {
    let zoom = 1;  // of the view, 1 being the drawing at the width it has
    let panX = 0;  // CSS pixels, where the view's top-left corner lies in the area
    let panY = 0;

    const fingers = new Map();  // pointerId -> {x, y}, the fingers down on the drawing
    let held = null;            // {event, timer}: the first finger's press, waiting
    let pressing = null;        // the pointerId whose press went to the program
    let pressed = null;         // {x, y, time, moved} of that finger's press
    let gesture = null;         // two fingers moving the view
    let tapRelease = null;      // the timer of a tap's release
    let lastTap = null;         // {time, x, y}
    let longPressTimer = null;  // the timer of the pressing finger's long press

    function apply() {
      canvas.style.transform = zoom === 1 && panX === 0 && panY === 0
        ? '' : `translate(${panX}px, ${panY}px) scale(${zoom})`;
      // Shrunk, the drawing is smoothed so that no line drops out; enlarged,
      // each pixel stays a sharp square.
      const shown = area.clientWidth * zoom / canvas.width;
      canvas.classList.toggle('smoothed', shown < 1);
      changed();
    }

    function clamp() {
      const width = area.clientWidth;
      const height = area.clientHeight;
      panX = Math.min(0, Math.max(width - width * zoom, panX));
      panY = Math.min(0, Math.max(height - height * zoom, panY));
    }

    function mostZoom() {
      return Math.max(1, MostCssPixelsPerPixel * canvas.width / Math.max(1, area.clientWidth));
    }

    function fit() {
      zoom = 1;
      panX = panY = 0;
      apply();
    }

    // --- Two fingers: the view ---

    function twoFingers() {
      const [a, b] = Array.from(fingers.values());
      return {
        mid: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 },
        distance: Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)),
      };
    }

    function startGesture() {
      const box = area.getBoundingClientRect();
      const { mid, distance } = twoFingers();
      // The point of the drawing under the fingers, in the area's pixels at zoom 1.
      gesture = {
        distance, zoom,
        at: { x: (mid.x - box.left - panX) / zoom, y: (mid.y - box.top - panY) / zoom },
      };
    }

    function moveGesture() {
      const box = area.getBoundingClientRect();
      const { mid, distance } = twoFingers();
      zoom = Math.min(mostZoom(), Math.max(1, gesture.zoom * distance / gesture.distance));
      panX = mid.x - box.left - gesture.at.x * zoom;
      panY = mid.y - box.top - gesture.at.y * zoom;
      clamp();
      apply();
    }

    // --- One finger: the program's, after a moment ---

    function sendHeldPress() {
      clearTimeout(held.timer);
      pressing = held.event.pointerId;
      const event = held.event;
      held = null;
      press(event);
    }

    function stopLongPress() {
      clearTimeout(longPressTimer);
      longPressTimer = null;
    }

    // The finger that pressed is up: a tap when it was short and stayed put.
    function noteTap(e) {
      const now = performance.now();
      lastTap = pressed && !pressed.moved && now - pressed.time <= TapMs
        ? { time: now, x: e.clientX, y: e.clientY } : null;
      pressed = null;
    }

    function isFinger(e) {
      return e.pointerType === 'touch';
    }

    // Each returns whether the view took the event: the program hears of it
    // only otherwise.
    function fingerDown(e) {
      if (!isFinger(e)) return false;
      fingers.set(e.pointerId, { x: e.clientX, y: e.clientY });
      if (gesture || pressing !== null) {
        stopLongPress();
        return true;  // a finger more is the view's
      }
      if (held) {
        // A second finger before the first acted: both move the view.
        clearTimeout(held.timer);
        stopLongPress();
        held = null;
        pressed = null;
        startGesture();
        return true;
      }
      const now = performance.now();
      if (zoom !== 1 && lastTap && now - lastTap.time < DoubleTapMs &&
          Math.hypot(e.clientX - lastTap.x, e.clientY - lastTap.y) < DoubleTapSlop) {
        lastTap = null;
        fit();
        return true;
      }
      held = { event: e, timer: setTimeout(sendHeldPress, HoldBackMs) };
      pressed = { x: e.clientX, y: e.clientY, time: now, moved: false };
      stopLongPress();
      longPressTimer = setTimeout(() => {
        longPressTimer = null;
        if (held && held.event === e) sendHeldPress();
        if (pressing === e.pointerId && pressed && !pressed.moved && !gesture) {
          pressed.moved = true;  // no tap any more
          longPress(e);
        }
      }, LongPressMs);
      return true;
    }

    function fingerMoved(e) {
      if (!isFinger(e)) return false;
      if (!fingers.has(e.pointerId)) return true;
      fingers.set(e.pointerId, { x: e.clientX, y: e.clientY });
      if (gesture) {
        if (fingers.size >= 2) moveGesture();
        return true;
      }
      const far = pressed && Math.hypot(e.clientX - pressed.x, e.clientY - pressed.y) > MoveSlop;
      if (held && held.event.pointerId === e.pointerId) {
        if (!far) return true;
        sendHeldPress();
      }
      if (pressing !== e.pointerId) return true;
      if (far) {
        pressed.moved = true;
        stopLongPress();
      }
      return false;
    }

    function fingerUp(e) {
      if (!isFinger(e)) return false;
      if (!fingers.delete(e.pointerId)) return true;
      stopLongPress();
      if (gesture) {
        // The view stays where the fingers left it; the last finger up ends it.
        if (fingers.size === 0) gesture = null;
        else if (fingers.size >= 2) startGesture();
        return true;
      }
      if (held && held.event.pointerId === e.pointerId) {
        // A tap: its press now, its release a moment later, as a click's.
        sendHeldPress();
        pressing = null;
        noteTap(e);
        tapRelease = setTimeout(() => {
          tapRelease = null;
          release(e);
        }, TapReleaseMs);
        return true;
      }
      if (pressing !== e.pointerId) return true;
      pressing = null;
      noteTap(e);
      return false;
    }

    // A new width for the drawing: the view starts again from the whole drawing.
    new ResizeObserver(() => fit()).observe(area);

    return {
      fingerDown, fingerMoved, fingerUp, fit,
      zoomed: () => zoom !== 1,
      // A finger's press or release the program has yet to hear of.
      waiting: () => held !== null || tapRelease !== null,
      // Whether every finger down is the view's: the program's left button is up.
      holdsEveryFinger: () => fingers.size > 0 && pressing === null,
    };
  }

  return { attach };
})();
