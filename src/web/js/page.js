// Wires the page for the game: the canvas fitted to the window, pointer and keys queued for the
// host, the drawing the host asks for, the dialogs over the canvas and the stored files.
var NumabePage = (function () {
  'use strict';
  const FONT = '"Numabe Game", "Noto Sans CJK JP", "Noto Sans JP", "Hiragino Sans", "Hiragino Kaku Gothic ProN", "Yu Gothic", ' +
    '"Meiryo", sans-serif';
  const SCENE_URL_ROOT = '/app/';
  const DB_NAME = 'numabe-tokagesan';
  const DB_STORE = 'files';
  // The ideographic em box of CJK fonts spans 0.88 em above the baseline: a stretched text scales
  // that box (by its advance) to its bounds, as on the desktop, so a small kana stays small.
  const EM_TOP = 0.88;
  const RUN_SIZE = 100;
  // Every glow has softness 0.4: the desktop blurs three times with a box of this radius per scene unit.
  const GLOW_SPREAD = 1.2;
  const GLOW_BLUR = 2.0;
  const RING = [[0, 0], [1, 0], [-1, 0], [0, 1], [0, -1], [0.7, 0.7], [-0.7, 0.7], [0.7, -0.7], [-0.7, -0.7]];

  // The start's milestones as User Timing marks, for DevTools and bench/web_start.mjs.
  function mark(name) {
    if (globalThis.performance && performance.mark) performance.mark('numabe:' + name);
  }
  mark('script');

  const page = {
    mark: mark,
    canvas: null, ctx: null, scale: 1, sceneWidth: 778, sceneHeight: 580,
    events: [], waiter: null, pictures: new Map(), files: new Map(), db: null,
  };

  function colour(argb, extraAlpha) {
    const a = ((argb >>> 24) & 255) / 255 * (extraAlpha === undefined ? 1 : extraAlpha);
    return 'rgba(' + ((argb >>> 16) & 255) + ',' + ((argb >>> 8) & 255) + ',' + (argb & 255) + ',' + a + ')';
  }
  function fontOf(family, size) {
    const px = Math.max(1, Math.round(size));
    return px + 'px ' + (family ? '"' + family.replace(/["\\]/g, '') + '", ' : '') + FONT;
  }
  const decoder = new TextDecoder('utf-16le');
  page.u16 = function (ptr, length) {
    return length > 0 ? decoder.decode(HEAPU8.subarray(ptr, ptr + length * 2)) : '';
  };

  // ---- the event queue and the wait ----
  function wake() {
    const w = page.waiter;
    page.waiter = null;
    if (w) w();
  }
  page.push = function (kind, a, b, c, d) {
    page.events.push([kind, a, b, c, d]);
    wake();
  };
  page.wait = function (ms) {
    if (page.events.length > 0) return Promise.resolve();
    return new Promise(function (resolve) {
      let timer = null, frame = null;
      page.waiter = function () {
        if (timer !== null) clearTimeout(timer);
        if (frame !== null) cancelAnimationFrame(frame);
        resolve();
      };
      if (ms > 0) timer = setTimeout(wake, ms);
      // A frame; a hidden page gets none, so a timer stands in for it.
      if (ms === 0) {
        frame = requestAnimationFrame(wake);
        timer = setTimeout(wake, 100);
      }
    });
  };

  // ---- the canvas fitted to the window at the scene's proportions ----
  page.fit = function (sceneWidth, sceneHeight) {
    page.sceneWidth = sceneWidth;
    page.sceneHeight = sceneHeight;
    const box = document.documentElement;
    const k = Math.min(box.clientWidth / sceneWidth, box.clientHeight / sceneHeight);
    const dpr = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(sceneWidth * k * dpr));
    const height = Math.max(1, Math.round(sceneHeight * width / sceneWidth));
    const canvas = page.canvas;
    canvas.style.width = (width / dpr) + 'px';
    canvas.style.height = (height / dpr) + 'px';
    if (canvas.width === width && canvas.height === height) return false;
    canvas.width = width;
    canvas.height = height;
    page.scale = width / sceneWidth;
    return true;
  };
  function toScene(e) {
    const r = page.canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * page.sceneWidth / r.width, (e.clientY - r.top) * page.sceneHeight / r.height];
  }

  // ---- drawing ----
  const paint = {};
  page.paint = paint;
  function device(v) { return Math.round(v * page.scale); }
  function deviceRect(x, y, w, h) {
    const l = device(x), t = device(y);
    return [l, t, Math.max(0, device(x + w) - l), Math.max(0, device(y + h) - t)];
  }
  function roundedPath(ctx, x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    ctx.beginPath();
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }
  // The time spent painting, from each paint's clip to its unclip, for bench/web_page.mjs.
  page.paintMs = 0;
  let paintStart = 0;
  paint.clip = function (rects) {
    paintStart = performance.now();
    if (page.frames === 0) mark('first-paint');
    const ctx = page.ctx, s = page.scale;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    for (let i = 0; i < rects.length; i += 4) {
      // Whole device pixels, one more around for antialiased edges.
      const l = Math.floor(rects[i] * s) - 1, t = Math.floor(rects[i + 1] * s) - 1;
      const r = Math.ceil((rects[i] + rects[i + 2]) * s) + 1, b = Math.ceil((rects[i + 1] + rects[i + 3]) * s) + 1;
      ctx.rect(l, t, r - l, b - t);
    }
    ctx.clip();
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
  };
  page.frames = 0;  // frames painted so far, for the browser tests
  paint.unclip = function () {
    page.ctx.restore();
    page.frames++;
    page.paintMs += performance.now() - paintStart;
    if (page.frames === 1) firstFramePainted();
  };
  // What the first frame does not need waits until it is on the screen: the browser's next display
  // frame after the paint (as bench/web/yardstick.html measures its own), or a moment for a hidden
  // page, which gets no display frames.
  const afterFirstFrame = [];
  page.afterFirstFrame = function (work) {
    if (afterFirstFrame === null) work();
    else afterFirstFrame.push(work);
  };
  function firstFramePainted() {
    mark('first-paint-end');
    let done = false;
    const shown = function () {
      if (done) return;
      done = true;
      clearTimeout(timer);
      // When the first frame was shown, in milliseconds from the navigation (bench/web_page.mjs).
      page.firstFrameMs = performance.now();
      mark('first-frame');
      setTimeout(function () {
        for (const work of afterFirstFrame.splice(0)) work();
      }, 0);
    };
    const timer = setTimeout(shown, 100);
    requestAnimationFrame(shown);
  }
  const fills = new Map();
  paint.fill = function (x, y, w, h, radius, argb, alpha) {
    const ctx = page.ctx;
    ctx.globalAlpha = alpha;
    ctx.fillStyle = colour(argb);
    if (radius <= 0) {
      // Whole device pixels, so a fill meets its neighbours and the pictures over it exactly.
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      const d = deviceRect(x, y, w, h);
      ctx.fillRect(d[0], d[1], d[2], d[3]);
      return;
    }
    // Rounded corners are filled once at the device size and then copied like a picture, so a
    // corner looks the same whatever part of it a frame repaints.
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    const d = deviceRect(x, y, w, h);
    if (d[2] <= 0 || d[3] <= 0) return;
    const key = argb + '\u001f' + Math.round(radius * page.scale * 100) + '\u001f' + d[2] + 'x' + d[3];
    let made = fills.get(key);
    if (!made) {
      made = document.createElement('canvas');
      made.width = d[2];
      made.height = d[3];
      const f = made.getContext('2d');
      f.fillStyle = colour(argb);
      roundedPath(f, 0, 0, d[2], d[3], radius * page.scale);
      f.fill();
      fills.set(key, made);
      if (fills.size > 64) fills.delete(fills.keys().next().value);
    }
    ctx.drawImage(made, d[0], d[1]);
  };
  // A picture (one frame of its strip) scaled once to the device pixels it covers and then only
  // copied, as the desktop's painter does: cheaper than scaling it on every frame, and the same
  // pixels whatever part of it a frame repaints.
  const scaledPictures = new Map();
  const SCALED_KEPT = 160;
  function scaled(path, img, index, frameWidth, width, height) {
    const key = path + '\u001f' + index + '\u001f' + width + 'x' + height;
    let made = scaledPictures.get(key);
    if (made) {
      scaledPictures.delete(key);
      scaledPictures.set(key, made);
      return made;
    }
    made = document.createElement('canvas');
    made.width = width;
    made.height = height;
    const m = made.getContext('2d');
    m.imageSmoothingEnabled = true;
    m.imageSmoothingQuality = 'high';
    m.drawImage(img, index * frameWidth, 0, frameWidth, img.height, 0, 0, width, height);
    scaledPictures.set(key, made);
    if (scaledPictures.size > SCALED_KEPT) scaledPictures.delete(scaledPictures.keys().next().value);
    return made;
  }
  paint.picture = function (path, frameCount, frameIndex, x, y, w, h, radius, alpha) {
    const p = page.pictures.get(path);
    if (!p || !p.img) return;
    const img = p.img, ctx = page.ctx;
    const frameWidth = frameCount > 1 ? Math.floor(img.width / frameCount) : img.width;
    const index = Math.max(0, Math.min(frameIndex, Math.max(1, frameCount) - 1));
    const d = deviceRect(x, y, w, h);
    if (d[2] <= 0 || d[3] <= 0 || frameWidth <= 0) return;
    ctx.globalAlpha = alpha;
    if (radius > 0) {
      ctx.save();
      ctx.setTransform(page.scale, 0, 0, page.scale, 0, 0);
      roundedPath(ctx, x, y, w, h, radius);
      ctx.clip();
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    // A frame drawn at its own size is copied as it is: a scaled copy would be the same pixels.
    if (d[2] === frameWidth && d[3] === img.height) ctx.drawImage(img, index * frameWidth, 0, frameWidth, img.height, d[0], d[1], d[2], d[3]);
    else ctx.drawImage(scaled(path, img, index, frameWidth, d[2], d[3]), d[0], d[1]);
    if (radius > 0) ctx.restore();
  };
  paint.roundRect = function (x, y, w, h, radius, fill, stroke, lineWidth, alpha) {
    const ctx = page.ctx;
    ctx.globalAlpha = alpha;
    ctx.setTransform(page.scale, 0, 0, page.scale, 0, 0);
    roundedPath(ctx, x, y, w, h, radius);
    if (fill) { ctx.fillStyle = colour(fill); ctx.fill(); }
    if (stroke && lineWidth > 0) { ctx.strokeStyle = colour(stroke); ctx.lineWidth = lineWidth; ctx.stroke(); }
  };
  paint.ellipse = function (cx, cy, rx, ry, fill, stroke, lineWidth, alpha) {
    const ctx = page.ctx;
    ctx.globalAlpha = alpha;
    ctx.setTransform(page.scale, 0, 0, page.scale, 0, 0);
    ctx.beginPath();
    ctx.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
    if (fill) { ctx.fillStyle = colour(fill); ctx.fill(); }
    if (stroke && lineWidth > 0) { ctx.strokeStyle = colour(stroke); ctx.lineWidth = lineWidth; ctx.stroke(); }
  };
  paint.polyline = function (points, argb, lineWidth, alpha) {
    const ctx = page.ctx;
    ctx.globalAlpha = alpha;
    ctx.setTransform(page.scale, 0, 0, page.scale, 0, 0);
    ctx.beginPath();
    ctx.moveTo(points[0], points[1]);
    for (let i = 2; i < points.length; i += 2) ctx.lineTo(points[i], points[i + 1]);
    ctx.strokeStyle = colour(argb);
    ctx.lineWidth = lineWidth;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    ctx.stroke();
  };
  paint.radial = function (x, y, w, h, stops, alpha) {
    const ctx = page.ctx;
    ctx.globalAlpha = alpha;
    ctx.setTransform(page.scale, 0, 0, page.scale, 0, 0);
    const cx = x + w / 2, cy = y + h / 2;
    const g = ctx.createRadialGradient(cx, cy, 0, cx, cy, Math.max(w, h) / 2);
    for (const s of stops) g.addColorStop(Math.max(0, Math.min(1, s[0])), colour(s[1] >>> 0));
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.ellipse(cx, cy, w / 2, h / 2, 0, 0, 2 * Math.PI);
    ctx.fill();
  };

  // Text lines laid out as the desktop does: each line of the text, broken where it would pass the
  // width when it wraps (between any two characters but inside a run of Latin letters).
  function layoutLines(ctx, text, width, wrap) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      if (!wrap || width <= 0) { lines.push(paragraph); continue; }
      const pieces = paragraph.match(/[A-Za-z0-9]+|[\s\S]/gu) || [''];
      let line = '';
      for (const piece of pieces) {
        if (line && ctx.measureText(line + piece).width > width) {
          lines.push(line.replace(/\s+$/, ''));
          line = piece.trim() ? piece : '';
        } else {
          line += piece;
        }
      }
      lines.push(line);
    }
    return lines;
  }
  const lineMetrics = new Map();
  function metricsOf(ctx, font) {
    let m = lineMetrics.get(font);
    if (!m) {
      ctx.font = font;
      const t = ctx.measureText('あ');
      m = { ascent: t.fontBoundingBoxAscent, descent: t.fontBoundingBoxDescent };
      lineMetrics.set(font, m);
    }
    return m;
  }
  // Draws the text body at scene coordinates with the context's current transform.
  function drawBody(ctx, text, family, fontSize, x, y, w, h, halign, valign, wrap, stretch) {
    if (stretch) {
      ctx.font = fontOf(family, RUN_SIZE);
      const advance = ctx.measureText(text).width;
      if (advance <= 0 || w <= 0 || h <= 0) return;
      ctx.save();
      ctx.translate(x, y);
      ctx.scale(w / advance, h / RUN_SIZE);
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = 'left';
      ctx.fillText(text, 0, EM_TOP * RUN_SIZE);
      ctx.restore();
      return;
    }
    const font = fontOf(family, fontSize);
    const m = metricsOf(ctx, font);
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    const lines = layoutLines(ctx, text, w, wrap);
    const lineHeight = m.ascent + m.descent;
    const total = lines.length * lineHeight;
    let top = valign === 0 ? y : valign === 2 ? y + h - total : y + (h - total) / 2;
    for (const line of lines) {
      const lw = ctx.measureText(line).width;
      const left = halign === 0 ? x : halign === 2 ? x + w - lw : x + (w - lw) / 2;
      ctx.fillText(line, left, top + m.ascent);
      top += lineHeight;
    }
  }
  function inkOf(ctx, text, family, fontSize, x, y, w, h, halign, valign, wrap, stretch) {
    if (stretch) return [x, y, w, h];
    const font = fontOf(family, fontSize);
    const m = metricsOf(ctx, font);
    ctx.font = font;
    const lines = layoutLines(ctx, text, w, wrap);
    let widest = 0;
    for (const line of lines) widest = Math.max(widest, ctx.measureText(line).width);
    const total = lines.length * (m.ascent + m.descent);
    const left = halign === 0 ? x : halign === 2 ? x + w - widest : x + (w - widest) / 2;
    const top = valign === 0 ? y : valign === 2 ? y + h - total : y + (h - total) / 2;
    const l = Math.min(x, left), t = Math.min(y, top);
    return [l, t, Math.max(x + w, left + widest) - l, Math.max(y + h, top + total) - t];
  }
  // Halos made once at the device pixels they cover, then only copied.
  const halos = new Map();
  const HALOS_KEPT = 400;
  function halo(text, family, fontSize, x, y, w, h, halign, valign, wrap, stretch, glow, glowAlpha) {
    const s = page.scale;
    const blurRadius = Math.round(GLOW_BLUR * s);
    const margin = Math.ceil((GLOW_SPREAD + 3 * GLOW_BLUR) * s) + 1;
    const ink = inkOf(page.ctx, text, family, fontSize, x, y, w, h, halign, valign, wrap, stretch);
    const left = Math.floor(ink[0] * s) - margin, top = Math.floor(ink[1] * s) - margin;
    const width = Math.ceil((ink[0] + ink[2]) * s) + margin - left, height = Math.ceil((ink[1] + ink[3]) * s) + margin - top;
    const fx = (x * s - left).toFixed(2), fy = (y * s - top).toFixed(2);
    const key = [text, family, fontSize, w.toFixed(2), h.toFixed(2), halign, valign, wrap, stretch, glow, glowAlpha, s, fx, fy,
      width, height].join('\u001f');
    let made = halos.get(key);
    if (made) {
      halos.delete(key);  // the last used go last, the oldest first
      halos.set(key, made);
      return { canvas: made, left: left, top: top };
    }
    const ring = document.createElement('canvas');
    ring.width = Math.max(1, width);
    ring.height = Math.max(1, height);
    const r = ring.getContext('2d');
    r.setTransform(s, 0, 0, s, -left, -top);
    r.fillStyle = colour((glow | 0xFF000000) >>> 0);
    // A slight thickening first keeps the halo visible around thin strokes.
    for (const d of RING) drawBody(r, text, family, fontSize, x + d[0] * GLOW_SPREAD, y + d[1] * GLOW_SPREAD, w, h, halign,
      valign, wrap, stretch);
    made = document.createElement('canvas');
    made.width = ring.width;
    made.height = ring.height;
    const b = made.getContext('2d');
    // Three box blurs of that radius are a Gaussian of this deviation; the shadow of the ring,
    // drawn beside it, is the blurred halo alone.
    const sigma = Math.sqrt(blurRadius * (blurRadius + 1));
    b.shadowColor = colour(glow, glowAlpha);
    b.shadowBlur = 2 * sigma;
    b.shadowOffsetX = ring.width + 16;
    b.drawImage(ring, -(ring.width + 16), 0);
    halos.set(key, made);
    if (halos.size > HALOS_KEPT) halos.delete(halos.keys().next().value);
    return { canvas: made, left: left, top: top };
  }
  paint.text = function (text, family, fontSize, argb, x, y, w, h, halign, valign, wrap, stretch, glow, glowAlpha, alpha,
                         clip) {
    const ctx = page.ctx, s = page.scale;
    if (glow) {
      const made = halo(text, family, fontSize, x, y, w, h, halign, valign, wrap, stretch, glow, glowAlpha);
      ctx.globalAlpha = alpha;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(made.canvas, made.left, made.top);
    }
    ctx.globalAlpha = alpha;
    ctx.fillStyle = colour(argb);
    if (clip) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      const d = deviceRect(clip[0], clip[1], clip[2], clip[3]);
      ctx.beginPath();
      ctx.rect(d[0], d[1], d[2], d[3]);
      ctx.clip();
    }
    ctx.setTransform(s, 0, 0, s, 0, 0);
    drawBody(ctx, text, family, fontSize, x, y, w, h, halign, valign, wrap, stretch);
    if (clip) ctx.restore();
  };
  page.measure = function (text, fontSize) {
    const ctx = page.ctx;
    const font = fontOf('', fontSize);
    const m = metricsOf(ctx, font);
    ctx.font = font;
    return [text ? ctx.measureText(text).width : 0, m.ascent + m.descent];
  };

  // ---- pictures ----
  function urlOf(path) {
    return path.startsWith(SCENE_URL_ROOT) ? path.slice(SCENE_URL_ROOT.length) : path;
  }
  page.pictureState = function (path) {
    const p = page.pictures.get(path);
    if (!p) return 0;
    return p.state;
  };
  // A picture decoded into a bitmap away from the page's thread, all of them at once, so that the
  // first frame only copies them; an element where the browser makes no bitmaps from files.
  // fetched() is told once the file's bytes are in (or cannot be had), before the decoding.
  function decodedPicture(url, fetched) {
    if (typeof createImageBitmap !== 'function') {
      fetched();
      return new Promise(function (resolve, reject) {
        const img = new Image();
        img.onload = function () { resolve(img); };
        img.onerror = reject;
        img.src = url;
      });
    }
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.blob();
    }).finally(fetched).then(function (blob) { return createImageBitmap(blob); });
  }
  // Resolves once the picture has loaded or failed; fetched, when given, once its bytes are in.
  function loadPicture(path, fetched) {
    const entry = { img: null, state: -1 };
    page.pictures.set(path, entry);
    return decodedPicture(urlOf(path), fetched || function () {}).then(function (image) {
      entry.img = image;
      entry.state = 1;
    }, function () {
      entry.state = 0;
    });
  }

  // ---- stored files: a copy in memory of the database, which every save goes through ----
  function openDatabase() {
    return new Promise(function (resolve) {
      let request;
      try {
        request = indexedDB.open(DB_NAME, 1);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = function () { request.result.createObjectStore(DB_STORE); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { resolve(null); };
      request.onblocked = function () { resolve(null); };
    });
  }
  function transaction(work) {
    return new Promise(function (resolve) {
      if (!page.db) { resolve(false); return; }
      let tx;
      try {
        tx = page.db.transaction(DB_STORE, 'readwrite', { durability: 'strict' });
        work(tx.objectStore(DB_STORE));
      } catch (e) {
        resolve(false);
        return;
      }
      tx.oncomplete = function () { resolve(true); };
      tx.onerror = function () { resolve(false); };
      tx.onabort = function () { resolve(false); };
    });
  }
  function loadStoredFiles() {
    return new Promise(function (resolve) {
      if (!page.db) { resolve(); return; }
      try {
        const tx = page.db.transaction(DB_STORE, 'readonly');
        const request = tx.objectStore(DB_STORE).openCursor();
        request.onsuccess = function () {
          const cursor = request.result;
          if (!cursor) { resolve(); return; }
          page.files.set(String(cursor.key), new Uint8Array(cursor.value));
          cursor.continue();
        };
        request.onerror = function () { resolve(); };
      } catch (e) {
        resolve();
      }
    });
  }
  page.store = function (path) {
    const bytes = page.files.get(path);
    if (!bytes) return Promise.resolve(false);
    return transaction(function (store) { store.put(bytes.slice().buffer, path); });
  };
  page.rename = function (from, to) {
    const bytes = page.files.get(from);
    if (!bytes) return Promise.resolve(false);
    return transaction(function (store) {
      store.put(bytes.slice().buffer, to);
      store.delete(from);
    }).then(function (kept) {
      if (kept) {
        page.files.set(to, bytes);
        page.files.delete(from);
      }
      return kept;
    });
  };
  page.remove = function (path) {
    page.files.delete(path);
    transaction(function (store) { store.delete(path); });
  };

  // Pictures loaded once the game runs; each one loaded asks for a new frame.
  const pictureRest = [];
  function loadRest() {
    for (const name of pictureRest.splice(0)) loadPicture(name).then(function () { page.push(13); });
  }

  // ---- start ----
  // What every start needs and the game's own code does not choose: the fonts, the stored files and
  // the proverb template, asked for as the page's script runs, while the game's WebAssembly compiles.
  let starting;
  function startLoading() {
    const fonts = document.fonts ? Promise.all([
      document.fonts.load('16px ' + FONT, 'あ漢A'), document.fonts.load('bold 16px ' + FONT, 'あ漢A'),
    ]).catch(function () {}) : Promise.resolve();
    fonts.then(function () { mark('fonts'); });
    const template = fetch('Data/tuikamondai.txt').then(function (r) {
      return r.ok ? r.arrayBuffer() : null;
    }).then(function (b) {
      if (b) page.files.set(SCENE_URL_ROOT + 'Data/tuikamondai.txt', new Uint8Array(b));
    }).catch(function () {});
    const stored = openDatabase().then(function (db) {
      page.db = db;
      mark('database');
      return loadStoredFiles();
    }).then(function () {
      mark('stored-files');
      // Asked for, not insisted on: a browser that says no still keeps the files while it has room.
      if (page.db && navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    });
    starting = Promise.all([fonts, template, stored]);
  }

  let firstPictures = Promise.resolve();
  page.picturesReady = function () { return firstPictures; };
  page.prepare = async function (pictureList, laterList) {
    mark('prepare');
    if (!starting) startLoading();
    // The larger pictures are waited for only when the first frame will use them (a dense screen, or
    // a window larger than the scene); otherwise they come after it, for a later full screen.
    const box = document.documentElement;
    const firstScale = Math.min(box.clientWidth / page.sceneWidth, box.clientHeight / page.sceneHeight) *
      (window.devicePixelRatio || 1);
    const names = pictureList.split('\n').filter(Boolean);
    const larger = function (name) { return /@2x\.[^./]*$/.test(name); };
    const later = (firstScale > 1 ? [] : names.filter(larger)).concat((laterList || '').split('\n').filter(Boolean));
    const fetched = [];
    const pictures = names.filter(function (n) { return later.indexOf(n) < 0; }).map(function (name) {
      let bytesIn;
      fetched.push(new Promise(function (resolve) { bytesIn = resolve; }));
      // One that comes after a frame was painted without it asks for another.
      return loadPicture(name, bytesIn).then(function () { if (page.frames > 0) page.push(13); });
    });
    for (const name of later) {
      page.pictures.set(name, { img: null, state: -1 });
      pictureRest.push(name);
    }
    if (later.length > 0) page.afterFirstFrame(loadRest);
    firstPictures = Promise.all(pictures).then(function () { mark('pictures'); });
    // The game starts once the pictures' bytes are in, so that they decode while it does rather
    // than wait for its start to hand them to the decoder.
    await Promise.all([starting].concat(fetched));
    mark('prepared');
  };

  function init() {
    page.canvas = document.getElementById('game');
    page.ctx = page.canvas.getContext('2d', { alpha: false });
    const canvas = page.canvas;
    canvas.addEventListener('pointerdown', function (e) {
      if (e.button !== 0) return;
      e.preventDefault();
      canvas.focus();
      const p = toScene(e);
      page.push(1, p[0], p[1], e.pointerType === 'mouse' ? 1 : 0);
    });
    canvas.addEventListener('pointerup', function (e) {
      if (e.button !== 0) return;
      e.preventDefault();
      const p = toScene(e);
      page.push(2, p[0], p[1]);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerType !== 'mouse') return;
      const p = toScene(e);
      page.push(3, p[0], p[1]);
    });
    canvas.addEventListener('pointerleave', function () { page.push(4); });
    // No zoom on a double tap, no menu on a long press.
    canvas.addEventListener('dblclick', function (e) { e.preventDefault(); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    window.addEventListener('resize', function () { page.push(6); });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') page.push(12);
    });
    window.addEventListener('keydown', function (e) {
      if (e.key === 'F11' && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        if (!e.repeat) toggleFullScreen();
        return;
      }
      if (page.dialogs.showing() || e.ctrlKey || e.altKey || e.metaKey) return;
      const keys = { ArrowUp: 1, ArrowDown: 2, ArrowLeft: 3, ArrowRight: 4, ' ': 5, Enter: 5, Tab: 6 };
      const key = keys[e.key];
      if (!key) return;
      e.preventDefault();
      page.push(5, key, e.repeat ? 1 : 0, e.shiftKey ? 1 : 0);
    });
  }
  function toggleFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (root.requestFullscreen || root.webkitRequestFullscreen) {
      const p = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
      if (p && p.catch) p.catch(function () {});
    }
  }
  page.init = init;
  // What the game shows, for the browser tests.
  page.report = function () { return JSON.parse(UTF8ToString(Module._numabe_report())); };
  // Once the rest of the script has run and asked for the WebAssembly, which comes first.
  Promise.resolve().then(function () { if (!starting) startLoading(); });
  return page;
})();

var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = (Module.preRun || []).concat([function () { NumabePage.init(); }]);
Module.onRuntimeInitialized = function () { NumabePage.mark('runtime'); };
