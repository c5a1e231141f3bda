"""A small client of the DevTools protocol: starts headless Chromium on a
page and drives it (keys, script, screenshots), keeping what the console said."""
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket


class Browser:
    # autoplay: sound starts without a key or click (a suite that asks for
    # the card has no user to give one).
    def __init__(self, width=1024, height=768, autoplay=False):
        self.profile = tempfile.mkdtemp(prefix='rapitum-chromium-')
        self.process = subprocess.Popen(
            ['chromium', '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
             '--user-data-dir=' + self.profile] + (['--autoplay-policy=no-user-gesture-required'] if autoplay else []) + [
             '--window-size=%d,%d' % (width, height), '--remote-debugging-port=0', 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Chromium writes its port into the profile once it listens.
        port_file = os.path.join(self.profile, 'DevToolsActivePort')
        deadline = time.time() + 60
        while not (os.path.exists(port_file) and self._read(port_file).count('\n') >= 1):
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError('chromium did not start')
            time.sleep(0.05)
        port = int(self._read(port_file).split('\n')[0])
        targets = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json' % port))
        page = next(t for t in targets if t['type'] == 'page')
        self.ws = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []     # (level, text)
        self.exceptions = []
        for domain in ('Runtime', 'Log', 'Page'):
            self.call(domain + '.enable')

    @staticmethod
    def _read(path):
        with open(path) as f:
            return f.read()

    def _event(self, message):
        method = message.get('method')
        params = message.get('params', {})
        if method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in params['args'])
            self.console.append((params['type'], text))
        elif method == 'Runtime.exceptionThrown':
            d = params['exceptionDetails']
            self.exceptions.append(d.get('exception', {}).get('description', d.get('text')))
        elif method == 'Log.entryAdded':
            e = params['entry']
            self.console.append((e['level'], e['text'] + ' ' + e.get('url', '')))

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({'id': mine, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get('id') == mine:
                if 'error' in message:
                    raise RuntimeError('%s: %s' % (method, message['error']))
                return message.get('result', {})
            self._event(message)

    def pump(self):
        """Takes the events waiting (console lines) without blocking long."""
        self.call('Runtime.evaluate', expression='0')

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            raise RuntimeError('%s: %s' % (expression, result['exceptionDetails']))
        return result['result'].get('value')

    def wait_for(self, expression, timeout=60):
        """Polls a page expression until it is true; its value."""
        deadline = time.time() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError('waited %ds for %s' % (timeout, expression))
            time.sleep(0.05)

    def open(self, url):
        self.call('Page.navigate', url=url)

    # keyCode is the virtual-key code the page passes on.
    def key(self, key, code, key_code, down):
        self.call('Input.dispatchKeyEvent', type='keyDown' if down else 'keyUp', key=key, code=code,
                  windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)
