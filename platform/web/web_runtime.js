// The web backend's start in the page and under Node, run before the
// program: where the program's file is, its arguments, the saved files in
// IndexedDB, the canvas and the page's events (read by web_library.js).

Module.preRun = Module.preRun || [];

// Node's own fetch cannot read a file name: the module is read here instead.
if (typeof document === 'undefined' && typeof require !== 'undefined') {
  Module.wasmBinary = require('fs').readFileSync(require('path').resolve(__dirname, 'rapitum.wasm'));
}

// The program's own file: its data lies beside it. Under Node that is this
// script; in the page, the folder its data was packed into.
Module.preRun.push(function () {
  var self = typeof document === 'undefined'
    ? require('path').resolve(process.argv[1]).replace(/\.js$/, '')
    : Module.webProgram;
  var readlink = FS.readlink;
  FS.readlink = function (path) {
    return path === '/proc/self/exe' ? self : readlink.apply(FS, arguments);
  };
});

if (typeof document !== 'undefined') (function () {
  var query = new URLSearchParams(location.search);
  // The program's options: ?arg=--scene&arg=sound; ?trace keeps the last
  // frame's records in Module.webTrace (tests read them).
  Module.arguments = query.getAll('arg');
  if (query.has('trace')) Module.arguments.push('--trace', '/dev/trace');

  var web = Module.web = {
    canvas: Module.canvas,
    context: Module.canvas.getContext('2d', {alpha: false}),
    glyphs: document.createElement('canvas').getContext('2d', {willReadFrequently: true}),
    events: [],
    frames: 0,
    firstFrameMs: 0,
    boxAnswer: 0,
    audio: null,
    saved: 0,   // writes back to IndexedDB done
  };
  Module.webTrace = '';

  // Saved files (value files and settings) go to the home folder, which is
  // kept in IndexedDB: read back before the program starts, written back
  // after each change.
  Module.preRun.push(function () {
    FS.mkdirTree('/home/web_user');
    FS.mount(IDBFS, {}, '/home/web_user');
    addRunDependency('saved files');
    FS.syncfs(true, function (error) {
      if (error) console.error('rapitum: the saved files cannot be read: ' + error);
      removeRunDependency('saved files');
    });
    var pending = false;
    web.save = function () {
      if (pending) return;
      pending = true;
      setTimeout(function () {
        FS.syncfs(false, function (error) {
          pending = false;
          if (error) console.error('rapitum: the saved files cannot be written: ' + error);
          else ++web.saved;
        });
      }, 200);
    };
    var close = FS.close;
    FS.close = function (stream) {
      var written = stream.path && stream.path.indexOf('/home/web_user/') === 0 && (stream.flags & 3) !== 0;
      var r = close.apply(FS, arguments);
      if (written) web.save();
      return r;
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var r = rename.apply(FS, arguments);
      if (to.indexOf('/home/web_user/') === 0) web.save();
      return r;
    };
    // Two devices for tests: /dev/trace keeps the last whole line written
    // (--trace), /dev/dump what was written when it is closed (--dump).
    function device(minor, path, written, closed) {
      var text = '';
      FS.registerDevice(FS.makedev(64, minor), {
        open: function () { text = ''; },
        close: function () { if (closed) closed(text); },
        read: function () { return 0; },
        write: function (stream, buffer, offset, length) {
          text += UTF8ArrayToString(buffer.subarray(offset, offset + length), 0);
          if (written) text = written(text);
          return length;
        },
      });
      FS.mkdev(path, FS.makedev(64, minor));
    }
    device(0, '/dev/trace', function (text) {
      var end = text.lastIndexOf('\n');
      if (end < 0) return text;
      Module.webTrace = text.substring(text.lastIndexOf('\n', end - 1) + 1, end);
      return text.substring(end + 1);
    });
    device(1, '/dev/dump', null, function (text) { Module.webDump = text; });
    // Text is drawn in the page's web fonts: they must be there before the first glyph.
    addRunDependency('fonts');
    Promise.all([document.fonts.load('16px IPAGothic'), document.fonts.load('16px IPAMincho')]).then(
      function () { removeRunDependency('fonts'); },
      function (error) { console.error('rapitum: the fonts cannot be loaded: ' + error); removeRunDependency('fonts'); });
  });

  // The data is read-only, as an installed program's is: the program then
  // writes its files to the user's folders (the framework's own rule). It is
  // all there once the run's dependencies are met.
  Module.onRuntimeInitialized = function () {
    var folder = Module.webProgram.replace(/\/[^\/]*$/, '');
    if (FS.analyzePath(folder).exists) FS.chmod(folder, 0o555);
  };
  // How the program ended, for tests (a program that ends: the test suites).
  Module.onExit = function (code) { Module.webExit = code; };

  // The back buffer at the largest whole multiple that fits the page (or the
  // screen in full screen), shrunk only where not even 1x fits.
  web.fit = function () {
    var c = web.canvas, box = c.parentElement;
    var full = document.fullscreenElement === box;
    var w = full ? screen.width : innerWidth, h = full ? screen.height : innerHeight;
    var scale = Math.min(w / c.width, h / c.height);
    if (scale >= 1) scale = Math.floor(scale);
    c.style.width = Math.floor(c.width * scale) + 'px';
    c.style.height = Math.floor(c.height * scale) + 'px';
  };
  addEventListener('resize', web.fit);
  document.addEventListener('fullscreenchange', web.fit);
  web.fullScreen = function (on) {
    var box = web.canvas.parentElement;
    if (on && !document.fullscreenElement && box.requestFullscreen) box.requestFullscreen().catch(function () {});
    if (!on && document.fullscreenElement) document.exitFullscreen().catch(function () {});
  };

  web.presented = function () {
    if (web.frames++ === 0) web.firstFrameMs = performance.now();
  };
  // A hash of what the canvas shows (FNV-1a over its bytes), for tests.
  Module.webPicture = function () {
    var c = web.canvas, d = web.context.getImageData(0, 0, c.width, c.height).data, h = 0x811c9dc5;
    for (var i = 0; i < d.length; ++i) h = Math.imul(h ^ d[i], 16777619);
    return (h >>> 0).toString(16);
  };

  // --- Keyboard, mouse, focus ---
  // A key event's keyCode is the window system's virtual-key code for the
  // keys the program knows (arrows, letters, digits, F1-F12, Esc, Enter ...).
  function started() {
    web.gesture = true;
    var hint = document.getElementById('hint');
    if (hint) hint.hidden = true;
    if (web.audio && web.audio.state !== 'running') web.audio.resume();
  }
  function browserKey(e) {
    // Reload, the developer tools and the browser's own shortcuts stay the browser's.
    return e.key === 'F5' || e.key === 'F12' || e.ctrlKey || e.metaKey;
  }
  function key(e, down) {
    if (web.box) return;
    if (browserKey(e)) return;
    e.preventDefault();
    if (down && (e.key === 'F11' || (e.key === 'Enter' && e.altKey))) {
      if (!e.repeat) web.fullScreen(!document.fullscreenElement);
      web.kept = e.keyCode;
      return;
    }
    if (!down && web.kept === e.keyCode) {
      web.kept = 0;
      return;
    }
    if (down) started();
    web.events.push([1, e.keyCode, down ? 1 : 0, e.repeat ? 1 : 0]);
  }
  addEventListener('keydown', function (e) { key(e, true); });
  addEventListener('keyup', function (e) { key(e, false); });
  function clientPoint(e) {
    var c = web.canvas, r = c.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * c.width / Math.max(1, r.width));
    var y = Math.floor((e.clientY - r.top) * c.height / Math.max(1, r.height));
    return [Math.max(0, Math.min(c.width - 1, x)), Math.max(0, Math.min(c.height - 1, y))];
  }
  web.canvas.addEventListener('mousemove', function (e) {
    var p = clientPoint(e);
    web.events.push([2, p[0], p[1], 0]);
  });
  function button(e, down) {
    var b = e.button === 0 ? 1 : e.button === 2 ? 2 : 0;
    if (!b) return;
    e.preventDefault();
    if (down) started();
    var p = clientPoint(e);
    var twice = down && e.detail >= 2 && e.detail % 2 === 0;
    web.events.push([3, b, (down ? 1 : 0) | (twice ? 2 : 0), p[0] | (p[1] << 16)]);
  }
  web.canvas.addEventListener('mousedown', function (e) { button(e, true); });
  addEventListener('mouseup', function (e) { button(e, false); });
  web.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  addEventListener('focus', function () { web.events.push([4, 1, 0, 0]); });
  addEventListener('blur', function () { web.events.push([4, 0, 0, 0]); });

  // --- Message boxes ---
  web.openBox = function (caption, text, buttons) {
    var box = document.createElement('dialog');
    box.className = 'box';
    var title = document.createElement('h1');
    title.textContent = caption;
    var body = document.createElement('p');
    body.textContent = text;
    var row = document.createElement('form');
    row.method = 'dialog';
    var labels = buttons === 2 ? [['\u306f\u3044', 1], ['\u3044\u3044\u3048', 2]] : [['OK', 1]];
    labels.forEach(function (l) {
      var b = document.createElement('button');
      b.textContent = l[0];
      b.value = String(l[1]);
      row.appendChild(b);
    });
    box.append(title, body, row);
    document.body.appendChild(box);
    web.box = box;
    web.boxAnswer = 0;
    box.addEventListener('close', function () {
      web.boxAnswer = box.returnValue ? Number(box.returnValue) : -1;
      web.box = null;
      box.remove();
      web.canvas.focus();
    });
    box.showModal();
  };

  // --- Sound ---
  // The mix reaches the card through an AudioWorklet: this thread mixes
  // ahead (a tenth of a second) and hands the blocks over, the worklet plays
  // them and says how much it played. Where there is no worklet (a page not
  // served securely) a ScriptProcessor pulls the mix instead. An analyser in
  // the graph lets the page (and its tests) see what is played. Browsers
  // start the context only within a key or a click: a hint says so until then.
  var feedSource = [
    'class Feed extends AudioWorkletProcessor {',
    '  constructor() { super(); this.queue = []; this.at = 0; this.played = 0;',
    '    this.port.onmessage = (e) => this.queue.push(e.data); }',
    '  process(inputs, outputs) {',
    '    const left = outputs[0][0], right = outputs[0][1];',
    '    for (let i = 0; i < left.length && this.queue.length; ++i) {',
    '      const b = this.queue[0];',
    '      left[i] = b[2 * this.at]; right[i] = b[2 * this.at + 1];',
    '      if (2 * ++this.at >= b.length) { this.queue.shift(); this.at = 0; }',
    '      ++this.played;',
    '    }',
    '    if (this.played >= 1024) { this.port.postMessage(this.played); this.played = 0; }',
    '    return true;',
    '  }',
    '}',
    "registerProcessor('rapitum-feed', Feed);"].join('\n');
  var kBlock = 1024;
  function mixInto(n) {
    var at = Module._web_audio_mix(n) >> 2;
    return HEAPF32.slice(at, at + 2 * n);
  }
  function connect(audio, node) {
    web.analyser = audio.createAnalyser();
    web.analyser.fftSize = 2048;
    node.connect(web.analyser);
    web.analyser.connect(audio.destination);
    web.audioNode = node;
  }
  function feedWorklet(audio) {
    var url = URL.createObjectURL(new Blob([feedSource], {type: 'text/javascript'}));
    audio.audioWorklet.addModule(url).then(function () {
      if (web.audio !== audio) return;
      var node = new AudioWorkletNode(audio, 'rapitum-feed', {numberOfInputs: 0, outputChannelCount: [2]});
      var queued = 0, ahead = Math.ceil(audio.sampleRate / 10);
      node.port.onmessage = function (e) { queued = Math.max(0, queued - e.data); };
      web.feedTimer = setInterval(function () {
        if (audio.state !== 'running') return;
        while (queued < ahead) {
          var block = mixInto(kBlock);
          node.port.postMessage(block, [block.buffer]);
          queued += kBlock;
        }
      }, 10);
      connect(audio, node);
    }, function (error) {
      console.warn('rapitum: no audio worklet (' + error + '); the mix is pulled instead');
      pullScript(audio);
    });
  }
  function pullScript(audio) {
    var node = audio.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = function (e) {
      var out = e.outputBuffer, n = out.length;
      var left = out.getChannelData(0), right = out.getChannelData(1);
      var at = Module._web_audio_mix(n) >> 2;
      for (var i = 0; i < n; ++i) {
        left[i] = HEAPF32[at + 2 * i];
        right[i] = HEAPF32[at + 2 * i + 1];
      }
    };
    connect(audio, node);
  }
  web.openAudio = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var audio = web.audio = new Context();
    if (audio.audioWorklet && typeof AudioWorkletNode !== 'undefined') feedWorklet(audio);
    else pullScript(audio);
    if (web.gesture) audio.resume();
    return audio.sampleRate;
  };
  web.closeAudio = function () {
    if (!web.audio) return;
    clearInterval(web.feedTimer);
    if (web.audioNode) web.audioNode.disconnect();
    web.audio.close();
    web.audio = null;
    web.audioNode = null;
  };
  // The loudest sample the analyser holds now.
  Module.webAudioPeak = function () {
    if (!web.analyser) return 0;
    var data = new Float32Array(web.analyser.fftSize);
    web.analyser.getFloatTimeDomainData(data);
    var peak = 0;
    for (var i = 0; i < data.length; ++i) peak = Math.max(peak, Math.abs(data[i]));
    return peak;
  };
  web.beep = function () {
    if (!web.audio) return;
    var tone = web.audio.createOscillator(), gain = web.audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 880;
    gain.gain.value = 0.1;
    tone.connect(gain).connect(web.audio.destination);
    tone.start();
    tone.stop(web.audio.currentTime + 0.12);
  };
})();
