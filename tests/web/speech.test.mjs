// The speech of the page in headless chromium, which has no voice of its own: the espeak-ng path
// speaks, and the pitch of what it spoke follows the accent marks, measured as on the desktop
// (web_accent_check, built in build/ from tests/sound's accent measurement).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { browserForTests, openGame } from './browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const checker = process.env.NUMABE_ACCENT_CHECK || join(root, 'build', 'tests', 'web_accent_check');
const web = browserForTests();

// Proverbs whose accents fall early, late and at a phrase's end, with pauses, long vowels, small
// kana, verbs falling before ず or ぬ, a passive and flat compounds.
const PROVERBS = [1, 15, 16, 20, 76, 83, 89, 9, 105];

// Writes each speech as the checker reads it and returns its verdict and report. NUMABE_SPEECH_KEEP
// names a folder to keep them in.
function measure(speeches) {
  const keep = process.env.NUMABE_SPEECH_KEEP;
  const folder = keep || mkdtempSync(join(tmpdir(), 'numabe-speech-'));
  try {
    const files = speeches.map((s, i) => {
      const file = join(folder, String(i));
      writeFileSync(file + '.txt', [s.notation, s.sampleRate, ...s.marks.map((m) => `${m.name} ${m.sample}`)].join('\n') + '\n');
      writeFileSync(file + '.raw', Buffer.from(Int16Array.from(s.samples).buffer));
      return file;
    });
    try {
      return { ok: true, report: execFileSync(checker, ['measure', ...files], { encoding: 'utf8' }) };
    } catch (e) {
      return { ok: false, report: String(e.stdout || e) };
    }
  } finally {
    if (!keep) rmSync(folder, { recursive: true, force: true });
  }
}

test('without a voice of the browser, espeak-ng speaks the accent plan and its pitch follows the marks', async (t) => {
  const { page, log } = await openGame(web.browser, web.url);

  await t.test('the title demonstration speaks the game\'s name through espeak-ng', async (t) => {
    const spoken = await page.waitForFunction(() => {
      const s = globalThis.numabeSpeech && numabeSpeech.recent.find((e) => e.ended);
      return s && { ...s, samples: Array.from(s.samples || []), japaneseVoices: speechSynthesis.getVoices().filter((v) => v.lang.startsWith('ja')).length };
    }, { timeout: 120000, polling: 100 }).then((h) => h.jsonValue());
    assert.equal(spoken.japaneseVoices, 0, 'this chromium has a Japanese voice: the espeak-ng path is not the one taken');
    assert.equal(spoken.notation, "ぬまべのとか'げさん");
    assert.equal(spoken.engine, 'espeak', log.join('\n'));
    assert.ok(spoken.heard, 'the speech was never started on the page\'s audio');
    assert.ok(spoken.samples.length > spoken.sampleRate / 2, `only ${spoken.samples.length} samples`);
    const { ok, report } = measure([spoken]);
    for (const line of report.trim().split("\n")) t.diagnostic(line);
    assert.ok(ok, report);
  });

  await t.test('proverbs spoken by the page\'s espeak-ng rise and fall where their notations say', async (t) => {
    const scripts = execFileSync(checker, ['scripts', ...PROVERBS.map(String)], { encoding: 'utf8' })
      .trim().split('\n').map((line) => JSON.parse(line));
    const speeches = [];
    for (const s of scripts) {
      speeches.push(await page.evaluate(async (s) => {
        await numabeSpeech.speak({ notation: s.notation, voiceText: '', voiceRate: 1, ssml: s.ssml, espeakRate: s.rate, morae: 20 });
        const e = numabeSpeech.recent[numabeSpeech.recent.length - 1];
        return { ...e, samples: Array.from(e.samples || []) };
      }, s));
    }
    for (const s of speeches) {
      assert.equal(s.engine, 'espeak');
      assert.ok(s.heard, `${s.notation} was not played`);
    }
    const { ok, report } = measure(speeches);
    for (const line of report.trim().split("\n")) t.diagnostic(line);
    assert.ok(ok, report);
  });
});
