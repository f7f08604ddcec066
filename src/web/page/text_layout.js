// The drawing's texts as the canvas lays them out, in the page's font: what
// the program's bitmap asks of the page for each text (web/canvas_text.h).
'use strict';

const VornText = (() => {
  const MaxSide = 16384;
  const MaxArea = 16 * 1024 * 1024;
  const textCanvas = document.createElement('canvas');
  const textContext = textCanvas.getContext('2d', { willReadFrequently: true });

  // How much of a pixel a letter covers, out of 255, for the pixel to count
  // as covered on its own; a faint pixel may count as one of a thin stroke.
  const Covered = 128;
  const Faint = 100;
  const Weak = 64;

  // Whether the pixel at (x, y) of the canvas's coverage `alpha` is one of
  // the letters' plain pixels. The canvas smooths its letters, the
  // drawing's are plain: a pixel counts when the letter covers at least half
  // of it. At the small sizes of the palette a stroke of one pixel's width
  // often falls across two columns or is a little under half a pixel high,
  // and that rule alone drops whole letters ("i", "l", the bar of "e"); a
  // faint pixel therefore also counts when it is the first and stronger of
  // the pair a stroke is split across, or when it is part of a horizontal
  // bar one pixel high.
  function plain(alpha, width, height, x, y) {
    const at = (i, j) => (i < 0 || j < 0 || i >= width || j >= height) ? 0 : alpha[4 * (j * width + i) + 3];
    const a = at(x, y);
    if (a >= Covered) return true;
    if (a < Faint) return false;
    const left = at(x - 1, y);
    const right = at(x + 1, y);
    if (a > left && a >= right) return true;
    return left >= Weak && right >= Weak && at(x, y - 1) < Weak && at(x, y + 1) < Weak;
  }

  // The letters of `text` at `size` pixels as covered pixels.
  function layout(text, size) {
    const font = size + 'px "Vorn Sans"';
    textContext.font = font;
    const m = textContext.measureText(text);
    const ascent = Math.round(m.fontBoundingBoxAscent);
    const descent = Math.round(m.fontBoundingBoxDescent);
    const advance = Math.round(m.width);
    const left = Math.floor(-m.actualBoundingBoxLeft) - 1;
    const right = Math.ceil(m.actualBoundingBoxRight) + 1;
    const top = Math.floor(ascent - m.actualBoundingBoxAscent) - 1;
    const bottom = Math.ceil(ascent + m.actualBoundingBoxDescent) + 1;
    let width = Math.max(0, right - left);
    let height = Math.max(0, bottom - top);
    // A canvas has a largest size; a text beyond it (only damaged data asks
    // for one) keeps its box and loses its letters.
    if (width > MaxSide || height > MaxSide || width * height > MaxArea) width = height = 0;
    const covered = new Uint8Array(width * height);
    if (width > 0 && height > 0) {
      textCanvas.width = width;
      textCanvas.height = height;
      textContext.font = font;
      textContext.fillStyle = '#000';
      textContext.textBaseline = 'alphabetic';
      textContext.fillText(text, -left, ascent - top);
      const alpha = textContext.getImageData(0, 0, width, height).data;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) covered[y * width + x] = plain(alpha, width, height, x, y) ? 1 : 0;
      }
    }
    return { advance, ascent, descent, left, top, width, height, covered };
  }

  return { layout };
})();
