"""Figures of the web page (scripts/bench-web): the size of the built files,
raw and compressed as a web server would send them; the time from navigation
to the first drawing of the sequencer lesson in headless Chromium, without
the browser's cache; and the run-mode time step of the full circuit in the
browser, and its phase diagram's redraw. Figures only; nothing here asserts a
time."""
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
import browser  # noqa: E402


def sizes(folder):
    print('Built files (%s):' % folder)
    total_raw = total_gzip = 0
    for root, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(root, name)
            with open(path, 'rb') as f:
                data = f.read()
            packed = len(gzip.compress(data, compresslevel=6))
            total_raw += len(data)
            total_gzip += packed
            print('  %-32s %9d bytes, %9d gzip' % (os.path.relpath(path, folder), len(data), packed))
    print('  %-32s %9d bytes, %9d gzip' % ('all', total_raw, total_gzip))


def load_time(page, runs=7):
    server = browser.PageServer(page)
    b = browser.Browser()
    try:
        b.driver.execute_cdp_cmd('Network.enable', {})
        b.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        times = []
        for _ in range(runs):
            b.open(server.url + 'index.html?circuit=examples/06_sequenceur.vrn')
            times.append(b.driver.execute_script('return VornPage.firstDrawingAt()'))
        print('Navigation to the first drawing of 06_sequenceur.vrn, no cache: median %.0f ms '
              '(%.0f .. %.0f, %d loads)' % (statistics.median(times), min(times), max(times), runs))
    finally:
        b.quit()
        server.stop()


def time_step(folder):
    server = browser.PageServer(folder)
    b = browser.Browser()
    try:
        b.driver.get(server.url + 'time_step_bench.html')
        text = b.wait_until(lambda: (lambda t: t if 'diagram' in t else None)(
            b.driver.find_element(browser.By.ID, 'result').text), 'the figures', 120)
        print('Browser, full circuit:\n  ' + text.replace('\n', '\n  '))
    finally:
        b.quit()
        server.stop()


if __name__ == '__main__':
    page, bench_page = sys.argv[1], sys.argv[2]
    sizes(page)
    load_time(page)
    time_step(bench_page)
