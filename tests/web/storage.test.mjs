// The browser's storage when it fails the game: refused altogether (a private window, a browser that
// keeps nothing), and a stored record damaged by hand through the developer tools.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGame, openGameInProfile } from './browser.mjs';
import {
  DATA_FOLDER, answer, assertNoPageErrors, clickOn, dialogText, openDialogText, solveByClicks, solvingOrder, storedFile,
  waitFor,
} from './play.mjs';

const TITLE_END = "(r) => !r.title && r.message === '[出題]ボタンを押せば始まります。'";

const web = browserForTests();

test('storage refused: the game says so in Japanese and plays on without saving', async () => {
  // As a browser that keeps nothing for the page: its database cannot be opened.
  const refused = () => {
    indexedDB.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
  };
  const { page, log, context } = await openGameInProfile(web.browser, web.url, { init: refused });
  assert.equal(await dialogText(page), 'このブラウザーはゲームの記録を保存できません。記録を残さずに遊びます。');
  await page.keyboard.press('Enter');
  const ended = await waitFor(page, TITLE_END, 'the end of the title');
  await clickOn(page, ended.controls.BtnShutudai);
  // Meeting a proverb cannot be kept in ことわざ図鑑 either, and the save after the question fails
  // as on a folder the desktop cannot write: each is told, and the game goes on.
  const told = [];
  const answerOk = async (text) => { told.push(text); await answer(page, 'OK'); };
  await solveByClicks(page, { onDialog: answerOk });
  for (;;) {
    await page.waitForFunction(() => document.querySelector('.numabe-layer') ||
      (NumabePage.report().seikaiCount === 1 && NumabePage.report().isSaved), { timeout: 90000, polling: 50 });
    const text = await openDialogText(page);
    if (text === null) break;
    await answerOk(text);
    await page.waitForFunction((n) => document.querySelectorAll('.numabe-layer').length < n, {}, 1);
  }
  assert.deepEqual(told, ['ことわざ図鑑を保存できませんでした。', 'ゲームを保存できませんでした。']);
  const after = await waitFor(page, '(r) => r.seikaiCount === 1 && r.controls.BtnShutudai.enabled', 'the game going on');
  await clickOn(page, after.controls.BtnShutudai);
  await waitFor(page, '(r) => r.ready && r.leafMojiCount > 0', 'the next question');
  assertNoPageErrors(log);
  await context.close();
});

test('a stored record damaged by hand is refused with the desktop message and never offered', async () => {
  const { page, log } = await openGame(web.browser, web.url);
  await waitFor(page, '(r) => r.title', 'the title');
  await page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open('numabe-tokagesan', 1);
    open.onsuccess = () => {
      const tx = open.result.transaction('files', 'readwrite');
      // Not a record of the game: too short, and nonsense.
      tx.objectStore('files').put(new TextEncoder().encode('<b>not a saved game</b>').buffer, path);
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(new Error('cannot store'));
    };
  }), `${DATA_FOLDER}/record_easy.dat`);
  const damaged = await storedFile(page, 'record_easy.dat');
  await page.reload({ waitUntil: 'load' });
  // The desktop's message, and where the damaged file will be kept once the level is saved again.
  const told = (await dialogText(page)).split('\n');
  assert.equal(told[0], '保存された「やさしい」のゲームの記録が壊れているため、読み込みませんでした。');
  assert.match(told[1], /「record_easy\.dat\.damaged-\d{8}-\d{6}」/);
  await answer(page, 'OK');
  // No offer to resume it: the title ends with the prompt, and the damaged file is left as it was.
  await waitFor(page, TITLE_END, 'the end of the title');
  assert.equal(await page.$('.numabe-layer'), null);
  assert.deepEqual(await storedFile(page, 'record_easy.dat'), damaged);
  assertNoPageErrors(log);
});

test('a page hidden in the middle of a question keeps the game, and a reload goes on from there', async () => {
  const { page, context } = await openGameInProfile(web.browser, web.url);
  const ended = await waitFor(page, TITLE_END, 'the end of the title');
  await clickOn(page, ended.controls.BtnShutudai);
  const posed = await waitFor(page, '(r) => r.ready && r.leafMojiCount > 0', 'a question');
  const [first] = solvingOrder(posed);
  await clickOn(page, first);
  await waitFor(page, `(r) => r.ready && r.cells.some((c) => c.row === ${first.row} && c.col === ${first.col} && c.kana === '')`,
    'the first kana eaten');
  assert.equal(await storedFile(page, 'record_easy.dat'), null);
  // As a tablet does when the player goes to another app: the page is hidden, and may never come back.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => NumabePage.report().isSaved, { timeout: 90000, polling: 50 });
  assert.equal((await storedFile(page, 'record_easy.dat'))?.length, 1668);
  await page.reload({ waitUntil: 'load' });
  assert.equal(await dialogText(page), '前回の続きからゲームを始めますか？');
  await answer(page, 'はい');
  const resumed = await waitFor(page, `(r) => !r.title && r.leafMojiCount === ${posed.leafMojiCount - 1}`, 'the game as it was');
  assert.equal(resumed.cells.find((c) => c.row === first.row && c.col === first.col).kana, '');
  await context.close();
});
