"""Figures of the browser build: what a page downloads (raw and gzip), the
time to its first frame in headless Chromium, and a game frame's cost under
Node against the native headless program's, measured in the same run.

usage: /usr/bin/python3 bench/web_figures.py [BUILD_WEB [NATIVE_BUILD]]
"""
import functools
import gzip
import http.server
import os
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, 'tests', 'web'))
import cdp  # noqa: E402

PAGES = {'index.html': ['rapitum.js', 'rapitum.wasm', 'rapitum.data'],
         'eldemo.html': ['eldemo.js', 'eldemo.wasm', 'eldemo.data']}
FONTS = ['fonts/ipag.ttf', 'fonts/ipam.ttf']


def download(web):
    for page, files in PAGES.items():
        raw = packed = 0
        for name in [page] + files + FONTS:
            data = open(os.path.join(web, name), 'rb').read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
        print('%-12s download %5.1f MB, gzip -9 %5.1f MB (of which the fonts %4.1f MB raw)'
              % (page, raw / 1e6, packed / 1e6, sum(os.path.getsize(os.path.join(web, f)) for f in FONTS) / 1e6))


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def first_frame(web, runs=5):
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=web))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = cdp.Browser()
    # Each load fetches everything, as a first visit does.
    browser.call('Network.enable')
    browser.call('Network.setCacheDisabled', cacheDisabled=True)
    try:
        for page in PAGES:
            times = []
            for _ in range(runs):
                browser.open('http://127.0.0.1:%d/%s' % (server.server_address[1], page))
                times.append(browser.wait_for('typeof Module !== "undefined" && Module.web && Module.web.firstFrameMs'))
            times.sort()
            print('%-12s first frame %4.0f ms after navigation (median of %d, local server)'
                  % (page, times[len(times) // 2], runs))
    finally:
        browser.close()
        server.shutdown()
        server.server_close()


def seconds(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def frame_cost(web, native, repeats=5):
    keys = os.path.join(SOURCE, 'tests', 'game', 'replay_keys.txt')
    programs = {'native': [os.path.join(native, 'rapitum')],
                'node': ['node', os.path.join(web, 'node', 'rapitum.js')]}
    # The start (and Node's compile of the module) cancels out: the cost of
    # 5000 frames is the difference of a run of 6000 and one of 1000.
    cost = {}
    for name, program in programs.items():
        runs = []
        for _ in range(repeats):
            args = program + ['--headless', '--seed', '1', '--keys', keys, '--frames']
            runs.append((seconds(args + ['6000']) - seconds(args + ['1000'])) / 5000)
        runs.sort()
        cost[name] = runs[len(runs) // 2]
    print('game frame: native %.3f ms, Node %.3f ms, ratio %.2f (median of %d)'
          % (cost['native'] * 1e3, cost['node'] * 1e3, cost['node'] / cost['native'], repeats))


if __name__ == '__main__':
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, 'build-web'))
    native = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE, 'build'))
    download(web)
    first_frame(web)
    frame_cost(web, native)
