// The browser benchmark (never a test): Debian's chromium, headless, fresh profiles, against the
// built site served as a static server with brotli copies serves it (bench/web_serve.mjs). Reports
// the bytes of a first visit per file and in all as transferred; navigation to the first painted
// frame, on a first visit and on the next start of the browser (the page from its service worker's
// cache), against the yardstick page (bench/web/yardstick.html), median of 9, alternating; the CPU
// time of one whole 9 x 9 frame at pixel ratio 1 and 2; and the CPU used at rest after the title
// demonstration.
// Usage: node bench/web_page.mjs [STARTS]   (after ./web, or numabe_build_web NumabeTokagesanWeb NumabeTokagesanWeb_offline)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { DATA_FOLDER, answer, clickOn, dialogText, waitFor } from '../tests/web/play.mjs';
import { firstFrame, launchOn, median, onFreshProfile, serve } from './web_serve.mjs';

const root = new URL('..', import.meta.url).pathname;
const starts = Number(process.argv[2] || 9);

// The bytes the server sends, counted while listening is on: the page's, its workers' and what the
// service worker's install fetches, as a first visit costs the player.
let listening = null;
const server = await serve({ sent: (path, n) => listening && listening.set(path, (listening.get(path) || 0) + n) });
const game = [], cached = [], bare = [];
let transferred = null;

async function inBrowser(profile, ratio, work) {
  const browser = await launchOn(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 778, height: 580, deviceScaleFactor: ratio });
    return await work(page, browser);
  } finally {
    await browser.close();
  }
}

for (let i = 0; i < starts; i++) {
  for (const which of i % 2 ? ['yardstick', 'game'] : ['game', 'yardstick']) {
    await onFreshProfile(async (profile) => {
      if (which === 'yardstick') {
        await inBrowser(profile, 1, async (page) => {
          await page.goto(server.url + 'yardstick.html', { waitUntil: 'load' });
          bare.push(await firstFrame(page));
        });
        return;
      }
      await inBrowser(profile, 1, async (page) => {
        if (!transferred) listening = new Map();
        await page.goto(server.url, { waitUntil: 'load' });
        game.push(await firstFrame(page));
        // The service worker is ready once its install has fetched the whole site.
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await page.waitForNetworkIdle({ idleTime: 500 }).catch(() => {});
        if (listening) {
          transferred = listening;
          listening = null;
        }
      });
      // The next start of the browser: the page from the service worker's cache.
      await inBrowser(profile, 1, async (page) => {
        await page.goto(server.url, { waitUntil: 'load' });
        cached.push(await firstFrame(page));
      });
    });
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

// The CPU time of every process of the browser (SystemInfo.getProcessInfo), in seconds.
async function browserSeconds(browser) {
  const cdp = browser._numabeCdp || (browser._numabeCdp = await browser.target().createCDPSession());
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.reduce((sum, p) => sum + p.cpuTime, 0);
}

const frame = {}, paint = {};
let rest = null, restAll = null;
for (const ratio of [1, 2]) {
  await onFreshProfile((profile) => inBrowser(profile, ratio, async (page, browser) => {
    await page.goto(server.url, { waitUntil: 'load' });
    await waitFor(page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the end of the title');
    if (ratio === 1) {
      // At rest: the title demonstration over, the game waiting for the player.
      await new Promise((d) => setTimeout(d, 1000));
      const t0 = await taskSeconds(page), a0 = await browserSeconds(browser), w0 = Date.now();
      await new Promise((d) => setTimeout(d, 10000));
      const wall = (Date.now() - w0) / 1000;
      rest = (await taskSeconds(page) - t0) / wall;
      restAll = (await browserSeconds(browser) - a0) / wall;
    }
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
    // A resize paints the whole window again: one whole frame of the 9 x 9 board each. The page's
    // own paint is timed from its clip to its unclip; the main thread's time per frame adds the
    // canvas's own drawing and the frame's work around it.
    // The same loop without the repaint is the benchmark's own cost (its calls into the page and
    // the display frames it waits for), taken off.
    const frames = 60;
    const loop = async (repaint) => {
      const t0 = await taskSeconds(page);
      for (let k = 0; k < frames; k++) {
        await page.evaluate((again) => new Promise((d) => {
          if (again) NumabePage.push(6);
          requestAnimationFrame(() => requestAnimationFrame(d));
        }), repaint);
      }
      return ((await taskSeconds(page)) - t0) / frames * 1000;
    };
    const idle = await loop(false);
    const p0 = await page.evaluate(() => [NumabePage.paintMs, NumabePage.frames]);
    frame[ratio] = (await loop(true)) - idle;
    const p1 = await page.evaluate(() => [NumabePage.paintMs, NumabePage.frames]);
    paint[ratio] = (p1[0] - p0[0]) / (p1[1] - p0[1]);
  }));
}
await server.close();

let total = 0;
console.log('first visit, bytes the server sent (brotli where it has a copy; the page, its workers and the service ' +
  'worker\'s install):');
for (const [path, n] of [...transferred].sort((a, b) => b[1] - a[1])) {
  total += n;
  console.log(`${String(n).padStart(9)}  ${path}`);
}
console.log(`${String(total).padStart(9)}  in all (${transferred.size} paths)`);
console.log(`first painted frame, median of ${starts}: first visit ${median(game).toFixed(0)} ms, ` +
  `from the service worker's cache ${median(cached).toFixed(0)} ms, yardstick ${median(bare).toFixed(0)} ms ` +
  `(cached / yardstick ${(median(cached) / median(bare)).toFixed(2)})`);
console.log(`one whole 9 x 9 frame, the page's paint (clip to unclip): ratio 1 ${paint[1].toFixed(2)} ms, ` +
  `ratio 2 ${paint[2].toFixed(2)} ms; the main thread's CPU per frame: ratio 1 ${frame[1].toFixed(2)} ms, ` +
  `ratio 2 ${frame[2].toFixed(2)} ms`);
console.log(`CPU at rest after the title demonstration: the page's main thread ${(rest * 100).toFixed(2)} % of a core, ` +
  `all of the browser's processes ${(restAll * 100).toFixed(2)} %`);
