// The page's side of Vorn. The program (vorn.js and its WebAssembly module)
// runs the circuit, draws into its bitmap and asks the page, through the
// object VornPage, for what a window gives a desktop program: the events of
// the pointer, the keys, the menu and the clock's timer, the status panel,
// the canvas, the dialogs and the files. While the program waits for an
// event, the page lives: each wait ends when the page has something to say.
'use strict';

const VornPage = (() => {
  const canvas = document.getElementById('drawing');
  const context = canvas.getContext('2d', { alpha: false });
  const statusPanel = document.getElementById('status');
  const menubar = document.getElementById('menubar');
  const modal = document.getElementById('modal');

  // --- Failures at the boundary with the program ---

  // What the program asks of the page runs through these: whatever it throws
  // (a file the page's store refuses, a browser that refuses a picture) stops
  // here, gives the call's failure value and is counted, and the program,
  // which would otherwise be left stopped half way, reports it and goes on.
  let failures = 0;
  function failed(e) {
    failures += 1;
    console.error('Vorn :', e);
  }
  function guard(work, fallback) {
    try {
      return work();
    } catch (e) {
      failed(e);
      return fallback;
    }
  }
  async function guardAsync(work, fallback) {
    try {
      return await work();
    } catch (e) {
      failed(e);
      return fallback;
    }
  }
  function takeFailures() {
    const n = failures;
    failures = 0;
    return n;
  }

  // --- Events, in the order they happen ---

  // The page names each event it posts ('PointerDown'...) and each command
  // of the diagram panel ('SaveSvg'...); the program numbers them, and tells
  // the page its numbers as it starts (setProtocol): an event posted before
  // then waits under its name.
  let protocol = null;
  function setProtocol(numbers) { protocol = numbers; }
  function numberOf(table, name) {
    const number = protocol ? protocol[table][name] : undefined;
    if (number === undefined) throw new Error('Vorn ne connaît pas « ' + name + ' »');
    return number;
  }

  const events = [];
  let wake = null;

  function post(event) {
    const last = events[events.length - 1];
    // Like a window system, the page keeps only the latest of a run of moves
    // and one pending tick.
    if (last && ['PointerMove', 'LibraryDragMove'].includes(event.kind) && last.kind === event.kind) {
      events[events.length - 1] = event;
    } else if (event.kind === 'TimerTick' &&
               events.some(e => e.kind === 'TimerTick')) {
      return;
    } else {
      events.push(event);
    }
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  function waitForEvents() {
    if (events.length > 0) return Promise.resolve();
    return new Promise(resolve => { wake = resolve; });
  }

  function nextEvent() {
    const e = events.shift();
    return e ? Object.assign({}, e, { kind: numberOf('events', e.kind) }) : null;
  }

  // Whether the program has taken every event and waits for the next one or
  // for the answer of a dialog: what a test waits for after a gesture.
  function settled() {
    return !modal.hidden || (events.length === 0 && wake !== null && !view.waiting());
  }

  // --- The pointer on the drawing ---

  const drawingArea = document.getElementById('drawing-area');
  let leftDown = false;
  // The physical state of the left button, wherever it was pressed.
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    window.addEventListener(type, e => { leftDown = (e.buttons & 1) !== 0; }, true);
  }

  // The bitmap's pixel under the pointer. The canvas is shown scaled to the
  // page's width and through the page's view (drawing_view.js): its box on
  // the screen holds the whole bitmap, so the share of the box the pointer
  // is at is the share of the bitmap.
  function drawingPixel(e) {
    const box = canvas.getBoundingClientRect();
    const scaleX = canvas.width / box.width;
    const scaleY = canvas.height / box.height;
    return [Math.floor((e.clientX - box.left) * scaleX), Math.floor((e.clientY - box.top) * scaleY)];
  }

  // A finger or a pen acts where it touches; the program divides its pixel
  // by the zoom in the tools that drag an outline.
  function fromFinger(e) {
    return e.pointerType === 'touch' || e.pointerType === 'pen' ? 1 : 0;
  }

  function pressDrawing(e) {
    const [x, y] = drawingPixel(e);
    post({ kind: 'PointerDown', a: e.button, b: x, c: y, d: fromFinger(e) });
  }
  function releaseDrawing(e) {
    post({ kind: 'PointerUp', a: e.type === 'pointercancel' ? 0 : e.button, b: 0, c: 0 });
  }

  const view = VornDrawingView.attach({
    canvas, area: drawingArea, press: pressDrawing, release: releaseDrawing,
    longPress: e => longPressDrawing(e),
    changed: () => { document.getElementById('view-fit').disabled = !view.zoomed(); },
  });

  canvas.addEventListener('pointerdown', e => {
    closeFileMenu();
    // The drawing keeps the pointer until its button comes up, as a window does.
    canvas.setPointerCapture(e.pointerId);
    e.preventDefault();
    if (!view.fingerDown(e)) pressDrawing(e);
  });
  canvas.addEventListener('pointermove', e => {
    if (view.fingerMoved(e)) return;
    const [x, y] = drawingPixel(e);
    post({ kind: 'PointerMove', a: 0, b: x, c: y, d: fromFinger(e) });
  });
  // The middle button pans the circuit: no scrolling of the page, no paste.
  for (const type of ['mousedown', 'auxclick']) {
    canvas.addEventListener(type, e => { if (e.button === 1) e.preventDefault(); });
  }
  // The wheel zooms while no tool runs, 120 a notch, positive away from the
  // user; while a tool runs it scrolls the page.
  let toolRunning = false;
  canvas.addEventListener('wheel', e => {
    if (toolRunning || !modal.hidden) return;
    e.preventDefault();
    let turn = e.wheelDeltaY;
    if (typeof turn !== 'number' || turn === 0) {
      const unit = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 360 : 1.2;
      turn = -e.deltaY * unit;
    }
    turn = Math.round(turn);
    if (turn !== 0) post({ kind: 'Wheel', a: turn });
  }, { passive: false });
  canvas.addEventListener('pointerup', e => {
    if (!view.fingerUp(e)) releaseDrawing(e);
  });
  canvas.addEventListener('pointercancel', e => {
    if (!view.fingerUp(e)) releaseDrawing(e);
  });
  canvas.addEventListener('contextmenu', e => e.preventDefault());
  // A double click asks for the properties of the part under it; a finger's
  // long press does so through the view, and its double tap is the view's.
  let lastPointerType = 'mouse';
  canvas.addEventListener('pointerdown', e => { lastPointerType = e.pointerType; }, true);
  canvas.addEventListener('dblclick', e => {
    if (e.button !== 0 || lastPointerType === 'touch') return;
    const [x, y] = drawingPixel(e);
    post({ kind: 'PartProperties', a: x, b: y });
  });
  function longPressDrawing(e) {
    const [x, y] = drawingPixel(e);
    post({ kind: 'PartProperties', a: x, b: y });
  }

  const timer = setInterval(() => post({ kind: 'TimerTick', a: leftButtonDown() ? 1 : 0 }), 150);

  // --- Keys ---

  // The keys the program takes from the browser now (VornPage.setKeys), each
  // {row, key, keypad, ctrl, shift, alt, command, acts}; null means either.
  let programKeys = [];
  function setKeys(keys) {
    programKeys = keys;
    // The library's button acts exactly when its key does.
    const library = keys.find(k => k.command === 'library');
    toolButtons.library.disabled = !(library && library.acts);
    const grafcet = keys.find(k => k.command === 'grafcet');
    toolButtons.grafcet.disabled = !(grafcet && grafcet.acts);
    keepTabStop(toolbar);
  }

  function isKey(k, e) {
    const name = e.key.length === 1 ? e.key.toUpperCase() : e.key;
    if (k.key !== name) return false;
    if (k.keypad !== null && k.keypad !== e.code.startsWith('Numpad')) return false;
    const held = { ctrl: e.ctrlKey, shift: e.shiftKey, alt: e.altKey || e.metaKey };
    return ['ctrl', 'shift', 'alt'].every(m => k[m] === null || k[m] === held[m]);
  }

  // A key of the program's table by its command's name ('undo', 'print'...),
  // for the page's own buttons: null when the program does not take it now.
  function programKey(command) {
    return programKeys.find(k => k.command === command) || null;
  }
  function postKey(row) { post({ kind: 'Key', a: row }); }
  // A button of the page's own that does what the key of `command` does.
  function postCommandKey(command) {
    const k = programKey(command);
    if (k) postKey(k.row);
  }

  document.addEventListener('keydown', e => {
    if (!modal.hidden) return;  // the dialog has them
    // A control with the focus keeps its own Tab, Space and Enter.
    const focused = document.activeElement;
    if (focused && focused.matches('button, input, select, textarea, a[href]') &&
        !e.ctrlKey && !e.altKey && !e.metaKey && ['Tab', ' ', 'Enter'].includes(e.key)) return;
    const k = programKeys.find(candidate => isKey(candidate, e));
    if (!k) return;
    closeFileMenu();
    postKey(k.row);
    e.preventDefault();
  });

  // --- The menu bar ---

  // A menu bar as the WAI-ARIA pattern has it (bar_keys.js): one stop of the
  // Tab key, the arrow keys along the bar and down "Fichier", Escape back out
  // of it. The spacers are no items: they only hold their place.
  const items = [];  // [row, element]
  let fileMenu = null;
  let fileButton = null;

  function closeFileMenu() {
    if (fileMenu) fileMenu.hidden = true;
    if (fileButton) {
      fileButton.classList.remove('open');
      fileButton.setAttribute('aria-expanded', 'false');
    }
  }

  function openFileMenu() {
    fileMenu.style.left = fileButton.offsetLeft + 'px';
    fileMenu.style.top = (fileButton.offsetTop + fileButton.offsetHeight) + 'px';
    fileMenu.hidden = false;
    fileButton.classList.add('open');
    fileButton.setAttribute('aria-expanded', 'true');
  }

  const { enabledIn, focusAmong, keepTabStop, along, oneTabStop } = VornBarKeys;

  function buildMenu(rows) {
    rows.forEach((row, index) => {
      if (row.spacer) {
        const spacer = element('span', 'menu-item menu-spacer', row.caption);
        spacer.setAttribute('role', 'separator');
        menubar.appendChild(spacer);
        items.push([row, spacer]);
        return;
      }
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'menu-item';
      button.textContent = row.caption;
      button.setAttribute('role', 'menuitem');
      if (row.menu) {
        fileButton = button;
        fileMenu = document.createElement('div');
        fileMenu.id = 'file-menu';
        fileMenu.setAttribute('role', 'menu');
        fileMenu.setAttribute('aria-label', row.caption);
        fileMenu.hidden = true;
        button.setAttribute('aria-haspopup', 'menu');
        button.setAttribute('aria-expanded', 'false');
        button.setAttribute('aria-controls', 'file-menu');
        button.addEventListener('click', e => {
          const opening = fileMenu.hidden;
          closeFileMenu();
          if (!opening) return;
          openFileMenu();
          // Opened from the keyboard (Enter, Space): the focus goes into it.
          if (e.detail === 0) focusAmong(enabledIn(fileMenu), 0, 'first');
        });
        menubar.appendChild(button);
        menubar.appendChild(fileMenu);
      } else {
        button.addEventListener('click', () => {
          closeFileMenu();
          button.blur();
          post({ kind: 'MenuItem', a: index });
        });
        (row.inFileMenu ? fileMenu : menubar).appendChild(button);
      }
      items.push([row, button]);
    });
    oneTabStop(menubar);
    menubar.addEventListener('keydown', e => {
      if (e.target.parentElement !== menubar) return;
      along(menubar, e, () => {
        if (e.target !== fileButton || !['ArrowDown', 'ArrowUp'].includes(e.key)) return false;
        openFileMenu();
        focusAmong(enabledIn(fileMenu), 0, e.key === 'ArrowUp' ? 'last' : 'first');
        return true;
      });
    });
    fileMenu.addEventListener('keydown', e => {
      const list = enabledIn(fileMenu);
      const leave = step => {
        closeFileMenu();
        fileButton.focus();
        if (step) focusAmong(enabledIn(menubar), step);
      };
      switch (e.key) {
        case 'ArrowDown': focusAmong(list, 1); break;
        case 'ArrowUp': focusAmong(list, -1); break;
        case 'Home': focusAmong(list, 0, 'first'); break;
        case 'End': focusAmong(list, 0, 'last'); break;
        case 'Escape': leave(0); break;
        case 'ArrowRight': leave(1); break;
        case 'ArrowLeft': leave(-1); break;
        case 'Tab': closeFileMenu(); return;
        default: return;
      }
      e.preventDefault();
      e.stopPropagation();
    });
    document.addEventListener('pointerdown', e => {
      if (fileMenu && !fileMenu.contains(e.target) && e.target !== fileButton) closeFileMenu();
    });
  }

  // Whether a tool runs, and which items are enabled now, one a row of the
  // menu's table, as the program's rule has them.
  function gateMenus(toolActive, enabled) {
    toolRunning = toolActive;
    items.forEach(([row, item], index) => {
      if (!row.spacer) item.disabled = !enabled[index];
    });
    if (toolActive) closeFileMenu();
    keepTabStop(menubar);
    greyLibrary(toolActive);
    greyChart(toolActive);
  }

  // --- The page's toolbar: a button for each command a key gives ---

  const toolbar = document.getElementById('toolbar');
  const toolButtons = {
    undo: document.getElementById('tool-undo'),
    redo: document.getElementById('tool-redo'),
    diagram: document.getElementById('tool-diagram'),
    help: document.getElementById('tool-help'),
    library: document.getElementById('tool-library'),
    grafcet: document.getElementById('tool-grafcet'),
    endTool: document.getElementById('tool-back'),
    print: document.getElementById('tool-print'),
    fit: document.getElementById('view-fit'),
  };
  const toolActions = {
    undo: () => postCommandKey('undo'),
    redo: () => postCommandKey('redo'),
    diagram: () => postCommandKey('diagram'),
    help: () => toggleHelp(),
    library: () => postCommandKey('library'),
    grafcet: () => postCommandKey('grafcet'),
    endTool: () => {
      closeFileMenu();
      postCommandKey('escape');
    },
    print: () => postCommandKey('print'),
    fit: () => view.fit(),
  };
  for (const [name, button] of Object.entries(toolButtons)) {
    button.addEventListener('click', toolActions[name]);
  }
  oneTabStop(toolbar);
  toolbar.addEventListener('keydown', e => {
    if (e.target.parentElement === toolbar) along(toolbar, e);
  });

  // Which buttons act now, as the program says: each exactly when its key does.
  function showCommandStates(states) {
    for (const name of ['undo', 'redo', 'diagram', 'endTool', 'print']) {
      toolButtons[name].disabled = !states[name];
    }
    keepTabStop(toolbar);
  }

  // --- The window ---

  let modified = false;
  window.addEventListener('beforeunload', e => {
    if (!modified) return;
    e.preventDefault();
    e.returnValue = '';
  });

  function setTitle(caption) { document.title = caption; }
  function setModified(value) { modified = value; }

  // When the first drawing was shown, in milliseconds since the navigation began.
  let firstDrawingAt = null;
  function showBitmap(pixels, width, height) {
    if (firstDrawingAt === null) firstDrawingAt = performance.now();
    context.putImageData(imageOf(pixels, width, height), 0, 0);
    document.getElementById('loading').hidden = true;
  }

  // Pixels of the program, 0xFFRRGGBB, as the canvas's ImageData.
  function imageOf(pixels, width, height) {
    const picture = new ImageData(width, height);
    const out = new Uint32Array(picture.data.buffer);
    for (let i = 0; i < out.length; ++i) {
      const p = pixels[i];
      out[i] = (0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF)) >>> 0;
    }
    return picture;
  }

  function canvasOf(pixels, width, height) {
    const scratch = document.createElement('canvas');
    scratch.width = width;
    scratch.height = height;
    scratch.getContext('2d').putImageData(imageOf(pixels, width, height), 0, 0);
    return scratch;
  }

  // --- Pictures: encoded, on the clipboard, printed ---

  async function encodePicture(pixels, width, height, type, quality) {
    const scratch = canvasOf(pixels, width, height);
    const blob = await new Promise(resolve => scratch.toBlob(resolve, type, quality));
    return blob ? new Uint8Array(await blob.arrayBuffer()) : null;
  }

  // A PNG file written band by band: a browser's canvas is at most 65,535
  // pixels wide (some allow less), which a long run's diagram exceeds, so the
  // page writes the file itself, its rows deflated by the browser as the
  // program hands them over. Pixels 0xFFRRGGBB become RGB rows without filter.
  let png = null;
  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function beginPng(width, height) {
    abandonPng();
    if (typeof CompressionStream === 'undefined') return false;
    const stream = new CompressionStream('deflate');  // zlib, as a PNG holds it
    const reader = stream.readable.getReader();
    const deflated = [];
    const read = (async () => {
      for (;;) {
        const { value, done } = await reader.read();
        if (done) return;
        deflated.push(value);
      }
    })();
    png = { width, height, rows: 0, writer: stream.writable.getWriter(), deflated, read };
    return true;
  }

  async function addPngRows(pixels, width, rows) {
    if (!png || width !== png.width || png.rows + rows > png.height) throw new Error('PNG rows out of place');
    const line = 1 + 3 * width;
    const out = new Uint8Array(line * rows);  // filter byte 0 before each row
    for (let y = 0, i = 0; y < rows; ++y) {
      let o = y * line + 1;
      for (let x = 0; x < width; ++x, ++i) {
        const p = pixels[i];
        out[o++] = (p >>> 16) & 0xFF;
        out[o++] = (p >>> 8) & 0xFF;
        out[o++] = p & 0xFF;
      }
    }
    png.rows += rows;
    await png.writer.write(out);
  }

  // The file, once every row came; null when some did not.
  async function finishPng() {
    const done = png;
    png = null;
    if (!done || done.rows !== done.height) {
      if (done) done.writer.abort().catch(() => {});
      return null;
    }
    await done.writer.close();
    await done.read;
    const chunk = (type, data) => {
      const bytes = new Uint8Array(12 + data.length);
      const view = new DataView(bytes.buffer);
      view.setUint32(0, data.length);
      for (let i = 0; i < 4; ++i) bytes[4 + i] = type.charCodeAt(i);
      bytes.set(data, 8);
      let c = 0xFFFFFFFF;
      for (let i = 4; i < 8 + data.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
      view.setUint32(8 + data.length, (c ^ 0xFFFFFFFF) >>> 0);
      return bytes;
    };
    const header = new Uint8Array(13);
    const headerView = new DataView(header.buffer);
    headerView.setUint32(0, done.width);
    headerView.setUint32(4, done.height);
    header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, deflate, no filter, not interlaced
    const parts = [new Uint8Array([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]),
                   chunk('IHDR', header), ...done.deflated.map(d => chunk('IDAT', d)),
                   chunk('IEND', new Uint8Array(0))];
    const file = new Uint8Array(parts.reduce((n, part) => n + part.length, 0));
    let at = 0;
    for (const part of parts) {
      file.set(part, at);
      at += part.length;
    }
    return file;
  }

  function abandonPng() {
    if (png) png.writer.abort().catch(() => {});
    png = null;
  }

  async function copyPicture(pixels, width, height) {
    if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') {
      return false;
    }
    try {
      const png = await encodePicture(pixels, width, height, 'image/png', 1);
      if (!png) return false;
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': new Blob([png], { type: 'image/png' }) })]);
      return true;
    } catch (e) {
      return false;
    }
  }

  // What print shows: the picture or the lesson sheet, the other hidden.
  function printOnly(shown) {
    for (const id of ['print-picture', 'print-lesson']) {
      document.getElementById(id).hidden = id !== shown;
    }
  }

  function printPicture(pixels, width, height) {
    printOnly('print-picture');
    const picture = document.getElementById('print-picture');
    picture.onload = () => {
      picture.onload = null;
      window.print();
    };
    picture.src = canvasOf(pixels, width, height).toDataURL('image/png');
  }

  // The lesson sheet's pages, each an SVG element the program drew, one to a
  // sheet of paper.
  function printSheet(pages) {
    const sheet = document.getElementById('print-lesson');
    sheet.replaceChildren();
    for (const svg of pages) {
      const page = document.createElement('div');
      page.className = 'lesson-page';
      page.innerHTML = svg;
      sheet.appendChild(page);
    }
    printOnly('print-lesson');
    window.print();
  }

  // --- The help (F1), which the page shows without the program ---

  const helpPanel = document.getElementById('help-panel');
  // The column beside the drawing (below it on a narrow screen) that holds
  // the help and the diagram, shown while either is.
  const side = document.getElementById('side');
  function showSide() {
    side.hidden = helpPanel.hidden && libraryPanel.hidden && chartPanel.hidden &&
                  document.getElementById('diagram-panel').hidden;
  }

  function setHelp(sections) {
    const text = document.getElementById('help-text');
    for (const section of sections) {
      text.appendChild(element('h3', '', section.title));
      if (section.note) text.appendChild(element('p', '', section.note));
      const table = element('table');
      for (const [what, meaning] of section.lines) {
        const row = element('tr');
        row.appendChild(element('td', '', what));
        row.appendChild(element('td', '', meaning));
        table.appendChild(row);
      }
      text.appendChild(table);
    }
  }

  function toggleHelp() {
    helpPanel.hidden = !helpPanel.hidden;
    showSide();
  }
  document.getElementById('help-close').addEventListener('click', () => {
    helpPanel.hidden = true;
    showSide();
  });

  // --- The "Bibliothèque" (Ctrl+B), whose entries the program hands over ---

  const libraryPanel = document.getElementById('library-panel');
  const libraryList = document.getElementById('library-list');
  let libraryFamily = null;

  // One entry after the others, under its family's header: a button with
  // the symbol the program drew, its name and its description.
  function addLibraryEntry(index, family, name, description, pixels, width, height) {
    if (family !== libraryFamily) {
      libraryList.appendChild(element('h3', '', family));
      libraryFamily = family;
    }
    const entry = element('button', 'library-entry');
    entry.type = 'button';
    entry.dataset.entry = String(index);
    const symbol = element('canvas');
    symbol.width = width;
    symbol.height = height;
    symbol.setAttribute('aria-hidden', 'true');
    symbol.getContext('2d').putImageData(imageOf(pixels, width, height), 0, 0);
    const text = element('span');
    text.appendChild(element('span', 'library-name', name));
    text.appendChild(element('span', 'library-description', description));
    entry.append(symbol, text);
    entry.addEventListener('click', () => {
      // The press that dragged the part is no click.
      if (libraryDragged) return;
      post({ kind: 'LibraryEntry', a: index });
    });
    libraryList.appendChild(entry);
    greyLibrary(toolRunning);
  }

  // While a tool runs the entries are greyed, as the menu is.
  function greyLibrary(toolActive) {
    libraryPanel.classList.toggle('greyed', toolActive);
    libraryPanel.setAttribute('aria-disabled', toolActive ? 'true' : 'false');
    for (const entry of libraryList.querySelectorAll('.library-entry')) entry.disabled = toolActive;
  }

  function toggleLibrary() {
    libraryPanel.hidden = !libraryPanel.hidden;
    showSide();
  }

  // A press on an entry that moves farther than this (CSS pixels) drags the
  // part onto the drawing: the program places it where the pointer or the
  // finger comes up over the drawing, and nothing elsewhere.
  const LibraryDragSlop = 8;
  let libraryDrag = null;  // {pointerId, index, x, y, finger, started}
  // A drag just ended: the click its release may make is no choice.
  let libraryDragged = false;

  // Whether the pointer event is over the drawing (nothing on top of it).
  function overDrawing(e) {
    return document.elementFromPoint(e.clientX, e.clientY) === canvas;
  }
  function postLibraryDrag(kind, e, over) {
    const [x, y] = over ? drawingPixel(e) : [0, 0];
    post({ kind, a: over ? 1 : 0, b: x, c: y, d: libraryDrag.finger });
  }

  libraryList.addEventListener('pointerdown', e => {
    const entry = e.target.closest('.library-entry');
    if (!entry || entry.disabled || e.button !== 0 || libraryDrag) return;
    libraryDrag = { pointerId: e.pointerId, index: Number(entry.dataset.entry),
                    x: e.clientX, y: e.clientY, finger: fromFinger(e), started: false };
  });
  // Watched on the whole page: the first move may already be off the list.
  window.addEventListener('pointermove', e => {
    if (!libraryDrag || e.pointerId !== libraryDrag.pointerId) return;
    if (!libraryDrag.started) {
      if (Math.hypot(e.clientX - libraryDrag.x, e.clientY - libraryDrag.y) <= LibraryDragSlop) return;
      libraryDrag.started = true;
      // The list keeps the pointer from now on, wherever it goes (a click
      // keeps its own: its release on the entry is the entry's click).
      libraryList.setPointerCapture(e.pointerId);
      post({ kind: 'LibraryDrag', a: libraryDrag.index, d: libraryDrag.finger });
    }
    postLibraryDrag('LibraryDragMove', e, overDrawing(e));
  });
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, e => {
      if (!libraryDrag || e.pointerId !== libraryDrag.pointerId) return;
      // A cancelled pointer (the browser took the gesture) drops nothing.
      if (libraryDrag.started) {
        postLibraryDrag('LibraryDragEnd', e, type === 'pointerup' && overDrawing(e));
        // The click follows the release in the same task.
        libraryDragged = true;
        setTimeout(() => { libraryDragged = false; }, 0);
      }
      libraryDrag = null;
    });
  }
  document.getElementById('library-close').addEventListener('click', () => postCommandKey('library'));

  // --- The "GRAFCET" panel (Ctrl+G): the chart the program draws, its editor's buttons ---

  const chartPanel = document.getElementById('grafcet-panel');
  const chartButtons = document.getElementById('grafcet-buttons');
  const chartCanvas = document.getElementById('grafcet');

  // One button of the editor, after the others, from the program's table.
  function addChartButton(command, caption, meaning) {
    const button = element('button', 'tool-button chart-button', caption);
    button.type = 'button';
    button.title = meaning;
    button.addEventListener('click', () => post({ kind: 'ChartButton', a: command }));
    chartButtons.appendChild(button);
    greyChart(toolRunning);
  }

  // While a tool runs (a run among them) the chart is not edited.
  function greyChart(toolActive) {
    chartPanel.classList.toggle('greyed', toolActive);
    for (const button of chartButtons.querySelectorAll('.chart-button')) button.disabled = toolActive;
  }

  function showChart(pixels, width, height) {
    chartCanvas.width = width;
    chartCanvas.height = height;
    chartCanvas.style.width = width + 'px';
    chartCanvas.style.height = height + 'px';
    chartCanvas.getContext('2d').putImageData(imageOf(pixels, width, height), 0, 0);
    if (chartPanel.hidden) {
      chartPanel.hidden = false;
      showSide();
    }
  }

  function hideChart() {
    chartPanel.hidden = true;
    showSide();
  }

  // A click or a tap selects what it touches; a second one soon after at
  // the same place (a double click, a double tap) opens its dialog.
  const ChartDoubleMs = 500;
  const ChartDoubleSlop = 10;
  let lastChartClick = null;  // {time, x, y}
  chartCanvas.addEventListener('click', e => {
    const box = chartCanvas.getBoundingClientRect();
    const x = Math.floor(e.clientX - box.left);
    const y = Math.floor(e.clientY - box.top);
    const last = lastChartClick;
    const double = last && e.timeStamp - last.time < ChartDoubleMs &&
                   Math.hypot(x - last.x, y - last.y) <= ChartDoubleSlop;
    lastChartClick = double ? null : { time: e.timeStamp, x, y };
    post({ kind: double ? 'ChartDoubleClick' : 'ChartClick', a: x, b: y });
  });
  document.getElementById('grafcet-close').addEventListener('click', () => postCommandKey('grafcet'));

  // --- The diagram panel ---

  const diagramPanel = document.getElementById('diagram-panel');
  const diagramScroll = document.getElementById('diagram-scroll');
  const diagramSpace = document.getElementById('diagram-space');
  const diagramCanvas = document.getElementById('diagram');
  // Where the program last put the scroll bars, so that the scroll event this
  // causes is not reported back as the user's.
  let diagramScrollSet = null;

  function diagramSize() {
    return [diagramScroll.clientWidth, diagramScroll.clientHeight];
  }

  function showDiagram(pixels, width, height, contentWidth, contentHeight, scrollX, scrollY) {
    if (diagramPanel.hidden) {
      diagramPanel.hidden = false;
      showSide();
      // The whole diagram's height when the screen has room: half of it at
      // most, or what is left below the panel's top when that is more.
      const bar = diagramScroll.offsetHeight - diagramScroll.clientHeight;
      const room = Math.max(Math.round(window.innerHeight / 2),
                            window.innerHeight - diagramScroll.getBoundingClientRect().top - bar - 8);
      const wanted = Math.min(Math.max(contentHeight, 150), room);
      diagramScroll.style.height = (wanted + bar) + 'px';
    }
    diagramSpace.style.width = contentWidth + 'px';
    diagramSpace.style.height = contentHeight + 'px';
    if (diagramScroll.scrollLeft !== scrollX || diagramScroll.scrollTop !== scrollY) {
      diagramScrollSet = [scrollX, scrollY];
      diagramScroll.scrollLeft = scrollX;
      diagramScroll.scrollTop = scrollY;
    }
    diagramCanvas.width = width;
    diagramCanvas.height = height;
    diagramCanvas.style.width = width + 'px';
    diagramCanvas.style.height = height + 'px';
    diagramCanvas.getContext('2d').putImageData(imageOf(pixels, width, height), 0, 0);
    const [w, h] = diagramSize();
    if (w !== width || h !== height) post({ kind: 'DiagramResized', a: w, b: h });
  }

  function hideDiagram() {
    diagramPanel.hidden = true;
    showSide();
  }

  diagramScroll.addEventListener('scroll', () => {
    const at = [diagramScroll.scrollLeft, diagramScroll.scrollTop];
    if (diagramScrollSet && diagramScrollSet[0] === at[0] && diagramScrollSet[1] === at[1]) {
      diagramScrollSet = null;
      return;
    }
    post({ kind: 'DiagramScrolled', a: Math.round(at[0]), b: Math.round(at[1]) });
  });
  new ResizeObserver(() => {
    if (diagramPanel.hidden) return;
    const [w, h] = diagramSize();
    if (w !== diagramCanvas.width || h !== diagramCanvas.height) {
      post({ kind: 'DiagramResized', a: w, b: h });
    }
  }).observe(diagramScroll);
  for (const [id, command] of [['diagram-svg', 'SaveSvg'], ['diagram-png', 'SavePng'],
                               ['diagram-close', 'Close']]) {
    document.getElementById(id).addEventListener('click', e => {
      e.currentTarget.blur();
      post({ kind: 'DiagramMenu', a: numberOf('diagramCommands', command) });
    });
  }

  let statusTimer = null;
  function showStatus(rgb, text, ms, after) {
    clearTimeout(statusTimer);
    statusPanel.style.background = '#' + rgb.toString(16).padStart(6, '0');
    statusPanel.textContent = text;
    if (after !== null && ms > 0) {
      statusTimer = setTimeout(() => { statusPanel.textContent = after; }, ms);
    }
  }

  function setCursor(css) { canvas.style.cursor = css; }

  // Fingers that move the page's view hold no button of the program's.
  function leftButtonDown() { return leftDown && !view.holdsEveryFinger(); }

  // --- Dialogs ---

  const icons = {
    error: '<svg viewBox="0 0 32 32" width="32" height="32" aria-label="Erreur"><circle cx="16" cy="16" r="15" fill="#d42a2a"/><path d="M10 10L22 22M22 10L10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/></svg>',
    warning: '<svg viewBox="0 0 32 32" width="32" height="32" aria-label="Attention"><path d="M16 2L31 29H1Z" fill="#f4c20d" stroke="#a07800"/><path d="M16 11V20" stroke="#000" stroke-width="3.5" stroke-linecap="round"/><circle cx="16" cy="25" r="2" fill="#000"/></svg>',
    information: '<svg viewBox="0 0 32 32" width="32" height="32" aria-label="Information"><circle cx="16" cy="16" r="15" fill="#2a6fd4"/><path d="M16 14V24" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/><circle cx="16" cy="9" r="2.2" fill="#fff"/></svg>',
    question: '<svg viewBox="0 0 32 32" width="32" height="32" aria-label="Question"><circle cx="16" cy="16" r="15" fill="#2a6fd4"/><text x="16" y="23" font-size="20" font-family="sans-serif" font-weight="bold" fill="#fff" text-anchor="middle">?</text></svg>',
  };

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // Shows one modal dialog and resolves with its answer (null when it was
  // cancelled). `build` fills the body and returns the dialog's buttons and
  // what Enter and Escape do.
  let dialogsShown = 0;
  // The properties dialog the program holds open while it checks the values
  // of its "OK": {box, next, close}.
  let heldDialog = null;
  // `options.over`: the dialog shows over the one open, which stays;
  // `options.held`: an answer other than a cancel leaves the dialog open, and
  // the dialog is heldDialog until the program closes it or it is cancelled.
  function runDialog(caption, build, extraClass, options = {}) {
    return new Promise(resolve => {
      const before = document.activeElement;
      const box = element('div', 'dialog' + (extraClass ? ' ' + extraClass : ''));
      const id = 'dialog-' + (++dialogsShown);
      box.setAttribute('role', 'dialog');
      box.setAttribute('aria-modal', 'true');
      // The caption names the dialog.
      const captionLine = element('div', 'dialog-caption', caption);
      captionLine.id = id + '-caption';
      box.setAttribute('aria-labelledby', captionLine.id);
      box.appendChild(captionLine);
      const body = element('div', 'dialog-body');
      const buttons = element('div', 'dialog-buttons');
      box.appendChild(body);
      box.appendChild(buttons);
      // Where the next answer goes: null while the program checks a held
      // dialog's last one, which keeps an answer given meanwhile.
      let respond = resolve;
      let kept;
      const deliver = answer => {
        if (!respond) {
          kept = answer;
          return;
        }
        const to = respond;
        respond = null;
        to(answer);
      };
      const finish = answer => {
        box.remove();
        if (!modal.firstElementChild) modal.hidden = true;
        document.removeEventListener('keydown', onKey, true);
        if (heldDialog && heldDialog.box === box) heldDialog = null;
        if (before && before.focus) before.focus();
        if (answer !== undefined) deliver(answer);
      };
      const answerWith = value => {
        if (value === undefined) return;
        if (options.held && value !== null) deliver(value);
        else finish(value);
      };
      if (options.held) {
        heldDialog = {
          box,
          next: () => new Promise(to => {
            if (kept !== undefined) {
              const answer = kept;
              kept = undefined;
              to(answer);
            } else {
              respond = to;
            }
          }),
          close: () => finish(undefined),
        };
      }
      const spec = build(body, finish);
      // Its text is the prompt that names its field, or else describes it.
      const text = body.querySelector('.dialog-text');
      const field = body.querySelector('input');
      if (text) {
        text.id = id + '-text';
        if (field) field.setAttribute('aria-labelledby', text.id);
        else box.setAttribute('aria-describedby', text.id);
      }
      for (const [label, answer] of spec.buttons) {
        const b = element('button', '', label);
        b.type = 'button';
        b.addEventListener('click', () => answerWith(typeof answer === 'function' ? answer() : answer));
        buttons.appendChild(b);
      }
      const focusables = () => Array.from(box.querySelectorAll('button, input'));
      const onKey = e => {
        // The dialog on top has the keys.
        if (modal.lastElementChild !== box) return;
        if (e.key === 'Enter') {
          // A button with the focus answers for itself.
          if (document.activeElement instanceof HTMLButtonElement &&
              box.contains(document.activeElement)) {
            e.preventDefault();
            e.stopPropagation();
            document.activeElement.click();
            return;
          }
          answerWith(spec.enter());
        } else if (e.key === 'Escape') {
          finish(spec.escape);
        } else if (e.key === 'Tab') {
          // The focus stays in the dialog.
          const list = focusables();
          const at = list.indexOf(document.activeElement);
          const next = (at + (e.shiftKey ? list.length - 1 : 1)) % list.length;
          list[next].focus();
        } else {
          return;
        }
        e.preventDefault();
        e.stopPropagation();
      };
      document.addEventListener('keydown', onKey, true);
      if (options.over) modal.appendChild(box);
      else modal.replaceChildren(box);
      modal.hidden = false;
      (spec.focus || buttons.firstChild).focus();
    });
  }

  function textBody(body, iconName, text) {
    if (iconName) {
      const icon = element('div', 'dialog-icon');
      icon.innerHTML = icons[iconName] || '';
      body.appendChild(icon);
    }
    const column = element('div', 'dialog-column');
    column.appendChild(element('div', 'dialog-text', text));
    body.appendChild(column);
    return column;
  }

  // A file's name as typed, bare, with the extension added when missing.
  function fileName(typed, extension) {
    let name = typed.trim().split(/[\\/]/).pop();
    if (name === '' || name === '.' || name === '..') return undefined;
    if (extension && !name.toLowerCase().endsWith(extension.toLowerCase())) name += extension;
    return name;
  }

  function dialog(request) {
    switch (request.kind) {
      case 'message':
        return runDialog(request.caption, body => {
          textBody(body, request.icon, request.text);
          return { buttons: [['OK', 'ok']], enter: () => 'ok', escape: 'ok' };
        });
      case 'question':
        return runDialog(request.caption, body => {
          textBody(body, 'question', request.text);
          return { buttons: [['Oui', 'yes'], ['Non', 'no'], ['Annuler', null]],
                   enter: () => 'yes', escape: null };
        });
      case 'text':
      case 'save': {
        return runDialog(request.caption, body => {
          const column = textBody(body, null, request.kind === 'save' ? 'Nom du fichier :' : request.text);
          const input = element('input');
          input.type = 'text';
          input.value = request.initial;
          input.spellcheck = false;
          column.appendChild(input);
          setTimeout(() => input.select(), 0);
          const value = () => request.kind === 'save' ? fileName(input.value, request.extension)
                                                      : input.value;
          return { buttons: [['OK', value], ['Annuler', null]], enter: value, escape: null,
                   focus: input };
        });
      }
      case 'properties':
        return runDialog(request.caption, body => {
          // One line of text under its prompt for each field, the first
          // ready to be typed over.
          const column = element('div', 'dialog-column');
          const inputs = request.fields.map((field, i) => {
            const prompt = element('div', 'dialog-text', field.prompt);
            prompt.id = 'properties-prompt-' + (++dialogsShown) + '-' + i;
            const input = element('input');
            input.type = 'text';
            input.value = field.value;
            input.spellcheck = false;
            // A whole number: a keypad of digits on a touch screen.
            if (field.wholeNumber) input.inputMode = 'numeric';
            input.setAttribute('aria-labelledby', prompt.id);
            column.appendChild(prompt);
            column.appendChild(input);
            return input;
          });
          body.appendChild(column);
          if (inputs.length > 0) setTimeout(() => inputs[0].select(), 0);
          // A line of text holds no line break: the values go one a line.
          const values = () => inputs.map(input => input.value).join('\n');
          return { buttons: [['OK', values], ['Annuler', null]], enter: values, escape: null,
                   focus: inputs[0] };
        }, '', { held: request.held });
      case 'properties-refused': {
        // The message over the held dialog, which keeps what was typed; then
        // the dialog's next answer.
        const held = heldDialog;
        if (!held) return Promise.resolve(null);
        const focused = held.box.contains(document.activeElement) ? document.activeElement : null;
        held.box.inert = true;
        return runDialog(request.caption, body => {
          textBody(body, 'warning', request.text);
          return { buttons: [['OK', 'ok']], enter: () => 'ok', escape: 'ok' };
        }, '', { over: true }).then(() => {
          held.box.inert = false;
          (focused || held.box.querySelector('input')).focus();
          return held.next();
        });
      }
      case 'properties-close':
        if (heldDialog) heldDialog.close();
        return Promise.resolve('ok');
      case 'open':
        return runDialog(request.caption, (body, finish) => {
          const column = textBody(body, null, 'Choisissez un fichier de circuit sur cet ordinateur :');
          const input = element('input');
          input.type = 'file';
          input.accept = request.accept;
          input.addEventListener('change', () => {
            const file = input.files[0];
            if (!file) return;
            const path = request.folder + '/' + (fileName(file.name, '') || 'circuit');
            copyIntoProgram(file, request.folder, path).then(() => finish(path));
          });
          column.appendChild(input);
          return { buttons: [['Annuler', null]], enter: () => undefined, escape: null, focus: input };
        });
      case 'about':
        return runDialog(request.caption, body => {
          const icon = element('img');
          icon.src = 'vorn.svg';
          icon.width = 32;
          icon.height = 32;
          icon.alt = '';
          body.appendChild(icon);
          const column = element('div');
          column.appendChild(element('div', 'product', 'Vorn'));
          column.appendChild(element('div', '', '18/10/08'));
          column.appendChild(element('div', 'small', request.text));
          body.appendChild(column);
          return { buttons: [['OK', 'ok']], enter: () => 'ok', escape: 'ok' };
        }, 'about');
      default:
        return Promise.resolve(null);
    }
  }

  // --- Files ---

  function download(path, name) {
    const bytes = Module.FS.readFile(path);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = element('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // The longest file the program reads as a circuit, which it tells the page
  // as it starts.
  let circuitFileLimit = 0;
  function setCircuitFileLimit(bytes) { circuitFileLimit = bytes; }

  // Copies the start of a file of the computer to `path` among the program's
  // files: one byte beyond the longest circuit file at most, which the
  // program then refuses, so that no more of a large file is ever read or
  // kept. A file that cannot be read leaves nothing there, which the program
  // reports.
  async function copyIntoProgram(file, folder, path) {
    try {
      const bytes = new Uint8Array(await file.slice(0, circuitFileLimit + 1).arrayBuffer());
      Module.FS.mkdirTree(folder);
      Module.FS.writeFile(path, bytes);
    } catch (e) {
      console.error('Vorn :', e);
      try { Module.FS.unlink(path); } catch (ignored) { /* none was there */ }
    }
  }

  // Files handed to the page (the installed app opened with a circuit): each
  // is opened as "Ouvrir..." would open it, once no tool runs.
  const launchedFiles = [];
  async function openLaunchedFile(file) {
    const folder = '/fichiers';
    const path = folder + '/' + (fileName(file.name, '') || 'circuit.vrn');
    await copyIntoProgram(file, folder, path);
    launchedFiles.push(path);
    post({ kind: 'OpenFile' });
  }
  function takeLaunchedFile() {
    return launchedFiles.length > 0 ? launchedFiles.shift() : null;
  }

  function showClosed() {
    clearInterval(timer);
    const notice = element('div', '', 'Vorn est fermé. Vous pouvez fermer cet onglet.');
    notice.id = 'closed';
    const again = element('button', '', 'Rouvrir Vorn');
    again.type = 'button';
    again.addEventListener('click', () => location.reload());
    notice.appendChild(document.createElement('p'));
    notice.appendChild(again);
    document.getElementById('window').replaceChildren(notice);
    document.title = 'Vorn';
  }

  // --- Texts of the drawing ---

  function layoutText(text, size) {
    return VornText.layout(text, size);
  }

  // --- Start ---

  // Before the program starts: the drawing's font, and the circuit the
  // page's address names (?circuit=RELATIVE-URL), copied into the program's
  // files. Only a circuit of the page's own site is fetched; anything that
  // cannot be fetched leaves no file, and the program reports it. A server
  // that does not answer within CircuitFetchTimeout milliseconds is given up.
  const CircuitFetchTimeout = 15000;
  async function prepare(circuitUrl, path) {
    try {
      await document.fonts.load('11px "Vorn Sans"');
    } catch (e) { /* the fallback font draws the texts */ }
    if (!circuitUrl) return;
    const timeout = new AbortController();
    const timer = setTimeout(() => timeout.abort(), CircuitFetchTimeout);
    try {
      const url = new URL(circuitUrl, location.href);
      if (url.origin !== location.origin) return;
      const response = await fetch(url, { signal: timeout.signal });
      // A redirect may lead to another site, whose circuit is refused as its
      // own address would be. (A response the page's worker made has no address.)
      const final = response.url ? new URL(response.url) : url;
      if (!response.ok || final.origin !== location.origin) return;
      const bytes = new Uint8Array(await response.arrayBuffer());
      Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      Module.FS.writeFile(path, bytes);
    } catch (e) {
      /* no file: the program says so */
    } finally {
      clearTimeout(timer);
    }
  }

  return {
    guard, guardAsync, takeFailures, setCircuitFileLimit, beginPng, addPngRows, finishPng,
    waitForEvents, nextEvent, buildMenu, gateMenus, showCommandStates, setTitle, setModified, showBitmap, showStatus,
    setCursor, leftButtonDown, dialog, download, showClosed, layoutText, prepare, settled, openLaunchedFile, takeLaunchedFile,
    encodePicture, copyPicture, printPicture, printSheet, showDiagram, hideDiagram, setHelp, toggleHelp,
    addLibraryEntry, toggleLibrary, addChartButton, showChart, hideChart,
    setKeys, programKey, postKey, setProtocol, protocol: () => protocol,
    firstDrawingAt: () => firstDrawingAt,
  };
})();

// The program's module, compiled while it arrives; when the server does not
// name its type (or the transfer breaks), fetched again and compiled whole.
// A module that cannot be had fails with a TypeError, one that cannot start
// with a CompileError or a LinkError.
async function startModule(imports) {
  const fetchModule = async () => {
    const response = await fetch('vorn.wasm', { credentials: 'same-origin' });
    if (!response.ok) throw new TypeError('vorn.wasm: ' + response.status);
    return response;
  };
  try {
    return await WebAssembly.instantiateStreaming(fetchModule(), imports);
  } catch (e) {
    if (e instanceof WebAssembly.CompileError || e instanceof WebAssembly.LinkError) throw e;
  }
  return WebAssembly.instantiate(await (await fetchModule()).arrayBuffer(), imports);
}

// The circuit the address names, as the program's argument.
const circuitUrl = new URLSearchParams(location.search).get('circuit');
const circuitPath = (() => {
  if (!circuitUrl) return null;
  let name = circuitUrl.split(/[?#]/)[0].split('/').pop();
  try { name = decodeURIComponent(name); } catch (e) { /* kept as it is */ }
  name = name.replace(/[\\/\0]/g, '');
  return '/lecon/' + (name === '' || name === '.' || name === '..' ? 'circuit.vrn' : name);
})();

var Module = {
  arguments: circuitPath ? [circuitPath] : [],
  preRun: [() => {
    Module.addRunDependency('vorn-page');
    VornPage.prepare(circuitUrl, circuitPath).finally(() => Module.removeRunDependency('vorn-page'));
  }],
  print: text => console.log(text),
  printErr: text => console.error(text),
  // The program's module, fetched and started here rather than by vorn.js,
  // so that one missing and one that cannot start (damaged, or of another
  // build than vorn.js) are told apart and said (VornStart, in index.html).
  instantiateWasm: (imports, receive) => {
    startModule(imports).then(result => receive(result.instance), e => {
      const damaged = e instanceof WebAssembly.CompileError || e instanceof WebAssembly.LinkError;
      VornStart.failed(damaged ? 'damaged' : 'missing');
    });
    return {};
  },
  onAbort: what => {
    if (!VornStart.started()) return VornStart.failed('damaged');
    document.getElementById('loading').textContent = 'Vorn s\'est arrêté : ' + what;
    document.getElementById('loading').hidden = false;
  },
};
