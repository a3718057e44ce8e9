// The promo video as the house interstitial (the test-advert network set to
// never fill): the page's video element plays it into the game's video
// surface, the countdown runs, the close button ends it.
import test from 'node:test';
import assert from 'node:assert/strict';
import { errorsIn, launch, openGame, playQuestions, query, startSite, tapAt, until } from './site.mjs';

const PANEL = 'Canvas/HouseAds/Interstitial';

// The mean brightness and spread of the video's middle, from a screenshot.
async function middle(page) {
  const shot = await page.screenshot({ encoding: 'base64', clip: { x: 120, y: 320, width: 150, height: 200 } });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const px = ctx.getImageData(0, 0, img.width, img.height).data;
    let sum = 0;
    let sq = 0;
    for (let i = 0; i < px.length; i += 4) {
      const v = (px[i] + px[i + 1] + px[i + 2]) / 3;
      sum += v;
      sq += v * v;
    }
    const n = px.length / 4;
    return { mean: sum / n, spread: Math.sqrt(sq / n - (sum / n) ** 2), data };
  }, shot);
}

test('the promo video plays as the house interstitial', async () => {
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const { page, log } = await openGame(browser, site.plainUrl + '&ads=fill=0');
    await playQuestions(page, 5);
    // On to the sixth question: the popups of the fifth go, the advert comes.
    const end = Date.now() + 60000;
    while (!(await query(page, 'where:' + PANEL))) {
      assert.ok(Date.now() < end, 'gave up waiting for the house interstitial');
      const next = await query(page, 'where:return');
      if (next) await tapAt(page, next);
      await new Promise((r) => setTimeout(r, 250));
    }
    const countdown = PANEL + '/CountdownPill/Countdown';
    await until(page, 'the countdown', (p) => /^\d+s$/.test(window.quizQuery('text:' + p) || ''), countdown);
    const first = await query(page, 'text:' + countdown);
    await until(page, 'the countdown to go down', ([p, t]) => {
      const now = window.quizQuery('text:' + p);
      return now && parseInt(now) < parseInt(t);
    }, [countdown, first]);
    // The video's pictures reach the surface: not a black square, and moving.
    const a = await middle(page);
    await until(page, 'the countdown to go down again', ([p, t]) => parseInt(window.quizQuery('text:' + p) || '99') < parseInt(t) - 1, [countdown, first]);
    const b = await middle(page);
    assert.ok(a.mean > 8 || b.mean > 8, `the video's middle is black (${a.mean}, ${b.mean})`);
    assert.notEqual(a.data, b.data, 'the video does not move');
    assert.ok(log.some((l) => l.text.includes('🎬 Comienza el contador')));

    // At its end the countdown empties; the close button takes the panel away.
    await until(page, 'the video to end', (p) => (window.quizQuery('text:' + p) || '') === '', countdown, 60000);
    await tapAt(page, await query(page, 'where:' + PANEL + '/CloseButton'));
    await until(page, 'the panel to close', (p) => window.quizQuery('where:' + p) === null, PANEL);
    // Only what the empty network itself says.
    assert.deepEqual(errorsIn(log).filter((l) => !/(ad|view) failed to load an ad .*No fill|ad is not ready yet/.test(l.text)), []);
  } finally {
    await close();
    await site.close();
  }
});
