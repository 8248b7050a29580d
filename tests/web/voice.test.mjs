// The page's speech with a Japanese voice of the browser's: headless chromium has none, so a voice
// stands in for it that records what it is given, and one that never starts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests } from './browser.mjs';

const web = browserForTests();

// A browser voice, Japanese, of the device's own; working: it says each text in 200 ms.
function fakeVoice(working) {
  const voice = { name: 'テストの声', lang: 'ja-JP', localService: true, default: true };
  const said = [];
  globalThis.SpeechSynthesisUtterance = class {
    constructor(text) {
      this.text = text;
    }
  };
  const synth = new EventTarget();
  synth.getVoices = () => [voice, { name: 'English', lang: 'en-US', localService: true }];
  synth.cancel = () => {};
  synth.speak = (u) => {
    said.push({ text: u.text, rate: u.rate, voice: u.voice && u.voice.name });
    if (!working) return;
    setTimeout(() => u.onstart && u.onstart(), 0);
    setTimeout(() => u.onend && u.onend(), 200);
  };
  Object.defineProperty(globalThis, 'speechSynthesis', { value: synth, configurable: true });
  globalThis.voiceSaid = said;
}

async function titleSpeech(browser, url, working) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(fakeVoice, working);
  await page.goto(url, { waitUntil: 'load' });
  // The title demonstration ends by speaking the game's name.
  return page.waitForFunction(() => {
    const done = globalThis.numabeSpeech && numabeSpeech.recent.find((e) => e.ended && e.heard);
    return done && { said: voiceSaid, recent: numabeSpeech.recent.map((e) => ({ engine: e.engine, heard: e.heard, text: e.text })) };
  }, { timeout: 120000, polling: 100 }).then((h) => h.jsonValue());
}

test('a Japanese voice of the browser speaks the kana; one that does not start hands over to espeak-ng', async (t) => {

  await t.test('the browser\'s Japanese voice says the kana as pronounced, at the child\'s pace', async () => {
    const { said, recent } = await titleSpeech(web.browser, web.url, true);
    assert.deepEqual(said, [{ text: 'ぬまべのとかげさん', rate: 0.8, voice: 'テストの声' }]);
    assert.deepEqual(recent, [{ engine: 'voice', heard: true, text: 'ぬまべのとかげさん' }]);
  });

  await t.test('a voice that never starts is given up, and espeak-ng speaks instead', async () => {
    const { said, recent } = await titleSpeech(web.browser, web.url, false);
    assert.equal(said.length, 1);
    assert.deepEqual(recent.map((e) => [e.engine, e.heard]), [['voice', false], ['espeak', true]]);
  });
});
