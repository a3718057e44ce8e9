// Leaving is hiding: a phone hides the tab and may kill it later. After the
// page was hidden and then crashed, a new visit goes on with the questions
// that were left, and the answer history holds what was pressed.
import test from 'node:test';
import assert from 'node:assert/strict';
import { errorsIn, launch, openGame, playQuestions, query, startSite, tapAt, until } from './site.mjs';

test('hidden, then crashed: the next visit resumes the saved game', async () => {
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const { page, log } = await openGame(browser, site.plainUrl);
    await playQuestions(page, 3);
    const played = await query(page, 'state');
    const synced = await page.evaluate(() => window.quizSync.count);

    // Another tab comes to the front: this one is hidden, saves, and its
    // copy reaches IndexedDB.
    const other = await browser.newPage();
    await other.bringToFront();
    await until(page, 'the page to be hidden', () => document.visibilityState === 'hidden');
    await until(page, 'the save to reach the storage', (n) => window.quizSync.count > n && !window.quizSync.busy, synced);
    assert.ok(log.some((l) => l.text.includes('Out of sight: saving as the exit confirmation does.')));
    assert.deepEqual(errorsIn(log), []);

    // Killed as a phone kills a background tab.
    const crashed = new Promise((resolve) => page.once('error', resolve));
    const cdp = await page.createCDPSession();
    cdp.send('Page.crash').catch(() => {});
    await crashed;

    const again = await openGame(browser, site.plainUrl);
    const resumed = await query(again.page, 'state');
    assert.equal(resumed.left, played.left);
    assert.equal(resumed.session, 'open');
    await tapAt(again.page, await query(again.page, 'where:Canvas/StartPanel/Statistics'));
    await until(again.page, 'the statistics', () => window.quizQuery('where:Canvas/Statistics/Content'));
    assert.equal(await query(again.page, 'text:Canvas/Statistics/Content/Topics/Bar1/Percent'), '100 %');
    assert.deepEqual(errorsIn(again.log), []);
  } finally {
    await close();
    await site.close();
  }
});
