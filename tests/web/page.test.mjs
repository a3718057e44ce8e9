// The page as a phone game: the back gesture is Escape, and Quit ends the
// game on a page that says what was kept and starts again.
import test from 'node:test';
import assert from 'node:assert/strict';
import { errorsIn, launch, openGame, query, startSite, tapAt, until } from './site.mjs';

const shows = (path) => (p) => window.quizQuery('where:' + p) !== null;

test('the back gesture is Escape; Quit leaves a page that starts again', async () => {
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const { page, log } = await openGame(browser, site.plainUrl);
    // Past the first-launch warning and the consent form, to the start screen.
    await tapAt(page, await query(page, 'where:return'));
    await until(page, 'the consent form', shows(), 'SdkOverlay/ConsentForm/Window/Consent');
    await tapAt(page, await query(page, 'where:SdkOverlay/ConsentForm/Window/Consent'));
    await until(page, 'the start screen alone', () => window.quizQuery('where:return').path === 'Canvas/StartPanel/Play');

    // Back, as a phone's gesture: the start screen's Escape asks to quit.
    await page.evaluate(() => history.back());
    await until(page, 'the quit question', shows(), 'Canvas/QuitConfirm/Window/Yes');
    await page.evaluate(() => history.back());
    await until(page, 'the quit question to close', (p) => window.quizQuery('where:' + p) === null, 'Canvas/QuitConfirm/Window/Yes');

    // Quit for real: the game stops and the page offers to play again.
    await tapAt(page, await query(page, 'where:Canvas/StartPanel/Quit'));
    await until(page, 'the quit question', shows(), 'Canvas/QuitConfirm/Window/Yes');
    await tapAt(page, await query(page, 'where:Canvas/QuitConfirm/Window/Yes'));
    await until(page, 'the page after quitting', () => !document.getElementById('quit').hidden);
    assert.equal(await page.$eval('#again', (b) => b.textContent), 'PLAY AGAIN');
    assert.deepEqual(errorsIn(log), []);

    await Promise.all([page.waitForNavigation(), page.tap('#again')]);
    await until(page, 'the start screen again', () => window.quizMarks && window.quizMarks.ready, undefined, 60000);
  } finally {
    await close();
    await site.close();
  }
});
