// The game in Debian's chromium, headless: the title, a question solved by clicks and saved, the
// offer to resume after a reload, a question played from the keyboard, and the editor's proverb
// surviving a reload. Run by ./test (tests/web/run.sh) against build-web/web.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { SITE, browserForTests } from './browser.mjs';
import {
  answer, assertNoPageErrors, clickOn, dialogText, report, solveByClicks, solvingOrder, storedFile, waitFor,
} from './play.mjs';

const shots = process.env.NUMABE_WEB_SHOTS || join(SITE, '..', 'shots');
mkdirSync(shots, { recursive: true });

const TITLE_END = "(r) => !r.title && r.message === '[出題]ボタンを押せば始まります。'";
const RESUME = '前回の続きからゲームを始めますか？';

describe('the game in the browser', () => {
  const web = browserForTests({ page: { touch: true } });

  test('the title demonstration ends and 出題 poses a 3 x 3 question', async () => {
    const title = await waitFor(web.page, '(r) => r.title', 'the title demonstration');
    assert.equal(title.nn, 3);
    assert.equal(title.controls.BtnShutudai.enabled, false);
    const ended = await waitFor(web.page, TITLE_END, 'the end of the title');
    assert.equal(ended.controls.BtnShutudai.enabled, true);
    await clickOn(web.page, ended.controls.BtnShutudai);
    const posed = await waitFor(web.page, '(r) => r.ready && r.nn === 3 && r.leafMojiCount === 8', 'a 3 x 3 question');
    assert.equal(posed.controls.ImgTitle.visible, false);
    await web.page.screenshot({ path: join(shots, 'web-3x3.png') });
    assertNoPageErrors(web.log);
  });

  test('a question solved by taps is judged and saved', async () => {
    // A tap is a click: the board neither scrolls nor zooms.
    await solveByClicks(web.page, { touch: true });
    assert.deepEqual(await web.page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
    const judged = await waitFor(web.page, '(r) => r.seikaiCount === 1 && r.isSaved && r.controls.BtnShutudai.enabled',
      'the question judged and saved');
    assert.equal(judged.fuseikaiCount, 0);
    assert.ok(judged.score > 0);
    const record = await storedFile(web.page, 'record_easy.dat');
    assert.equal(record?.length, 1668);
    const settei = await storedFile(web.page, 'Settei_Easy.ini');
    assert.ok(settei && settei.length > 0);
    assertNoPageErrors(web.log);
  });

  test('a reload offers to resume, and the stored record stays byte for byte', async () => {
    const before = await storedFile(web.page, 'record_easy.dat');
    const settei = await storedFile(web.page, 'Settei_Easy.ini');
    await web.page.reload({ waitUntil: 'load' });
    assert.equal(await dialogText(web.page), RESUME);
    await web.page.screenshot({ path: join(shots, 'web-dialog.png') });
    await answer(web.page, 'はい');
    const resumed = await waitFor(web.page, '(r) => !r.title && r.seikaiCount === 1', 'the saved game');
    assert.ok(resumed.score > 0);
    assert.deepEqual(await storedFile(web.page, 'record_easy.dat'), before);
    assert.deepEqual(await storedFile(web.page, 'Settei_Easy.ini'), settei);
    assertNoPageErrors(web.log);
  });

  test('a question is played from the keyboard', async () => {
    // Tab goes round to 出題; Enter presses it.
    for (let i = 0; i < 30; i++) {
      const r = await report(web.page);
      if (r.focused === 'BtnShutudai') break;
      await web.page.keyboard.press('Tab');
    }
    assert.equal((await report(web.page)).focused, 'BtnShutudai');
    const asked = await report(web.page);
    await web.page.keyboard.press('Enter');
    const posed = await waitFor(web.page, `(r) => r.ready && r.leafMojiCount > 0 && r.seikaiCount === ${asked.seikaiCount}
      && r.fuseikaiCount === ${asked.fuseikaiCount} && r.message !== ${JSON.stringify(asked.message)}`, 'the next question');
    // Back to the board, then the arrows take the cursor to each kana in turn and Enter eats it.
    for (let i = 0; i < 30 && (await report(web.page)).focused !== 'BoardCursor'; i++) await web.page.keyboard.press('Tab');
    assert.equal((await report(web.page)).focused, 'BoardCursor');
    for (const cell of solvingOrder(posed)) {
      await waitFor(web.page, '(r) => r.ready', 'the snail to be ready');
      let r = await report(web.page);
      if (!r.cursor.shown) {
        await web.page.keyboard.press('ArrowUp');
        r = await waitFor(web.page, '(r) => r.cursor.shown', 'the leaf cursor');
      }
      while (r.cursor.row !== cell.row || r.cursor.col !== cell.col) {
        const key = r.cursor.row < cell.row ? 'ArrowDown' : r.cursor.row > cell.row ? 'ArrowUp'
          : r.cursor.col < cell.col ? 'ArrowRight' : 'ArrowLeft';
        await web.page.keyboard.press(key);
        r = await report(web.page);
      }
      await web.page.keyboard.press('Enter');
      await waitFor(web.page, `(r) => r.cells.some((c) => c.row === ${cell.row} && c.col === ${cell.col} && c.kana === '')`,
        `the kana at ${cell.row}, ${cell.col} to be eaten`);
    }
    await waitFor(web.page, `(r) => r.seikaiCount === ${asked.seikaiCount + 1} && r.isSaved`, 'the question judged');
    assertNoPageErrors(web.log);
  });

  test('the editor adds a proverb that survives a reload', async () => {
    const r = await waitFor(web.page, '(r) => r.controls.BtnTuikaMondai.enabled', 'the editor button');
    await clickOn(web.page, r.controls.BtnTuikaMondai);
    const memo = await web.page.waitForSelector('#Memo1');
    const template = await memo.evaluate((m) => m.value);
    assert.ok(template.split('\n').length >= 14, 'the editor shows the template');
    // Typed at the end, as a player adds a proverb under the template's header.
    await memo.evaluate((m) => { m.focus(); m.setSelectionRange(m.value.length, m.value.length); });
    // A line of markup stays text: nothing the page shows of a proverb file can run script.
    await web.page.keyboard.type('\n猿も木から落ちる\nさるもきからおちる\n<img src=x onerror="window.ran=1">\n');
    await web.page.click('#BtnOK');
    await web.page.waitForFunction(() => !document.querySelector('.numabe-layer'));
    const stored = await storedFile(web.page, 'NewTuikamondai.txt');
    assert.ok(stored && stored.length > 0);
    await web.page.reload({ waitUntil: 'load' });
    // The start-up tells how many proverbs it read, then the title offers the saved game; both
    // answered from the keyboard.
    assert.match(await dialogText(web.page), /^[1-9][0-9]*個の追加問題を読み込みました。$/);
    await web.page.keyboard.press('Enter');
    await web.page.waitForFunction(() => !document.querySelector('.numabe-layer'));
    assert.equal(await dialogText(web.page), RESUME);
    await web.page.keyboard.press('Tab');
    assert.equal(await web.page.evaluate(() => document.activeElement.textContent), 'いいえ');
    await web.page.keyboard.press('Enter');
    await waitFor(web.page, TITLE_END, 'the end of the title');
    const r2 = await report(web.page);
    await clickOn(web.page, r2.controls.BtnTuikaMondai);
    const memo2 = await web.page.waitForSelector('#Memo1');
    assert.match(await memo2.evaluate((m) => m.value), /猿も木から落ちる\nさるもきからおちる\n<img src=x onerror="window.ran=1">/);
    assert.equal(await web.page.evaluate(() => window.ran), undefined);
    await web.page.click('#BtnCancel');
    await web.page.waitForFunction(() => !document.querySelector('.numabe-layer'));
    assertNoPageErrors(web.log);
  });
});
