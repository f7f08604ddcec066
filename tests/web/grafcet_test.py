"""The "GRAFCET" panel of the page in a headless Chromium, driven with real
pointer, touch and key events: lesson 10's chart written from an empty one
with the panel's buttons, clicks, taps and double clicks, saved as the shipped
lesson holds it; the lesson run by clicks with its tokens drawn at every time
step, its phase diagram and its file after the run as the command line makes
them; a run refused while a receptivity does not read; the panel on a
laptop, a tablet and a phone.

Needs the built page (scripts/web --build-only), VORN_WEB_PAGE naming its
folder and VORN_CLI the command-line program. Run one group with
  python3 grafcet_test.py WriteChartTest"""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from page_test import CLOCK, OPENED_ZOOM, PageTest, cli  # noqa: E402

LESSON = '10_grafcet.vrn'
# "m" once with both rods in, then the clock: the four strokes of the cycle.
ACTIONS = ['element:1'] + ['step'] * 30

# The steps' squares (edges 36 pixels long) and the transitions' bars (25
# pixels) of the chart's canvas, top to bottom, as points of the page.
FIND_ITEMS = """
    const c = document.getElementById('grafcet');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const dark = (x, y) => { const i = (y * c.width + x) * 4; return d[i] < 90 && d[i + 1] < 90 && d[i + 2] < 90; };
    const edges = [], bars = [];
    for (let y = 0; y < c.height; ++y) {
      for (let x = 0; x < c.width;) {
        if (!dark(x, y)) { ++x; continue; }
        let end = x;
        while (end < c.width && dark(end, y)) ++end;
        const n = end - x;
        if (n >= 35 && n <= 38) edges.push([x + n / 2, y]);
        if (n >= 24 && n <= 27) bars.push([x + n / 2, y]);
        x = end;
      }
    }
    const steps = [];
    for (const [x, y] of edges) {
      const top = steps.find(s => Math.abs(s.x - x) < 3 && y - s.top > 25 && y - s.top < 40 && !s.bottom);
      if (top) top.bottom = y;
      else if (!steps.some(s => Math.abs(s.x - x) < 3 && y - s.top <= 25)) steps.push({x, top: y});
    }
    const transitions = [];
    for (const [x, y] of bars) {
      const last = transitions[transitions.length - 1];
      if (last && Math.abs(last.x - x) < 3 && y - last.y2 <= 1) last.y2 = y;
      else transitions.push({x, y1: y, y2: y});
    }
    const r = c.getBoundingClientRect();
    return {steps: steps.filter(s => s.bottom).map(s => [r.left + s.x, r.top + (s.top + s.bottom) / 2]),
            transitions: transitions.map(t => [r.left + t.x, r.top + (t.y1 + t.y2) / 2])};"""

CHART_PICTURE = "return document.getElementById('grafcet').toDataURL()"


def chart_json(path, folder):
    """The circuit of `path` as vorn-cli convert writes it in JSON."""
    out = os.path.join(folder, os.path.basename(path) + '.json')
    result = cli('convert', path, out)
    assert result.returncode == 0, result.stderr
    with open(out, encoding='utf-8') as f:
        return json.load(f)


class GrafcetTest(PageTest):
    def items(self):
        return self.js(FIND_ITEMS)

    def panel_visible(self):
        return self.js("return !document.getElementById('grafcet-panel').hidden")

    def chart_button(self, caption):
        return self.browser.driver.find_element(
            browser.By.XPATH, "//div[@id='grafcet-buttons']/button[.='%s']" % caption)

    def press(self, caption, touch=False):
        b = self.browser
        button = self.chart_button(caption)
        if touch:
            b.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", button)
            r = b.driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()", button)
            b.tap(r['x'] + r['width'] / 2, r['y'] + r['height'] / 2)
        else:
            browser.ActionChains(b.driver).click(button).perform()
        b.settle()

    def click_point(self, point, double=False):
        b = self.browser
        actions = browser.ActionBuilder(b.driver, duration=0)
        pointer = actions.pointer_action
        pointer.move_to_location(int(point[0]), int(point[1]))
        for _ in range(2 if double else 1):
            pointer.pointer_down(button=browser.MouseButton.LEFT)
            pointer.pointer_up(button=browser.MouseButton.LEFT)
        actions.perform()
        b.settle()

    def double_tap(self, point):
        b = self.browser
        for _ in range(2):
            b.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
                'type': 'touchStart', 'touchPoints': [{'x': point[0], 'y': point[1]}]})
            b.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
        b.settle()

    def fill_first_field(self, text):
        b = self.browser
        field = b.driver.find_elements(browser.By.CSS_SELECTOR, '#modal .dialog input[type=text]')[0]
        field.clear()
        field.send_keys(text)
        b.keys('\n')
        b.settle()
        self.assertIsNone(b.dialog(), 'the dialog took the text')


class WriteChartTest(GrafcetTest):
    def test_the_lessons_chart_written_in_the_panel_saves_as_the_shipped_lesson(self):
        b = self.browser
        shipped = os.path.join(browser.EXAMPLES, LESSON)
        form = chart_json(shipped, self.work.name)
        empty = dict(form, format=2)
        del empty['grafcet']
        empty_path = self.path('sans_grafcet.json')
        with open(empty_path, 'w', encoding='utf-8') as f:
            json.dump(empty, f)
        circuit = self.path('sans_grafcet.vrn')
        result = cli('convert', empty_path, circuit)
        self.assertEqual(result.returncode, 0, result.stderr)

        b.open(self.server.url + 'index.html')
        b.menu('Ouvrir...')
        b.wait_for_dialog()
        b.choose_file(circuit)
        b.settle()
        b.keys('g', ctrl=True)
        b.settle()
        self.assertTrue(self.panel_visible())
        self.assertEqual([e.text for e in b.driver.find_elements(browser.By.CSS_SELECTOR,
                                                                  '#grafcet-buttons button')],
                         ['Étape suivante', 'Boucler', 'Étape', 'Transition', 'Modifier...', 'Supprimer',
                          'Image SVG...'])
        for _ in range(5):
            self.press('Étape suivante')
        self.press('Boucler', touch=True)
        found = self.items()
        self.assertEqual((len(found['steps']), len(found['transitions'])), (5, 5), found)

        # The actions: a double click on steps 1 and 2, a click and "Modifier..."
        # on step 3, a double tap on step 4.
        for k, action in enumerate(['A+', 'B+', 'A-', 'B-'], start=1):
            point = self.items()['steps'][k]
            if k <= 2:
                self.click_point(point, double=True)
            elif k == 3:
                self.click_point(point)
                self.press('Modifier...')
            else:
                self.double_tap(point)
            b.wait_for_dialog()
            self.fill_first_field(action)
        # The receptivities: a tap and "Modifier..." tapped, or a double click.
        for k, receptivity in enumerate(['m.a0.b0', 'a1', 'b1', 'a0', 'b0']):
            point = self.items()['transitions'][k]
            if k % 2 == 0:
                b.tap(*point)
                self.press('Modifier...', touch=True)
            else:
                self.click_point(point, double=True)
            b.wait_for_dialog()
            self.fill_first_field(receptivity)

        # The last edit is one change: undone and redone by the toolbar.
        written = self.js(CHART_PICTURE)
        b.driver.find_element(browser.By.ID, 'tool-undo').click()
        b.settle()
        self.assertNotEqual(self.js(CHART_PICTURE), written)
        b.driver.find_element(browser.By.ID, 'tool-redo').click()
        b.settle()
        self.assertEqual(self.js(CHART_PICTURE), written)

        saved = self.save_as('lecon')
        path = self.path('lecon.vrn')
        with open(path, 'wb') as f:
            f.write(saved)
        self.assertEqual(chart_json(path, self.work.name)['grafcet'], form['grafcet'])
        self.assertEqual(chart_json(path, self.work.name), form)

        # "Image SVG..." downloads the chart as vorn-cli draws it from the saved file.
        self.press('Image SVG...')
        self.assertEqual(b.wait_for_dialog()['caption'], 'Enregistrer sous')
        b.type_in_dialog('cycle')
        b.keys('\n')
        b.settle()
        drawn = self.path('cycle.svg')
        result = cli('grafcet', path, drawn)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(drawn, 'rb') as f:
            self.assertEqual(b.downloaded('cycle.svg'), f.read())

        # The toolbar's button closes the panel, as Ctrl+G does.
        b.driver.find_element(browser.By.ID, 'tool-grafcet').click()
        b.settle()
        self.assertFalse(self.panel_visible())


class RunChartTest(GrafcetTest):
    def test_the_lesson_run_by_clicks_draws_its_tokens_and_saves_the_command_lines_files(self):
        b = self.browser
        lesson = os.path.join(browser.EXAMPLES, LESSON)
        positions = browser.circuit_positions(lesson)
        b.open(self.server.url + 'index.html?circuit=examples/' + LESSON)
        b.driver.find_element(browser.By.ID, 'tool-grafcet').click()
        b.settle()
        self.assertTrue(self.panel_visible())
        idle = self.js(CHART_PICTURE)
        b.menu('Exécuter')
        b.settle()
        seen = [self.js(CHART_PICTURE)]
        self.assertNotEqual(seen[0], idle, 'the initial step carries a token')
        for action in ACTIONS:
            if action == 'step':
                b.click_drawing(*CLOCK)
                seen.append(self.js(CHART_PICTURE))
            else:
                x, y = positions['control_element'][int(action.split(':')[1]) - 1]
                b.click_drawing(round(x * OPENED_ZOOM), round(y * OPENED_ZOOM))
        if os.environ.get('VORN_SCREENSHOTS'):
            b.driver.save_screenshot(os.path.join(os.environ['VORN_SCREENSHOTS'], 'page_grafcet_run.png'))

        # The chart at each time step looks the same exactly when the same steps are active.
        result = cli('trace', lesson, *ACTIONS)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        at = lines[0].split(',').index('grafcet')
        active = [line.split(',')[at] for line in lines[1:]]
        self.assertEqual(len(seen), len(active))
        self.assertGreaterEqual(len(set(active)), 5)
        for i in range(len(seen)):
            for j in range(i):
                self.assertEqual(seen[i] == seen[j], active[i] == active[j],
                                 'lines %d (%s) and %d (%s)' % (j, active[j], i, active[i]))

        b.keys('d', ctrl=True)
        b.settle()
        b.driver.find_element(browser.By.ID, 'diagram-svg').click()
        b.wait_for_dialog()
        b.type_in_dialog('phases')
        b.keys('\n')
        b.settle()
        expected = self.path('phases.svg')
        result = cli('diagram', lesson, expected, *ACTIONS)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected, 'rb') as f:
            self.assertEqual(b.downloaded('phases.svg'), f.read())
        b.menu('Retour')
        b.settle()
        self.assertEqual(self.js(CHART_PICTURE), idle, 'no token once the run is over')
        saved = self.save_as('apres')
        expected = self.path('apres.vrn')
        result = cli('run', lesson, expected, *ACTIONS)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(expected, 'rb') as f:
            self.assertEqual(saved, f.read())

    def test_a_receptivity_that_does_not_read_refuses_the_run(self):
        b = self.browser
        b.open(self.server.url + 'index.html?circuit=examples/' + LESSON)
        b.keys('g', ctrl=True)
        b.settle()
        self.click_point(self.items()['transitions'][1], double=True)
        b.wait_for_dialog()
        self.fill_first_field('a1.(')
        b.menu('Exécuter')
        dialog = b.wait_for_dialog()
        self.assertEqual(dialog['caption'], 'GRAFCET')
        # The core's message: which text, and where it stops reading.
        self.assertEqual(dialog['text'], 'Réceptivité de la transition 1 : terme attendu à la position 5')
        b.keys('\n')
        b.settle()
        self.assertFalse(b.status().startswith('<Exécuter>'), 'nothing runs')
        self.assertTrue(b.menu_enabled('Exécuter'))


class ScreensTest(GrafcetTest):
    def screen(self, width, height, touch):
        driver = self.browser.driver
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': touch})
        driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                               {'enabled': touch, 'maxTouchPoints': 5})
        self.addCleanup(driver.execute_cdp_cmd, 'Emulation.clearDeviceMetricsOverride', {})
        self.addCleanup(driver.execute_cdp_cmd, 'Emulation.setTouchEmulationEnabled',
                        {'enabled': False})

    def test_the_panel_shows_a_run_on_a_laptop_a_tablet_and_a_phone(self):
        b = self.browser
        for name, width, height, touch in [('laptop', 1366, 768, False), ('tablet', 1024, 768, True),
                                           ('phone', 390, 844, True)]:
            with self.subTest(screen=name):
                self.screen(width, height, touch)
                b.open(self.server.url + 'index.html?circuit=examples/' + LESSON)
                if touch:
                    b.tap_element('#tool-grafcet')
                else:
                    b.driver.find_element(browser.By.ID, 'tool-grafcet').click()
                    b.settle()
                self.assertTrue(self.panel_visible())
                self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), width)
                panel = self.js("return document.getElementById('grafcet-panel').getBoundingClientRect().toJSON()")
                self.assertLessEqual(panel['right'], width)
                b.menu('Exécuter')
                b.settle()
                x, y = browser.circuit_positions(os.path.join(browser.EXAMPLES, LESSON))['control_element'][0]
                m = (round(x * OPENED_ZOOM), round(y * OPENED_ZOOM))
                shown = self.js("return document.getElementById('drawing').getBoundingClientRect().width") / 797
                left, top = b.canvas_origin()
                for point in [m] + [CLOCK] * 3:
                    if touch:
                        b.tap(left + point[0] * shown, top + point[1] * shown)
                    else:
                        b.click_drawing(*point)
                # The panel in view for the picture, the run going on.
                b.driver.execute_script(
                    "document.getElementById('grafcet-panel').scrollIntoView({block: 'start'})")
                if os.environ.get('VORN_SCREENSHOTS'):
                    b.driver.save_screenshot(os.path.join(os.environ['VORN_SCREENSHOTS'],
                                                          'page_grafcet_%s.png' % name))
                self.assertIn('<Exécuter>', b.status())
                b.menu('Retour')
                b.settle()


if __name__ == '__main__':
    if not browser.PAGE or not os.path.exists(os.path.join(browser.PAGE, 'vorn.js')):
        print('the page is not built (scripts/web --build-only)')
        sys.exit(77)
    run = unittest.main(exit=False).result
    if not run.wasSuccessful():
        sys.exit(1)
    sys.exit(77 if run.testsRun > 0 and len(run.skipped) == run.testsRun else 0)
