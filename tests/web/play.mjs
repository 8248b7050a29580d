// Playing the game in the page as a player does: waiting for what the game shows, clicking leaves
// and buttons where they are painted, answering the dialogs over the canvas.
import assert from 'node:assert/strict';

export const DATA_FOLDER = '/documents/ゆうぐれ木箱堂/NumabeTokagesanData';
const WAIT = { timeout: 90000, polling: 50 };

// What the game shows now (src/web/GameReport.cpp), or null while the page is still starting.
export function report(page) {
  return page.evaluate(() => {
    try {
      const r = NumabePage.report();
      return r && r.controls ? r : null;
    } catch (e) {
      return null;
    }
  });
}

// Waits until test(report) holds in the page, and returns that report. test is a function's source
// run in the page, so it can only use the report.
export async function waitFor(page, test, what) {
  try {
    await page.waitForFunction(`(() => { try { const r = NumabePage.report(); return r && r.controls && (${test})(r); }
      catch (e) { return false; } })()`, WAIT);
  } catch (e) {
    throw new Error(`waiting for ${what}: ${e.message}; the game shows ${JSON.stringify(await report(page))}`);
  }
  return report(page);
}

// The page point of a scene point.
export async function pagePoint(page, x, y) {
  return page.evaluate((sx, sy) => {
    const r = document.getElementById('game').getBoundingClientRect();
    return [r.left + sx * r.width / 778, r.top + sy * r.height / 580];
  }, x, y);
}

// A click (or a tap) on the middle of a control or cell of the report.
export async function clickOn(page, place, { touch = false } = {}) {
  const [x, y] = await pagePoint(page, place.x + place.w / 2, place.y + place.h / 2);
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

export async function dialogText(page, kind = 'message') {
  const box = await page.waitForSelector(`.numabe-layer[data-kind="${kind}"] .numabe-box`, WAIT);
  return box.evaluate((b) => (b.querySelector('.numabe-text') || b).textContent);
}

// Presses the button with the label in the dialog on top.
export async function answer(page, label) {
  const layer = await page.waitForSelector('.numabe-layer:last-of-type', WAIT);
  const buttons = await layer.$$('button');
  for (const b of buttons) {
    if ((await b.evaluate((x) => x.textContent)) === label) {
      await b.click();
      return;
    }
  }
  throw new Error(`no button ${label} in the dialog`);
}

// The cells in the order that solves the question: the last drawn proverb first, each from its
// first kana, as the example playback goes.
export function solvingOrder(r) {
  return r.cells.filter((c) => c.kana !== '').sort((a, b) => b.slot - a.slot || a.moji - b.moji);
}

// The text of the dialog on top, or null when none is open.
export function openDialogText(page) {
  return page.evaluate(() => {
    const layers = document.querySelectorAll('.numabe-layer');
    if (layers.length === 0) return null;
    const box = layers[layers.length - 1];
    return (box.querySelector('.numabe-text') || box).textContent;
  });
}

// Solves the question on the board by clicks (or taps: touch), one tap a kana, each given once the
// game waits for the player and taken: a tap that is not fails the solving. A dialog that opens on
// the way is given to onDialog(text), which must close it; without one, a dialog fails the solving.
export async function solveByClicks(page, { touch = false, onDialog = null } = {}) {
  const start = await waitFor(page, '(r) => r.ready && r.leafMojiCount > 0', 'a question to play');
  for (const cell of solvingOrder(start)) {
    // The game waits for the player, or a dialog over the board does (a save refused as a proverb
    // was met): the game goes on once it is closed.
    for (;;) {
      await page.waitForFunction(`(() => { try { if (NumabePage.report().ready) return true; } catch (e) {}
        return document.querySelector('.numabe-layer') !== null; })()`, WAIT);
      const text = await openDialogText(page);
      if (text === null) break;
      if (!onDialog) throw new Error(`a dialog is in the way: ${text}`);
      await onDialog(text);
      await page.waitForFunction(() => !document.querySelector('.numabe-layer'), WAIT);
    }
    await clickOn(page, cell, { touch });
    const at = `the leaf at row ${cell.row}, column ${cell.col}`;
    try {
      await waitFor(page, `(r) => r.cells.some((c) => c.row === ${cell.row} && c.col === ${cell.col} && c.kana === '')`,
        `the kana of ${at} eaten`);
    } catch (e) {
      throw new Error(`a tap on ${at}, given while the game said it was ready, was not taken: ${e.message}`);
    }
  }
}

// A stored file's bytes from the page's database, or null.
export function storedFile(page, name) {
  return page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open('numabe-tokagesan', 1);
    open.onerror = () => reject(new Error('no database'));
    open.onsuccess = () => {
      const get = open.result.transaction('files', 'readonly').objectStore('files').get(path);
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result ? Array.from(new Uint8Array(get.result)) : null);
      };
      get.onerror = () => reject(new Error('cannot read ' + path));
    };
  }), `${DATA_FOLDER}/${name}`);
}

export function assertNoPageErrors(log) {
  assert.deepEqual(log.filter((l) => l.startsWith('page error')), []);
}
