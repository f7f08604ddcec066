"""Vorn's web page in a headless Chromium, driven with real pointer and key
events: the examples as the desktop draws them, a run and its saved file, an
edit session and its saved file, and files that are not circuits.

Needs the built page (scripts/web --build-only), VORN_WEB_PAGE naming its
folder and VORN_CLI the command-line program. Run one case with
  python3 page_test.py ExamplesTest"""
import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import pixels  # noqa: E402

# At most this share of the drawing may differ from the desktop's: the texts
# come from the browser's font engine and the ellipses from a rasteriser of
# the page's own.
PIXEL_BUDGET = 0.01
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'data')


def cli(*args):
    result = subprocess.run([browser.CLI, *args], capture_output=True, text=True)
    return result


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = browser.PageServer(browser.PAGE)
        cls.browser = browser.Browser()
        cls.work = tempfile.TemporaryDirectory(prefix='vorn-web-test-')

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        cls.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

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
        name = '06_sequenceur.vrn'
        example = os.path.join(browser.EXAMPLES, name)
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + name)
        zoom = 1.1  # a circuit opened at start-up is drawn at zoom 1.1
        start_x, start_y = browser.circuit_positions(example)['control_element'][0]
        clock_x, clock_y = 20, 30

        b.menu('Exécuter')
        b.settle()
        self.assertTrue(b.menu_enabled('Retour'))
        self.assertFalse(b.menu_enabled('Texte'))
        b.click_drawing(round(start_x * zoom), round(start_y * zoom))
        steps = 9
        for _ in range(steps):
            b.click_drawing(round(clock_x * zoom), round(clock_y * zoom))
        b.menu('Retour')
        b.settle()
        self.assertTrue(b.menu_enabled('Texte'))

        saved = self.save_as('marche')
        expected = self.path('expected.vrn')
        result = cli('run', example, expected, 'element:1', *(['step'] * steps))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected, 'rb') as f:
            expected_bytes = f.read()
        with open(example, 'rb') as f:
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
        b.menu('Circuit de Puissance')
        b.settle()
        b.click_drawing(600, 250)
        b.click_drawing(700, 250)
        b.click_drawing(0, 0, right=True)
        b.menu('Effacer')
        b.settle()
        b.click_drawing(560, 420)
        b.click_drawing(0, 0, right=True)
        b.menu('Déplacer')
        b.settle()
        b.click_drawing(700, 250)
        b.click_drawing(720, 300)
        b.click_drawing(0, 0, right=True)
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


if __name__ == '__main__':
    if not os.path.exists(os.path.join(browser.PAGE, 'index.html')):
        print('The web page is not built (scripts/web --build-only): skipped.', file=sys.stderr)
        sys.exit(77)
    unittest.main()
