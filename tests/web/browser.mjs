// The browser tests' common ground: the built page served from this process, and Debian's chromium
// started headless and driven through puppeteer-core, with a fresh profile every time.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { execFileSync } from 'node:child_process';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

// The built page: NUMABE_WEB_SITE, or build-web/web of this checkout.
export const SITE = process.env.NUMABE_WEB_SITE || new URL('../../build-web/web', import.meta.url).pathname;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.png': 'image/png', '.wav': 'audio/wav', '.txt': 'text/plain; charset=shift_jis', '.json': 'application/json',
  '.woff2': 'font/woff2',
};

// Serves folder on a free port of 127.0.0.1; nothing outside it can be asked for. onRequest(path)
// hears the path of every request.
export async function serve(folder, { onRequest = null } = {}) {
  const root = normalize(folder);
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (onRequest) onRequest(path);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!(file + sep).startsWith(root + sep) && file !== root) { res.writeHead(403); res.end(); return; }
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) };
}

// Debian's chromium: NUMABE_CHROMIUM, or chromium on the PATH.
export function chromiumPath() {
  if (process.env.NUMABE_CHROMIUM) return process.env.NUMABE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('chromium is not installed (apt-get install chromium), nor named by NUMABE_CHROMIUM');
}

// A headless chromium with an empty profile of its own, removed again by close().
// autoplay: the page may sound before the player's first click (as if the player had given one).
export async function launch({ autoplay = true } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'numabe-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  args.push(autoplay ? '--autoplay-policy=no-user-gesture-required' : '--autoplay-policy=user-gesture-required');
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs: ['--headless=new'] });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// For the tests of this file, or of the describe block it is called in: serves folder (telling
// onRequest of each request, as serve does) and starts a chromium (launch's options) before them,
// with the game open in it when page gives openGame's options, and ends both after them. The url and browser (and page and log) of what it returns are
// there once the tests run. (One hook does it all: node runs a file's own hooks side by side.)
export function browserForTests({ folder = SITE, onRequest = null, page = null, ...options } = {}) {
  const web = { url: null, browser: null, page: null, log: null };
  let server, chromium;
  before(async () => {
    server = await serve(folder, { onRequest });
    chromium = await launch(options);
    web.url = server.url;
    web.browser = chromium.browser;
    if (page) Object.assign(web, await openGame(web.browser, web.url, page));
  });
  after(async () => {
    await chromium?.close();
    await server?.close();
  });
  return web;
}

// A page of the game at the given size and pixel ratio, with what the page says on its console
// kept; init (a function) runs in the page before any script of its own.
export async function openGame(browser, url, { width = 778, height = 580, ratio = 1, touch = false, init = null } = {}) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  if (init) await page.evaluateOnNewDocument(init);
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch });
  await page.goto(url, { waitUntil: 'load' });
  return { page, log };
}

// The game (openGame) in a browser profile of its own, with storage of its own, as on another
// computer; the context returned is closed when done.
export async function openGameInProfile(browser, url, options) {
  const context = await browser.createBrowserContext();
  return { ...(await openGame(context, url, options)), context };
}
