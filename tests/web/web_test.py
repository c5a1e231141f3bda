"""The browser build's tests: the Node runner against the native program, and
the pages in headless Chromium (driven through the DevTools protocol) from a
server on localhost.

usage: web_test.py BUILD_WEB NATIVE_BUILD   (scripts/web.sh --test runs it)
"""
import base64
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KEYS = os.path.join(SOURCE, 'tests', 'game', 'replay_keys.txt')
WEB = NATIVE = None
WIDTH, HEIGHT = 800, 600
# The text lines of the first room (the room's coordinates and the hero's
# hit points, at these client rows): the page's fonts are the browser's.
TEXT_ROWS = [(200, 216), (250, 266), (300, 316)]


def run(*command, cwd=None):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError('%s failed (%d): %s' % (' '.join(command), done.returncode, done.stderr))
    return done


def read(path):
    with open(path) as f:
        return f.read()


def native_rgb(png):
    """The picture's RGB bytes, through ImageMagick."""
    return subprocess.run(['convert', png, '-depth', '8', 'rgb:-'], capture_output=True, check=True).stdout


class NodeRunner(unittest.TestCase):
    """The game under Node plays the replay as the native program does."""

    def test_replay_gives_the_native_trace_and_dump(self):
        with tempfile.TemporaryDirectory() as tmp:
            outputs = {}
            for name, program in (('native', [os.path.join(NATIVE, 'rapitum')]),
                                  ('node', ['node', os.path.join(WEB, 'node', 'rapitum.js')])):
                trace, dump = os.path.join(tmp, name + '.jsonl'), os.path.join(tmp, name + '.json')
                run(*program, '--headless', '--seed', '1', '--keys', KEYS, '--trace', trace, '--dump', dump)
                outputs[name] = (read(trace).splitlines(), read(dump))
            native, node = outputs['native'], outputs['node']
            self.assertGreater(len(native[0]), 1000)
            for frame, (a, b) in enumerate(zip(native[0], node[0])):
                self.assertEqual(a, b, 'the trace differs first at frame %d' % frame)
            self.assertEqual(len(native[0]), len(node[0]))
            self.assertEqual(native[1], node[1])

    def test_options_are_the_native_programs(self):
        done = subprocess.run(['node', os.path.join(WEB, 'node', 'rapitum.js'), '--frames', 'x'],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn('--frames: not a frame count: x', done.stderr)
        done = subprocess.run(['node', os.path.join(WEB, 'node', 'rapitum.js'), '--frames', '1'],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn('--headless runs without one', done.stderr)


class Pages(unittest.TestCase):
    """The pages in headless Chromium."""

    @classmethod
    def setUpClass(cls):
        handler = functools.partial(Quiet, directory=WEB)
        cls.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = 'http://127.0.0.1:%d/' % cls.server.server_address[1]
        cls.browser = cdp.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()

    def open(self, page, *args, trace=False):
        query = '&'.join('arg=' + a for a in args) + ('&trace' if trace else '')
        b = self.browser
        b.console.clear()
        b.exceptions.clear()
        b.open(self.base + page + '?' + query)
        b.wait_for('typeof Module !== "undefined" && Module.web && Module.web.frames > 0')

    def assertNoConsoleErrors(self):
        self.browser.pump()
        self.assertEqual(self.browser.exceptions, [])
        self.assertEqual([text for level, text in self.browser.console if level == 'error'], [])

    def canvas_rgb(self):
        data = self.browser.evaluate('''(function () {
            var d = Module.web.context.getImageData(0, 0, %d, %d).data, s = '';
            for (var i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return btoa(s);
        })()''' % (WIDTH, HEIGHT))
        return base64.b64decode(data)

    def trace(self):
        return json.loads(self.browser.evaluate('Module.webTrace'))

    def key(self, name, vk, down):
        self.browser.key(name, name, vk, down)

    def test_first_room_shows_as_on_linux_outside_the_text(self):
        frames = 30
        self.open('index.html', '--seed', '1', '--frames', str(frames), '--dump', '/dev/dump')
        dump = self.browser.wait_for('Module.webDump')
        page = self.canvas_rgb()
        self.assertNoConsoleErrors()
        with tempfile.TemporaryDirectory() as tmp:
            shot, state = os.path.join(tmp, 'shot.png'), os.path.join(tmp, 'dump.json')
            run(os.path.join(NATIVE, 'rapitum'), '--headless', '--seed', '1', '--frames', str(frames),
                '--screenshot', shot, '--dump', state, cwd=NATIVE)
            native = native_rgb(shot)
            self.assertEqual(json.loads(read(state)), json.loads(dump))
        self.assertEqual(len(native), len(page))
        row = WIDTH * 3
        differing = [y for y in range(HEIGHT) if native[y * row:(y + 1) * row] != page[y * row:(y + 1) * row]]
        outside = [y for y in differing if not any(a <= y < b for a, b in TEXT_ROWS)]
        self.assertEqual(outside, [], 'rows that differ outside the text lines')

    def test_arrow_keys_move_the_hero(self):
        self.open('index.html', '--seed', '1', trace=True)
        self.browser.wait_for('Module.webTrace && JSON.parse(Module.webTrace).frame > 5')
        for name, vk, sign in (('ArrowRight', 0x27, 1), ('ArrowLeft', 0x25, -1)):
            start = self.trace()['player']['x']
            self.key(name, vk, True)
            self.browser.wait_for('(JSON.parse(Module.webTrace).player.x - %r) * %d >= 8' % (start, sign))
            self.key(name, vk, False)
        # The page itself did not scroll for the arrows.
        self.assertEqual(self.browser.evaluate('scrollX + scrollY'), 0)
        self.assertNoConsoleErrors()

    def test_demo_scenes_change_with_page_up_and_down(self):
        self.open('eldemo.html', '--seed', '1')
        first = self.browser.wait_for('Module.web.frames > 2 && Module.webPicture()')
        # A key is held until the program has seen it, as a hand holds it for a frame or more.
        self.key('PageDown', 0x22, True)
        self.browser.wait_for('Module.webPicture() !== %s' % json.dumps(first))
        self.key('PageDown', 0x22, False)
        self.key('PageUp', 0x21, True)
        self.browser.wait_for('Module.webPicture() === %s' % json.dumps(first))
        self.key('PageUp', 0x21, False)
        self.assertNoConsoleErrors()

    def test_value_files_survive_a_reload(self):
        # The system scene counts the demo's starts in a value file.
        starts = """(function () {
            try { return FS.readFile('/home/web_user/.local/share/eldemo/demo_starts.dat', {encoding: 'utf8'}); }
            catch (e) { return ''; } })()"""
        self.open('eldemo.html', '--scene', 'system')
        first = int(self.browser.wait_for(starts))
        # Written back to IndexedDB shortly after the file was closed.
        self.browser.wait_for('Module.web.saved > 0')
        self.open('eldemo.html', '--scene', 'system')
        self.assertEqual(int(self.browser.wait_for(starts)), first + 1)
        self.assertNoConsoleErrors()

    def test_sound_scene_plays_after_a_key(self):
        self.open('eldemo.html', '--scene', 'sound')
        self.assertEqual(self.browser.evaluate('Module.webAudioPeak()'), 0)
        self.assertFalse(self.browser.evaluate('document.getElementById("hint").hidden'))
        self.key(' ', 0x20, True)
        self.browser.wait_for('Module.webAudioPeak() > 0.01')
        self.key(' ', 0x20, False)
        # Through the worklet, the page being served on localhost (a secure context).
        self.assertEqual(self.browser.evaluate('Module.web.audioNode.constructor.name'), 'AudioWorkletNode')
        self.assertTrue(self.browser.evaluate('document.getElementById("hint").hidden'))
        self.assertNoConsoleErrors()


class Conformance(unittest.TestCase):
    """The backend conformance suite (tests/conformance) run in a page."""

    def test_the_web_backend_meets_the_contract(self):
        handler = functools.partial(Quiet, directory=WEB)
        server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        browser = cdp.Browser(autoplay=True)
        try:
            browser.open('http://127.0.0.1:%d/conformance.html' % server.server_address[1])
            code = browser.wait_for('typeof Module !== "undefined" && Module.webExit !== undefined && '
                                    'String(Module.webExit)', timeout=120)
            browser.pump()
            output = '\n'.join(text for level, text in browser.console)
            self.assertEqual(code, '0', output)
            self.assertIn('[  PASSED  ]', output)
            self.assertEqual(browser.exceptions, [])
        finally:
            browser.close()
            server.shutdown()
            server.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


if __name__ == '__main__':
    WEB, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
