// The screens a player sees in the browser, as screenshots in build-web/shots: a 9 x 9 board at a
// pixel ratio of 2 (a tablet), resumed from a saved game, and ことわざ図鑑 over it.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SITE, browserForTests } from './browser.mjs';
import { DATA_FOLDER, answer, assertNoPageErrors, clickOn, dialogText, solveByClicks, waitFor } from './play.mjs';

const shots = process.env.NUMABE_WEB_SHOTS || join(SITE, '..', 'shots');
const makeSavedGame = process.env.NUMABE_MAKE_SAVED_GAME ||
  new URL('../../build/tools/make_saved_game', import.meta.url).pathname;
mkdirSync(shots, { recursive: true });

// The record of an easy game waiting for its next question after solved ones, as the desktop writes it.
function savedGame(solved, score) {
  const folder = mkdtempSync(join(tmpdir(), 'numabe-saved-'));
  try {
    execFileSync(makeSavedGame, [folder, String(solved), String(score)]);
    return Array.from(readFileSync(join(folder, 'record_easy.dat')));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

describe('the screens in the browser', () => {
  const web = browserForTests({ page: { ratio: 2 } });

  test('a 9 x 9 board at a pixel ratio of 2, resumed from a saved game', async () => {
    // A first question played, so that ことわざ図鑑 has met proverbs to show later.
    const ended = await waitFor(web.page, "(r) => !r.title && r.controls.BtnShutudai.enabled", 'the end of the title');
    await clickOn(web.page, ended.controls.BtnShutudai);
    await solveByClicks(web.page);
    await waitFor(web.page, '(r) => r.seikaiCount === 1 && r.isSaved', 'the first question judged');
    const record = savedGame(31, 123000);
    await web.page.evaluate((path, bytes) => new Promise((resolve, reject) => {
      const open = indexedDB.open('numabe-tokagesan', 1);
      open.onsuccess = () => {
        const tx = open.result.transaction('files', 'readwrite');
        tx.objectStore('files').put(new Uint8Array(bytes).buffer, path);
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(new Error('cannot store the record'));
      };
      open.onerror = () => reject(new Error('no database'));
    }), `${DATA_FOLDER}/record_easy.dat`, record);
    await web.page.reload({ waitUntil: 'load' });
    assert.equal(await dialogText(web.page), '前回の続きからゲームを始めますか？');
    await answer(web.page, 'はい');
    const resumed = await waitFor(web.page, '(r) => !r.title && r.seikaiCount === 31 && r.controls.BtnShutudai.enabled',
      'the saved game');
    await clickOn(web.page, resumed.controls.BtnShutudai);
    await waitFor(web.page, '(r) => r.ready && r.nn === 9 && r.leafMojiCount === 80', 'a 9 x 9 question');
    const dense = await web.page.evaluate(() => [document.getElementById('game').width, NumabePage.scale,
      NumabePage.pictureState('/app/Data/leaf@2x.png')]);
    assert.deepEqual(dense, [1556, 2, 1]);
    await web.page.screenshot({ path: join(shots, 'web-9x9-ratio2.png') });
    assertNoPageErrors(web.log);
  });

  test('ことわざ図鑑 lists the proverbs over the board and closes with Escape', async () => {
    const r = await waitFor(web.page, '(r) => r.controls.BtnZukan.enabled', 'the collection button');
    await clickOn(web.page, r.controls.BtnZukan);
    await web.page.waitForSelector('.numabe-layer[data-kind="zukan"]');
    const count = await web.page.$eval('#LblCount', (e) => e.textContent);
    assert.match(count, /^[1-9]\d* \/ 166$/);
    // The met proverbs are shown in full, the first of them chosen; the others only by their first kana.
    const chosen = await web.page.$eval('.numabe-chosen', (c) => c.classList.contains('numabe-met'));
    assert.equal(chosen, true);
    assert.equal(await web.page.$$eval('.numabe-met', (cards) => cards.length), Number(count.split(' ')[0]));
    assert.equal(await web.page.$$eval('.numabe-card', (cards) => cards.length), 166);
    await web.page.screenshot({ path: join(shots, 'web-zukan.png') });
    await web.page.keyboard.press('Escape');
    await web.page.waitForFunction(() => !document.querySelector('.numabe-layer'));
    await waitFor(web.page, '(r) => r.focused === "BoardCursor"', 'the keyboard back on the board');
    assertNoPageErrors(web.log);
  });
});
