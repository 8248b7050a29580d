// The canvas primitives, text measuring, event queue, dialogs and stored files the browser host's
// C++ calls; each is small and hands over to the page (NumabePage, src/web/js/page.js).
mergeInto(LibraryManager.library, {
  numabe_canvas_fit: function (sceneWidth, sceneHeight) {
    return NumabePage.fit(sceneWidth, sceneHeight) ? 1 : 0;
  },
  numabe_canvas_scale: function () {
    return NumabePage.scale;
  },
  numabe_canvas_clip: function (rects, n) {
    const r = [];
    for (let i = 0; i < n * 4; i++) r.push(HEAPF32[(rects >> 2) + i]);
    NumabePage.paint.clip(r);
  },
  numabe_canvas_unclip: function () {
    NumabePage.paint.unclip();
  },
  numabe_canvas_fill: function (x, y, w, h, radius, argb, alpha) {
    NumabePage.paint.fill(x, y, w, h, radius, argb >>> 0, alpha);
  },
  numabe_canvas_picture: function (path, frameCount, frameIndex, x, y, w, h, radius, alpha) {
    NumabePage.paint.picture(UTF8ToString(path), frameCount, frameIndex, x, y, w, h, radius, alpha);
  },
  numabe_picture_state: function (path) {
    return NumabePage.pictureState(UTF8ToString(path));
  },
  numabe_canvas_text: function (text, length, family, fontSize, argb, x, y, w, h, halign, valign, wrap, stretch,
                                glow, glowAlpha, alpha, cx, cy, cw, ch) {
    NumabePage.paint.text(NumabePage.u16(text, length), UTF8ToString(family), fontSize, argb >>> 0, x, y, w, h,
                          halign, valign, wrap !== 0, stretch !== 0, glow >>> 0, glowAlpha, alpha,
                          cw > 0 ? [cx, cy, cw, ch] : null);
  },
  numabe_canvas_round_rect: function (x, y, w, h, radius, fill, stroke, lineWidth, alpha) {
    NumabePage.paint.roundRect(x, y, w, h, radius, fill >>> 0, stroke >>> 0, lineWidth, alpha);
  },
  numabe_canvas_ellipse: function (cx, cy, rx, ry, fill, stroke, lineWidth, alpha) {
    NumabePage.paint.ellipse(cx, cy, rx, ry, fill >>> 0, stroke >>> 0, lineWidth, alpha);
  },
  numabe_canvas_polyline: function (points, n, argb, lineWidth, alpha) {
    const p = [];
    for (let i = 0; i < n * 2; i++) p.push(HEAPF32[(points >> 2) + i]);
    NumabePage.paint.polyline(p, argb >>> 0, lineWidth, alpha);
  },
  numabe_canvas_radial: function (x, y, w, h, offsets, colours, n, alpha) {
    const stops = [];
    for (let i = 0; i < n; i++) stops.push([HEAPF32[(offsets >> 2) + i], HEAPU32[(colours >> 2) + i]]);
    NumabePage.paint.radial(x, y, w, h, stops, alpha);
  },
  numabe_measure_text: function (text, length, fontSize, out) {
    const m = NumabePage.measure(NumabePage.u16(text, length), fontSize);
    HEAPF32[out >> 2] = m[0];
    HEAPF32[(out >> 2) + 1] = m[1];
  },
  numabe_now: function () {
    return performance.now();
  },
  numabe_take_event: function (out) {
    const e = NumabePage.events.shift();
    if (!e) return 0;
    for (let i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = e[i + 1] || 0;
    return e[0];
  },
  numabe_take_input_event: function (out) {
    const i = NumabePage.events.findIndex(function (e) { return e[0] <= 5; });
    if (i < 0) return 0;
    const e = NumabePage.events.splice(i, 1)[0];
    for (let k = 0; k < 4; k++) HEAPF64[(out >> 3) + k] = e[k + 1] || 0;
    return e[0];
  },
  numabe_dialog_open: function (kind, text, length, caption, captionLength) {
    NumabePage.dialogs.message(kind, NumabePage.u16(text, length), NumabePage.u16(caption, captionLength));
  },
  numabe_editor_open: function (text, length, caption, captionLength) {
    NumabePage.dialogs.editor(NumabePage.u16(text, length), NumabePage.u16(caption, captionLength));
  },
  numabe_editor_text__deps: ['malloc'],
  numabe_editor_text: function (out) {
    const text = NumabePage.dialogs.editorText();
    const ptr = _malloc(text.length * 2 + 2);
    for (let i = 0; i < text.length; i++) HEAPU16[(ptr >> 1) + i] = text.charCodeAt(i);
    HEAPU32[out >> 2] = ptr;
    return text.length;
  },
  numabe_editor_close: function () {
    NumabePage.dialogs.close('editor');
  },
  numabe_zukan_open: function (page, length) {
    NumabePage.dialogs.zukan(NumabePage.u16(page, length));
  },
  numabe_zukan_close: function () {
    NumabePage.dialogs.close('zukan');
  },
  numabe_dialog_showing: function () {
    return NumabePage.dialogs.showing() ? 1 : 0;
  },
  numabe_file_read__deps: ['malloc'],
  numabe_file_read: function (path, out) {
    const bytes = NumabePage.files.get(UTF8ToString(path));
    if (!bytes) return -1;
    const ptr = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, ptr);
    HEAPU32[out >> 2] = ptr;
    return bytes.length;
  },
  numabe_file_exists: function (path) {
    return NumabePage.files.has(UTF8ToString(path)) ? 1 : 0;
  },
  numabe_file_write: function (path, bytes, length) {
    NumabePage.files.set(UTF8ToString(path), HEAPU8.slice(bytes, bytes + length));
  },
  numabe_file_remove: function (path) {
    NumabePage.remove(UTF8ToString(path));
  },
  numabe_file_list__deps: ['malloc'],
  numabe_file_list: function (folder, out) {
    const prefix = UTF8ToString(folder).replace(/\/+$/, '') + '/';
    const names = [];
    for (const path of NumabePage.files.keys()) {
      if (path.startsWith(prefix) && path.indexOf('/', prefix.length) < 0) names.push(path.slice(prefix.length));
    }
    const bytes = new TextEncoder().encode(names.join('\n'));
    const ptr = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, ptr);
    HEAPU32[out >> 2] = ptr;
    return bytes.length;
  },
  numabe_storage_available: function () {
    return NumabePage.db ? 1 : 0;
  },
});
