// Clicks while the game waits for the voice: 中止 pressed while the example playback's proverb is
// spoken stops the playback once the proverb has been said; the board's kana stay where they are.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, serve } from './browser.mjs';
import { assertNoPageErrors, clickOn, report, solveByClicks, waitFor } from './play.mjs';

const site = process.env.NUMABE_WEB_SITE || new URL('../../build-web/web', import.meta.url).pathname;

let server, chromium;
before(async () => {
  server = await serve(site);
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  await server?.close();
});

// Presses 出題 until a new question is on the board: a press that comes while the game still holds
// (the last proverb spoken) is not a question asked, and is given again.
async function pose(page, r) {
  for (let tries = 0; ; tries++) {
    await waitFor(page, '(r) => !r.held && r.controls.BtnShutudai.enabled', 'the question button');
    await clickOn(page, r.controls.BtnShutudai);
    try {
      await page.waitForFunction(`(() => { const r = NumabePage.report(); return r.ready && r.leafMojiCount > 0 &&
        r.mondaiSerial > ${r.mondaiSerial}; })()`, { timeout: 15000, polling: 50 });
      return report(page);
    } catch (e) {
      if (tries === 3) throw e;
    }
  }
}

test('中止 pressed while a proverb of the playback is spoken stops the playback after it', async () => {
  const { page, log } = await openGame(chromium.browser, server.url);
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
