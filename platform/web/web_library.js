// The page's half of the web backend: the calls of platform/web/web.h. The
// page's state lives in Module.web (web_runtime.js sets it up); under Node
// there is no page, and the calls answer as a page without devices would.

mergeInto(LibraryManager.library, {
  web_has_page: function () {
    return typeof document !== 'undefined' ? 1 : 0;
  },

  web_now_ms: function () {
    return performance.now();
  },

  web_browser_version: function () {
    var m = typeof navigator !== 'undefined' && /(?:Chrome|Firefox|Version)\/(\d+)/.exec(navigator.userAgent);
    if (!m && typeof process !== 'undefined') m = /^v(\d+)/.exec(process.version);
    return m ? Number(m[1]) : 1;
  },

  web_console: function (text) {
    var line = UTF8ToString(text);
    var said = Module.webSaid || (Module.webSaid = {});
    if (said[line]) return;
    said[line] = true;
    console.log(line);
  },

  // --- The window ---------------------------------------------------------

  web_window_create: function (title, width, height) {
    var web = Module.web;
    if (!web) return;
    document.title = UTF8ToString(title);
    web.canvas.width = width;
    web.canvas.height = height;
    web.fit();
  },

  web_window_destroy: function () {},

  web_next_event: function (kind, a, b, c) {
    var web = Module.web;
    if (!web || web.events.length === 0) return 0;
    var e = web.events.shift();
    HEAP32[kind >> 2] = e[0];
    HEAP32[a >> 2] = e[1];
    HEAP32[b >> 2] = e[2];
    HEAP32[c >> 2] = e[3];
    return 1;
  },

  web_set_cursor_visible: function (visible) {
    if (Module.web) Module.web.canvas.style.cursor = visible ? 'default' : 'none';
  },

  // The program places its window on the screen it is told of, and blits
  // are clipped to that screen; the page shows the whole client whatever the
  // screen, so a small one (a phone, headless Chromium's 800 x 600) is told
  // as the smallest desktop the program was made for.
  web_screen_width: function () {
    return Math.max(typeof screen !== 'undefined' ? screen.width : 0, 1024);
  },

  web_screen_height: function () {
    return Math.max(typeof screen !== 'undefined' ? screen.height : 0, 768);
  },

  // Browsers grant full screen only within a key or click: the request is
  // made then if the program asks outside one (the page's F11 / Alt+Enter).
  web_request_full_screen: function (on) {
    if (Module.web) Module.web.fullScreen(!!on);
  },

  web_present: function (rgba, width, height) {
    var web = Module.web;
    if (!web) return;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    web.context.putImageData(new ImageData(bytes, width, height), 0, 0);
    web.presented();
  },

  // --- Message boxes --------------------------------------------------------

  web_box_open: function (text, caption, buttons) {
    if (!Module.web) return;
    Module.web.openBox(UTF8ToString(caption), UTF8ToString(text), buttons);
  },

  web_box_answer: function () {
    return Module.web ? Module.web.boxAnswer : -1;
  },

  web_beep: function () {
    if (Module.web) Module.web.beep();
  },

  // --- Pads ----------------------------------------------------------------

  web_pad_ids: function (ids, max) {
    if (typeof navigator === 'undefined' || !navigator.getGamepads) return 0;
    var pads = navigator.getGamepads(), n = 0;
    for (var i = 0; i < pads.length && n < max; ++i) {
      if (pads[i] && pads[i].connected) HEAP32[(ids >> 2) + n++] = pads[i].index;
    }
    return n;
  },

  web_pad_read: function (id, axes, buttons) {
    if (typeof navigator === 'undefined' || !navigator.getGamepads) return 0;
    var pad = navigator.getGamepads()[id];
    if (!pad || !pad.connected) return 0;
    for (var a = 0; a < 2; ++a) HEAP32[(axes >> 2) + a] = Math.round((pad.axes[a] || 0) * 1000);
    for (var b = 0; b < 17; ++b) HEAP32[(buttons >> 2) + b] = pad.buttons[b] && pad.buttons[b].pressed ? 1 : 0;
    return 1;
  },

  // --- Sound -----------------------------------------------------------------

  web_audio_open: function () {
    return Module.web ? Module.web.openAudio() : 0;
  },

  web_audio_close: function () {
    if (Module.web) Module.web.closeAudio();
  },

  // --- Fonts -------------------------------------------------------------------

  $webFont: function (family, px, bold, italic) {
    return (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + px + 'px ' + family;
  },

  web_font_metrics__deps: ['$webFont'],
  web_font_metrics: function (family, px, bold, italic, ascent, descent) {
    var web = Module.web, asc = Math.round(px * 0.88), desc = px - asc;
    if (web) {
      var g = web.glyphs;
      g.font = webFont(UTF8ToString(family), px, bold, italic);
      var m = g.measureText('\u3042');
      if (m.fontBoundingBoxAscent !== undefined) {
        asc = Math.round(m.fontBoundingBoxAscent);
        desc = Math.round(m.fontBoundingBoxDescent);
      }
    }
    HEAP32[ascent >> 2] = asc;
    HEAP32[descent >> 2] = desc;
    return 1;
  },

  // The glyph is drawn white on a clear scratch canvas around a pen in its
  // middle; its ink's box is what the cache keeps.
  web_glyph__deps: ['$webFont'],
  web_glyph: function (family, px, bold, italic, tenths, codePoint, out, outBytes, left, top, width, height, advance) {
    var web = Module.web, text = String.fromCodePoint(codePoint);
    var set = function (p, v) { HEAP32[p >> 2] = v; };
    if (!web) {
      // No rasteriser under Node: blank glyphs of the usual widths.
      var half = codePoint < 0x80 || (codePoint >= 0xFF61 && codePoint <= 0xFF9F);
      set(left, 0); set(top, 0); set(width, 0); set(height, 0);
      set(advance, half ? Math.round(px / 2) : px);
      return 1;
    }
    var g = web.glyphs, side = 4 * px + 8, pen = side >> 1;
    if (g.canvas.width < side) { g.canvas.width = side; g.canvas.height = side; }
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.clearRect(0, 0, side, side);
    g.font = webFont(UTF8ToString(family), px, bold, italic);
    g.textBaseline = 'alphabetic';
    g.fillStyle = '#fff';
    g.translate(pen, pen);
    if (tenths) g.rotate(-tenths * Math.PI / 1800);
    g.fillText(text, 0, 0);
    set(advance, Math.round(g.measureText(text).width));
    var pixels = g.getImageData(0, 0, side, side).data;
    var x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (var y = 0; y < side; ++y) {
      for (var x = 0; x < side; ++x) {
        if (pixels[(y * side + x) * 4 + 3] === 0) continue;
        if (x < x0) x0 = x;
        if (x > x1) x1 = x;
        if (y < y0) y0 = y;
        if (y > y1) y1 = y;
      }
    }
    if (x1 < 0) {
      set(left, 0); set(top, 0); set(width, 0); set(height, 0);
      return 1;
    }
    var w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w * h > outBytes) return 0;
    for (var row = 0; row < h; ++row) {
      for (var col = 0; col < w; ++col) HEAPU8[out + row * w + col] = pixels[((y0 + row) * side + x0 + col) * 4 + 3];
    }
    set(left, x0 - pen); set(top, pen - y0); set(width, w); set(height, h);
    return 1;
  },
});
