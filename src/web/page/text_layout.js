// The drawing's texts as the canvas lays them out, in the page's font: what
// the program's bitmap asks of the page for each text (web/canvas_text.h).
'use strict';

const VornText = (() => {
  const MaxSide = 16384;
  const MaxArea = 16 * 1024 * 1024;
  const textCanvas = document.createElement('canvas');
  const textContext = textCanvas.getContext('2d', { willReadFrequently: true });

  // The letters of `text` at `size` pixels as covered pixels: the canvas
  // smooths its letters, the drawing's are plain, so a pixel counts as
  // covered when the letter covers at least half of it.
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
      for (let i = 0; i < covered.length; ++i) covered[i] = alpha[4 * i + 3] >= 128 ? 1 : 0;
    }
    return { advance, ascent, descent, left, top, width, height, covered };
  }

  return { layout };
})();
