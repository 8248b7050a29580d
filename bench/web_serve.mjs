// The built site served as most static hosts serve it, for the browser benchmarks: each file with its
// type, the .br copy where the browser takes brotli, and the yardstick page beside the site; and
// Debian's chromium, headless, on a profile that can outlive one browser, as a player's does.
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumPath } from '../tests/web/browser.mjs';

const root = new URL('..', import.meta.url).pathname;
export const site = process.env.NUMABE_WEB_SITE || join(root, 'build-web/web');
const yardstick = join(root, 'bench/web/yardstick.html');
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.png': 'image/png', '.wav': 'audio/wav', '.txt': 'text/plain; charset=shift_jis',
  '.woff2': 'font/woff2', '.webmanifest': 'application/manifest+json' };

// sent(path, bytes), when given, hears every response's path and the bytes of its body; folder is
// the site to serve (another build's, to set two side by side).
export function serve({ sent = null, folder = site } = {}) {
  const base = normalize(folder);
  const server = createServer((req, res) => {
    if (sent) {
      const end = res.end.bind(res);
      res.end = (body) => {
        sent(decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname), body ? body.length : 0);
        return end(body);
      };
    }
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
    const brotli = /\bbr\b/.test(req.headers['accept-encoding'] || '') && existsSync(file + '.br');
    const body = brotli ? file + '.br' : file;
    // Validators as static hosts send them, so that the browser can ask whether its copy is current.
    const stat = statSync(body);
    const etag = `"${Math.floor(stat.mtimeMs).toString(16)}-${stat.size.toString(16)}${brotli ? '-br' : ''}"`;
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      ETag: etag, 'Last-Modified': stat.mtime.toUTCString(), Vary: 'Accept-Encoding' };
    if (brotli) headers['Content-Encoding'] = 'br';
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    res.writeHead(200, headers);
    res.end(readFileSync(body));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({
    url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((d) => server.close(d)) })));
}

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Resolves with the first painted frame's time from navigation (the game's or the yardstick's).
export const firstFrame = (page) => page.waitForFunction(() => (window.NumabePage && NumabePage.firstFrameMs) ||
  window.firstFrameMs, { timeout: 90000, polling: 10 }).then((h) => h.jsonValue());

// A fresh profile, removed again by its remove().
export function freshProfile() {
  const folder = mkdtempSync(join(tmpdir(), 'numabe-bench-profile-'));
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// Runs work(profile) on a fresh profile, removed afterwards whatever happened.
export async function onFreshProfile(work) {
  const profile = freshProfile();
  try {
    return await work(profile);
  } finally {
    profile.remove();
  }
}

// Chromium on the profile's folder: the next start of a browser a player closed.
export async function launchOn(profile) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile.folder}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs: ['--headless=new'] });
}
