"""What the page meets at its edges, in a headless Chromium driven with real
pointer and key events: save names that no file can take, files larger than
any circuit, links that redirect to another site or never answer, a browser
that refuses a download or a picture, and a save that the user cancels after
answering "Oui" to "Sauver le fichier ?".

Needs the built page (scripts/web --build-only), VORN_WEB_PAGE naming its
folder and VORN_CLI the command-line program. Run one case with
  python3 boundary_test.py SaveNameTest"""
import http.server
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import pixels  # noqa: E402
from page_test import CLOCK, PIXEL_BUDGET, SEQUENCER, PageTest, cli  # noqa: E402

EXAMPLE = '03_et_ou.vrn'

# The longest circuit file: the header, every table full (the capacities of
# the thirteen tables, in file order) and the largest extension block.
CAPACITIES = [30, 35, 70, 100, 200, 50, 60, 50, 50, 50, 20, 5, 80]
LARGEST_EXTENSION_BLOCK = 1 << 20
LONGEST_CIRCUIT_FILE = 30 + sum(capacity * size for capacity, (_, size)
                                in zip(CAPACITIES, browser.TABLE_RECORD_SIZES)) + LARGEST_EXTENSION_BLOCK

# A file's name holds 255 bytes, less the 11 of ".crdownload" that Chromium
# adds while it downloads.
LONGEST_DOWNLOAD_NAME = 244


def shortened(name):
    """`name` as it can be downloaded: cut at a character, its extension kept."""
    data = name.encode()
    if len(data) <= LONGEST_DOWNLOAD_NAME:
        return name
    stem, dot, extension = name.rpartition('.')
    keep = LONGEST_DOWNLOAD_NAME - len(extension.encode()) - 1
    return data[:keep].decode(errors='ignore') + dot + extension


class BoundaryTest(PageTest):
    def dialog_field(self):
        return self.browser.driver.execute_script(
            "const f = document.querySelector('#modal .dialog input[type=text]');"
            "return f ? f.value : null;")

    def answer_name(self, name):
        """Types `name` in the open name dialog, as a user would, and Enter."""
        b = self.browser
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog(name)
        self.assertEqual(self.dialog_field(), name)
        b.keys('\n')
        b.settle()

    def acknowledge(self):
        """The message shown now, closed with Enter; its text."""
        b = self.browser
        message = b.wait_for_dialog()
        self.assertEqual((message['caption'], message['buttons']), ('Vorn', ['OK']))
        b.keys('\n')
        b.settle()
        return message['text']

    def ask_name(self, item):
        """Opens the name dialog of a menu item or of a button of the diagram panel."""
        b = self.browser
        if item.startswith('#'):
            b.driver.find_element(browser.By.CSS_SELECTOR, item).click()
        else:
            b.menu(item)

    def start_run_with_diagram(self, steps):
        b = self.browser
        b.click_drawing(*self.start_sequencer_run())
        for _ in range(steps):
            b.click_drawing(*CLOCK)
        b.keys('d', ctrl=True)
        b.settle()


class SaveNameTest(BoundaryTest):
    def test_every_name_downloads_shortened_if_need_be_or_gets_the_dialog_again(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + EXAMPLE)
        with open(os.path.join(browser.EXAMPLES, EXAMPLE), 'rb') as f:
            circuit = f.read()
        emoji = '\U0001F600'
        # (where, name typed, extension the dialog adds)
        names = [('Enregistrer sous...', 'x' * 252, '.vrn'),  # 256 bytes
                 ('Enregistrer sous...', 'é' * 126, '.vrn'),  # 256 bytes
                 ('Enregistrer sous...', emoji * 63, '.vrn'),  # 256 bytes
                 ('Enregistrer sous...', 'y' * 241, '.vrn'),  # 245 bytes
                 ('Enregistrer sous...', 'z' * 251, '.vrn'),  # 255 bytes
                 ('Enregistrer sous...', 'w' * 240, '.vrn'),  # 244 bytes: kept
                 ('Enregistrer sous...', '.vorn-essai', '.vrn'),
                 ("Sauver l'écran (.SVG)", 'é' * 130, '.svg'),
                 ("Sauver l'écran (.Jpg)", emoji * 64, '.jpg'),
                 ('#diagram-svg', 'd' * 300, '.svg'),
                 ('#diagram-png', 'p' * 300, '.png')]
        for where, name, extension in names:
            if where == '#diagram-svg':
                self.start_run_with_diagram(3)
            with self.subTest(where=where, bytes=len((name + extension).encode())):
                before = set(os.listdir(b.downloads))
                self.ask_name(where)
                self.answer_name(name)
                expected = shortened(name + extension)
                if expected != name + extension:
                    text = self.acknowledge()
                    self.assertIn('trop long', text)
                    self.assertTrue(text.endswith('\n' + expected), text)
                # Chromium drops the leading dots of a download's name.
                data = b.downloaded(expected.lstrip('.'))
                self.assertEqual(set(os.listdir(b.downloads)) - before, {expected.lstrip('.')})
                if extension == '.vrn':
                    self.assertEqual(data, circuit)
                self.assertIsNone(b.dialog())

    def test_a_name_with_wildcards_gets_a_message_and_the_dialog_again(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + EXAMPLE)
        for item, typed, shown, then in [
                ("Sauver l'écran (.Jpg)", '*.jpg', '*.jpg', None),
                ("Sauver l'écran (.SVG)", 'a*b?', 'a*b?.svg', None),
                ('Enregistrer sous...', 'plan?', 'plan?.vrn', 'plan')]:
            with self.subTest(typed=typed):
                before = sorted(os.listdir(b.downloads))
                b.menu(item)
                self.answer_name(typed)
                text = self.acknowledge()
                self.assertIn('*', text)
                self.assertIn('?', text)
                self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
                self.assertEqual(self.dialog_field(), shown)
                if then:
                    self.answer_name(then)
                    b.downloaded(then + '.vrn')
                    continue
                b.keys(browser.Keys.ESCAPE)
                b.settle()
                self.assertIsNone(b.dialog())
                time.sleep(0.5)  # a download would have begun by now
                self.assertEqual(sorted(os.listdir(b.downloads)), before)
                # Nothing changed: the next export proposes the circuit's own name.
                self.assertEqual(b.title(), 'VORN ' + EXAMPLE)
                b.menu("Sauver l'écran (.SVG)")
                b.wait_for_dialog()
                self.assertEqual(self.dialog_field(), '03_et_ou.svg')
                b.keys(browser.Keys.ESCAPE)
                b.settle()

    def test_a_download_the_browser_refuses_is_reported_and_the_program_goes_on(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + EXAMPLE)
        b.driver.execute_script("""
            const real = URL.createObjectURL;
            URL.createObjectURL = () => {
              URL.createObjectURL = real;
              throw new DOMException('refusé', 'SecurityError');
            };""")
        b.menu('Enregistrer sous...')
        self.answer_name('refuse')
        text = self.acknowledge()
        self.assertEqual(text, 'Le navigateur n\'a pas pu télécharger le fichier « refuse.vrn ».')
        self.assertIsNone(b.dialog())
        b.menu('Enregistrer sous...')
        self.answer_name('accepte')
        with open(os.path.join(browser.EXAMPLES, EXAMPLE), 'rb') as f:
            self.assertEqual(b.downloaded('accepte.vrn'), f.read())


class OpenedFileTest(BoundaryTest):
    def test_a_file_longer_than_any_circuit_is_refused_at_once_and_no_file_is_kept(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        with open(os.path.join(browser.EXAMPLES, EXAMPLE), 'rb') as f:
            circuit = f.read()
        longest = self.path('le_plus_long.vrn')
        with open(longest, 'wb') as f:
            f.write(circuit + bytes(LONGEST_CIRCUIT_FILE - len(circuit)))
        one_more = self.path('un_de_trop.vrn')
        with open(one_more, 'wb') as f:
            f.write(circuit + bytes(LONGEST_CIRCUIT_FILE + 1 - len(circuit)))
        huge = self.path('enorme.vrn')  # a gigabyte, sparse: cheap to make
        with open(huge, 'wb') as f:
            f.write(circuit)
            f.truncate(1 << 30)
        kept = "return Module.FS.analyzePath('/fichiers').exists ? Module.FS.readdir('/fichiers') : [];"
        refusal = 'Fichier de circuit invalide : plus de %d octets (%d au plus)' % (
            LONGEST_CIRCUIT_FILE, LONGEST_CIRCUIT_FILE)
        for path, opens in [(longest, True), (one_more, False), (huge, False),
                            (os.path.join(browser.EXAMPLES, EXAMPLE), True)]:
            with self.subTest(file=os.path.basename(path)):
                title = b.title()
                b.menu('Ouvrir...')
                self.assertEqual(b.wait_for_dialog()['caption'], 'Ouvrir')
                b.choose_file(path)
                b.settle()
                if opens:
                    self.assertIsNone(b.dialog())
                    self.assertEqual(b.title(), 'VORN ' + os.path.basename(path))
                else:
                    self.assertEqual(self.acknowledge(), refusal)
                    self.assertEqual(b.title(), title)
                self.assertEqual(sorted(b.driver.execute_script(kept)), ['.', '..'])


class LinkServers:
    """The page's own site, whose links redirect to another site or never
    answer, and the other site, which serves circuits to any page."""

    def __init__(self):
        self.release = threading.Event()
        release = self.release

        class OtherSite(browser.QuietHandler):
            def end_headers(self):
                self.send_header('Access-Control-Allow-Origin', '*')
                super().end_headers()

        self.other = browser.PageServer(browser.PAGE, OtherSite)
        other = self.other.url

        class OwnSite(browser.QuietHandler):
            def do_GET(self):
                name = self.path.split('?')[0].rsplit('/', 1)[-1]
                if name.startswith('ailleurs-'):  # ailleurs-302.vrn: to the other site
                    self.redirect(int(name[9:12]), other + 'examples/' + EXAMPLE)
                elif name.startswith('ici-'):  # ici-302.vrn: within the site
                    self.redirect(int(name[4:7]), '/examples/' + EXAMPLE)
                elif name == 'muet.vrn':  # no answer for as long as the test lasts
                    release.wait(120)
                else:
                    super().do_GET()

            def redirect(self, status, location):
                self.send_response(status)
                self.send_header('Location', location)
                self.send_header('Content-Length', '0')
                self.end_headers()

        self.own = browser.PageServer(browser.PAGE, OwnSite)

    def stop(self):
        self.release.set()
        self.own.stop()
        self.other.stop()


class CircuitLinkTest(BoundaryTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.links = LinkServers()

    @classmethod
    def tearDownClass(cls):
        cls.links.stop()
        super().tearDownClass()

    def load(self, circuit):
        """Loads the page of the own site with ?circuit=`circuit`; the text
        of the message it shows, closed, or None."""
        b = self.browser
        b.driver.get(self.links.own.url + 'index.html?circuit=' + circuit)
        b.wait_until(lambda: b.driver.execute_script(
            "return document.getElementById('loading').hidden && VornPage.settled()"),
            'the program', seconds=30)
        return None if b.dialog() is None else self.acknowledge()

    def test_a_redirect_to_another_site_is_refused_as_its_address_is(self):
        b = self.browser
        b.open(self.links.own.url + 'index.html')
        empty = b.canvas_pixels()
        refused = self.load(self.links.other.url + 'examples/' + EXAMPLE)
        self.assertIsNotNone(refused, 'an address of another site is refused')
        for status in [302, 307]:
            with self.subTest(status=status):
                self.assertEqual(self.load('lecons/ailleurs-%d.vrn' % status), refused)
                self.assertEqual(b.title(), 'Vorn')
                self.assertTrue(b.canvas_pixels() == empty, 'the drawing stays empty')
                # A redirect within the site is followed.
                self.assertIsNone(self.load('lecons/ici-%d.vrn' % status))
                self.assertEqual(b.title(), 'VORN ici-%d.vrn' % status)
                self.assertEqual(b.driver.execute_script("return Module.FS.readdir('/lecon')"),
                                 ['.', '..'], 'the copy the program opened is not kept')

    def test_a_server_that_never_answers_is_given_up_with_the_message_of_a_missing_file(self):
        b = self.browser
        missing = self.load('lecons/absent.vrn')
        start = time.monotonic()
        self.assertEqual(self.load('lecons/muet.vrn'), missing)
        waited = time.monotonic() - start
        self.assertGreater(waited, 14)
        self.assertLess(waited, 25)
        self.assertEqual(b.title(), 'Vorn')
        b.menu('Texte')
        b.settle()
        self.assertTrue(b.menu_enabled('Retour'), 'the program runs')


class CancelledSaveTest(BoundaryTest):
    def edited(self):
        """The example with a text added: its drawing."""
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + EXAMPLE)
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
        return b.canvas_pixels()

    def test_oui_then_a_cancelled_save_keeps_the_circuit_and_stops_the_command(self):
        b = self.browser
        for command in ['Nouveau', 'Ouvrir...', 'Quitter']:
            with self.subTest(command=command):
                edited = self.edited()
                b.menu(command)
                question = b.wait_for_dialog()
                self.assertEqual((question['text'], question['buttons']),
                                 ('Sauver le fichier ?', ['Oui', 'Non', 'Annuler']))
                b.press_dialog_button('Oui')
                b.settle()
                self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
                b.keys(browser.Keys.ESCAPE)
                b.settle()
                # The command stopped there: no open dialog, no closed page.
                self.assertIsNone(b.dialog())
                self.assertEqual(b.driver.find_elements(browser.By.ID, 'closed'), [])
                self.assertTrue(b.canvas_pixels() == edited, 'the edited circuit is still drawn')
                self.assertEqual(b.title(), 'VORN ' + EXAMPLE)
                # Still modified: the question comes again.
                b.menu(command)
                self.assertEqual(b.wait_for_dialog()['text'], 'Sauver le fichier ?')
                b.press_dialog_button('Annuler')
                b.settle()


class DiagramPngTest(BoundaryTest):
    def test_the_png_is_the_diagram_drawn_band_by_band_and_a_refusal_says_why_in_french(self):
        b = self.browser
        steps = 12
        self.start_run_with_diagram(steps)
        self.ask_name('#diagram-png')
        self.answer_name('phases')
        web = pixels.read_png(b.downloaded('phases.png'))
        desktop_png = self.path('phases.png')
        result = cli('diagram', SEQUENCER, desktop_png, 'element:1', *(['step'] * steps))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(desktop_png, 'rb') as f:
            desktop = pixels.read_png(f.read())
        self.assertEqual(web[:2], desktop[:2])
        self.assertGreater(web[1], 64, 'more than one band')
        self.assertLess(pixels.differing_pixels(web, desktop), PIXEL_BUDGET * web[0] * web[1])

        # A browser that can make no picture at all.
        b.driver.execute_script("""
            window.CompressionStream = undefined;
            HTMLCanvasElement.prototype.toBlob = function (done) { done(null); };""")
        before = sorted(os.listdir(b.downloads))
        self.ask_name('#diagram-png')
        self.answer_name('refus')
        text = self.acknowledge()
        self.assertIn('PNG', text)
        self.assertIn('SVG', text)
        for internal in ['/telechargements', 'E/S', 'Erreur']:
            self.assertNotIn(internal, text)
        self.assertEqual(sorted(os.listdir(b.downloads)), before)
        # The program goes on: the run takes another step.
        shown = b.canvas_pixels()
        b.click_drawing(*CLOCK)
        self.assertTrue(b.canvas_pixels() != shown, 'the drawing changed')


if __name__ == '__main__':
    if not os.path.exists(os.path.join(browser.PAGE, 'index.html')):
        print('The web page is not built (scripts/web --build-only): skipped.', file=sys.stderr)
        sys.exit(77)
    unittest.main()
