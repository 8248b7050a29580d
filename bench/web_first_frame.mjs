// Measures the page in Debian's chromium, headless: the time from navigation to the first painted
// frame of the title (over several fresh starts), and the size of every file the page downloads.
// Usage: node bench/web_first_frame.mjs [STARTS]   (after ./web or numabe_build_web has built build-web/web)
import { launch, openGame, serve } from '../tests/web/browser.mjs';

const site = new URL('../build-web/web', import.meta.url).pathname;
const starts = Number(process.argv[2] || 5);
const server = await serve(site);
const times = [];
let sizes = null;
for (let i = 0; i < starts; i++) {
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    const files = new Map();
    page.on('response', async (r) => {
      if (r.status() !== 200) return;
      try {
        files.set(new URL(r.url()).pathname, (await r.buffer()).length);
      } catch {}
    });
    await page.setViewport({ width: 778, height: 580, deviceScaleFactor: 1 });
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof NumabePage !== 'undefined' && NumabePage.firstFrameMs !== undefined,
      { timeout: 60000, polling: 20 });
    times.push(await page.evaluate(() => NumabePage.firstFrameMs));
    await page.waitForNetworkIdle({ idleTime: 500 }).catch(() => {});
    sizes = files;
  } finally {
    await close();
  }
}
await server.close();
times.sort((a, b) => a - b);
console.log(`first frame after navigation: median ${times[Math.floor(times.length / 2)].toFixed(0)} ms ` +
  `(${times.map((t) => t.toFixed(0)).join(', ')} ms over ${times.length} fresh starts)`);
let total = 0;
for (const [path, bytes] of [...sizes].sort((a, b) => b[1] - a[1])) {
  total += bytes;
  console.log(`${String(bytes).padStart(9)}  ${path}`);
}
console.log(`${String(total).padStart(9)}  in all (${sizes.size} files)`);
