// What the canvas painter paints and when: painting only the changed areas leaves the same picture
// as painting everything afresh, and a game at rest paints only its few steps, not every frame.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests } from './browser.mjs';
import { assertNoPageErrors, clickOn, solvingOrder, waitFor } from './play.mjs';

const web = browserForTests({ page: {} });

// Counts the frames the page paints against those the display shows during two seconds.
async function framesIn2s() {
  return web.page.evaluate(async () => {
    const frames = NumabePage.frames;
    let shown = 0;
    const start = performance.now();
    while (performance.now() - start < 2000) {
      await new Promise((done) => requestAnimationFrame(() => done()));
      shown++;
    }
    return { painted: NumabePage.frames - frames, shown };
  });
}

test('at rest after the title the page paints only the snail\'s crawl, not every display frame', async (t) => {
  await waitFor(web.page, '(r) => !r.title && r.controls.BtnShutudai.enabled && r.cells.every((c) => !c.flashing)',
    'the title board at rest');
  const { painted, shown } = await framesIn2s();
  t.diagnostic(`${painted} frames painted in 2 s while ${shown} were shown`);
  // The snail's strip steps eight times in two seconds; a page painting every frame would paint
  // about as often as the display shows one.
  assert.ok(painted <= 12, `${painted} frames painted in 2 s while ${shown} were shown`);
});

test('after a title and moves painted piece by piece, the canvas is what a whole repaint gives', async () => {
  const ended = await waitFor(web.page, "(r) => !r.title && r.controls.BtnShutudai.enabled", 'the end of the title');
  await clickOn(web.page, ended.controls.BtnShutudai);
  const posed = await waitFor(web.page, '(r) => r.ready && r.leafMojiCount > 0', 'a question');
  for (const cell of solvingOrder(posed).slice(0, 3)) {
    await waitFor(web.page, '(r) => r.ready', 'the snail to be ready');
    await clickOn(web.page, cell);
    await waitFor(web.page, `(r) => r.ready && r.cells.some((c) => c.row === ${cell.row} && c.col === ${cell.col} && c.kana === '')`,
      'the kana eaten');
  }
  const r = await waitFor(web.page, '(r) => r.ready && !r.held', 'the snail at rest');
  // The snail crawls on its leaf all the while, and on the easy level the next kana to eat keeps
  // flashing: those leaves change between the two pictures. Everything else stands still, the
  // leaves the snail and the flying kana have passed over among it.
  const moving = r.cells.filter((c) => c.kana !== '' || (c.row === r.snail.row && c.col === r.snail.col));
  const differing = await web.page.evaluate(async (skip) => {
    const canvas = document.getElementById('game');
    const ctx = canvas.getContext('2d');
    const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
    const grab = () => ctx.getImageData(0, 0, canvas.width, canvas.height).data;
    const before = grab();
    const frames = NumabePage.frames;
    NumabePage.push(6);  // as a resize does: the whole canvas painted again
    while (NumabePage.frames === frames) await frame();
    const after = grab();
    const s = canvas.width / 778;
    const inside = (x, y) => skip.some((c) => x >= (c.x - 2) * s && x < (c.x + c.w + 2) * s && y >= (c.y - 2) * s &&
      y < (c.y + c.h + 2) * s);
    let count = 0;
    for (let y = 0; y < canvas.height; y++) for (let x = 0; x < canvas.width; x++) {
      if (inside(x, y)) continue;
      const i = (y * canvas.width + x) * 4;
      if (Math.abs(before[i] - after[i]) > 2 || Math.abs(before[i + 1] - after[i + 1]) > 2 ||
          Math.abs(before[i + 2] - after[i + 2]) > 2) count++;
    }
    return count;
  }, moving);
  assert.equal(differing, 0);
  assertNoPageErrors(web.log);
});

test('with a question waiting, a flashing kana paints at the fade\'s steps, not every display frame', async (t) => {
  await waitFor(web.page, '(r) => r.ready && !r.held', 'the snail at rest');
  const { painted, shown } = await framesIn2s();
  t.diagnostic(`${painted} frames painted in 2 s while ${shown} were shown`);
  // The easy level's next kana may be flashing: its colour steps every 50 ms, forty times in two
  // seconds, beside the snail's eight steps. Without a flash only the eight remain.
  assert.ok(painted <= 52, `${painted} frames painted in 2 s while ${shown} were shown`);
});
