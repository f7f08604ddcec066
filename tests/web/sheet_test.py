"""The lesson sheet printed from the page in a headless Chromium: the
toolbar's "Imprimer" (a finger's tap) and Ctrl+P open the browser's print
dialog on the sheet alone, in vector form, one SVG to a page of A4 in
landscape; the printed file has the pages, the title block's texts and,
after a run, the phase diagram's that vorn-cli pdf writes for the same run;
Ctrl+Shift+P puts the diagram on a page of its own.

Needs the built page (scripts/web --build-only), VORN_WEB_PAGE naming its
folder and VORN_CLI the command-line program. Run it with
  python3 sheet_test.py PrintSheetTest"""
import base64
import datetime
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

SEQUENCER = os.path.join(browser.EXAMPLES, '06_sequenceur.vrn')
# A circuit opened at start-up is drawn at zoom 1.1; the run's clock is at (20, 30).
OPENED_ZOOM = 1.1
CLOCK = (round(20 * OPENED_ZOOM), round(30 * OPENED_ZOOM))
STEPS = 12
# A4 in landscape, in points.
A4 = (842, 595)


def pdf_text(path, page):
    return subprocess.run(['pdftotext', '-f', str(page), '-l', str(page), path, '-'],
                          capture_output=True, text=True, check=True).stdout


def pdf_info(path):
    out = subprocess.run(['pdfinfo', path], capture_output=True, text=True, check=True).stdout
    fields = dict(line.split(':', 1) for line in out.splitlines() if ':' in line)
    size = fields['Page size'].split()
    return int(fields['Pages']), (float(size[0]), float(size[2]))


class PrintSheetTest(browser.PageFixture):
    def printed(self):
        return self.js('return window.printed || 0')

    def print_button(self):
        return self.js("""
            const b = document.getElementById('tool-print');
            return {shown: !b.hidden && b.getClientRects().length > 0, enabled: !b.disabled};""")

    def wait_for_print(self, count):
        self.browser.wait_until(lambda: self.printed() == count, 'print number %d' % count)

    def printed_sheet(self, name):
        """What the print dialog prints, as a PDF file: checks that under
        print media only the sheet shows, one SVG a page, its texts real
        text; returns the file's path."""
        b = self.browser
        b.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
        try:
            shown = self.js("""
                const sheet = document.getElementById('print-lesson');
                return Array.from(document.querySelectorAll('body *'))
                    .filter(e => e.getClientRects().length > 0 && !sheet.contains(e) && !e.contains(sheet))
                    .map(e => e.id || e.tagName);""")
            self.assertEqual(shown, [], 'only the sheet shows')
            svgs = self.js("""
                return Array.from(document.querySelectorAll('#print-lesson .lesson-page')).map(
                    p => [p.children.length, p.firstElementChild.tagName,
                          p.querySelectorAll('text').length, p.getClientRects().length > 0]);""")
            pdf = base64.b64decode(b.driver.execute_cdp_cmd(
                'Page.printToPDF', {'preferCSSPageSize': True, 'printBackground': True})['data'])
        finally:
            b.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})
        for children, tag, texts, visible in svgs:
            self.assertEqual((children, tag, visible), (1, 'svg', True))
            self.assertGreater(texts, 10)
        path = os.path.join(self.work.name, name + '.pdf')
        with open(path, 'wb') as f:
            f.write(pdf)
        pages, size = pdf_info(path)
        self.assertEqual(pages, len(svgs), 'one SVG to a page')
        self.assertAlmostEqual(size[0], A4[0], delta=1)
        self.assertAlmostEqual(size[1], A4[1], delta=1)
        return path

    def cli_sheet(self, name, *args):
        path = os.path.join(self.work.name, name + '-cli.pdf')
        result = subprocess.run([browser.CLI, 'pdf', SEQUENCER, path, *args],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return path

    def assertSameWords(self, web, cli, page):
        """The page's words are those vorn-cli pdf writes on it."""
        self.assertEqual(sorted(pdf_text(web, page).split()), sorted(pdf_text(cli, page).split()))

    def test_imprimer_and_ctrl_p_print_the_lesson_sheet_alone(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + os.path.basename(SEQUENCER))
        # The print dialog itself is the browser's; the test reads what the page gives it.
        self.js('window.print = () => { window.printed = (window.printed || 0) + 1; };')
        self.assertEqual(self.print_button(), {'shown': True, 'enabled': True})
        self.browser.tap_element('#tool-print')
        self.wait_for_print(1)
        still = self.printed_sheet('still')
        self.assertEqual(pdf_info(still)[0], 1)
        text = pdf_text(still, 1)
        for part in ['06_sequenceur.vrn', 'Date : ' + datetime.date.today().strftime('%d/%m/%Y'),
                     'Nom :', 'Classe :', 'Séquenceur 4 pas', 'Vérin A', 'Marche']:
            self.assertIn(part, text)
        self.assertNotIn('Diagramme des phases', text)
        self.assertSameWords(still, self.cli_sheet('still'), 1)

        # While a tool runs, neither the button nor the key prints.
        x, y = browser.circuit_positions(SEQUENCER)['control_element'][0]
        b.menu('Exécuter')
        b.settle()
        self.assertEqual(self.print_button(), {'shown': True, 'enabled': False})
        b.keys('p', ctrl=True)
        b.settle()
        b.click_drawing(round(x * OPENED_ZOOM), round(y * OPENED_ZOOM))
        for _ in range(STEPS):
            b.click_drawing(*CLOCK)
        self.assertEqual(self.printed(), 1)
        b.menu('Retour')
        b.settle()
        self.assertEqual(self.print_button(), {'shown': True, 'enabled': True})

        # After the run, the sheet has its diagram beside the circuit.
        run = ['element:1'] + ['step'] * STEPS
        b.keys('p', ctrl=True)
        self.wait_for_print(2)
        beside = self.printed_sheet('beside')
        self.assertEqual(pdf_info(beside)[0], 1)
        text = pdf_text(beside, 1)
        for part in ['06_sequenceur.vrn', 'Nom :', 'Classe :', 'Diagramme des phases',
                     'Vérin A', 'Vérin B', 'Distributeur 1', 'Distributeur 2', 'Séquenceur 1']:
            self.assertIn(part, text)
        self.assertSameWords(beside, self.cli_sheet('beside', *run), 1)

        # With Shift, on a page of its own, under the same title block.
        b.keys('p', ctrl=True, shift=True)
        self.wait_for_print(3)
        apart = self.printed_sheet('apart')
        self.assertEqual(pdf_info(apart)[0], 2)
        self.assertNotIn('Diagramme des phases', pdf_text(apart, 1))
        second = pdf_text(apart, 2)
        for part in ['Diagramme des phases', 'Distributeur 1', 'Séquenceur 1', '06_sequenceur.vrn',
                     'Classe :']:
            self.assertIn(part, second)
        cli = self.cli_sheet('apart', '--diagram-page', *run)
        for page in (1, 2):
            self.assertSameWords(apart, cli, page)

        # "Mspaint (.Bmp) (Pour imprimer)" still prints the drawing alone.
        b.menu('Mspaint (.Bmp) (Pour imprimer)')
        self.wait_for_print(4)
        b.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
        self.addCleanup(b.driver.execute_cdp_cmd, 'Emulation.setEmulatedMedia', {'media': ''})
        self.assertFalse(self.js(
            "return document.getElementById('print-lesson').getClientRects().length > 0"))
        self.assertTrue(self.js(
            "return document.getElementById('print-picture').getClientRects().length > 0"))


if __name__ == '__main__':
    if not os.path.exists(os.path.join(browser.PAGE, 'index.html')):
        print('The web page is not built (scripts/web --build-only): skipped.', file=sys.stderr)
        sys.exit(77)
    unittest.main()
