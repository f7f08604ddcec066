"""Vorn's web page as an installed app, in a headless Chromium: the manifest
the browser installs it from, a circuit the system hands to the app, the
page opening and running with the network cut after one visit, a new build
replacing the kept one, and the lessons page's links.

Needs the built page (scripts/web --build-only), VORN_WEB_PAGE naming its
folder and VORN_CLI the command-line program. Each case serves a copy of the
page of its own. Run one case with
  python3 app_test.py OfflineTest"""
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import pixels  # noqa: E402
from page_test import PIXEL_BUDGET  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

WEB_SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'web')


def write_service_worker(folder):
    """What the build does last: the worker that keeps the files of `folder`,
    with the size of the largest circuit file that the build gave the worker
    already there."""
    with tempfile.TemporaryDirectory() as work:
        largest = os.path.join(work, 'largest_circuit_file')
        with open(largest, 'w', encoding='ascii') as f:
            f.write('%d\n' % worker_constant(folder, 'largestCircuitFile'))
        subprocess.run([sys.executable, os.path.join(WEB_SOURCES, 'make_service_worker.py'),
                        os.path.join(WEB_SOURCES, 'service_worker.js'), folder,
                        os.path.join(folder, 'sw.js'), largest], check=True)


def worker_constant(folder, name):
    """The value of `const NAME = ...;` in the worker of `folder`."""
    with open(os.path.join(folder, 'sw.js'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('const %s = ' % name):
                return json.loads(line.split('=', 1)[1].strip().rstrip(';'))
    raise AssertionError('no %s in sw.js' % name)


def cache_name_in(folder):
    return worker_constant(folder, 'cacheName')


def files_of(folder):
    """The files of the page, as paths relative to its folder, but the worker."""
    return sorted(os.path.relpath(os.path.join(directory, name), folder).replace(os.sep, '/')
                  for directory, _, names in os.walk(folder) for name in names
                  if not (directory == folder and name == 'sw.js'))


class UncachedHandler(browser.QuietHandler):
    """Answers that the browser's own cache never keeps, and none at all once
    the network is cut (a connection the browser opened ahead outlives the
    server's stop): what the page then gets comes from the service worker."""

    def do_GET(self):
        if not getattr(self.server, 'network_cut', False):
            super().do_GET()

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()


class AppTest(unittest.TestCase):
    """Each case: a copy of the built page, served, and a browser on a fresh profile."""
    handler = UncachedHandler

    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix='vorn-app-test-')
        self.site = os.path.join(self.work.name, 'site')
        shutil.copytree(browser.PAGE, self.site)
        self.server = browser.PageServer(self.site, self.handler)
        self.browser = browser.Browser()

    def tearDown(self):
        self.browser.quit()
        self.server.stop()
        self.work.cleanup()

    def script(self, body, *args):
        """Runs an asynchronous script whose body ends with `return <promise>`."""
        return self.browser.driver.execute_async_script(
            'const done = arguments[arguments.length - 1];'
            '(async () => { %s })().then(done, e => done("error: " + e));' % body, *args)

    def cache_names(self):
        return self.script('return await caches.keys();')

    def cut_network(self):
        self.server.httpd.network_cut = True
        self.server.stop()
        with self.assertRaises(OSError):
            urllib.request.urlopen(self.server.url + 'index.html', timeout=5)

    def open_once_kept(self):
        """A first visit, until the worker keeps the page's files and controls it."""
        self.browser.open(self.server.url + 'index.html')
        self.browser.wait_until(lambda: self.browser.driver.execute_script(
            'return navigator.serviceWorker.controller !== null'), 'the service worker')

    def click_link(self, text):
        link = self.browser.driver.find_element(By.LINK_TEXT, text)
        ActionChains(self.browser.driver).click(link).perform()


class InstallTest(AppTest):
    def test_the_manifest_names_the_app_its_icons_and_its_files_and_chromium_can_install_it(self):
        with open(os.path.join(self.site, 'manifest.webmanifest'), encoding='utf-8') as f:
            manifest = json.load(f)
        self.assertEqual((manifest['name'], manifest['short_name']), ('Vorn', 'Vorn'))
        self.assertEqual(manifest['lang'], 'fr')
        self.assertIn('circuits pneumatiques', manifest['description'])
        self.assertEqual(manifest['display'], 'standalone')
        self.assertTrue(os.path.isfile(os.path.join(self.site, manifest['start_url'])))
        for colour in ['theme_color', 'background_color']:
            self.assertRegex(manifest[colour], '^#[0-9a-f]{6}$')
        for icon in manifest['icons']:
            with self.subTest(icon=icon['src']):
                with open(os.path.join(self.site, icon['src']), 'rb') as f:
                    data = f.read()
                if icon['type'] == 'image/png':
                    self.assertEqual(data[:8], b'\x89PNG\r\n\x1a\n')
                    width, height = struct.unpack('>II', data[16:24])
                    self.assertEqual(icon['sizes'], '%dx%d' % (width, height))
                else:
                    self.assertEqual((icon['type'], icon['sizes']), ('image/svg+xml', 'any'))
                    self.assertIn(b'<svg', data)
        self.assertEqual({icon['sizes'] for icon in manifest['icons']},
                         {'192x192', '512x512', 'any'})
        [handler] = manifest['file_handlers']
        self.assertTrue(os.path.isfile(os.path.join(self.site, handler['action'])))
        self.assertEqual(handler['accept'], {'application/x-vorn-circuit': ['.vrn']})
        self.assertIn('client_mode', manifest['launch_handler'])

        self.open_once_kept()
        driver = self.browser.driver
        read = driver.execute_cdp_cmd('Page.getAppManifest', {})
        self.assertEqual(read['url'], self.server.url + 'manifest.webmanifest')
        self.assertEqual(read['errors'], [])
        self.assertEqual(driver.execute_cdp_cmd('Page.getInstallabilityErrors', {}),
                         {'installabilityErrors': []})

    def test_a_circuit_handed_to_the_installed_app_opens(self):
        b = self.browser
        # The system's launch queue, as the installed app opened with a file sees it.
        b.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            Object.defineProperty(window, 'launchQueue', {value: {
                setConsumer(consumer) { window.vornLaunchConsumer = consumer; }}});"""})
        b.open(self.server.url + 'index.html')
        self.assertEqual(b.title(), 'Vorn')
        with open(os.path.join(self.site, 'examples', '03_et_ou.vrn'), 'rb') as f:
            circuit = base64.b64encode(f.read()).decode('ascii')
        b.driver.execute_script("""
            const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));
            const file = new File([bytes], 'porte.vrn');
            window.vornLaunchConsumer({files: [{getFile: async () => file}]});""", circuit)
        b.wait_until(lambda: b.title() == 'VORN porte.vrn', 'the launched circuit')


class OfflineTest(AppTest):
    def test_after_one_visit_the_page_opens_and_runs_with_the_network_cut(self):
        b = self.browser
        app_files = files_of(self.site)
        # A teacher's circuit, put beside the app after it was built.
        os.makedirs(os.path.join(self.site, 'lecons'))
        shutil.copy(os.path.join(self.site, 'examples', '04_memoire.vrn'),
                    os.path.join(self.site, 'lecons', 'ma_lecon.vrn'))
        self.open_once_kept()
        self.assertEqual(self.cache_names(), [cache_name_in(self.site)])
        kept = self.script('const cache = await caches.open(arguments[0]);'
                           'return (await cache.keys()).map(r => r.url);', cache_name_in(self.site))
        self.assertEqual(sorted(kept), [self.server.url + f for f in app_files])
        b.open(self.server.url + 'index.html?circuit=lecons/ma_lecon.vrn')
        self.assertEqual(b.title(), 'VORN ma_lecon.vrn')

        self.cut_network()

        name = '06_sequenceur.vrn'
        b.open(self.server.url + 'index.html?circuit=examples/' + name)
        self.assertEqual(b.title(), 'VORN ' + name)
        start_x, start_y = browser.circuit_positions(
            os.path.join(self.site, 'examples', name))['control_element'][0]
        zoom = 1.1  # a circuit opened at start-up is drawn at zoom 1.1
        b.menu('Exécuter')
        b.settle()
        self.assertTrue(b.menu_enabled('Retour'))
        b.click_drawing(round(start_x * zoom), round(start_y * zoom))
        before = b.canvas_pixels()
        b.click_drawing(round(20 * zoom), round(30 * zoom))  # the clock
        self.assertNotEqual(b.canvas_pixels(), before)

        loaded = b.driver.execute_script("""
            return performance.getEntriesByType('navigation')
                .concat(performance.getEntriesByType('resource'))
                .map(e => [e.name, e.workerStart > 0]);""")
        names = {url.split('?')[0][len(self.server.url):] for url, _ in loaded}
        self.assertLessEqual({'index.html', 'page.js', 'app.js', 'vorn.js', 'vorn.wasm',
                              'examples/' + name}, names)
        self.assertEqual([url for url, by_worker in loaded if not by_worker], [])

        b.open(self.server.url + 'index.html?circuit=lecons/ma_lecon.vrn')
        self.assertEqual(b.title(), 'VORN ma_lecon.vrn')


class UpdateTest(AppTest):
    def test_a_new_build_replaces_the_kept_one_on_the_next_visit(self):
        self.open_once_kept()
        old = cache_name_in(self.site)
        self.assertEqual(self.cache_names(), [old])

        # A file changed in its content alone, its size kept.
        lessons = os.path.join(self.site, 'lessons.html')
        with open(lessons, encoding='utf-8') as f:
            page = f.read()
        self.assertIn('Séquenceur 4 pas', page)
        with open(lessons, 'w', encoding='utf-8') as f:
            f.write(page.replace('Séquenceur 4 pas', 'Séquenceur 4 PAS'))
        write_service_worker(self.site)
        new = cache_name_in(self.site)
        self.assertNotEqual(new, old)

        b = self.browser
        b.open(self.server.url + 'index.html')
        b.wait_until(lambda: self.cache_names() == [new], 'the new cache alone')
        b.open(self.server.url + 'index.html')
        self.cut_network()
        self.assertIn('Séquenceur 4 PAS',
                      self.script("return await (await fetch('lessons.html')).text();"))


class LessonsTest(AppTest):
    def test_the_page_links_the_lessons_and_each_lesson_opens_its_circuit(self):
        b = self.browser
        b.open(self.server.url + 'index.html')
        self.click_link("Leçons d'exemple")
        b.wait_until(lambda: b.title() == "Vorn — Leçons d'exemple", 'the lessons page')
        links = b.driver.execute_script(
            "return Array.from(document.querySelectorAll('#lessons li > a'))"
            ".map(a => a.getAttribute('href'));")
        examples = os.path.join(self.site, 'examples')
        self.assertEqual(links, ['index.html?circuit=examples/' + name
                                 for name in sorted(os.listdir(examples))])

        name = '04_memoire.vrn'
        self.click_link('Maintien mémoire')
        b.wait_until(lambda: b.driver.execute_script(
            "return document.getElementById('loading') !== null &&"
            " document.getElementById('loading').hidden"), 'the lesson')
        b.settle()
        self.assertEqual(b.title(), 'VORN ' + name)
        png = os.path.join(self.work.name, 'desktop.png')
        result = subprocess.run([browser.CLI, 'png', os.path.join(examples, name), png],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(png, 'rb') as f:
            desktop = pixels.read_png(f.read())
        self.assertLess(pixels.differing_pixels(b.canvas_pixels(), desktop),
                        PIXEL_BUDGET * desktop[0] * desktop[1])


if __name__ == '__main__':
    if not os.path.exists(os.path.join(browser.PAGE, 'index.html')):
        print('The web page is not built (scripts/web --build-only): skipped.', file=sys.stderr)
        sys.exit(77)
    unittest.main()
