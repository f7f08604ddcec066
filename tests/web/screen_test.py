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
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import pixels  # noqa: E402
from page_test import CLOCK, PIXEL_BUDGET, SEQUENCER, cli  # noqa: E402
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


class ScreenTest(browser.PageFixture):
    def screen(self, width, height, touch):
        """The browser's window as a screen of `width` x `height` CSS pixels,
        a phone's or a tablet's (a touch screen whose page keeps its width)."""
        driver = self.browser.driver
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': touch})
        driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                               {'enabled': touch, 'maxTouchPoints': 5})
        self.addCleanup(driver.execute_cdp_cmd, 'Emulation.clearDeviceMetricsOverride', {})
        self.addCleanup(driver.execute_cdp_cmd, 'Emulation.setTouchEmulationEnabled',
                        {'enabled': False})

    def box(self, element_id):
        return self.js("return document.getElementById(arguments[0]).getBoundingClientRect().toJSON()",
                       element_id)

    # --- Fingers, as the touch screen reports them ---

    def touch(self, kind, points):
        self.browser.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': kind, 'touchPoints': [{'x': x, 'y': y, 'id': i} for i, (x, y) in enumerate(points)]})

    def two_fingers(self, start, end, steps=8):
        """Two fingers put down at the points `start`, the second a few
        hundredths of a second after the first as a hand does, moved to the
        points `end` in `steps` moves, then lifted."""
        self.touch('touchStart', start[:1])
        time.sleep(0.04)
        self.touch('touchStart', start)
        for step in range(1, steps + 1):
            t = step / steps
            self.touch('touchMove', [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                                     for a, b in zip(start, end)])
            time.sleep(0.02)
        self.touch('touchEnd', [])
        self.browser.settle()

    def screen_point(self, x, y):
        """The screen's point at the middle of the drawing's pixel (x, y), as shown."""
        box = self.box('drawing')
        return (box['x'] + (x + 0.5) * box['width'] / 797, box['y'] + (y + 0.5) * box['height'] / 551)

    def save_as(self, name):
        b = self.browser
        b.menu('Enregistrer sous...')
        b.wait_for_dialog()
        b.type_in_dialog(name)
        b.keys('\n')
        b.settle()
        saved = self.path(name + '.vrn')
        with open(saved, 'wb') as f:
            f.write(b.downloaded(name + '.vrn'))
        return saved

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
        # a lesson, the palette and a run's phase diagram.
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + os.path.basename(SEQUENCER))
        b.driver.execute_script("""
            window.laidOut = new Set();
            const layout = VornText.layout;
            VornText.layout = (text, size) => { window.laidOut.add(text); return layout(text, size); };
        """)
        b.menu('Nouveau Composant')
        b.settle()
        b.click_drawing(0, 0, right=True)
        b.menu('Exécuter')
        b.settle()
        b.keys('d', ctrl=True)
        b.settle()
        b.click_drawing(*CLOCK)
        program_texts = b.driver.execute_script('return Array.from(window.laidOut)')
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


class ToolbarTest(ScreenTest):
    def buttons(self):
        """{label: enabled} of the toolbar's buttons, 'hidden' for a hidden one."""
        return self.js("""
            const states = {};
            for (const b of document.querySelectorAll('#toolbar > button'))
              states[b.textContent] = b.hidden ? 'hidden' : !b.disabled;
            return states;""")

    def assertButtons(self, what, undo=False, redo=False, diagram=False, back=False):
        self.assertEqual(self.buttons(), {
            'Annuler': undo, 'Rétablir': redo, 'Diagramme': diagram, 'Aide': True,
            # Ctrl+B and Ctrl+G act at any time.
            'Bibliothèque': True, 'GRAFCET': True, 'Retour': back,
            # Ctrl+P acts while no tool runs.
            'Imprimer': not back, 'Ajuster': False}, what)

    def visible(self, element_id):
        return self.js("return !document.getElementById(arguments[0]).hidden", element_id)

    def test_each_button_acts_as_its_key_by_touch_and_only_when_its_key_acts(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + os.path.basename(SEQUENCER))
        self.assertButtons('at start-up: nothing to undo, no run')
        start = b.canvas_pixels()
        b.keys('z', ctrl=True)
        b.keys('d', ctrl=True)
        b.settle()
        self.assertEqual(b.canvas_pixels(), start, 'Ctrl+Z undoes nothing')
        self.assertFalse(self.visible('diagram-panel'), 'Ctrl+D shows nothing')

        b.menu('Texte')
        b.settle()
        self.assertButtons('while a tool runs: only its end', back=True)
        self.browser.tap_element('#tool-back')
        self.assertEqual(b.status(), 'Vorn')
        self.assertTrue(b.menu_enabled('Texte'), 'the tool ended')
        self.assertButtons('once the tool ended')

        b.menu('Texte')
        b.settle()
        b.click_drawing(600, 480)
        b.wait_for_dialog()
        b.type_in_dialog('Essai')
        b.keys('\n')
        b.settle()
        b.wait_for_dialog()
        b.press_dialog_button('Non')
        b.settle()
        written = b.canvas_pixels()
        self.assertNotEqual(written, start)
        self.assertButtons('after a change', undo=True)
        self.browser.tap_element('#tool-undo')
        self.assertTrue(b.status().startswith('Annulé : '), b.status())
        self.assertEqual(b.canvas_pixels(), start)
        self.assertButtons('after undoing it', redo=True)
        self.browser.tap_element('#tool-redo')
        self.assertEqual(b.canvas_pixels(), written)
        self.assertButtons('after redoing it', undo=True)

        b.menu('Exécuter')
        b.settle()
        self.assertButtons('while the run runs', diagram=True, back=True)
        self.browser.tap_element('#tool-diagram')
        self.assertTrue(self.visible('diagram-panel'))
        self.browser.tap_element('#tool-diagram')
        self.assertFalse(self.visible('diagram-panel'))
        self.browser.tap_element('#tool-diagram')
        self.browser.tap_element('#tool-back')
        self.assertEqual(b.status(), 'Vorn', 'the run ended')
        self.assertTrue(self.visible('diagram-panel'), 'the diagram of the run stays')
        self.assertButtons('after the run', undo=True, diagram=True)

        self.browser.tap_element('#tool-help')
        self.assertTrue(self.visible('help-panel'))
        self.browser.tap_element('#tool-help')
        self.assertFalse(self.visible('help-panel'))

        self.browser.tap_element('#tool-undo')
        self.assertFalse(self.visible('diagram-panel'), 'a change of the circuit ends the record')
        self.assertFalse(self.buttons()['Diagramme'])
        b.keys('d', ctrl=True)
        b.settle()
        self.assertFalse(self.visible('diagram-panel'), 'and Ctrl+D has nothing to show')


class PhoneTest(ScreenTest):
    def setUp(self):
        self.screen(390, 844, touch=True)

    def outside(self, selector):
        """The texts of the elements that lie, even in part, outside the screen."""
        return self.js("""
            return Array.from(document.querySelectorAll(arguments[0])).filter(e => {
              const r = e.getBoundingClientRect();
              return r.width === 0 || r.left < 0 || r.top < 0 || r.right > innerWidth;
            }).map(e => e.textContent);""", selector)

    def test_the_page_fits_the_phone_and_its_menu_bar_wraps(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + os.path.basename(SEQUENCER))
        self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), 390)
        bar = '#menubar > :not(#file-menu)'
        self.assertEqual(self.js("return document.querySelectorAll(arguments[0]).length", bar), 19)
        self.assertEqual(self.outside(bar + ', #toolbar > button:not([hidden])'), [])
        rows = self.js("""return new Set(Array.from(document.querySelectorAll(arguments[0]))
                              .map(e => e.getBoundingClientRect().top)).size""", bar)
        self.assertGreater(rows, 1, 'the menu bar wraps')
        drawing = self.box('drawing')
        self.assertEqual(drawing['width'], 390)
        self.assertAlmostEqual(drawing['height'], 390 * 551 / 797, places=0)
        self.browser.tap_element('#menubar > [aria-haspopup]')
        self.assertEqual(self.outside('#file-menu > *'), [])
        self.browser.tap_element('#file-menu > :first-child')
        b.settle()

    def place_text(self, x, y, text):
        """"Texte", a tap on the drawing's pixel (x, y) as shown, and `text` there."""
        b = self.browser
        b.menu('Texte')
        b.settle()
        self.browser.tap(*self.screen_point(x, y))
        b.wait_for_dialog()
        b.type_in_dialog(text)
        b.keys('\n')
        b.settle()
        b.wait_for_dialog()
        b.press_dialog_button('Non')
        b.settle()

    def test_a_tap_acts_on_the_pixel_shown_under_it_as_two_fingers_zoom_and_pan(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        b.menu('Nouveau')  # at zoom 1, a tap's pixel is the text's place
        b.settle()
        fit = self.box('drawing')
        self.assertLess(fit['width'], 797)
        self.place_text(501, 333, 'A')

        b.menu('Texte')
        b.settle()
        before = b.canvas_pixels()
        x, y = self.screen_point(300, 200)
        self.two_fingers([(x - 20, y), (x + 20, y)], [(x - 80, y), (x + 80, y)])
        zoomed = self.box('drawing')
        self.assertAlmostEqual(zoomed['width'] / fit['width'], 4, places=1)
        shown = self.screen_point(300, 200)
        self.assertLess(max(abs(shown[0] - x), abs(shown[1] - y)), 1.5,
                        'the pixel between the fingers stays between them')
        self.assertIsNone(b.dialog(), 'the pinch placed no text')
        self.assertEqual(b.canvas_pixels(), before, "the program's drawing and zoom are untouched")
        self.assertTrue(self.js("return !document.getElementById('view-fit').disabled"))

        self.two_fingers([(x - 60, y), (x + 60, y)], [(x - 10, y + 30), (x + 110, y + 30)])
        panned = self.box('drawing')
        self.assertAlmostEqual(panned['x'] - zoomed['x'], 50, places=0)
        self.assertAlmostEqual(panned['y'] - zoomed['y'], 30, places=0)
        self.assertEqual(panned['width'], zoomed['width'])
        self.browser.tap(*self.screen_point(290, 190))
        b.wait_for_dialog()
        b.type_in_dialog('B')
        b.keys('\n')
        b.settle()
        b.wait_for_dialog()
        b.press_dialog_button('Non')
        b.settle()

        # A double tap, and "Ajuster", bring the whole drawing back.
        x, y = self.screen_point(250, 180)
        self.browser.tap(x, y)
        self.browser.tap(x, y)
        self.assertEqual(self.box('drawing'), fit)
        self.assertTrue(self.js("return document.getElementById('view-fit').disabled"))
        self.two_fingers([(x - 20, y), (x + 20, y)], [(x - 50, y), (x + 50, y)])
        self.assertGreater(self.box('drawing')['width'], fit['width'])
        self.browser.tap_element('#view-fit')
        self.assertEqual(self.box('drawing'), fit)

        labels = browser.circuit_positions(self.save_as('toucher'))['text_label']
        self.assertEqual(labels, [(501.0, 333.0), (290.0, 190.0)])


class TabletTest(ScreenTest):
    def test_the_diagram_opens_beside_the_drawing_and_leaves_the_clock_in_view(self):
        b = self.browser
        for width, touch in [(1366, False), (1024, True)]:
            with self.subTest(screen='%d x 768' % width):
                self.screen(width, 768, touch)
                b.open(self.server.url + 'index.html?circuit=examples/' + os.path.basename(SEQUENCER))
                b.menu('Exécuter')
                b.settle()
                b.keys('d', ctrl=True)
                b.settle()
                drawing, panel = self.box('drawing'), self.box('diagram-panel')
                self.assertGreaterEqual(panel['left'], drawing['right'], 'beside the drawing')
                self.assertLess(panel['top'], drawing['bottom'])
                self.assertLessEqual(panel['right'], width)
                self.assertLessEqual(panel['bottom'], 768, 'the whole panel on the screen')
                self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), width)
                clock = self.screen_point(*CLOCK)
                self.assertEqual(self.js("return document.elementFromPoint(arguments[0], arguments[1]).id",
                                         *clock), 'drawing', 'the clock is in view')
                diagram = "return document.getElementById('diagram').toDataURL()"
                before = self.js(diagram)
                if touch:
                    self.browser.tap(*clock)
                else:
                    b.click_drawing(*CLOCK)
                self.assertNotEqual(self.js(diagram), before, 'a step of the clock is drawn')
                b.menu('Retour')
                b.settle()


class AccessibilityTest(ScreenTest):
    def tree(self):
        return [n for n in self.browser.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
                if not n.get('ignored')]

    def nodes(self, role, name=None):
        return [n for n in self.tree() if n.get('role', {}).get('value') == role and
                (name is None or n.get('name', {}).get('value', '').strip() == name)]

    def node(self, role, name):
        found = self.nodes(role, name)
        self.assertEqual(len(found), 1, '%s %r in the accessibility tree' % (role, name))
        return found[0]

    @staticmethod
    def properties(node):
        return {p['name']: p['value'].get('value') for p in node.get('properties', [])}

    @staticmethod
    def description(node):
        return node.get('description', {}).get('value', '')

    def test_the_tree_names_the_dialogs_the_canvases_and_the_status_panel(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + os.path.basename(SEQUENCER))
        status = self.nodes('status')
        self.assertEqual(len(status), 1)
        self.assertEqual(self.properties(status[0]).get('live'), 'polite', 'a live region')
        drawing = self.node('image', 'Dessin du circuit')
        self.assertIn('circuit', self.description(drawing))

        b.menu('Exécuter')
        b.settle()
        b.keys('d', ctrl=True)
        b.settle()
        texts = [n.get('name', {}).get('value', '') for n in self.tree()
                 if n.get('parentId') == status[0]['nodeId'] or n['nodeId'] == status[0]['nodeId']]
        self.assertTrue(any(t.startswith('<Exécuter>') for t in texts), texts)
        diagram = self.node('image', 'Diagramme des phases')
        self.assertIn('vérin', self.description(diagram))
        b.menu('Retour')
        b.settle()

        b.menu('Enregistrer sous...')
        b.wait_for_dialog()
        self.node('dialog', 'Enregistrer sous')
        self.node('textbox', 'Nom du fichier :')
        b.keys(browser.Keys.ESCAPE)
        b.settle()
        b.menu('Texte')
        b.settle()
        b.click_drawing(600, 480)
        b.wait_for_dialog()
        self.node('dialog', 'Vorn')
        self.node('textbox', 'Entrez le texte :')
        b.keys(browser.Keys.ESCAPE)
        b.settle()
        b.menu("Sauver l'écran (.EMF)")
        b.wait_for_dialog()
        self.assertIn('EMF', self.description(self.node('dialog', 'Vorn')))
        b.keys('\n')
        b.settle()

    def focused(self):
        return self.js('return document.activeElement.textContent')

    def test_the_menu_bar_is_one_stop_of_the_tab_key_walked_with_the_arrow_keys(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        self.node('menubar', 'Menu')
        items = [n['name']['value'] for n in self.nodes('menuitem')]
        self.assertEqual(items[:5], ['Fichier', 'Nouveau Composant', 'Texte', 'Effacer', 'Déplacer'])
        self.assertEqual(len(items), 16, "the bar's items, those of Fichier hidden")
        self.assertNotIn('', [name.strip() for name in items], 'no blank item')
        separators = self.nodes('separator')
        self.assertEqual(len(separators), 3)
        self.assertFalse(any(self.properties(n).get('focusable') for n in separators))
        self.assertEqual(self.properties(self.node('menuitem', 'Fichier')).get('expanded'), False)

        Keys = browser.Keys
        self.js('document.activeElement.blur()')
        b.keys(Keys.TAB)
        self.assertEqual(self.focused(), 'Fichier')
        b.keys(Keys.TAB)
        self.assertEqual(self.focused(), 'Aide', 'the next stop is the toolbar')
        b.keys(Keys.TAB, shift=True)
        self.assertEqual(self.focused(), 'Fichier')
        for key, expected in [(Keys.ARROW_RIGHT, 'Nouveau Composant'), (Keys.ARROW_RIGHT, 'Texte'),
                              (Keys.ARROW_RIGHT, 'Effacer'), (Keys.ARROW_RIGHT, 'Déplacer'),
                              (Keys.ARROW_RIGHT, 'Circuit de Puissance'),
                              (Keys.ARROW_LEFT, 'Déplacer'), (Keys.END, 'A propos'),
                              (Keys.ARROW_RIGHT, 'Fichier'), (Keys.ARROW_LEFT, 'A propos'),
                              (Keys.HOME, 'Fichier')]:
            b.keys(key)
            self.assertEqual(self.focused(), expected, key)
        b.keys(Keys.ARROW_DOWN)
        self.assertEqual(self.focused(), 'Nouveau')
        self.assertEqual(self.properties(self.node('menuitem', 'Fichier')).get('expanded'), True)
        b.keys(Keys.ARROW_UP)
        self.assertEqual(self.focused(), 'Quitter')
        b.keys(Keys.ESCAPE)
        self.assertEqual(self.focused(), 'Fichier')
        self.assertEqual(self.properties(self.node('menuitem', 'Fichier')).get('expanded'), False)
        b.keys('\n')
        self.assertEqual(self.focused(), 'Nouveau', 'Enter opens the menu')
        b.keys(Keys.ARROW_DOWN)
        b.keys('\n')
        self.assertEqual(b.wait_for_dialog()['caption'], 'Ouvrir', 'Enter runs the item')
        b.keys(Keys.ESCAPE)
        b.settle()


if __name__ == '__main__':
    if not os.path.exists(os.path.join(browser.PAGE, 'index.html')):
        print('The web page is not built (scripts/web --build-only): skipped.', file=sys.stderr)
        sys.exit(77)
    unittest.main()
