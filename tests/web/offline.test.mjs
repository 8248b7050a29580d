// After one visit the site comes from its service worker's cache: with the network gone, a reload
// starts the game and a question plays; and the page is one Chromium would install as an app.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGameInProfile } from './browser.mjs';
import { answer, assertNoPageErrors, clickOn, solveByClicks, waitFor } from './play.mjs';

const web = browserForTests();

test('offline after one visit: a reload with no network starts the game and plays a question', async () => {
  const { page, log, context } = await openGameInProfile(web.browser, web.url);
  // The service worker has the whole site in its cache once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  // What the first visit was still fetching when the network went (its espeak-ng worker, say) fails
  // there; only the errors of the page that came from the cache count.
  log.length = 0;
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the page comes from the service worker');
  // Chromium would offer to install it: its manifest, icons and worker are what an app needs (the
  // test's own profile is a private one, where nothing installs; that alone is not the page's).
  const cdp = await page.createCDPSession();
  const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
  assert.deepEqual(errors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  const ended = await waitFor(page, '(r) => !r.title && r.controls.BtnShutudai.enabled', 'the end of the title');
  await clickOn(page, ended.controls.BtnShutudai);
  await solveByClicks(page, { onDialog: () => answer(page, 'OK') });
  await waitFor(page, '(r) => r.seikaiCount === 1', 'the question judged');
  // The board's pictures came from the cache too: the leaves are painted, not missing.
  const pictures = await page.evaluate(() => Array.from(NumabePage.pictures.entries())
    .filter(([path]) => /\/(leaf|background|title)\.png$/.test(path)).map(([path, p]) => [path.replace(/.*\//, ''), p.state]));
  assert.deepEqual(pictures.sort(), [['background.png', 1], ['leaf.png', 1], ['title.png', 1]]);
  assertNoPageErrors(log);
  await context.close();
});
