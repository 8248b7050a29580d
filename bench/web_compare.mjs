// Two or more builds of the site side by side (a benchmark, never a test): for each round, a start
// from the service worker's cache of each build in turn (the order alternating between rounds),
// then the yardstick (bench/web/yardstick.html); prints each build's median first frame, its ratio
// to the yardstick's and the medians of its page's marks (numabe:*), in milliseconds from the
// navigation. A change to the start is worth keeping when it shows against the build before it
// here, on the same machine at the same moment.
// Usage: node bench/web_compare.mjs ROUNDS SITE_FOLDER SITE_FOLDER...   (copies of build-web/web)
import { firstFrame, launchOn, median, onFreshProfile, serve } from './web_serve.mjs';

const rounds = Number(process.argv[2]);
const folders = process.argv.slice(3);
if (!(rounds > 0) || folders.length < 1) {
  console.error('usage: node bench/web_compare.mjs ROUNDS SITE_FOLDER SITE_FOLDER...');
  process.exit(2);
}
const servers = await Promise.all(folders.map((folder) => serve({ folder })));
const frames = folders.map(() => []);
const marks = folders.map(() => new Map());
const bare = [];

async function openAt(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 778, height: 580, deviceScaleFactor: 1 });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// A first visit on a fresh profile, the browser closed once the service worker holds the site,
// then started again on that profile: the page from the cache.
async function cachedStart(k) {
  await onFreshProfile(async (profile) => {
    let browser = await launchOn(profile);
    try {
      const page = await openAt(browser, servers[k].url);
      await firstFrame(page);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.waitForNetworkIdle({ idleTime: 500 }).catch(() => {});
    } finally {
      await browser.close();
    }
    browser = await launchOn(profile);
    try {
      const page = await openAt(browser, servers[k].url);
      frames[k].push(await firstFrame(page));
      const seen = await page.evaluate(() => performance.getEntriesByType('mark').filter((m) => m.name.startsWith('numabe:'))
        .map((m) => [m.name.slice('numabe:'.length), m.startTime]));
      for (const [name, t] of seen) (marks[k].get(name) || marks[k].set(name, []).get(name)).push(t);
    } finally {
      await browser.close();
    }
  });
}

for (let i = 0; i < rounds; i++) {
  const order = folders.map((_, k) => k);
  if (i % 2) order.reverse();
  for (const k of order) await cachedStart(k);
  await onFreshProfile(async (profile) => {
    const browser = await launchOn(profile);
    try {
      bare.push(await firstFrame(await openAt(browser, servers[0].url + 'yardstick.html')));
    } finally {
      await browser.close();
    }
  });
}
await Promise.all(servers.map((s) => s.close()));

const yardstick = median(bare);
console.log(`yardstick: first frame ${yardstick.toFixed(1)} ms (median of ${bare.length})`);
folders.forEach((folder, k) => {
  const m = median(frames[k]);
  console.log(`${folder}: first frame ${m.toFixed(1)} ms, ${(m / yardstick).toFixed(2)} times the yardstick ` +
    `(each: ${frames[k].map((t) => t.toFixed(0)).join(' ')})`);
  const steps = [...marks[k]].map(([name, ts]) => [name, median(ts)]).sort((a, b) => a[1] - b[1]);
  console.log('  ' + steps.map(([name, t]) => `${name} ${t.toFixed(0)}`).join(', '));
});
