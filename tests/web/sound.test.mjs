// The page's audio in headless chromium as a browser keeps it for a page nobody has touched yet:
// locked until the first click, and what was asked for before then heard only where it still
// falls in time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGame } from './browser.mjs';

// Headless chromium gives the pages it opens a user activation of their own, so its audio runs
// from the start. This stands in for the policy of a browser in a player's hands: the page's
// AudioContext stays suspended, and resume() is refused, until a real click, tap or key.
function lockAudioUntilTouched() {
  const Real = globalThis.AudioContext;
  let touched = false;
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    addEventListener(type, (e) => { if (e.isTrusted) touched = true; }, { capture: true });
  }
  globalThis.AudioContext = class extends Real {
    get state() {
      return touched ? super.state : 'suspended';
    }
    resume() {
      return touched ? super.resume() : Promise.reject(new DOMException('no user gesture yet', 'NotAllowedError'));
    }
  };
}
const web = browserForTests({ autoplay: false });

test('the audio waits for the first click and loses nothing that can still be heard in time', async (t) => {
  const { page } = await openGame(web.browser, web.url, { init: lockAudioUntilTouched });

  await t.test('before any click, the title\'s effects and speech are asked for but not heard, and the game waits out the speech', async () => {
    const locked = await page.waitForFunction(() => {
      const s = globalThis.numabeSpeech && numabeSpeech.recent.find((e) => e.ended);
      return s && {
        state: numabeAudio.context().state,
        effects: numabeSound.recent.map((e) => ({ ...e })),
        speech: { engine: s.engine, heard: s.heard, waited: s.ended - s.readyAt, seconds: s.samples.length / s.sampleRate },
      };
    }, { timeout: 120000, polling: 100 }).then((h) => h.jsonValue());
    assert.notEqual(locked.state, 'running');
    assert.ok(locked.effects.length > 0, 'the title demonstration asked for no effect');
    assert.ok(locked.effects.every((e) => e.offset === null), JSON.stringify(locked.effects));
    assert.equal(locked.speech.engine, 'espeak');
    assert.equal(locked.speech.heard, false);
    assert.ok(locked.speech.waited >= locked.speech.seconds * 1000, JSON.stringify(locked.speech));
  });

  await t.test('an effect asked for just before the first click is heard from where it has got to, if it is not over', async () => {
    await page.evaluate(() => numabeSound.play('Data/gameclear.wav'));
    await page.mouse.click(3, 3);
    const after = await page.waitForFunction(() => {
      const e = numabeSound.recent[numabeSound.recent.length - 1];
      return numabeAudio.unlockedAt() !== null && e.duration !== undefined &&
        { ...e, unlockedAt: numabeAudio.unlockedAt(), state: numabeAudio.context().state };
    }, { timeout: 30000, polling: 50 }).then((h) => h.jsonValue());
    assert.equal(after.state, 'running');
    const late = (after.unlockedAt - after.requestedAt) / 1000;
    if (late < after.duration) {
      // Started once the audio ran (the mark may be set just after), from at least as far in.
      const started = await page.waitForFunction(() => {
        const e = numabeSound.recent[numabeSound.recent.length - 1];
        return e.offset !== null && { offset: e.offset };
      }, { timeout: 30000 }).then((h) => h.jsonValue()).then((e) => e.offset);
      assert.ok(started >= late - 0.001 && started < after.duration, `heard from ${started} s, unlocked ${late} s late`);
    } else {
      assert.equal(after.offset, null, `heard although it was over ${late} s later`);
    }
  });

  await t.test('once unlocked, a new effect is heard from its start', async () => {
    const asked = await page.evaluate(() => {
      numabeSound.play('Data/MojiIdo.wav');
      return numabeSound.recent.length;
    });
    const offset = await page.waitForFunction((n) => {
      const e = numabeSound.recent[n - 1];
      return e.offset !== null && { offset: e.offset };
    }, { timeout: 30000 }, asked).then((h) => h.jsonValue()).then((e) => e.offset);
    const entry = await page.evaluate(() => numabeSound.recent[numabeSound.recent.length - 1]);
    assert.ok(offset >= 0 && offset < entry.duration, JSON.stringify(entry));
  });
});
