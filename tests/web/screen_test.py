"""Vorn's web page on the screens of a class, in a headless Chromium: the
drawing's font and its small letters, the page's own toolbar, a phone
(390 x 844) where the page fits the screen and a finger zooms its view of the
drawing, a tablet and a laptop where the phase diagram opens beside the
drawing, and the accessibility tree a screen reader reads.

Needs the built page (scripts/web --build-only), VORN_WEB_PAGE naming its
folder and VORN_CLI the command-line program. Run one case with
  python3 screen_test.py FontTest"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import pixels  # noqa: E402
from page_test import PIXEL_BUDGET, cli  # noqa: E402
from fontTools.pens.boundsPen import BoundsPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402


def f32(value):
    """`value` as the program's float holds it."""
    return struct.unpack('<f', struct.pack('<f', value))[0]


def zoom_text(zoom):
    """A zoom factor as vorn-cli png reads it back to the same float."""
    return '%.9g' % zoom


# The printable characters of Windows-1252, the letters a label may hold.
CP1252_PRINTABLE = ''.join(bytes([b]).decode('cp1252') for b in range(0x20, 0x100)
                           if b != 0x7F and b not in (0x81, 0x8D, 0x8F, 0x90, 0x9D))


def circuit_of_labels(labels):
    """The bytes of a circuit holding only text labels, each (x, y, size, text)."""
    data = struct.pack('<13h', *([0] * 12 + [len(labels)])) + bytes(4)
    for x, y, size, text in labels:
        chars = text.encode('cp1252')
        assert len(chars) <= 16
        data += struct.pack('<ffiB', x, y, size, len(chars)) + chars.ljust(16, b'\0') + bytes(3)
    return data


def ink_columns(picture, box):
    """The columns of `box` (left, top, right, bottom) where `picture` has a
    dark pixel: a letter's pixels."""
    width, _, shown = picture
    left, top, right, bottom = box
    return {x for x in range(left, right) for y in range(top, bottom)
            if sum(shown[y * width + x]) < 3 * 128}


class ScreenTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = browser.PageServer(browser.PAGE)
        cls.browser = browser.Browser()
        cls.work = tempfile.TemporaryDirectory(prefix='vorn-web-screen-')

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        cls.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

    def desktop_png(self, circuit, zoom):
        """The desktop's bitmap of the circuit file at `zoom`."""
        png = self.path('desktop.png')
        result = cli('png', circuit, png, '--zoom', zoom_text(zoom))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(png, 'rb') as f:
            return pixels.read_png(f.read())

    def assertSameLetters(self, page, desktop, box, what, slack=1):
        """Each letter the desktop draws in `box` is in the page's drawing
        too, and the page draws nothing where the desktop has none: every
        column with ink on either side has ink on the other within `slack`
        pixels (the two font engines place and end letters apart at times)."""
        shown, expected = ink_columns(page, box), ink_columns(desktop, box)
        self.assertTrue(expected, what + ': the desktop draws it')
        near = lambda x, columns: any(abs(x - c) <= slack for c in columns)
        missing = sorted(x for x in expected if not near(x, shown))
        extra = sorted(x for x in shown if not near(x, expected))
        self.assertEqual((missing, extra), ([], []), what + ': columns without their letters')


class FontTest(ScreenTest):
    def test_the_font_holds_every_character_a_drawing_shows(self):
        # Every text the program draws, as it asks the page to lay them out:
        # the examples, the palette and a run's phase diagram.
        b = self.browser
        record = """
            window.laidOut = window.laidOut || new Set();
            const layout = VornText.layout;
            VornText.layout = (text, size) => { window.laidOut.add(text); return layout(text, size); };
        """
        program_texts = set()
        for name in sorted(os.listdir(browser.EXAMPLES)):
            b.open(self.server.url + 'index.html?circuit=examples/' + name)
            b.driver.execute_script(record)
            b.menu('Nouveau Composant')
            b.settle()
            b.click_drawing(0, 0, right=True)
            b.menu('Exécuter')
            b.settle()
            b.keys('d', ctrl=True)
            b.settle()
            b.click_drawing(22, 33)
            program_texts |= set(b.driver.execute_script('return Array.from(window.laidOut)'))
            b.menu('Retour')
            b.settle()
        program_characters = set(''.join(program_texts))
        self.assertIn('é', program_characters)
        self.assertTrue({'b', 'i', 'l'} <= program_characters)

        font = TTFont(os.path.join(browser.PAGE, 'DejaVuSans.ttf'))
        glyphs = font.getBestCmap()
        outlines = font.getGlyphSet()
        blank = {' ', '\xa0', '\xad'}
        for character in sorted(program_characters | set(CP1252_PRINTABLE)):
            with self.subTest(character='U+%04X %s' % (ord(character), character)):
                self.assertIn(ord(character), glyphs)
                if character not in blank:
                    pen = BoundsPen(outlines)
                    outlines[glyphs[ord(character)]].draw(pen)
                    self.assertIsNotNone(pen.bounds, 'the glyph has an outline')

    def test_the_palettes_small_captions_keep_their_letters(self):
        # The palette writes its captions in the redraw's small font; a label
        # of the same height at the same pixel is what the desktop draws there.
        b = self.browser
        b.open(self.server.url + 'index.html')
        b.menu('Nouveau Composant')
        b.settle()
        page = b.canvas_pixels()
        zoom = f32(1.1)
        for _ in range(4):
            zoom = f32(zoom / 1.1)
        captions = [('bistables', 380, 380), ('monostables', 640, 380)]
        circuit = self.path('captions.vrn')
        start = f32(1.1)
        with open(circuit, 'wb') as f:
            # A label's text starts 10 units above it; both scale by the zoom.
            f.write(circuit_of_labels([(round(x * start / zoom), round(y * start / zoom) + 10, 1, text)
                                       for text, x, y in captions]))
        desktop = self.desktop_png(circuit, zoom)
        for text, x, y in captions:
            left, top = round(x * start), round(y * start)
            self.assertSameLetters(page, desktop, (left - 2, top - 2, left + 70, top + 14), text)

    def test_every_character_is_drawn_as_the_desktop_draws_it(self):
        # Every printable character of a label, sixteen to a label, at the
        # sizes "Ouvrir..." and two steps of "Loupe -" give them. Long texts
        # drift apart by a pixel or two between the two font engines.
        labels = []
        for i in range(0, len(CP1252_PRINTABLE), 16):
            row, column = divmod(i // 16, 3)
            labels.append((40 + 260 * column, 60 + 40 * row, 1, CP1252_PRINTABLE[i:i + 16]))
        circuit = self.path('caracteres.vrn')
        with open(circuit, 'wb') as f:
            f.write(circuit_of_labels(labels))
        b = self.browser
        b.open(self.server.url + 'index.html')
        b.menu('Ouvrir...')
        b.wait_for_dialog()
        b.choose_file(circuit)
        b.settle()
        zoom = 1.0
        for step in range(3):
            if step > 0:
                b.menu('Loupe -')
                b.settle()
                zoom = f32(zoom / 1.1)
            page = b.canvas_pixels()
            desktop = self.desktop_png(circuit, zoom)
            total = page[0] * page[1]
            self.assertLess(pixels.differing_pixels(page, desktop), PIXEL_BUDGET * total)
            for x, y, _, text in labels:
              with self.subTest(text=text, zoom=zoom):
                left, top = round(x * zoom), round((y - 10) * zoom)
                self.assertSameLetters(page, desktop, (left - 3, top - 3, left + round(250 * zoom),
                                                       top + round(30 * zoom)),
                                       '%s at zoom %.3f' % (text, zoom), slack=2)


if __name__ == '__main__':
    if not os.path.exists(os.path.join(browser.PAGE, 'index.html')):
        print('The web page is not built (scripts/web --build-only): skipped.', file=sys.stderr)
        sys.exit(77)
    unittest.main()
