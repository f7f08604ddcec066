"""The kept copy of Vorn's page and the start of the page when something is
broken, in a headless Chromium: a visit in the middle of a deploy that is
not atomic (the new build's sw.js and vorn.js with the old vorn.wasm, or a
vorn.wasm cut short), a kept file damaged or missing, with and without a
network, a start that takes too long, and lesson files too large to be
circuits.

Needs the built page (scripts/web --build-only), VORN_WEB_PAGE naming its
folder. Each case serves a copy of the page of its own. Run one case with
  python3 repair_test.py HalfDeployFirstVisitTest"""
import hashlib
import os
import re
import shutil
import sys
import threading
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from app_test import (AppTest, cache_name_in, files_of, worker_constant,  # noqa: E402
                      write_service_worker)
from selenium.webdriver.common.by import By  # noqa: E402

NOT_STARTED = "Vorn n'a pas pu démarrer : "
MISSING = ("un de ses fichiers n'a pas pu être chargé."
           " Vérifiez la connexion au réseau, ou réessayez dans un moment.")


class DeployHandler(browser.QuietHandler):
    """The site's server, as the test sets it: the files of the site folder
    with the usual validators (the browser's own cache may keep them), no
    answer at all while the network is cut, a path held until it is let go,
    and made-up files of any size, with or without their length."""

    def do_GET(self):
        server = self.server
        if server.network_cut:
            return
        path = urllib.parse.urlsplit(self.path).path
        held = server.held.get(path)
        if held:
            held.wait(30)
        made_up = server.made_up.get(path)
        if made_up is None:
            return super().do_GET()
        size, with_length = made_up
        self.send_response(200)
        self.send_header('Content-Type', 'application/octet-stream')
        if with_length:
            self.send_header('Content-Length', str(size))
        self.end_headers()
        chunk = bytes(65536)
        while size > 0:
            self.wfile.write(chunk[:size])
            size -= len(chunk)


def replace_file(path, data):
    """Writes `path` in one step, as a deploy that copies file by file does."""
    with open(path + '.new', 'wb') as f:
        f.write(data)
    os.replace(path + '.new', path)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


class RepairTest(AppTest):
    handler = DeployHandler

    def setUp(self):
        super().setUp()
        self.server.httpd.network_cut = False
        self.server.httpd.held = {}
        self.server.httpd.made_up = {}

    def tearDown(self):
        for held in self.server.httpd.held.values():
            held.set()
        super().tearDown()

    def make_new_build(self):
        """A copy of the site as the next build: vorn.js and vorn.wasm both
        call one of the program's imports by another name, so that either one
        with the other's old copy cannot start, and a worker with their hashes."""
        new = os.path.join(self.work.name, 'new')
        shutil.copytree(self.site, new)
        script = read(os.path.join(new, 'vorn.js')).decode('utf-8')
        name = re.search(r'var asmLibraryArg=\{"([^"]+)":', script).group(1)
        renamed = name[:-1] + '$'
        self.assertNotIn('"%s"' % renamed, script)
        self.renamed_import = renamed
        replace_file(os.path.join(new, 'vorn.js'),
                     script.replace('{"%s":' % name, '{"%s":' % renamed, 1).encode('utf-8'))
        module = read(os.path.join(new, 'vorn.wasm'))
        import_entry = b'\x01a' + bytes([len(name)]) + name.encode('ascii') + b'\x00'
        self.assertEqual(module.count(import_entry), 1)
        replace_file(os.path.join(new, 'vorn.wasm'), module.replace(
            import_entry, b'\x01a' + bytes([len(renamed)]) + renamed.encode('ascii') + b'\x00'))
        write_service_worker(new)
        self.assertNotEqual(cache_name_in(new), cache_name_in(self.site))
        return new

    def deploy(self, new, *files):
        for file in files:
            replace_file(os.path.join(self.site, file), read(os.path.join(new, file)))

    def runs_new_build(self):
        return self.browser.driver.execute_script(
            'return arguments[0] in asmLibraryArg', self.renamed_import)

    def start_failure(self):
        """The notice of a page that could not start, once it shows: (text, buttons)."""
        def shown():
            return self.browser.driver.execute_script("""
                const loading = document.getElementById('loading');
                if (loading.hidden || !loading.textContent.startsWith(arguments[0])) return null;
                return [loading.querySelector('p').textContent,
                        Array.from(loading.querySelectorAll('button'), b => b.textContent)];
            """, NOT_STARTED)
        return self.browser.wait_until(shown, 'the notice of a page that could not start')

    def try_again(self):
        """Clicks "Réessayer" and waits for the program's first drawing."""
        b = self.browser
        b.driver.find_element(By.XPATH, "//div[@id='loading']/button[.='Réessayer']").click()
        b.wait_until(lambda: b.driver.execute_script(
            "return document.readyState === 'complete' &&"
            " document.getElementById('loading').hidden"), 'the first drawing')
        b.settle()

    def install_ended(self):
        """Waits until the browser has looked for a new worker and no worker
        is installing any more."""
        self.script('const r = await navigator.serviceWorker.getRegistration();'
                    'if (r) await r.update().catch(() => null);')
        self.browser.wait_until(lambda: self.script(
            'const r = await navigator.serviceWorker.getRegistration();'
            'return !r || r.installing === null;'), 'the install to end')

    def kept_hash(self, file):
        """The SHA-256 of the copy of `file` in the worker's cache, or None."""
        return self.script("""
            const cache = await caches.open(arguments[0]);
            const kept = await cache.match(arguments[1]);
            if (!kept) return null;
            const digest = await crypto.subtle.digest('SHA-256', await kept.arrayBuffer());
            const hex = b => b.toString(16).padStart(2, '0');
            return Array.from(new Uint8Array(digest), hex).join('');
        """, cache_name_in(self.site), self.server.url + file)

    def kept_urls(self):
        return sorted(self.script('const cache = await caches.open(arguments[0]);'
                                  'return (await cache.keys()).map(r => r.url);',
                                  cache_name_in(self.site)))


class HalfDeploy(RepairTest):
    """The new build's sw.js and vorn.js already on the server, its vorn.wasm
    not yet (the old one still there) or cut short."""

    def broken_module(self, new, kind):
        if kind == 'old':
            return read(os.path.join(self.site, 'vorn.wasm'))
        module = read(os.path.join(new, 'vorn.wasm'))
        return module[:len(module) // 2]

    def check_a_returning_visit(self, kind):
        b = self.browser
        self.open_once_kept()
        old = cache_name_in(self.site)
        new_build = self.make_new_build()
        self.deploy(new_build, 'sw.js', 'vorn.js')
        replace_file(os.path.join(self.site, 'vorn.wasm'), self.broken_module(new_build, kind))

        # The old build, whole in its cache, keeps serving; the new worker
        # keeps nothing of files that cannot run together.
        b.open(self.server.url + 'index.html')
        self.install_ended()
        self.assertEqual(self.cache_names(), [old])
        self.assertFalse(self.runs_new_build())

        # The deploy complete: the next visit finds the new build, the one
        # after runs it.
        self.deploy(new_build, 'vorn.wasm')
        new = cache_name_in(self.site)
        b.open(self.server.url + 'index.html')
        b.wait_until(lambda: self.cache_names() == [new], 'the new cache alone')
        self.install_ended()
        b.open(self.server.url + 'index.html')
        self.assertTrue(self.runs_new_build())

    def check_a_first_visit(self, kind):
        b = self.browser
        new_build = self.make_new_build()
        self.deploy(new_build, 'sw.js', 'vorn.js')
        replace_file(os.path.join(self.site, 'vorn.wasm'), self.broken_module(new_build, kind))

        b.driver.get(self.server.url + 'index.html')
        text, buttons = self.start_failure()
        self.assertEqual(text, NOT_STARTED + 'ses fichiers sont abîmés ou ne vont pas ensemble'
                         ' (le site est peut-être en cours de mise à jour).')
        self.assertEqual(buttons, ['Réessayer'])
        self.install_ended()
        self.assertEqual(self.cache_names(), [])

        self.deploy(new_build, 'vorn.wasm')
        self.try_again()
        self.assertTrue(self.runs_new_build())
        # The worker fills its cache file by file while it installs.
        whole = [self.server.url + f for f in files_of(self.site)]
        b.wait_until(lambda: self.cache_names() == [cache_name_in(self.site)]
                     and self.kept_urls() == whole, 'the new cache, whole')



class HalfDeployVisitedTest(HalfDeploy):
    def test_a_returning_visit_with_the_old_module_keeps_the_old_build(self):
        self.check_a_returning_visit('old')

    def test_a_returning_visit_with_a_cut_module_keeps_the_old_build(self):
        self.check_a_returning_visit('cut')



class HalfDeployFirstVisitTest(HalfDeploy):
    def test_a_first_visit_with_the_old_module_says_so_and_starts_when_tried_again(self):
        self.check_a_first_visit('old')

    def test_a_first_visit_with_a_cut_module_says_so_and_starts_when_tried_again(self):
        self.check_a_first_visit('cut')


class DamagedCopyTest(RepairTest):
    def test_a_damaged_or_missing_kept_file_is_fetched_again_or_the_page_says_so(self):
        b = self.browser
        # Each visit as a new tab's: the page's scripts come through the
        # worker, not from what the last page of the tab still holds.
        b.driver.execute_cdp_cmd('Network.enable', {})
        b.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        self.open_once_kept()
        cases = [('vorn.wasm', 'cut'), ('vorn.js', 'missing'), ('vorn.wasm', 'missing'),
                 ('page.js', 'cut')]
        for file, damage in cases:
            intact = hashlib.sha256(read(os.path.join(self.site, file))).hexdigest()
            for offline in [False, True]:
                with self.subTest(file=file, damage=damage, offline=offline):
                    self.script("""
                        const cache = await caches.open(arguments[0]);
                        if (arguments[2] === 'missing') return await cache.delete(arguments[1]);
                        const kept = await cache.match(arguments[1]);
                        const bytes = await kept.arrayBuffer();
                        const half = bytes.slice(0, bytes.byteLength >> 1);
                        await cache.put(arguments[1], new Response(half, {headers: kept.headers}));
                    """, cache_name_in(self.site), self.server.url + file, damage)
                    self.assertNotEqual(self.kept_hash(file), intact)
                    self.server.httpd.network_cut = offline
                    if offline:
                        b.driver.get(self.server.url + 'index.html')
                        text, buttons = self.start_failure()
                        self.assertEqual(text, NOT_STARTED + MISSING)
                        self.assertEqual(buttons, ['Réessayer'])
                        self.server.httpd.network_cut = False
                        self.try_again()
                    else:
                        b.open(self.server.url + 'index.html')
                    self.assertEqual(self.kept_hash(file), intact)
        self.assertEqual(self.kept_urls(), [self.server.url + f for f in files_of(self.site)])


    def test_a_damaged_kept_module_gives_way_to_the_new_build_on_the_server_when_tried_again(self):
        b = self.browser
        self.open_once_kept()
        self.script("""
            const cache = await caches.open(arguments[0]);
            await cache.put(arguments[1], new Response(new Uint8Array(1000)));
        """, cache_name_in(self.site), self.server.url + 'vorn.wasm')
        new_build = self.make_new_build()
        self.deploy(new_build, 'vorn.wasm', 'vorn.js', 'sw.js')

        # The old worker finds no vorn.wasm of its build on the server; the
        # new one, complete, waits for the page to be done with the old.
        b.driver.get(self.server.url + 'index.html')
        self.assertEqual(self.start_failure(), [NOT_STARTED + MISSING, ['Réessayer']])
        self.try_again()
        self.assertTrue(self.runs_new_build())
        self.assertEqual(self.cache_names(), [cache_name_in(self.site)])


class SlowStartTest(RepairTest):
    def test_a_start_that_takes_too_long_is_said_and_the_program_still_comes_up(self):
        b = self.browser
        # The page's clock a hundred times faster for its long waits: the
        # page's bound on the start passes in a moment.
        b.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            const setTimeoutAsIs = window.setTimeout;
            window.setTimeout = (f, ms, ...rest) =>
                setTimeoutAsIs(f, ms >= 10000 ? ms / 100 : ms, ...rest);"""})
        module = threading.Event()
        self.server.httpd.held['/vorn.wasm'] = module
        b.driver.get(self.server.url + 'index.html')
        text, buttons = self.start_failure()
        self.assertEqual(text, NOT_STARTED + "il ne s'est pas lancé au bout de 20 secondes.")
        self.assertEqual(buttons, ['Réessayer'])
        module.set()
        b.wait_until(lambda: b.driver.execute_script(
            "return document.getElementById('loading').hidden"), 'the first drawing')
        b.settle()
        self.assertEqual(b.title(), 'Vorn')


class LessonCacheTest(RepairTest):
    def test_only_what_can_be_a_circuit_file_is_kept(self):
        b = self.browser
        largest = worker_constant(self.site, 'largestCircuitFile')
        made_up = self.server.httpd.made_up
        # (size, whether the answer gives its length)
        answers = {'un_de_trop.vrn': (largest + 1, True), 'grand.vrn': (5 << 20, True),
                   'sans_longueur.vrn': (3 << 20, False), 'juste.vrn': (largest, True),
                   'grandit.vrn': (4096, True)}
        for name, answer in answers.items():
            made_up['/lecons/' + name] = answer
        self.open_once_kept()
        app = [self.server.url + f for f in files_of(self.site)]

        def kept_after(names):
            for name in names:
                b.open(self.server.url + 'index.html?circuit=lecons/' + name)
            # The worker keeps a copy after its answer: the last lesson, kept,
            # tells that it has done with the others.
            b.wait_until(lambda: self.server.url + 'lecons/' + names[-1] in self.kept_urls(),
                         'the copy of ' + names[-1])
            return [url for url in self.kept_urls() if url not in app]

        def lessons(*names):
            return [self.server.url + 'lecons/' + name for name in names]

        self.assertEqual(kept_after(['grand.vrn', 'sans_longueur.vrn', 'un_de_trop.vrn',
                                     'grandit.vrn', 'juste.vrn']),
                         lessons('grandit.vrn', 'juste.vrn'))
        # A kept lesson that grew past a circuit's size is no longer kept.
        made_up['/lecons/grandit.vrn'] = (4 << 20, True)
        made_up['/lecons/juste_2.vrn'] = (largest, False)
        self.assertEqual(kept_after(['grandit.vrn', 'juste_2.vrn']),
                         lessons('juste.vrn', 'juste_2.vrn'))


if __name__ == '__main__':
    if not os.path.exists(os.path.join(browser.PAGE, 'index.html')):
        print('The web page is not built (scripts/web --build-only): skipped.', file=sys.stderr)
        sys.exit(77)
    unittest.main()
