// The browser benchmark (never a test): Debian's chromium, headless, fresh profiles, against the
// built site served as a static server with brotli copies serves it. Reports the bytes of a first
// visit per file and in all as transferred; navigation to the first painted frame, first visit and
// start from the service worker's cache, against the yardstick page (bench/web/yardstick.html),
// median of 9, alternating; the CPU time of one whole 9 x 9 frame at pixel ratio 1 and 2; and the
// CPU used at rest after the title demonstration.
// Usage: node bench/web_page.mjs [STARTS]   (after ./web, or numabe_build_web NumabeTokagesanWeb NumabeTokagesanWeb_offline)
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { launch } from '../tests/web/browser.mjs';
import { DATA_FOLDER, answer, clickOn, dialogText, waitFor } from '../tests/web/play.mjs';

const root = new URL('..', import.meta.url).pathname;
const site = join(root, 'build-web/web');
const yardstick = join(root, 'bench/web/yardstick.html');
const starts = Number(process.argv[2] || 9);
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.png': 'image/png', '.wav': 'audio/wav', '.txt': 'text/plain; charset=shift_jis',
  '.woff2': 'font/woff2', '.webmanifest': 'application/manifest+json' };

// A static server as most hosts are: the .br copy where the browser takes brotli.
function serve() {
  const base = normalize(site);
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (path === '/yardstick.html') {
      res.writeHead(200, { 'Content-Type': TYPES['.html'], 'Cache-Control': 'no-store' });
      res.end(readFileSync(yardstick));
      return;
    }
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    if (!(file + sep).startsWith(base + sep) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (/\bbr\b/.test(req.headers['accept-encoding'] || '') && existsSync(file + '.br')) {
      headers['Content-Encoding'] = 'br';
      res.writeHead(200, headers);
      res.end(readFileSync(file + '.br'));
    } else {
      res.writeHead(200, headers);
      res.end(readFileSync(file));
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({
    url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((d) => server.close(d)) })));
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const firstFrame = (page) => page.waitForFunction(() => (window.NumabePage && NumabePage.firstFrameMs) ||
  window.firstFrameMs, { timeout: 90000, polling: 10 }).then((h) => h.jsonValue());

const server = await serve();
const game = [], cached = [], bare = [];
let transferred = null;
for (let i = 0; i < starts; i++) {
  for (const which of i % 2 ? ['yardstick', 'game'] : ['game', 'yardstick']) {
    const { browser, close } = await launch();
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 778, height: 580, deviceScaleFactor: 1 });
      if (which === 'yardstick') {
        await page.goto(server.url + 'yardstick.html', { waitUntil: 'load' });
        bare.push(await firstFrame(page));
        continue;
      }
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      const urls = new Map(), bytes = new Map();
      cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, new URL(e.response.url).pathname));
      cdp.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
      await page.goto(server.url, { waitUntil: 'load' });
      game.push(await firstFrame(page));
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.waitForNetworkIdle({ idleTime: 500 }).catch(() => {});
      if (!transferred) {
        transferred = new Map();
        for (const [id, n] of bytes) if (urls.has(id)) transferred.set(urls.get(id), (transferred.get(urls.get(id)) || 0) + n);
      }
      // The next start, from the service worker's cache.
      await page.reload({ waitUntil: 'load' });
      cached.push(await firstFrame(page));
    } finally {
      await close();
    }
  }
}

// CPU: the page's main thread time (CDP TaskDuration) over a stretch of wall time or of frames.
async function taskSeconds(page) {
  const cdp = page._numabeCdp || (page._numabeCdp = await page.createCDPSession());
  if (!page._numabePerf) { await cdp.send('Performance.enable'); page._numabePerf = true; }
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

function savedNineByNine() {
  const maker = join(root, 'build/tools/make_saved_game');
  const folder = mkdtempSync(join(tmpdir(), 'numabe-bench-'));
  try {
    execFileSync(maker, [folder, '31', '123000']);
    return Array.from(readFileSync(join(folder, 'record_easy.dat')));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const frame = {};
let rest = null;
for (const ratio of [1, 2]) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 778, height: 580, deviceScaleFactor: ratio });
    await page.goto(server.url, { waitUntil: 'load' });
    const ended = await waitFor(page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the end of the title');
    if (ratio === 1) {
      // At rest: the title demonstration over, the game waiting for the player.
      await new Promise((d) => setTimeout(d, 1000));
      const t0 = await taskSeconds(page), w0 = Date.now();
      await new Promise((d) => setTimeout(d, 10000));
      rest = (await taskSeconds(page) - t0) / ((Date.now() - w0) / 1000);
    }
    void ended;
    await page.evaluate((path, bytes) => new Promise((resolve, reject) => {
      const open = indexedDB.open('numabe-tokagesan', 1);
      open.onsuccess = () => {
        const tx = open.result.transaction('files', 'readwrite');
        tx.objectStore('files').put(new Uint8Array(bytes).buffer, path);
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(new Error('cannot store'));
      };
    }), `${DATA_FOLDER}/record_easy.dat`, savedNineByNine());
    await page.reload({ waitUntil: 'load' });
    await dialogText(page);
    await answer(page, 'はい');
    const r = await waitFor(page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the saved game');
    await clickOn(page, r.controls.BtnShutudai);
    await waitFor(page, '(r) => r.ready && r.nn === 9 && r.leafMojiCount > 0', 'a 9 x 9 question');
    await new Promise((d) => setTimeout(d, 1500));
    // A resize paints the whole window again: one whole frame of the 9 x 9 board each.
    const frames = 60;
    const t0 = await taskSeconds(page);
    for (let k = 0; k < frames; k++) {
      await page.evaluate(() => new Promise((d) => { NumabePage.push(6); requestAnimationFrame(() => requestAnimationFrame(d)); }));
    }
    frame[ratio] = ((await taskSeconds(page)) - t0) / frames * 1000;
  } finally {
    await close();
  }
}
await server.close();

let total = 0;
console.log('first visit, bytes transferred (brotli where the server has a copy):');
for (const [path, n] of [...transferred].sort((a, b) => b[1] - a[1])) {
  total += n;
  console.log(`${String(n).padStart(9)}  ${path}`);
}
console.log(`${String(total).padStart(9)}  in all (${transferred.size} files)`);
console.log(`first painted frame, median of ${starts}: first visit ${median(game).toFixed(0)} ms, ` +
  `from the service worker's cache ${median(cached).toFixed(0)} ms, yardstick ${median(bare).toFixed(0)} ms ` +
  `(cached / yardstick ${(median(cached) / median(bare)).toFixed(2)})`);
console.log(`CPU of one whole 9 x 9 frame (main thread, with the page's frame overhead): ratio 1 ${frame[1].toFixed(2)} ms, ` +
  `ratio 2 ${frame[2].toFixed(2)} ms`);
console.log(`CPU at rest after the title demonstration: ${(rest * 100).toFixed(1)} % of a core`);
