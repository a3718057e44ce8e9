// A phone plays ten questions by taps, with fresh house adverts from an
// advert host of another origin, and the console stays free of errors.
import test from 'node:test';
import assert from 'node:assert/strict';
import { errorsIn, launch, openGame, playQuestions, query, startSite } from './site.mjs';

test('a phone plays ten questions by taps', async () => {
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const { page, log } = await openGame(browser, site.url);
    const before = await query(page, 'state');
    // Sharp on a 3x screen: the canvas has three device pixels per CSS pixel.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, cssWidth: c.getBoundingClientRect().width };
    });
    assert.equal(canvas.width, Math.round(canvas.cssWidth * 3));

    await playQuestions(page, 10);
    const after = await query(page, 'state');
    assert.equal(after.answered, before.answered + 10);
    assert.equal(after.left, before.left - 10);

    // The advert host's banners and video were fetched (across origins) and used.
    const said = (text) => log.some((l) => l.text.includes(text));
    assert.ok(said('✅ Imagen del banner 1 cargada desde internet.'));
    assert.ok(said('✅ Imagen del banner 2 cargada desde internet.'));
    assert.ok(said('✅ Video descargado en: /data/promo-ES.mp4'));
    assert.ok(site.adRequests.some((r) => r.url === '/promo-ES.mp4' && r.method === 'HEAD' && r.origin));
    assert.deepEqual(errorsIn(log), []);
  } finally {
    await close();
    await site.close();
  }
});
