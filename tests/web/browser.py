"""The page in a real browser: a web server on 127.0.0.1 for the built page,
a headless Chromium driven through chromedriver, and the gestures of a user
(pointer presses of about a tenth of a second, keys, menu items)."""
import base64
import functools
import http.server
import os
import shutil
import struct
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = os.environ.get('VORN_WEB_PAGE', '')
CLI = os.environ.get('VORN_CLI', '')
EXAMPLES = os.path.join(PAGE, 'examples')


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageServer:
    """Serves `folder` on a free port of 127.0.0.1 until stopped."""

    def __init__(self, folder, handler_class=QuietHandler):
        handler = functools.partial(handler_class, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """A headless Chromium on a fresh profile, downloading into a folder of its own."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix='vorn-chromium-')
        self.downloads = tempfile.mkdtemp(prefix='vorn-downloads-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic',
                     '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync',
                     '--user-data-dir=' + self.profile, '--window-size=1200,900',
                     '--force-device-scale-factor=1']:
            options.add_argument(flag)
        options.add_experimental_option('prefs', {
            'download.default_directory': self.downloads,
            'download.prompt_for_download': False,
        })
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': self.downloads})

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
            shutil.rmtree(self.downloads, ignore_errors=True)

    # --- Waiting for the program ---

    def wait_until(self, condition, what, seconds=20):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError('timed out waiting for ' + what + '\n' + self.console())

    def console(self):
        try:
            return '\n'.join(entry['message'] for entry in self.driver.get_log('browser'))
        except WebDriverException:
            return ''

    def open(self, url):
        self.driver.get(url)
        self.wait_until(lambda: self.driver.execute_script(
            "return document.getElementById('loading').hidden"), 'the first drawing')
        self.settle()

    def settle(self):
        """Waits until the program has taken every event the page holds and
        waits for the next one."""
        self.wait_until(lambda: self.driver.execute_script('return VornPage.settled()'),
                        'the program to wait for input')

    # --- What the user sees ---

    def title(self):
        return self.driver.title

    def status(self):
        return self.driver.find_element(By.ID, 'status').text

    def canvas_pixels(self):
        """(width, height, pixels) of the canvas, as (r, g, b) tuples."""
        width, height, data = self.driver.execute_script("""
            const canvas = document.getElementById('drawing');
            const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000)
              text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return [canvas.width, canvas.height, btoa(text)];
        """)
        raw = base64.b64decode(data)
        pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 4)]
        return width, height, pixels

    def same_as_drawing(self, picture_js):
        """Whether the picture that the JavaScript expression `picture_js`
        gives (an image, a bitmap, or a promise of one) has exactly the
        drawing canvas's pixels; a failure's text otherwise."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            (async () => {
              const picture = await (%s);
              const scratch = document.createElement('canvas');
              scratch.width = picture.naturalWidth || picture.width;
              scratch.height = picture.naturalHeight || picture.height;
              scratch.getContext('2d').drawImage(picture, 0, 0);
              const shown = scratch.getContext('2d').getImageData(0, 0, scratch.width, scratch.height).data;
              const canvas = document.getElementById('drawing');
              const drawing = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
              return shown.length === drawing.length && shown.every((v, i) => v === drawing[i]);
            })().then(done, e => done(String(e)));
        """ % picture_js)

    def dialog(self):
        """The open dialog's caption, text and buttons (the one on top), or None."""
        return self.driver.execute_script("""
            // The one on top, when a message shows over a dialog.
            const box = Array.from(document.querySelectorAll('#modal:not([hidden]) .dialog')).pop();
            if (!box) return null;
            return {caption: box.querySelector('.dialog-caption').textContent,
                    text: Array.from(box.querySelectorAll('.dialog-text')).map(e => e.textContent).join('\\n'),
                    buttons: Array.from(box.querySelectorAll('.dialog-buttons button')).map(b => b.textContent)};
        """)

    def wait_for_dialog(self):
        return self.wait_until(self.dialog, 'a dialog')

    # --- Gestures ---

    def canvas_origin(self):
        box = self.driver.execute_script(
            "const r = document.getElementById('drawing').getBoundingClientRect();"
            "return [r.left, r.top];")
        return box

    def click_drawing(self, x, y, right=False):
        """A press of about a tenth of a second and its release on pixel (x, y) of the drawing."""
        left, top = self.canvas_origin()
        actions = ActionBuilder(self.driver, duration=0)
        pointer = actions.pointer_action
        pointer.move_to_location(int(left + x), int(top + y))
        button = MouseButton.RIGHT if right else MouseButton.LEFT
        pointer.pointer_down(button=button)
        pointer.pause(0.1)
        pointer.pointer_up(button=button)
        actions.perform()
        self.settle()

    def double_click_drawing(self, x, y):
        """Two quick clicks of the left button on pixel (x, y) of the drawing."""
        left, top = self.canvas_origin()
        actions = ActionBuilder(self.driver, duration=0)
        pointer = actions.pointer_action
        pointer.move_to_location(int(left + x), int(top + y))
        for _ in range(2):
            pointer.pointer_down(button=MouseButton.LEFT)
            pointer.pointer_up(button=MouseButton.LEFT)
        actions.perform()

    def touch_drawing(self, x, y, seconds):
        """A finger on pixel (x, y) of the drawing for `seconds`, then lifted."""
        left, top = self.canvas_origin()
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, 'finger'),
                                duration=0)
        pointer = actions.pointer_action
        pointer.move_to_location(int(left + x), int(top + y))
        pointer.pointer_down()
        pointer.pause(seconds)
        pointer.pointer_up()
        actions.perform()
        self.settle()

    def tap(self, x, y):
        """A finger put down on point (x, y) of the page for a tenth of a
        second and lifted, as a touch screen reports it (CDP touch events)."""
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
            'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
        time.sleep(0.1)
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
        self.settle()

    def tap_element(self, selector):
        """A finger on the middle of the page's element `selector`, as
        WebDriver's touch pointer presses it."""
        box = self.driver.execute_script(
            "return document.querySelector(arguments[0]).getBoundingClientRect().toJSON()", selector)
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, 'finger'),
                                duration=0)
        actions.pointer_action.move_to_location(int(box['x'] + box['width'] / 2),
                                                int(box['y'] + box['height'] / 2))
        actions.pointer_action.pointer_down()
        actions.pointer_action.pause(0.1)
        actions.pointer_action.pointer_up()
        actions.perform()
        self.settle()

    def drag(self, start, path, release=True, touch=False):
        """A press on point `start` of the page (a finger's with `touch`),
        moved through the points of `path`, a few steps between each, and
        released on the last one when `release`; otherwise the button or the
        finger stays down (see lift)."""
        pointer = PointerInput(interaction.POINTER_TOUCH, 'finger') if touch else None
        actions = ActionBuilder(self.driver, mouse=pointer, duration=0)
        chain = actions.pointer_action
        chain.move_to_location(int(start[0]), int(start[1]))
        chain.pointer_down()
        at = start
        for point in path:
            for step in range(1, 5):
                chain.move_to_location(int(at[0] + (point[0] - at[0]) * step / 4),
                                       int(at[1] + (point[1] - at[1]) * step / 4))
                chain.pause(0.02)
            at = point
        if release:
            chain.pointer_up()
        actions.perform()
        self.settle()

    def lift(self, touch=False):
        """Releases the button or the finger a drag left down, where it is."""
        pointer = PointerInput(interaction.POINTER_TOUCH, 'finger') if touch else None
        actions = ActionBuilder(self.driver, mouse=pointer, duration=0)
        actions.pointer_action.pointer_up()
        actions.perform()
        self.settle()

    def tap_drawing(self, x, y):
        """A tap on pixel (x, y) of the drawing."""
        left, top = self.canvas_origin()
        self.tap(left + x + 0.5, top + y + 0.5)

    def tap_menu(self, caption):
        """A tap on the menu bar's item with this caption."""
        box = self.driver.execute_script("""
            const b = Array.from(document.querySelectorAll('#menubar > .menu-item'))
                .find(b => b.textContent === arguments[0]);
            const r = b.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];
        """, caption)
        self.tap(*box)

    def wheel_drawing(self, x, y, notches):
        """The mouse wheel turned over pixel (x, y) of the drawing by `notches`
        notches, positive away from the user."""
        left, top = self.canvas_origin()
        step = -120 if notches > 0 else 120
        for _ in range(abs(notches)):
            self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                'type': 'mouseWheel', 'x': left + x, 'y': top + y, 'deltaX': 0, 'deltaY': step})
        self.settle()

    def middle_drag_drawing(self, points):
        """The middle button pressed on the first pixel of the drawing in
        `points`, moved through the others and released on the last."""
        left, top = self.canvas_origin()
        events = [('mousePressed', points[0], 0)] + [('mouseMoved', p, 4) for p in points[1:]]
        events.append(('mouseReleased', points[-1], 0))
        for kind, (x, y), buttons in events:
            self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                'type': kind, 'x': left + x, 'y': top + y, 'button': 'middle',
                'buttons': buttons, 'clickCount': 1 if kind != 'mouseMoved' else 0})
        self.settle()

    def menu(self, caption):
        """Clicks the menu bar's item, or the "Fichier" menu's, with this caption."""
        for button in self.driver.find_elements(By.CSS_SELECTOR, '#menubar .menu-item'):
            if button.text == caption and button.is_displayed():
                ActionChains(self.driver).click(button).perform()
                return
        file_button = self.driver.find_element(By.XPATH, "//nav[@id='menubar']/button[.='Fichier']")
        ActionChains(self.driver).click(file_button).perform()
        for item in self.driver.find_elements(By.CSS_SELECTOR, '#file-menu .menu-item'):
            if item.text == caption:
                ActionChains(self.driver).click(item).perform()
                return
        raise AssertionError('no menu item ' + caption)

    def menu_enabled(self, caption):
        return self.driver.execute_script("""
            return Array.from(document.querySelectorAll('.menu-item'))
                .filter(b => b.textContent === arguments[0]).map(b => !b.disabled)[0];
        """, caption)

    def keys(self, *keys, ctrl=False, shift=False):
        chain = ActionChains(self.driver)
        if ctrl:
            chain.key_down(Keys.CONTROL)
        if shift:
            chain.key_down(Keys.SHIFT)
        chain.send_keys(*keys)
        if shift:
            chain.key_up(Keys.SHIFT)
        if ctrl:
            chain.key_up(Keys.CONTROL)
        chain.perform()

    def type_in_dialog(self, text):
        field = self.driver.find_element(By.CSS_SELECTOR, '#modal .dialog input[type=text]')
        field.clear()
        field.send_keys(text)

    def dialog_field(self):
        return self.driver.find_element(By.CSS_SELECTOR, '#modal .dialog input[type=text]')

    def press_dialog_button(self, label):
        button = self.driver.find_element(
            By.XPATH, "//div[@id='modal']//div[@class='dialog-buttons']/button[.='%s']" % label)
        ActionChains(self.driver).click(button).perform()

    def choose_file(self, path):
        """Hands a file of this computer to the open dialog's file chooser."""
        self.driver.find_element(By.CSS_SELECTOR, '#modal input[type=file]').send_keys(path)

    def downloaded(self, name):
        """The bytes of the file downloaded under `name`, once it is complete."""
        path = os.path.join(self.downloads, name)
        self.wait_until(lambda: os.path.exists(path) and not os.path.exists(path + '.crdownload'),
                        'the download of ' + name)
        with open(path, 'rb') as f:
            return f.read()


# The records of a circuit file: after a header of 13 counts and a spare
# 4 bytes, the tables in this order, each record starting with its x and y.
TABLE_RECORD_SIZES = [
    ('cylinder', 32), ('valve', 84), ('valve_actuator', 12), ('power_line', 116),
    ('control_line', 116), ('power_source', 8), ('control_element', 44), ('control_source', 8),
    ('power_junction', 12), ('control_junction', 12), ('memory', 48), ('sequencer', 212),
    ('text_label', 32),
]


def circuit_positions(path):
    """{table: [(x, y) of record 1, record 2, ...]} of a circuit file."""
    with open(path, 'rb') as f:
        data = f.read()
    counts = struct.unpack('<13h', data[:26])
    at = 30
    positions = {}
    for (table, size), count in zip(TABLE_RECORD_SIZES, counts):
        positions[table] = [struct.unpack('<ff', data[at + i * size:at + i * size + 8])
                            for i in range(count)]
        at += count * size
    return positions


class PageFixture(unittest.TestCase):
    """A group of cases with the built page served, a browser of its own
    and a folder for the files they write."""

    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(PAGE)
        cls.browser = Browser()
        cls.work = tempfile.TemporaryDirectory(prefix='vorn-web-test-')

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        cls.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

    def js(self, script, *args):
        return self.browser.driver.execute_script(script, *args)
