// The page as a phone game: the back gesture is Escape, Quit ends the game
// on a page that says what was kept and starts again, the daily ten's Copy
// result reaches the browser's clipboard from the tap, and the system's
// reduce-motion preference keeps the background still.
import test from 'node:test';
import assert from 'node:assert/strict';
import { errorsIn, launch, openGame, query, startSite, tapAt, until } from './site.mjs';

const shows = () => (p) => window.quizQuery('where:' + p) !== null;

// Past the first-launch warning and the consent form, to the start screen.
async function toStartScreen(page) {
  await tapAt(page, await query(page, 'where:return'));
  await until(page, 'the consent form', shows(), 'SdkOverlay/ConsentForm/Window/Consent');
  await tapAt(page, await query(page, 'where:SdkOverlay/ConsentForm/Window/Consent'));
  await until(page, 'the start screen alone', () => window.quizQuery('where:return').path === 'Canvas/StartPanel/Play');
}

test('the back gesture is Escape; Quit leaves a page that starts again', async () => {
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const { page, log } = await openGame(browser, site.plainUrl);
    await toStartScreen(page);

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

test("the daily ten's Copy result reaches the clipboard", async () => {
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const origin = new URL(site.plainUrl).origin;
    await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-sanitized-write']);
    const { page, log } = await openGame(browser, site.plainUrl);
    await toStartScreen(page);
    await tapAt(page, await query(page, 'where:Canvas/StartPanel/Daily'));
    // Ten right answers, by taps, to the round's card.
    const copy = 'Canvas/DailyCard/Window/Copy';
    const end = Date.now() + 180000;
    while (!(await query(page, 'where:' + copy))) {
      assert.ok(Date.now() < end, 'gave up playing the daily ten');
      const target = (await query(page, 'where:correct')) || (await query(page, 'where:return'));
      if (target) await tapAt(page, target);
      await new Promise((r) => setTimeout(r, 250));
    }
    await tapAt(page, await query(page, 'where:' + copy));
    await until(page, 'the copied result', async () => (await navigator.clipboard.readText()).includes('daily ten'));
    const text = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(text, /Picture Quiz - daily ten #\d+\n(🟩){10}\n100 of 100 points/);
    assert.deepEqual(errorsIn(log), []);
  } finally {
    await close();
    await site.close();
  }
});

test("the system's reduce-motion preference holds until the player chooses", async () => {
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const media = [{ name: 'prefers-reduced-motion', value: 'reduce' }];
    const { page, log } = await openGame(browser, site.plainUrl, { media });
    await toStartScreen(page);
    const word = 'text:Canvas/StartPanel/Motion/Word';
    assert.equal(await query(page, word), 'Motion: Still');
    await tapAt(page, await query(page, 'where:Canvas/StartPanel/Motion'));
    await until(page, 'the player\'s own choice', (w) => window.quizQuery(w) === 'Motion: On', word);
    assert.deepEqual(errorsIn(log), []);
  } finally {
    await close();
    await site.close();
  }
});
