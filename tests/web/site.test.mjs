// The built site holds nothing a visitor downloads for nothing: every file in it (and so every file
// its service worker caches) is one the page asks for while the game is played, or one its page and
// manifest name for the browser (the manifest, the icons, the service worker).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { SITE as site, browserForTests, openGameInProfile } from './browser.mjs';
import { answer, assertNoPageErrors, clickOn, waitFor } from './play.mjs';

// Every file of the folder, hidden ones too, as site paths ("/Data/leaf.png").
function siteFiles(folder) {
  const out = [];
  for (const entry of readdirSync(folder, { withFileTypes: true, recursive: true })) {
    if (entry.isFile()) out.push('/' + relative(site, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join('/'));
  }
  return out.sort();
}

// What the page and its manifest name for the browser to fetch on its own (a favicon, an install's
// icons), which a headless page may never ask for.
function namedByThePage() {
  const named = new Set(['/', '/sw.js']);
  const html = readFileSync(join(site, 'index.html'), 'utf8');
  for (const m of html.matchAll(/<(?:link|script)\b[^>]*\b(?:href|src)="([^"]+)"/g)) named.add(new URL(m[1], 'http://site/').pathname);
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  for (const icon of manifest.icons) named.add(new URL(icon.src, 'http://site/').pathname);
  return named;
}

// The files of the service worker's cache, as the built sw.js lists them.
function cachedFiles() {
  const text = readFileSync(join(site, 'sw.js'), 'utf8');
  const files = JSON.parse(text.match(/^const FILES = (\[.*\]);$/m)[1]);
  return files.map((f) => new URL(f, 'http://site/').pathname);
}

const asked = new Set();
const web = browserForTests({ onRequest: (path) => asked.add(path) });

// A page of the game with no service worker, so that only what the page itself asks for reaches
// the server (a worker's install would fetch the whole site).
async function openWithoutWorker(ratio) {
  const noWorker = () => {
    ServiceWorkerContainer.prototype.register = () => Promise.reject(new Error('no service worker in this test'));
  };
  return openGameInProfile(web.browser, web.url, { ratio, init: noWorker });
}

test('the site holds no file the game does not use', async () => {
  // At pixel ratio 1: the title with its spoken name (espeak-ng, headless chromium having no voice
  // of its own), a question with its sounds, and ことわざ図鑑.
  {
    const { context, page, log } = await openWithoutWorker(1);
    const ended = await waitFor(page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the end of the title');
    await page.waitForFunction(() => globalThis.numabeSpeech && numabeSpeech.recent.some((e) => e.engine === 'espeak' && e.samples),
      { timeout: 90000, polling: 50 });
    await clickOn(page, ended.controls.BtnShutudai);
    const posed = await waitFor(page, '(r) => r.ready && r.leafMojiCount > 0 && r.controls.BtnZukan.enabled', 'a question');
    await clickOn(page, posed.controls.BtnZukan);
    await page.waitForSelector('.numabe-layer[data-kind="zukan"]', { timeout: 90000 });
    await answer(page, 'とじる');
    await page.waitForFunction(() => numabeSound.recent.length > 0 && NumabePage.pictures.size > 0 &&
      Array.from(NumabePage.pictures.values()).every((p) => p.state >= 0), { timeout: 90000, polling: 50 });
    await page.waitForNetworkIdle({ idleTime: 300, timeout: 90000 });
    assertNoPageErrors(log);
    await context.close();
  }
  // At pixel ratio 2, a dense screen's pictures.
  {
    const { context, page, log } = await openWithoutWorker(2);
    await waitFor(page, '(r) => r.title !== undefined', 'the title');
    await page.waitForFunction(() => NumabePage.pictures.size > 0 && Array.from(NumabePage.pictures.values()).every((p) => p.state >= 0),
      { timeout: 90000, polling: 50 });
    await page.waitForNetworkIdle({ idleTime: 300, timeout: 90000 });
    assertNoPageErrors(log);
    await context.close();
  }

  const files = siteFiles(site);
  const used = new Set([...asked, ...namedByThePage()]);
  if (used.has('/')) used.add('/index.html');
  // A compressed copy is used where its file is: the static server hands it out in its place.
  const unused = files.filter((f) => !used.has(f.replace(/\.(br|gz)$/, '')));
  assert.deepEqual(unused, [], 'files in the site that the game never asks for');
  const missing = cachedFiles().filter((f) => !files.includes(f) && !(f === '/' && files.includes('/index.html')));
  assert.deepEqual(missing, [], 'files the service worker caches that the site does not hold');
});
