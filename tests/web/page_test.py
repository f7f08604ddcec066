"""Vorn's web page in a headless Chromium, driven with real pointer and key
events: the examples as the desktop draws them, a run and its saved file, an
edit session and its saved file, files that are not circuits, the picture
items of "Fichier", the phase diagram's panel and a finger on a touch screen.

Needs the built page (scripts/web --build-only), VORN_WEB_PAGE naming its
folder and VORN_CLI the command-line program. Run one case with
  python3 page_test.py ExamplesTest"""
import base64
import json
import os
import random
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import pixels  # noqa: E402

# At most this share of the drawing may differ from the desktop's: the texts
# come from the browser's font engine and the ellipses from a rasteriser of
# the page's own.
PIXEL_BUDGET = 0.01
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'data')
SEQUENCER = os.path.join(browser.EXAMPLES, '06_sequenceur.vrn')
# A circuit opened at start-up is drawn at zoom 1.1; the run's clock is at (20, 30).
OPENED_ZOOM = 1.1
CLOCK = (round(20 * OPENED_ZOOM), round(30 * OPENED_ZOOM))


def cli(*args):
    result = subprocess.run([browser.CLI, *args], capture_output=True, text=True)
    return result


class PageTest(browser.PageFixture):
    def entry_centre(self, name):
        """The point of the page at the middle of the library's entry `name`,
        scrolled into view."""
        return self.browser.driver.execute_script("""
            const e = Array.from(document.querySelectorAll('.library-entry'))
                .find(e => e.querySelector('.library-name').textContent === arguments[0]);
            e.scrollIntoView({block: 'center'});
            const r = e.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""", name)

    def drag_entry(self, name, pixels, release=True, touch=False):
        """Drags the entry `name` through pixels of the drawing (or, given as
        ('page', x, y), points of the page) and releases it on the last one
        when `release`."""
        entry = self.entry_centre(name)  # which may scroll the page
        left, top = self.browser.canvas_origin()
        path = [(p[1], p[2]) if p[0] == 'page' else (left + p[0], top + p[1]) for p in pixels]
        self.browser.drag(entry, path, release=release, touch=touch)
        return entry

    def start_sequencer_run(self):
        """Opens the sequencer lesson from its link and starts "Exécuter";
        returns the pixel of its start button."""
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + os.path.basename(SEQUENCER))
        x, y = browser.circuit_positions(SEQUENCER)['control_element'][0]
        b.menu('Exécuter')
        b.settle()
        return round(x * OPENED_ZOOM), round(y * OPENED_ZOOM)

    def save_as(self, name):
        """"Enregistrer sous..." under `name` (".vrn" left for the page to
        add); returns the bytes downloaded."""
        b = self.browser
        b.menu('Enregistrer sous...')
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog(name)
        b.keys('\n')
        b.settle()
        return b.downloaded(name + '.vrn')


class ExamplesTest(PageTest):
    def test_each_example_opens_from_its_link_as_the_desktop_draws_it(self):
        report = []
        for name in sorted(os.listdir(browser.EXAMPLES)):
            with self.subTest(example=name):
                self.browser.open(self.server.url + 'index.html?circuit=examples/' + name)
                self.assertEqual(self.browser.title(), 'VORN ' + name)
                canvas = self.browser.canvas_pixels()
                png = self.path(name + '.png')
                self.assertEqual(cli('png', os.path.join(browser.EXAMPLES, name), png).returncode, 0)
                with open(png, 'rb') as f:
                    desktop = pixels.read_png(f.read())
                differing = pixels.differing_pixels(canvas, desktop)
                total = desktop[0] * desktop[1]
                report.append('%s: %d of %d pixels differ (%.2f %%)'
                              % (name, differing, total, 100.0 * differing / total))
                self.assertLess(differing, PIXEL_BUDGET * total)
        print('\n' + '\n'.join(report), file=sys.stderr)

    def test_a_link_to_a_missing_circuit_says_so_and_starts_empty(self):
        b = self.browser
        b.driver.get(self.server.url + 'index.html?circuit=examples/absent.vrn')
        dialog = b.wait_for_dialog()
        self.assertEqual(dialog['caption'], 'Vorn')
        b.keys('\n')
        b.settle()
        self.assertEqual(b.title(), 'Vorn')


class RunTest(PageTest):
    def test_a_run_of_the_sequencer_saves_what_the_command_line_run_saves(self):
        b = self.browser
        start = self.start_sequencer_run()
        self.assertTrue(b.menu_enabled('Retour'))
        self.assertFalse(b.menu_enabled('Texte'))
        b.click_drawing(*start)
        steps = 9
        for _ in range(steps):
            b.click_drawing(*CLOCK)
        b.menu('Retour')
        b.settle()
        self.assertTrue(b.menu_enabled('Texte'))

        saved = self.save_as('marche')
        expected = self.path('expected.vrn')
        result = cli('run', SEQUENCER, expected, 'element:1', *(['step'] * steps))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected, 'rb') as f:
            expected_bytes = f.read()
        with open(SEQUENCER, 'rb') as f:
            self.assertNotEqual(expected_bytes, f.read(), 'the run changes the circuit')
        self.assertEqual(saved, expected_bytes)
        self.assertEqual(b.title(), 'VORN marche.vrn')


class EditSessionTest(PageTest):
    def test_an_edit_session_saves_what_the_desktop_saves(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        b.menu('Ouvrir...')
        self.assertEqual(b.wait_for_dialog()['caption'], 'Ouvrir')
        b.choose_file(os.path.join(browser.EXAMPLES, '01_simple_effet.vrn'))
        b.settle()
        self.assertEqual(b.title(), 'VORN 01_simple_effet.vrn')

        def palette(x, y):
            return round(x * 1.1), round(y * 1.1)

        for sample, place in [((640, 460), (600, 250)), ((680, 460), (700, 250)),
                              ((10, 95), (560, 420))]:
            b.menu('Nouveau Composant')
            b.settle()
            b.click_drawing(*palette(*sample))
            b.click_drawing(*place)
        def use_tool(caption, *clicks):
            """The menu's tool, a left click on each pixel, then the right button."""
            b.menu(caption)
            b.settle()
            for x, y in clicks:
                b.click_drawing(x, y)
            b.click_drawing(0, 0, right=True)

        use_tool('Circuit de Puissance', (600, 250), (700, 250))
        use_tool('Effacer', (560, 420))
        use_tool('Déplacer', (700, 250), (720, 300))
        b.menu('Texte')
        b.settle()
        b.click_drawing(600, 480)
        self.assertEqual(b.wait_for_dialog()['text'], 'Entrez le texte : ')
        b.type_in_dialog('Essai')
        b.keys('\n')
        b.settle()
        question = b.wait_for_dialog()
        self.assertEqual((question['text'], question['buttons']),
                         ('Hauteur double ?', ['Oui', 'Non', 'Annuler']))
        b.press_dialog_button('Non')
        b.settle()
        b.keys('z', ctrl=True)
        b.settle()
        b.keys('z', ctrl=True)
        b.settle()
        b.keys('y', ctrl=True)
        b.settle()

        with open(os.path.join(REFERENCE, 'edit_session.vrn'), 'rb') as f:
            self.assertEqual(self.save_as('session'), f.read())


    def test_a_move_offsets_the_pointer_as_the_desktop_moves_it(self):
        # The page cannot bring the pointer back by the zoom as the desktop
        # does: a real click at (300, 200) after picking the valve at (77, 176)
        # at zoom 1.1 places it where the desktop's pointer would then be,
        # (293, 184) (EditSessionTest.AMoveAtTheStartZoomPlacesAtThePointersPixels).
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + os.path.basename(SEQUENCER))
        b.menu('Déplacer')
        b.settle()
        b.click_drawing(77, 176)
        b.click_drawing(300, 200)
        b.click_drawing(0, 0, right=True)
        saved = self.path('moved.vrn')
        with open(saved, 'wb') as f:
            f.write(self.save_as('deplace'))
        self.assertEqual(browser.circuit_positions(saved)['valve'][0], (293.0, 184.0))


class BadFileTest(PageTest):
    def test_a_file_that_is_not_a_circuit_is_refused_with_the_desktop_message(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/03_et_ou.vrn')
        before = b.canvas_pixels()
        noise = self.path('bruit.vrn')
        with open(noise, 'wb') as f:
            f.write(random.Random(7).randbytes(700))
        empty = self.path('vide.vrn')
        open(empty, 'wb').close()
        for path in [noise, empty]:
            with self.subTest(file=os.path.basename(path)):
                desktop = cli('check', path)
                self.assertEqual(desktop.returncode, 1)
                expected = desktop.stderr.strip().split(path + ' : ', 1)[1]
                b.menu('Ouvrir...')
                b.wait_for_dialog()
                b.choose_file(path)
                b.settle()
                dialog = b.wait_for_dialog()
                self.assertEqual((dialog['caption'], dialog['text']), ('Vorn', expected))
                b.keys('\n')
                b.settle()
                self.assertIsNone(b.dialog())
                self.assertEqual(b.title(), 'VORN 03_et_ou.vrn')
                self.assertEqual(b.canvas_pixels(), before)


def jpeg_tables(data):
    """The quantisation tables of a JPEG file, and whether it is baseline."""
    tables = []
    at = 2
    baseline = False
    while at + 4 <= len(data) and data[at] == 0xFF:
        marker, length = data[at + 1], int.from_bytes(data[at + 2:at + 4], 'big')
        if marker == 0xDB:
            tables.append(data[at + 4:at + 2 + length])
        if marker == 0xC0:
            baseline = True
        if marker == 0xDA:
            break
        at += 2 + length
    return tables, baseline


def pdf_pages(data):
    return len(re.findall(rb'/Type\s*/Page[^s]', data))


class ExportsTest(PageTest):
    def setUp(self):
        self.name = '03_et_ou.vrn'
        self.browser.open(self.server.url + 'index.html?circuit=examples/' + self.name)

    def download_as(self, item, name, extension):
        b = self.browser
        b.menu(item)
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog(name)
        b.keys('\n')
        b.settle()
        return b.downloaded(name + extension)

    def test_the_svg_is_the_desktops(self):
        web = self.download_as("Sauver l'écran (.SVG)", 'dessin', '.svg')
        desktop = self.path('desktop.svg')
        self.assertEqual(cli('svg', os.path.join(browser.EXAMPLES, self.name), desktop).returncode, 0)
        with open(desktop, 'rb') as f:
            expected = f.read()
        # The header names the time of day it was written.
        clock = re.compile(rb'Date {7}: \d\d:\d\d:\d\d')
        self.assertEqual(clock.sub(b'', web), clock.sub(b'', expected))
        self.assertEqual(self.browser.title(), 'VORN ' + self.name, 'an export is no new current file')

    def test_the_jpeg_is_baseline_quality_90_and_decodes_to_the_drawing(self):
        web = self.download_as("Sauver l'écran (.Jpg)", 'dessin', '.jpg')
        desktop = self.path('desktop.jpg')
        self.assertEqual(cli('jpeg', os.path.join(browser.EXAMPLES, self.name), desktop).returncode, 0)
        with open(desktop, 'rb') as f:
            desktop_tables, _ = jpeg_tables(f.read())
        tables, baseline = jpeg_tables(web)
        self.assertTrue(baseline)
        self.assertEqual(tables, desktop_tables, "the desktop encoder's quality 90 tables")
        # Decoded by the browser, against the canvas: a JPEG's small errors only.
        error = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const canvas = document.getElementById('drawing');
            const drawing = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const picture = new Image();
            picture.onload = () => {
              const scratch = document.createElement('canvas');
              scratch.width = picture.width;
              scratch.height = picture.height;
              const context = scratch.getContext('2d');
              context.drawImage(picture, 0, 0);
              const decoded = context.getImageData(0, 0, picture.width, picture.height).data;
              let sum = 0;
              for (let i = 0; i < decoded.length; ++i) if (i % 4 !== 3) sum += Math.abs(decoded[i] - drawing[i]);
              done([picture.width, picture.height, sum / (decoded.length * 3 / 4)]);
            };
            picture.src = 'data:image/jpeg;base64,' + arguments[0];
        """, base64.b64encode(web).decode())
        self.assertEqual(error[:2], [797, 551])
        self.assertLess(error[2], 4.0, 'mean error per channel')

    def test_the_metafile_item_says_it_belongs_to_the_desktop_and_does_nothing_else(self):
        b = self.browser
        downloads = sorted(os.listdir(b.downloads))
        b.menu("Sauver l'écran (.EMF)")
        dialog = b.wait_for_dialog()
        self.assertIn('EMF', dialog['text'])
        self.assertIn('ordinateur', dialog['text'])
        b.keys('\n')
        b.settle()
        self.assertIsNone(b.dialog())
        self.assertEqual(sorted(os.listdir(b.downloads)), downloads)

    def test_the_print_item_prints_the_drawing_alone_on_one_page(self):
        b = self.browser
        # The print dialog itself is the browser's; the test reads what the page gives it.
        b.driver.execute_script('window.print = () => { window.printed = (window.printed || 0) + 1; };')
        b.menu('Mspaint (.Bmp) (Pour imprimer)')
        b.wait_until(lambda: b.driver.execute_script('return window.printed'), 'the print dialog')
        b.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
        self.addCleanup(b.driver.execute_cdp_cmd, 'Emulation.setEmulatedMedia', {'media': ''})
        # What print shows, but the picture's own folder.
        shown = b.driver.execute_script("""
            const picture = document.getElementById('print-picture');
            return Array.from(document.querySelectorAll('body *'))
                .filter(e => e.getClientRects().length > 0 && (e === picture || !e.contains(picture)))
                .map(e => e.id || e.tagName);
        """)
        self.assertEqual(shown, ['print-picture'])
        same = b.same_as_drawing("document.getElementById('print-picture')")
        self.assertIs(same, True, 'the picture printed is the drawing')
        pdf = base64.b64decode(b.driver.execute_cdp_cmd('Page.printToPDF', {})['data'])
        self.assertEqual(pdf_pages(pdf), 1)

    def test_the_clipboard_gets_the_drawing_or_a_french_refusal(self):
        b = self.browser
        origin = self.server.url.rstrip('/')
        b.driver.execute_cdp_cmd('Browser.grantPermissions', {
            'origin': origin, 'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
        b.menu('Presse papier')
        b.settle()
        self.assertIsNone(b.dialog())
        same = b.same_as_drawing(
            "navigator.clipboard.read().then(items => items[0].getType('image/png'))"
            ".then(createImageBitmap)")
        self.assertIs(same, True)

        b.driver.execute_cdp_cmd('Browser.setPermission', {
            'origin': origin, 'permission': {'name': 'clipboard-write'}, 'setting': 'denied'})
        b.menu('Presse papier')
        dialog = b.wait_for_dialog()
        self.assertIn('presse-papier', dialog['text'])
        b.keys('\n')
        b.settle()


class DiagramTest(PageTest):
    def test_the_diagram_panel_follows_a_run_and_saves_the_desktops_svg(self):
        b = self.browser
        b.click_drawing(*self.start_sequencer_run())
        b.keys('d', ctrl=True)
        b.settle()
        panel_visible = "return !document.getElementById('diagram-panel').hidden"
        self.assertTrue(b.driver.execute_script(panel_visible))
        before = b.driver.execute_script("return document.getElementById('diagram').toDataURL()")
        steps = 12
        for _ in range(steps):
            b.click_drawing(*CLOCK)
        after = b.driver.execute_script("return document.getElementById('diagram').toDataURL()")
        self.assertNotEqual(before, after, 'the panel is drawn again after the steps')

        b.driver.find_element(browser.By.ID, 'diagram-svg').click()
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog('phases')
        b.keys('\n')
        b.settle()
        saved = b.downloaded('phases.svg')
        expected = self.path('phases.svg')
        result = cli('diagram', SEQUENCER, expected, 'element:1', *(['step'] * steps))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected, 'rb') as f:
            self.assertEqual(saved, f.read())

        b.keys('d', ctrl=True)
        b.settle()
        self.assertFalse(b.driver.execute_script(panel_visible), 'Ctrl+D closes it')
        b.keys('d', ctrl=True)
        b.settle()
        self.assertTrue(b.driver.execute_script(panel_visible), 'and opens it again')
        b.menu('Retour')
        b.settle()
        b.menu('Nouveau Composant')
        b.settle()
        self.assertFalse(b.driver.execute_script(panel_visible), 'a change of the circuit ends it')


    def test_f1_shows_the_help_beside_the_drawing_and_hides_it(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        help_visible = "return !document.getElementById('help-panel').hidden"
        b.keys(browser.Keys.F1)
        self.assertTrue(b.driver.execute_script(help_visible))
        text = b.driver.find_element(browser.By.ID, 'help-text').text
        self.assertIn('Ctrl+Z', text)
        self.assertIn('06_sequenceur.vrn', text)
        b.keys(browser.Keys.F1)
        self.assertFalse(b.driver.execute_script(help_visible))


class TouchTest(PageTest):
    def test_a_finger_taps_the_start_button_and_holds_the_clock(self):
        b = self.browser
        b.touch_drawing(*self.start_sequencer_run(), 0.1)
        # A long press on the clock repeats, as a held button does.
        b.touch_drawing(*CLOCK, 2.0)
        b.menu('Retour')
        b.settle()
        saved = self.save_as('toucher')
        # The number of steps a hold makes depends on the timer; find it.
        for steps in range(1, 30):
            expected = self.path('expected.vrn')
            result = cli('run', SEQUENCER, expected, 'element:1', *(['step'] * steps))
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(expected, 'rb') as f:
                if f.read() == saved:
                    break
        else:
            self.fail('the saved run matches no number of steps')
        self.assertGreaterEqual(steps, 4, 'the held clock repeated')


class NamesTest(PageTest):
    def test_a_double_click_and_a_long_press_name_parts_that_the_saved_file_keeps(self):
        b = self.browser
        lesson = os.path.join(browser.EXAMPLES, '01_simple_effet.vrn')
        b.open(self.server.url + 'index.html?circuit=examples/01_simple_effet.vrn')
        positions = browser.circuit_positions(lesson)
        cylinder = [round(v * OPENED_ZOOM) for v in positions['cylinder'][0]]
        button = [round(v * OPENED_ZOOM) for v in positions['control_element'][0]]

        # A double click of the mouse on the cylinder: "Propriétés", its
        # field named by its prompt.
        b.double_click_drawing(*cylinder)
        dialog = b.wait_for_dialog()
        self.assertEqual((dialog['caption'], dialog['text'], dialog['buttons']),
                         ('Propriétés', 'Nom :', ['OK', 'Annuler']))
        field = b.dialog_field()
        self.assertEqual(field.accessible_name, 'Nom :')
        self.assertEqual(field.get_attribute('value'), '')
        b.type_in_dialog('Vérin A')
        b.keys('\n')
        b.settle()

        # A finger held still on the push button, then a name refused and
        # asked again.
        b.touch_drawing(*button, 0.8)
        self.assertEqual(b.wait_for_dialog()['caption'], 'Propriétés')
        b.type_in_dialog('Bouton de départ du cycle')
        b.press_dialog_button('OK')
        b.settle()
        refusal = b.wait_for_dialog()
        self.assertEqual(refusal['text'], 'Nom trop long : 25 caractères (16 au plus)')
        b.keys('\n')
        b.settle()
        again = b.dialog_field()
        self.assertEqual(again.get_attribute('value'), 'Bouton de départ du cycle')
        b.type_in_dialog('Marche')
        b.press_dialog_button('OK')
        b.settle()
        if os.environ.get('VORN_SCREENSHOTS'):
            b.driver.save_screenshot(os.path.join(os.environ['VORN_SCREENSHOTS'], 'page_names.png'))

        saved = self.path('noms.vrn')
        with open(saved, 'wb') as f:
            f.write(self.save_as('noms'))
        text = self.path('noms.json')
        result = cli('convert', saved, text)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(text, encoding='utf-8') as f:
            form = json.load(f)
        self.assertEqual(form['cylinder'][0].get('name'), 'Vérin A')
        self.assertEqual(form['controlElement'][0].get('name'), 'Marche')
        self.assertNotIn('name', form['valve'][0])

        # The page draws the names as the desktop does.
        png = self.path('noms.png')
        self.assertEqual(cli('png', saved, png).returncode, 0)
        with open(png, 'rb') as f:
            desktop = pixels.read_png(f.read())
        canvas = b.canvas_pixels()
        total = desktop[0] * desktop[1]
        self.assertLess(pixels.differing_pixels(canvas, desktop), PIXEL_BUDGET * total)
        unnamed = self.path('sans_noms.png')
        self.assertEqual(cli('png', lesson, unnamed).returncode, 0)
        with open(unnamed, 'rb') as f:
            self.assertGreater(pixels.differing_pixels(desktop, pixels.read_png(f.read())), 40)

        # Opened again in the page, the file shows its names.
        b.menu('Ouvrir...')
        b.wait_for_dialog()
        b.choose_file(saved)
        b.settle()
        self.assertEqual(b.title(), 'VORN noms.vrn')
        if os.environ.get('VORN_SCREENSHOTS'):
            b.driver.save_screenshot(os.path.join(os.environ['VORN_SCREENSHOTS'], 'page_reopened.png'))
        # "Ouvrir..." draws at zoom 1.
        png = self.path('noms_z1.png')
        self.assertEqual(cli('png', saved, png, '--zoom', '1').returncode, 0)
        with open(png, 'rb') as f:
            reopened = pixels.read_png(f.read())
        self.assertLess(pixels.differing_pixels(b.canvas_pixels(), reopened), PIXEL_BUDGET * total)


class InputTest(PageTest):
    """A finger, the wheel, the middle button and the keyboard, each as a user
    of a tablet or of a laptop would use them."""

    def keys_kept_from_the_browser(self):
        """Records, for each key pressed from now on, whether the page kept
        the browser from acting on it."""
        self.browser.driver.execute_script("""
            window.keptKeys = [];
            window.addEventListener('keydown', e => window.keptKeys.push([e.key, e.defaultPrevented]));
        """)

    def test_taps_at_the_start_zoom_act_under_the_finger(self):
        # The session of EditSessionTest.AFingerAtTheStartZoomMakesTheRecordsOfAMouseAimingTheOutline:
        # a supply and a junction from the palette, the line between them, a move and a text,
        # all tapped at the start-up zoom, then Ctrl+S, which asks a name the first time.
        b = self.browser
        b.open(self.server.url + 'index.html')
        for sample, place in [((640, 460), (331, 276)), ((680, 460), (441, 276))]:
            b.tap_menu('Nouveau Composant')
            b.tap_drawing(round(sample[0] * OPENED_ZOOM), round(sample[1] * OPENED_ZOOM))
            b.tap_drawing(*place)
        b.tap_menu('Circuit de Puissance')
        b.tap_drawing(331, 276)
        b.tap_drawing(441, 276)
        b.tap_menu('Retour')
        b.tap_menu('Déplacer')
        b.tap_drawing(441, 276)
        b.tap_drawing(496, 330)
        b.tap_menu('Retour')
        b.tap_menu('Texte')
        b.tap_drawing(660, 110)
        self.assertEqual(b.wait_for_dialog()['text'], 'Entrez le texte : ')
        b.type_in_dialog('Essai')
        b.keys('\n')
        b.settle()
        b.press_dialog_button('Non')
        b.settle()
        b.keys('s', ctrl=True)
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog('doigt')
        b.keys('\n')
        b.settle()
        with open(os.path.join(REFERENCE, 'finger_session.vrn'), 'rb') as f:
            self.assertEqual(b.downloaded('doigt.vrn'), f.read())
        self.assertEqual(b.title(), 'VORN doigt.vrn')

    def test_ctrl_s_o_and_p_are_the_programs(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/01_simple_effet.vrn')
        self.keys_kept_from_the_browser()
        b.driver.execute_script('window.print = () => { window.printed = (window.printed || 0) + 1; };')
        # The lesson's own name, without a question.
        b.keys('s', ctrl=True)
        b.settle()
        self.assertIsNone(b.dialog())
        with open(os.path.join(browser.EXAMPLES, '01_simple_effet.vrn'), 'rb') as f:
            self.assertEqual(b.downloaded('01_simple_effet.vrn'), f.read())
        b.keys('o', ctrl=True)
        self.assertEqual(b.wait_for_dialog()['caption'], 'Ouvrir')
        b.press_dialog_button('Annuler')
        b.settle()
        b.keys('p', ctrl=True)
        b.wait_until(lambda: b.driver.execute_script('return window.printed'), 'the print dialog')
        self.assertEqual(b.driver.execute_script('return window.keptKeys'),
                         [['Control', False], ['s', True], ['Control', False], ['o', True],
                          ['Control', False], ['p', True]])

    def test_the_wheel_zooms_as_loupe_plus_and_the_middle_button_pans_as_droite(self):
        b = self.browser
        lesson = 'index.html?circuit=examples/' + os.path.basename(SEQUENCER)
        b.open(self.server.url + lesson)
        b.menu('Loupe + ')
        b.settle()
        by_menu = b.canvas_pixels()
        b.open(self.server.url + lesson)
        b.wheel_drawing(300, 300, 1)
        by_wheel = b.canvas_pixels()
        self.assertEqual(pixels.differing_pixels(by_wheel, by_menu), 0)
        png = self.path('zoomed.png')
        result = cli('png', SEQUENCER, png, '--zoom', '1.21')
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(png, 'rb') as f:
            desktop = pixels.read_png(f.read())
        self.assertLess(pixels.differing_pixels(by_wheel, desktop),
                        PIXEL_BUDGET * desktop[0] * desktop[1])
        b.wheel_drawing(300, 300, -1)
        b.menu('Droite')
        b.settle()
        b.menu('Droite')
        b.settle()
        by_menu = b.canvas_pixels()
        b.open(self.server.url + lesson)
        # Two pan steps of 15 units at zoom 1.1 are 33 pixels to the right.
        b.middle_drag_drawing([(300, 300), (320, 301), (334, 299)])
        self.assertEqual(pixels.differing_pixels(b.canvas_pixels(), by_menu), 0)

    def test_tab_and_space_run_a_circuit(self):
        b = self.browser
        self.start_sequencer_run()
        self.keys_kept_from_the_browser()
        # Tab onto the start switch, Space switches it on, Tab onto the clock, Space four steps.
        b.keys(browser.Keys.TAB)
        b.settle()
        b.keys(' ')
        b.settle()
        b.keys(browser.Keys.TAB)
        b.settle()
        b.driver.save_screenshot(self.path('marker.png'))
        for _ in range(4):
            b.keys(' ')
            b.settle()
        b.keys(browser.Keys.ESCAPE)
        b.settle()
        self.assertEqual(b.driver.execute_script('return document.activeElement.tagName'), 'BODY')
        self.assertEqual([kept for key, kept in b.driver.execute_script('return window.keptKeys')],
                         [True] * 8)
        saved = self.save_as('clavier')
        expected = self.path('expected.vrn')
        result = cli('run', SEQUENCER, expected, 'element:1', *(['step'] * 4))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected, 'rb') as f:
            self.assertEqual(saved, f.read())
        # Outside run mode Tab is the page's again.
        b.keys(browser.Keys.TAB)
        self.assertEqual(b.driver.execute_script('return window.keptKeys')[-1], ['Tab', False])

    def test_the_page_learns_the_numbers_of_its_events_from_the_program(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        b.settle()
        protocol = b.driver.execute_script('return VornPage.protocol()')
        with open(os.path.join(browser.PAGE, 'page.js'), encoding='utf-8') as f:
            source = f.read()
        # The page names what it posts; every name is one the program numbers.
        posted = set(re.findall(r"post\(\{ kind: '(\w+)'", source))
        diagram_commands = set(re.findall(r"\['diagram-\w+', '(\w+)'\]", source))
        self.assertGreaterEqual(len(posted), 10)
        self.assertEqual(len(diagram_commands), 3)
        self.assertLessEqual(posted, set(protocol['events']))
        self.assertLessEqual(diagram_commands, set(protocol['diagramCommands']))
        for numbers in protocol.values():
            self.assertEqual(sorted(numbers.values()), list(range(1, len(numbers) + 1)))
        # And it keeps no copy of them, nor of the menu's gating.
        for copy in (r'PointerDown\s*:\s*\d', r'SaveSvg\s*:\s*\d', r'GreyedInTool\s*:\s*\d'):
            self.assertIsNone(re.search(copy, source), copy)


class LibraryTest(PageTest):
    """The "Bibliothèque" beside the drawing: every entry of the program's
    table with its symbol, an entry tapped then dropped under the finger,
    Escape, and the panel greyed while the tool runs."""

    def entry_names(self):
        """The names of the library's table, in its order, from its source."""
        source = os.path.join(os.path.dirname(REFERENCE), '..', '..', 'src', 'edit',
                              'component_library.cpp')
        with open(source, encoding='utf-8') as f:
            return re.findall(r'\{F::\w+, pick::\w+, \d+, "([^"]+)"', f.read())

    def panel(self):
        """What the panel shows: whether it is, its headers, its entries'
        names, how many of their symbols are drawn (not all white), and how many
        entries are greyed."""
        return self.browser.driver.execute_script("""
            const panel = document.getElementById('library-panel');
            const entries = Array.from(panel.querySelectorAll('.library-entry'));
            const drawn = entries.filter(e => {
              const c = e.querySelector('canvas');
              const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
              for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 600) return true;
              return false;
            });
            return {
              visible: !panel.hidden && panel.offsetWidth > 0,
              families: Array.from(panel.querySelectorAll('h3'), h => h.textContent),
              names: entries.map(e => e.querySelector('.library-name').textContent),
              described: entries.filter(e => e.querySelector('.library-description').textContent.length > 20).length,
              drawn: drawn.length,
              greyed: entries.filter(e => e.disabled).length,
            };""")

    def button_centre(self, element_id):
        return self.browser.driver.execute_script("""
            const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""", element_id)

    def test_a_tapped_entry_lands_under_the_finger_and_saves_the_desktops_bytes(self):
        # The placement of EditSessionTest.ALibraryPartTappedOntoTheDrawingSavesTheReferenceFile.
        b = self.browser
        b.open(self.server.url + 'index.html')
        button = b.driver.find_element(browser.By.ID, 'tool-library')
        self.assertEqual(button.get_attribute('aria-label'), 'Bibliothèque')
        self.assertIn('Ctrl+B', button.get_attribute('title'))
        self.assertTrue(button.is_enabled())
        self.assertFalse(self.panel()['visible'])
        b.tap(*self.button_centre('tool-library'))
        shown = self.panel()
        names = self.entry_names()
        self.assertGreaterEqual(len(names), 20)
        self.assertTrue(shown['visible'])
        self.assertEqual(shown['names'], names)
        self.assertEqual(shown['families'], ['Alimentations', 'Distributeurs', 'Vérins',
                                             'Capteurs et boutons', 'Logique',
                                             'Temporisations et compteurs',
                                             'Réglage de vitesse'])
        self.assertEqual(shown['drawn'], len(names), 'every entry shows its symbol')
        self.assertEqual(shown['described'], len(names))
        self.assertEqual(shown['greyed'], 0)

        b.tap(*self.entry_centre('Distributeur 5/2 à double pilotage'))
        during = self.panel()
        self.assertTrue(during['visible'])
        self.assertEqual(during['greyed'], len(names), 'greyed while the tool runs')
        self.assertTrue(b.driver.find_element(browser.By.ID, 'tool-back').is_enabled())
        b.tap_drawing(331, 276)
        after = self.panel()
        self.assertTrue(after['visible'], 'the library stays open for the next part')
        self.assertEqual(after['greyed'], 0)
        b.keys('s', ctrl=True)
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog('bibliotheque')
        b.keys('\n')
        b.settle()
        with open(os.path.join(REFERENCE, 'library_session.vrn'), 'rb') as f:
            self.assertEqual(b.downloaded('bibliotheque.vrn'), f.read())
        # The button closes it again.
        b.tap(*self.button_centre('tool-library'))
        self.assertFalse(self.panel()['visible'])

    def test_escape_places_nothing_and_ctrl_b_closes_the_panel(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        b.settle()
        start = b.canvas_pixels()
        b.keys('b', ctrl=True)
        b.settle()
        self.assertTrue(self.panel()['visible'])
        x, y = self.entry_centre('Vérin double effet')
        # A click of the mouse, which then rests over the drawing.
        actions = browser.ActionBuilder(b.driver, duration=0)
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.click()
        left, top = b.canvas_origin()
        actions.pointer_action.move_to_location(int(left + 300), int(top + 200))
        actions.perform()
        b.settle()
        self.assertNotEqual(b.canvas_pixels(), start, 'the outline follows the pointer')
        self.assertEqual(self.panel()['greyed'], len(self.entry_names()))
        b.keys(browser.Keys.ESCAPE)
        b.settle()
        self.assertEqual(self.panel()['greyed'], 0)
        self.assertEqual(b.canvas_pixels(), start, 'nothing placed')
        self.assertFalse(b.driver.find_element(browser.By.ID, 'tool-undo').is_enabled())
        b.keys('b', ctrl=True)
        b.settle()
        self.assertFalse(self.panel()['visible'])

    def test_a_part_dragged_by_the_mouse_or_a_finger_drops_where_it_comes_up(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        start = b.canvas_pixels()
        b.keys('b', ctrl=True)
        b.settle()
        names = self.entry_names()

        # The mouse: the outline follows it over the drawing.
        self.drag_entry('Vérin double effet', [(250, 180), (300, 200)], release=False)
        self.assertEqual(self.panel()['greyed'], len(names), 'greyed while the tool runs')
        self.assertTrue(b.canvas_pixels() != start, 'the outline follows the pointer')
        if os.environ.get('VORN_SCREENSHOTS'):
            b.driver.save_screenshot(os.path.join(os.environ['VORN_SCREENSHOTS'], 'library_drag_page.png'))
        b.lift()
        self.assertEqual(self.panel()['greyed'], 0)
        self.assertTrue(self.panel()['visible'], 'the library stays open')

        # A finger: the part lands under it, its pixel divided by the start zoom.
        self.drag_entry('Source de puissance', [(330, 220)], touch=True)
        # Off the drawing (back over the panel), nothing is placed.
        entry = self.entry_centre('Source de commande')
        self.drag_entry('Source de commande', [(200, 300), ('page', entry[0], entry[1] + 40)])
        self.assertEqual(self.panel()['greyed'], 0)

        b.keys('s', ctrl=True)
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog('glisse')
        b.keys('\n')
        b.settle()
        saved = self.path('glisse.vrn')
        with open(saved, 'wb') as f:
            f.write(b.downloaded('glisse.vrn'))
        positions = browser.circuit_positions(saved)
        self.assertEqual(positions['cylinder'], [(300.0, 200.0)])
        self.assertEqual(positions['power_source'], [(300.0, 200.0)])  # 330 / 1.1, 220 / 1.1
        self.assertEqual(positions['control_source'], [])
        # One change each: two undos take both parts away.
        for _ in range(2):
            b.keys('z', ctrl=True)
            b.settle()
        self.assertTrue(b.canvas_pixels() == start, 'both parts undone')


class LessonRunTest(PageTest):
    """A lesson of the timer, the counter or the flow controls, run in the
    page by clicks on the drawing: what the symbol shows of the count follows
    the count of vorn-cli trace, step for step; the phase diagram saved from
    its panel and the file saved after the run are the desktop's. Each lesson
    is a group of its own (below), so that they run side by side."""

    lesson = None
    # The clicks: "element:N" on the element's origin, "step" on the clock.
    actions = []
    # The part that shows the count (its table and number from 1) and where
    # the count is written, in circuit units from its origin, clear of what
    # else changes in a run (cells, lamps, lines); its column in the trace.
    shown = None
    column = None

    def region(self, box):
        """The canvas's RGBA bytes in the box (left, top, right, bottom) of pixels."""
        return self.js("""
            const [l, t, r, b] = arguments[0];
            const d = document.getElementById('drawing').getContext('2d').getImageData(l, t, r - l, b - t).data;
            let s = '';
            for (let i = 0; i < d.length; i++) s += String.fromCharCode(d[i]);
            return btoa(s);""", box)

    def trace_column(self, lesson, column):
        result = cli('trace', lesson, *self.actions)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        at = lines[0].split(',').index(column)
        return [int(line.split(',')[at]) for line in lines[1:]]

    def test_the_lesson_run_by_clicks_shows_its_count_and_saves_the_desktops_files(self):
        if not self.lesson:
            self.skipTest('the groups below name the lessons')
        b = self.browser
        name = self.lesson
        lesson = os.path.join(browser.EXAMPLES, name)
        positions = browser.circuit_positions(lesson)
        b.open(self.server.url + 'index.html?circuit=examples/' + name)
        b.menu('Exécuter')
        b.settle()
        box = None
        if self.shown:
            table, number, (left, top, right, bottom) = self.shown
            x, y = positions[table][number - 1]
            box = [round((x + left) * OPENED_ZOOM), round((y + top) * OPENED_ZOOM),
                   round((x + right) * OPENED_ZOOM), round((y + bottom) * OPENED_ZOOM)]
        seen = [self.region(box)] if box else []
        for action in self.actions:
            if action == 'step':
                b.click_drawing(*CLOCK)
                if box:
                    seen.append(self.region(box))
            else:
                x, y = positions['control_element'][int(action.split(':')[1]) - 1]
                b.click_drawing(round(x * OPENED_ZOOM), round(y * OPENED_ZOOM))
        if os.environ.get('VORN_SCREENSHOTS'):
            b.driver.save_screenshot(os.path.join(os.environ['VORN_SCREENSHOTS'],
                                                  'page_' + name.replace('.vrn', '.png')))
        if box:
            # Line 0 is the state as the run starts; two lines look the
            # same exactly when they hold the same count.
            counts = self.trace_column(lesson, self.column)
            self.assertEqual(len(seen), len(counts))
            self.assertGreaterEqual(len(set(counts)), 3)
            for i in range(len(seen)):
                for j in range(i):
                    self.assertEqual(seen[i] == seen[j], counts[i] == counts[j],
                                     'lines %d (count %d) and %d (count %d)'
                                     % (j, counts[j], i, counts[i]))

        b.keys('d', ctrl=True)
        b.settle()
        b.driver.find_element(browser.By.ID, 'diagram-svg').click()
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog('phases')
        b.keys('\n')
        b.settle()
        expected = self.path('phases.svg')
        result = cli('diagram', lesson, expected, *self.actions)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected, 'rb') as f:
            self.assertEqual(b.downloaded('phases.svg'), f.read())

        b.menu('Retour')
        b.settle()
        saved = self.save_as('apres')
        expected = self.path('apres.vrn')
        result = cli('run', lesson, expected, *self.actions)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected, 'rb') as f:
            self.assertEqual(saved, f.read())


class LessonTimerTest(LessonRunTest):
    # "Marche" on: out, the wait on a1 while the timer counts to 5, and back.
    lesson = '07_temporisation.vrn'
    actions = ['element:1'] + ['step'] * 17
    shown = ('control_element', 4, (-72, 18, -40, 33))
    column = 'timer1'


class LessonCounterTest(LessonRunTest):
    # Two cycles counted, then "RAZ" (element 4) takes the count back to 0.
    lesson = '08_compteur.vrn'
    actions = ['step'] * 24 + ['element:4'] + ['step'] * 3
    shown = ('memory', 1, (-18, 2, 19, 27))
    column = 'counter1'


class LessonSpeedTest(LessonRunTest):
    # "Sortie": out one position every three steps; "Rentrée": back at once.
    lesson = '09_vitesse.vrn'
    actions = ['element:1'] + ['step'] * 9 + ['element:2'] + ['step'] * 4


class SettingTest(PageTest):
    """A part with a setting placed from the "Bibliothèque": its "Propriétés"
    open at once, its setting refused out of range with the dialog open."""

    def fields(self):
        """The values of the properties dialog's fields, and whether each
        offers a keypad of digits."""
        return self.js("""
            const box = document.querySelector('#modal:not([hidden]) .dialog');
            return box ? Array.from(box.querySelectorAll('input'), i => [i.value, i.inputMode === 'numeric'])
                       : null;""")

    def type_setting(self, text):
        field = self.browser.driver.find_elements(browser.By.CSS_SELECTOR, '#modal .dialog input[type=text]')[1]
        field.clear()
        field.send_keys(text)
        self.browser.keys('\n')
        self.browser.settle()

    def test_a_timer_from_the_library_asks_its_delay_and_refuses_one_out_of_range(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        start = b.canvas_pixels()
        b.keys('b', ctrl=True)
        b.settle()
        names = self.js("return Array.from(document.querySelectorAll('.library-name'), e => e.textContent)")
        if 'Temporisation travail' not in names:
            self.skipTest('the library lists no timer yet')
        b.tap(*self.entry_centre('Temporisation travail'))
        b.tap_drawing(331, 276)
        dialog = b.wait_for_dialog()
        self.assertEqual((dialog['caption'], dialog['text']), ('Propriétés', 'Nom :\nTemporisation (pas) :'))
        self.assertEqual(self.fields(), [['', False], ['5', True]])

        for typed in ['0', '100', 'cinq']:
            self.type_setting(typed)
            refusal = b.dialog()
            self.assertEqual((refusal['caption'], refusal['text']),
                             ('(pas) Vorn', 'Valeur refusée : la temporisation va de 1 à 99.'))
            self.assertEqual(self.fields()[1][0], typed, 'the dialog stays open with what was typed')
            if typed == '0' and os.environ.get('VORN_SCREENSHOTS'):
                b.driver.save_screenshot(os.path.join(os.environ['VORN_SCREENSHOTS'], 'page_setting_refused.png'))
            b.keys('\n')
            b.settle()
            self.assertEqual(b.dialog()['caption'], 'Propriétés')
        self.type_setting('7')
        self.assertIsNone(b.dialog())

        # The part keeps it: its dialog opens on 7, and Annuler changes nothing.
        b.double_click_drawing(331, 276)
        b.wait_for_dialog()
        self.assertEqual(self.fields()[1][0], '7')
        b.press_dialog_button('Annuler')
        b.settle()
        # The placement and its setting are one change.
        b.keys('z', ctrl=True)
        b.settle()
        self.assertTrue(b.canvas_pixels() == start, 'the timer is gone')

    # The library's parts with a setting: the entry, its field's prompt and
    # initial value, its table in the JSON form and its kind there, and what
    # is typed when it is tapped in and when it is dragged in.
    PARTS = [
        ('Temporisation travail', 'Temporisation (pas) :', '5', 'controlElement', 64, 7, 12),
        ('Temporisation repos', 'Temporisation (pas) :', '5', 'controlElement', 65, 2, 99),
        ('Compteur', 'Présélection :', '3', 'memory', 'counter', 4, 1),
        ('Réducteur de débit unidirectionnel', 'Ralentissement (pas) :', '3', 'valve', 64, 9, 1),
    ]
    # Where the JSON form gives a record's kind and its setting.
    KIND_AND_SETTING = {'controlElement': ('kind', 'delay'), 'memory': ('kind', 'preset'),
                        'valve': ('valveType', 'slowdown')}

    def test_each_part_with_a_setting_tapped_or_dragged_in_keeps_the_setting_typed(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        b.keys('b', ctrl=True)
        b.settle()
        expected = {'controlElement': [], 'memory': [], 'valve': []}
        for row, (name, prompt, initial, table, kind, tapped, dragged) in enumerate(self.PARTS):
            for how, value in (('tap', tapped), ('drag', dragged)):
                with self.subTest(part=name, by=how):
                    # A finger's part lands under it, its pixel divided by
                    # the zoom; the mouse's at its pixel, as on the desktop.
                    y = 100 + 100 * row
                    if how == 'tap':
                        b.tap(*self.entry_centre(name))
                        b.tap_drawing(round(200 * OPENED_ZOOM), round(y * OPENED_ZOOM))
                    else:
                        self.drag_entry(name, [(520, y + 20), (550, y)])
                    dialog = b.wait_for_dialog()
                    self.assertEqual((dialog['caption'], dialog['text']), ('Propriétés', 'Nom :\n' + prompt))
                    self.assertEqual(self.fields(), [['', False], [initial, True]])
                    self.type_setting(str(value))
                    self.assertIsNone(b.dialog())
                    expected[table].append((200 if how == 'tap' else 550, y, kind, value))
        if os.environ.get('VORN_SCREENSHOTS'):
            b.driver.save_screenshot(os.path.join(os.environ['VORN_SCREENSHOTS'], 'page_parts_placed.png'))

        b.keys('s', ctrl=True)
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog('reglages')
        b.keys('\n')
        b.settle()
        saved = self.path('reglages.vrn')
        with open(saved, 'wb') as f:
            f.write(b.downloaded('reglages.vrn'))
        form = self.path('reglages.json')
        result = cli('convert', saved, form)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(form, encoding='utf-8') as f:
            circuit = json.load(f)
        for table, records in expected.items():
            kind, setting = self.KIND_AND_SETTING[table]
            self.assertEqual([(r['x'], r['y'], r[kind], r[setting]) for r in circuit[table]],
                             records, table)


if __name__ == '__main__':
    if not os.path.exists(os.path.join(browser.PAGE, 'index.html')):
        print('The web page is not built (scripts/web --build-only): skipped.', file=sys.stderr)
        sys.exit(77)
    run = unittest.main(exit=False).result
    if not run.wasSuccessful():
        sys.exit(1)
    # A group whose every case was skipped did not run.
    sys.exit(77 if run.testsRun > 0 and len(run.skipped) == run.testsRun else 0)
