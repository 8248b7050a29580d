// Clicks while the game is at work or waits for the voice: 中止 pressed while the example playback's
// proverb is spoken stops the playback once the proverb has been said, the board's kana staying
// where they are; and the page says the snail is ready only once the game waits for the player, so
// that a tap given then is never one the voice drops.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGame, openGameInProfile } from './browser.mjs';
import { assertNoPageErrors, clickOn, report, solveByClicks, solvingOrder, storedFile, waitFor } from './play.mjs';

const web = browserForTests();

// Presses 出題 once the game waits for the player, and returns the new question.
async function pose(page, r) {
  await waitFor(page, '(r) => r.idle && r.controls.BtnShutudai.enabled', 'the question button');
  await clickOn(page, r.controls.BtnShutudai);
  return waitFor(page, `(r) => r.ready && r.leafMojiCount > 0 && r.mondaiSerial > ${r.mondaiSerial}`, 'a new question');
}

test('中止 pressed while a proverb of the playback is spoken stops the playback after it', async () => {
  const { page, log } = await openGame(web.browser, web.url);
  let r = await waitFor(page, "(r) => !r.title && r.controls.BtnShutudai.enabled", 'the end of the title');
  // A question of two proverbs or more, so that the playback has more to do after the first.
  for (let i = 0; i < 20; i++) {
    // A question given up counts as incorrect, and five in a row end the game: every third is solved.
    if (i % 3 === 2) {
      await solveByClicks(page);
      r = await waitFor(page, `(r) => r.isSaved && r.controls.BtnShutudai.enabled`, 'the question judged');
    }
    r = await pose(page, r);
    if (r.mondaiCount >= 2) break;
  }
  assert.ok(r.mondaiCount >= 2, 'no question of two proverbs came');
  await clickOn(page, r.controls.BtnSeikairei);
  await waitFor(page, '(r) => r.held && r.playback', 'the first proverb of the playback spoken');
  await clickOn(page, r.controls.BtnSeikairei);  // 中止, while the voice speaks
  const stopped = await waitFor(page, '(r) => !r.held && !r.playback', 'the playback stopped');
  // Stopped, not ended: kana are left, and the example waits to be taken up again.
  assert.ok(stopped.cells.some((c) => c.kana !== ''), 'the playback went on to the end');
  assert.equal(stopped.example, true);
  assert.equal(stopped.message, '[正解例]ボタンを押せば動き出します。\r\n[出題]ボタンを押せば次の問題が出題されます。');
  assertNoPageErrors(log);
});

test('while the landing of a proverb\'s last kana still saves the collection, the snail is not ready', async () => {
  // A profile of its own: the first proverb completed is met for the first time, and saved.
  const { page, log, context } = await openGameInProfile(web.browser, web.url);
  const ended = await waitFor(page, "(r) => !r.title && r.controls.BtnShutudai.enabled", 'the end of the title');
  await clickOn(page, ended.controls.BtnShutudai);
  const posed = await waitFor(page, '(r) => r.ready && r.leafMojiCount > 0', 'a question');
  // The collection's save waits until the test lets it go: a slow disk keeps the game at work on
  // the landing for as long, and the proverb is spoken only after it.
  await page.evaluate(() => {
    const store = NumabePage.store;
    window.collectionSave = { held: false, release: null };
    NumabePage.store = function (path) {
      if (!path.includes('Zukan') || collectionSave.release) return store.call(NumabePage, path);
      collectionSave.held = true;
      return new Promise((done) => { collectionSave.release = () => done(store.call(NumabePage, path)); });
    };
  });
  for (const cell of solvingOrder(posed)) {
    await page.waitForFunction(() => NumabePage.report().ready || collectionSave.held, { timeout: 90000, polling: 50 });
    if (await page.evaluate(() => collectionSave.held)) break;
    await clickOn(page, cell);
    await waitFor(page, `(r) => r.cells.some((c) => c.row === ${cell.row} && c.col === ${cell.col} && c.kana === '')`,
      'the kana eaten');
  }
  assert.equal(await page.evaluate(() => collectionSave.held), true, 'the proverb completed was not saved');
  const saving = await report(page);
  assert.deepEqual({ ready: saving.ready, idle: saving.idle, held: saving.held }, { ready: false, idle: false, held: false });
  await page.evaluate(() => collectionSave.release());
  // Spoken, then the game waits for the player: each tap from here is taken.
  if (saving.leafMojiCount > 0) await solveByClicks(page);
  await waitFor(page, '(r) => r.idle && r.isSaved && r.leafMojiCount === 0', 'the question judged');
  assert.ok(await storedFile(page, 'Zukan.txt'), 'the collection was not stored');
  assertNoPageErrors(log);
  await context.close();
});
