// Carrying the player's files out of the page as one zip and back in, and a zip of the desktop's read in: the engine's checks, the
// question, the files stored in one step, and the zips that must be refused with nothing changed.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { browserForTests, openGameInProfile } from './browser.mjs';
import { answer, assertNoPageErrors, clickOn, dialogText, solveByClicks, storedFile, waitFor } from './play.mjs';

const OURS = ['record_easy.dat', 'Settei_Easy.ini', 'record_hard.dat', 'Settei_Hard.ini', 'NewTuikamondai.txt', 'Zukan.txt'];
const KEPT = '\n保存されているゲームやファイルは、そのままです。';

const web = browserForTests();
let work;
before(() => {
  work = mkdtempSync(join(tmpdir(), 'numabe-carry-'));
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return (c ^ 0xffffffff) >>> 0;
}

// A zip of the entries, each deflated; claim overrides the uncompressed size its headers give.
function makeZip(entries) {
  const parts = [], central = [];
  let offset = 0;
  for (const e of entries) {
    const name = Buffer.from(e.name);
    const data = deflateRawSync(e.bytes);
    const size = e.claim ?? e.bytes.length;
    const head = Buffer.alloc(30);
    head.writeUInt32LE(0x04034b50, 0); head.writeUInt16LE(20, 4); head.writeUInt16LE(0x0800, 6); head.writeUInt16LE(8, 8);
    head.writeUInt32LE(crc32(e.bytes), 14); head.writeUInt32LE(data.length, 18); head.writeUInt32LE(size, 22);
    head.writeUInt16LE(name.length, 26);
    parts.push(head, name, data);
    const entry = Buffer.alloc(46);
    entry.writeUInt32LE(0x02014b50, 0); entry.writeUInt16LE(20, 4); entry.writeUInt16LE(20, 6);
    entry.writeUInt16LE(0x0800, 8); entry.writeUInt16LE(8, 10); entry.writeUInt32LE(crc32(e.bytes), 16);
    entry.writeUInt32LE(data.length, 20); entry.writeUInt32LE(size, 24); entry.writeUInt16LE(name.length, 28);
    entry.writeUInt32LE(offset, 42);
    central.push(entry, name);
    offset += 30 + name.length + data.length;
  }
  const cd = Buffer.concat(central);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0); end.writeUInt16LE(entries.length, 8); end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(cd.length, 12); end.writeUInt32LE(offset, 16);
  return Buffer.concat([...parts, cd, end]);
}

// The files of a zip, read with node's own inflate.
function unzip(zip) {
  const files = {};
  const end = zip.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  let at = zip.readUInt32LE(end + 16);
  for (let k = 0; k < zip.readUInt16LE(end + 10); k++) {
    const nameLength = zip.readUInt16LE(at + 28);
    const name = zip.subarray(at + 46, at + 46 + nameLength).toString();
    const local = zip.readUInt32LE(at + 42);
    const start = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
    const data = zip.subarray(start, start + zip.readUInt32LE(at + 20));
    files[name] = zip.readUInt16LE(at + 10) === 0 ? Buffer.from(data) : inflateRawSync(data);
    at += 46 + nameLength + zip.readUInt16LE(at + 30) + zip.readUInt16LE(at + 32);
  }
  return files;
}

// The game in a browser profile of its own, as on another computer.
function openGame() {
  return openGameInProfile(web.browser, web.url);
}

async function stored(page) {
  const all = {};
  for (const name of OURS) all[name] = await storedFile(page, name);
  return all;
}

async function openZukan(page) {
  const r = await waitFor(page, '(r) => r.controls.BtnZukan.enabled && r.ready', 'the collection button');
  await clickOn(page, r.controls.BtnZukan);
  await page.waitForSelector('.numabe-layer[data-kind="zukan"] #BtnReadFiles');
}

async function readIn(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#BtnReadFiles')]);
  await chooser.accept([path]);
}

// A game with one question solved and the next posed, its collection window open.
async function gameInPlay() {
  const { page, log, context } = await openGame();
  const ended = await waitFor(page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the end of the title');
  await clickOn(page, ended.controls.BtnShutudai);
  await solveByClicks(page, { onDialog: () => answer(page, 'OK') });
  const next = await waitFor(page, '(r) => r.seikaiCount === 1 && r.controls.BtnShutudai.enabled', 'the next question');
  await clickOn(page, next.controls.BtnShutudai);
  await waitFor(page, '(r) => r.ready && r.leafMojiCount > 0', 'the second question');
  await openZukan(page);
  return { page, log, context };
}

test('a zip saved from the page holds the stored files byte for byte, and read into a fresh page it resumes there', async () => {
  const school = await gameInPlay();
  await school.page.click('#BtnSaveFiles');
  await school.page.waitForFunction(() => NumabePage.carry.lastZip, { timeout: 90000, polling: 50 })
    .catch((e) => { throw new Error(e.message + ' ' + school.log.join(' | ')); });
  const zip = Buffer.from(await school.page.evaluate(async () =>
    Array.from(new Uint8Array(await NumabePage.carry.lastZip.arrayBuffer()))));
  const files = unzip(zip);
  const atSchool = await stored(school.page);
  assert.ok(files['record_easy.dat'] && files['Settei_Easy.ini'] && files['Zukan.txt']);
  for (const [name, bytes] of Object.entries(files)) assert.deepEqual(Array.from(bytes), atSchool[name], name);
  const path = join(work, 'carried.zip');
  writeFileSync(path, zip);

  const home = await openGame();
  const ended = await waitFor(home.page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the end of the title');
  await clickOn(home.page, ended.controls.BtnShutudai);
  await openZukan(home.page);
  await readIn(home.page, path);
  const question = await dialogText(home.page);
  assert.match(question, /^読み込んだファイルで、いまのこのコンピューターの次のものを置き換えます。\n・「やさしい」の保存されたゲーム\n/);
  await answer(home.page, 'はい');
  assert.equal(await dialogText(home.page), '読み込みました。読み込んだゲームで、はじめから始めなおします。');
  await Promise.all([home.page.waitForNavigation({ waitUntil: 'load' }), answer(home.page, 'OK')]);
  // The page starts again on the carried files and offers their game.
  assert.equal(await dialogText(home.page), '前回の続きからゲームを始めますか？');
  await answer(home.page, 'はい');
  const resumed = await waitFor(home.page, '(r) => r.ready && r.leafMojiCount > 0', 'the carried game');
  assert.equal(resumed.seikaiCount, 1);
  const atHome = await stored(home.page);
  for (const [name, bytes] of Object.entries(files)) assert.deepEqual(atHome[name], Array.from(bytes), name);
  assertNoPageErrors(school.log);
  assertNoPageErrors(home.log);
  await school.context.close();
  await home.context.close();
});

test('a zip the desktop saved (libzip) is read into the page and its game resumes there with the same bytes', async () => {
  // tests/carried/desktop-made.zip: an easy game of 13 solved and 3450 points, zipped by the
  // desktop's own ZipOf, with its settings file and a collection of one proverb.
  const path = new URL('../carried/desktop-made.zip', import.meta.url).pathname;
  const files = unzip(readFileSync(path));
  const { page, log, context } = await openGame();
  const ended = await waitFor(page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the end of the title');
  await clickOn(page, ended.controls.BtnShutudai);
  await openZukan(page);
  await readIn(page, path);
  assert.match(await dialogText(page), /・「やさしい」の保存されたゲーム\n・ことわざ図鑑\n/);
  await answer(page, 'はい');
  await dialogText(page);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), answer(page, 'OK')]);
  assert.equal(await dialogText(page), '前回の続きからゲームを始めますか？');
  await answer(page, 'はい');
  const resumed = await waitFor(page, '(r) => !r.title && r.seikaiCount === 13', 'the desktop\'s game');
  assert.equal(resumed.score, 3450);
  const stored = {};
  for (const name of Object.keys(files)) stored[name] = await storedFile(page, name);
  for (const [name, bytes] of Object.entries(files)) assert.deepEqual(stored[name], Array.from(bytes), name);
  assertNoPageErrors(log);
  await context.close();
});

test('a damaged zip, a truncated record, a zip bomb and paths out of the folder are refused with nothing changed', async () => {
  const { page, log, context } = await gameInPlay();
  const before = await stored(page);
  const record = Buffer.from(before['record_easy.dat']);
  const settei = Buffer.from(before['Settei_Easy.ini']);
  const good = makeZip([{ name: 'record_easy.dat', bytes: record }, { name: 'Settei_Easy.ini', bytes: settei }]);
  const cases = [
    ['a zip cut short', good.subarray(0, good.length - 30), 'ファイルが壊れているため、読み込みませんでした。'],
    ['a truncated record', makeZip([{ name: 'record_easy.dat', bytes: record.subarray(0, 900) },
      { name: 'Settei_Easy.ini', bytes: settei }]), '保存された「やさしい」のゲームの記録が壊れているため、読み込みませんでした。'],
    ['a bomb that says so', makeZip([{ name: 'Zukan.txt', bytes: Buffer.alloc(8 << 20) }]),
      '「Zukan.txt」がこのゲームのファイルにしては大きすぎるため、読み込みませんでした。'],
    ['a bomb that lies about its size', makeZip([{ name: 'Zukan.txt', bytes: Buffer.alloc(8 << 20), claim: 100 }]),
      'ファイルが壊れているため、読み込みませんでした。'],
    ['a path up and out', makeZip([{ name: '../x', bytes: Buffer.from('x') }]),
      '「../x」はこのゲームのファイルではないため、読み込みませんでした。'],
    ['an absolute path', makeZip([{ name: '/etc/x', bytes: Buffer.from('x') }]),
      '「/etc/x」はこのゲームのファイルではないため、読み込みませんでした。'],
  ];
  for (const [what, bytes, told] of cases) {
    const path = join(work, what.replace(/ /g, '-') + '.zip');
    writeFileSync(path, bytes);
    await readIn(page, path);
    assert.equal(await dialogText(page), told + KEPT, what);
    await answer(page, 'OK');
    await page.waitForFunction(() => document.querySelectorAll('.numabe-layer').length === 1);
    assert.deepEqual(await stored(page), before, what);
  }
  assertNoPageErrors(log);
  await context.close();
});
