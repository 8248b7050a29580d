// What a start of the page from its service worker's cache spends its time on (a benchmark, never a
// test): Debian's chromium, headless, a fresh profile each round; one first visit, the browser
// closed, then started again on that profile and the page opened from the cache. Prints the page's
// own marks (numabe:*, src/web/js/page.js), its navigation and the resource timings of that start
// up to the first frame, in milliseconds from the navigation, median over the rounds; beside them
// the yardstick's (bench/web/yardstick.html) navigation and first frame.
// Usage: node bench/web_start.mjs [ROUNDS]   (after ./web)
import { firstFrame, launchOn, median, onFreshProfile, serve } from './web_serve.mjs';

const rounds = Number(process.argv[2] || 5);
const server = await serve();
const marks = new Map();
const add = (name, value) => (marks.get(name) || marks.set(name, []).get(name)).push(value);

function timings() {
  const out = [];
  const nav = performance.getEntriesByType('navigation')[0];
  for (const k of ['workerStart', 'fetchStart', 'responseStart', 'responseEnd', 'domInteractive', 'loadEventEnd']) {
    if (nav[k] > 0) out.push(['navigation ' + k, nav[k]]);
  }
  for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('numabe:')) out.push([m.name, m.startTime]);
  const first = (globalThis.NumabePage && NumabePage.firstFrameMs) || globalThis.firstFrameMs;
  out.push(['first frame', first]);
  for (const r of performance.getEntriesByType('resource')) {
    if (r.startTime > first) continue;
    const name = new URL(r.name).pathname;
    out.push([name + ' asked', r.startTime]);
    out.push([name + ' here', r.responseEnd]);
  }
  return out;
}

for (let i = 0; i < rounds; i++) {
  await onFreshProfile(async (profile) => {
    let browser = await launchOn(profile);
    let page = await browser.newPage();
    await page.setViewport({ width: 778, height: 580, deviceScaleFactor: 1 });
    await page.goto(server.url, { waitUntil: 'load' });
    await firstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForNetworkIdle({ idleTime: 500 }).catch(() => {});
    await browser.close();
    browser = await launchOn(profile);
    try {
      page = await browser.newPage();
      await page.setViewport({ width: 778, height: 580, deviceScaleFactor: 1 });
      await page.goto(server.url, { waitUntil: 'load' });
      await firstFrame(page);
      for (const [name, t] of await page.evaluate(timings)) add(name, t);
    } finally {
      await browser.close();
    }
  });
  await onFreshProfile(async (profile) => {
    const browser = await launchOn(profile);
    try {
      const page = await browser.newPage();
      await page.setViewport({ width: 778, height: 580, deviceScaleFactor: 1 });
      await page.goto(server.url + 'yardstick.html', { waitUntil: 'load' });
      await firstFrame(page);
      for (const [name, t] of await page.evaluate(timings)) add('yardstick: ' + name, t);
    } finally {
      await browser.close();
    }
  });
}
await server.close();
const rows = [...marks].map(([name, ts]) => [name, median(ts), ts.length]).sort((a, b) => a[1] - b[1]);
for (const [name, t, n] of rows) console.log(`${t.toFixed(1).padStart(8)}  ${name}${n < rounds ? ` (${n} of ${rounds})` : ''}`);
