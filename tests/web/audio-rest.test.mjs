// The page's audio rests while nothing sounds: once the title is over and quiet, its context is
// suspended (a running one keeps the device's audio busy in silence), and the next sound wakes it
// and is heard from its very start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGame } from './browser.mjs';
import { assertNoPageErrors, waitFor } from './play.mjs';

const web = browserForTests();

test('after a quiet while the audio is suspended, and the next effect wakes it and is heard from its start', async () => {
  const { page, log } = await openGame(web.browser, web.url);
  await waitFor(page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the end of the title');
  await page.waitForFunction(() => numabeAudio.resting() && numabeAudio.context().state === 'suspended',
    { timeout: 90000, polling: 100 });
  const heard = await page.evaluate(() => new Promise((resolve) => {
    const before = numabeSound.recent.length;
    numabeSound.play('Data/MojiIdo.wav');
    const look = () => {
      const e = numabeSound.recent[before];
      if (e && e.offset !== null) resolve({ offset: e.offset, state: numabeAudio.context().state });
      else setTimeout(look, 20);
    };
    look();
  }));
  assert.deepEqual(heard, { offset: 0, state: 'running' });
  // Quiet again, it rests again.
  await page.waitForFunction(() => numabeAudio.resting(), { timeout: 90000, polling: 100 });
  assertNoPageErrors(log);
});
