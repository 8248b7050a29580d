// One scene, two painters: the comparison scene (tests/paint) painted by the desktop's Qt painter
// (offscreen, into a PNG) and by the canvas painter in chromium, compared at a quarter of their
// size so that glyph edges do not count: at most 2 % of the pixels may differ by more than 10 % in
// any channel.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { browserForTests, openGame } from './browser.mjs';

const root = new URL('../..', import.meta.url).pathname;
const comparePage = process.env.NUMABE_WEB_COMPARE || join(root, 'build-web/compare');
const qtPainter = process.env.NUMABE_PAINT_SCENE_QT || join(root, 'build/tests/paint/paint_scene_qt');
const qtData = process.env.NUMABE_PAINT_DATA_PARENT || join(root, 'build') + '/';
const shots = process.env.NUMABE_WEB_SHOTS || join(root, 'build-web/shots');
mkdirSync(shots, { recursive: true });

const web = browserForTests({ folder: comparePage });

test('the canvas painter paints the scene as the Qt painter does', async () => {
  const work = mkdtempSync(join(tmpdir(), 'numabe-painters-'));
  let qtPng;
  try {
    execFileSync(qtPainter, [qtData, join(work, 'qt.png')], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
    qtPng = readFileSync(join(work, 'qt.png'));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
  const { page, log } = await openGame(web.browser, web.url, { ratio: 1 });
  await page.waitForFunction(() => NumabePage.painted === true, { timeout: 60000, polling: 50 });
  const result = await page.evaluate(async (qtUrl) => {
    const canvas = document.getElementById('game');
    const w = canvas.width, h = canvas.height;
    const web = canvas.getContext('2d').getImageData(0, 0, w, h).data;
    const img = new Image();
    img.src = qtUrl;
    await img.decode();
    const other = document.createElement('canvas');
    other.width = w;
    other.height = h;
    const octx = other.getContext('2d');
    octx.drawImage(img, 0, 0);
    const qt = octx.getImageData(0, 0, w, h).data;
    // Each picture at a quarter of its size: the mean of every 4 x 4 block.
    const qw = Math.floor(w / 4), qh = Math.floor(h / 4);
    const quarter = (data) => {
      const out = new Float64Array(qw * qh * 3);
      for (let y = 0; y < qh * 4; y++) for (let x = 0; x < qw * 4; x++) {
        const i = (y * w + x) * 4, o = ((y >> 2) * qw + (x >> 2)) * 3;
        for (let c = 0; c < 3; c++) out[o + c] += data[i + c] / 16;
      }
      return out;
    };
    const a = quarter(web), b = quarter(qt);
    let differing = 0;
    const diff = document.createElement('canvas');
    diff.width = qw;
    diff.height = qh;
    const dctx = diff.getContext('2d');
    const dimg = dctx.createImageData(qw, qh);
    for (let p = 0; p < qw * qh; p++) {
      let worst = 0;
      for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a[p * 3 + c] - b[p * 3 + c]));
      if (worst > 25.5) differing++;
      dimg.data[p * 4] = dimg.data[p * 4 + 1] = dimg.data[p * 4 + 2] = Math.min(255, worst * 4);
      dimg.data[p * 4 + 3] = 255;
    }
    dctx.putImageData(dimg, 0, 0);
    return { width: w, height: h, share: differing / (qw * qh), web: canvas.toDataURL(), diff: diff.toDataURL() };
  }, 'data:image/png;base64,' + qtPng.toString('base64'));
  writeFileSync(join(shots, 'painters-qt.png'), qtPng);
  writeFileSync(join(shots, 'painters-canvas.png'), Buffer.from(result.web.split(',')[1], 'base64'));
  writeFileSync(join(shots, 'painters-difference.png'), Buffer.from(result.diff.split(',')[1], 'base64'));
  assert.deepEqual([result.width, result.height], [778, 580]);
  console.log(`pixels differing by more than 10 %: ${(result.share * 100).toFixed(2)} %`);
  assert.ok(result.share <= 0.02, `${(result.share * 100).toFixed(2)} % of the pixels differ`);
  assert.deepEqual(log.filter((l) => l.startsWith('page error')), []);
});
