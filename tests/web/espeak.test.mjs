// The page's espeak-ng module (build-web/web/espeak-ng.js, from Debian's source) run under node,
// without a browser: every proverb of the catalogue and the game's name, spoken from the scripts
// the page gives it, sound as the desktop's espeak-ng speaks them (web_accent_check compare).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.NUMABE_WEB_SITE || join(root, 'build-web', 'web');
const checker = process.env.NUMABE_ACCENT_CHECK || join(root, 'build', 'tests', 'web_accent_check');

test('every proverb spoken by the page\'s espeak-ng sounds as the desktop\'s', async (t) => {
  const createEspeak = createRequire(import.meta.url)(join(site, 'espeak-ng.js'));
  // Given its WebAssembly, the module fetches nothing.
  const espeak = await createEspeak({ wasmBinary: readFileSync(join(site, 'espeak-ng.wasm')) });
  const sampleRate = espeak._numabe_espeak_init();
  assert.ok(sampleRate > 0, 'espeak-ng has no Japanese voice in the module');

  const numbers = Array.from({ length: 167 }, (_, i) => String(i)); // 0 is the game's name
  const scripts = execFileSync(checker, ['scripts', ...numbers], { encoding: 'utf8' })
    .trim().split('\n').map((line) => JSON.parse(line));
  const folder = mkdtempSync(join(tmpdir(), 'numabe-espeak-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const files = scripts.map((s, i) => {
    const size = espeak.lengthBytesUTF8(s.ssml) + 1;
    const text = espeak._malloc(size);
    espeak.stringToUTF8(s.ssml, text, size);
    const count = espeak._numabe_espeak_synth(text, s.rate);
    espeak._free(text);
    const samples = new Int16Array(espeak.HEAP16.buffer, espeak._numabe_espeak_samples(), count).slice();
    const marks = [];
    for (let k = 0; k < espeak._numabe_espeak_mark_count(); k++) {
      marks.push(`${espeak.UTF8ToString(espeak._numabe_espeak_mark_name(k))} ${espeak._numabe_espeak_mark_sample(k)}`);
    }
    const file = join(folder, String(i));
    writeFileSync(file + '.txt', [s.notation, sampleRate, ...marks].join('\n') + '\n');
    writeFileSync(file + '.raw', Buffer.from(samples.buffer));
    return file;
  });

  let report;
  try {
    report = execFileSync(checker, ['compare', ...files], { encoding: 'utf8' });
  } catch (e) {
    assert.fail(String(e.stdout || e));
  }
  for (const line of report.trim().split('\n')) t.diagnostic(line);
});
