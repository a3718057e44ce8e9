// What the browser tests visit: the built page (build-web/) on one loopback
// port, and a house-advert host on another (another origin, so its answers
// carry the CORS header a real advert host sends), with fresh banners and
// the promo video.
import { mkdtempSync, copyFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/web/serve.mjs';
import { PHONE, launch, recordConsole, until } from './browser.mjs';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const BUILD = process.env.QUIZ_WEB_BUILD || path.join(ROOT, 'build-web');

export async function startSite() {
  const game = await serve(BUILD, { port: 0 });
  // Banners that differ from the packed ones: the game's icon, twice.
  const adsDir = mkdtempSync(path.join(tmpdir(), 'quiz-house-ads-'));
  copyFileSync(path.join(ROOT, 'assets/icons/org.picturequiz.PictureQuiz-512.png'), path.join(adsDir, 'banner1.png'));
  copyFileSync(path.join(ROOT, 'assets/icons/org.picturequiz.PictureQuiz-256.png'), path.join(adsDir, 'banner2.png'));
  copyFileSync(path.join(ROOT, 'assets/StreamingAssets/VideoPromo/promo-ES.mp4'), path.join(adsDir, 'promo-ES.mp4'));
  const adRequests = [];
  const ads = await serve(adsDir, { port: 0, headers: { 'Access-Control-Allow-Origin': '*' } });
  ads.on('request', (req) => adRequests.push({ method: req.method, url: req.url, origin: req.headers.origin }));
  const gameUrl = `http://127.0.0.1:${game.address().port}/`;
  const adsUrl = `http://127.0.0.1:${ads.address().port}/`;
  return {
    // Information lines on the console too: the tests read them.
    url: `${gameUrl}?verbose&house-ads=${encodeURIComponent(adsUrl)}`,
    plainUrl: `${gameUrl}?verbose`,
    adRequests,
    closeGame: () => new Promise((r) => game.close(r)),
    async close() {
      game.closeAllConnections?.();
      ads.closeAllConnections?.();
      await Promise.all([new Promise((r) => game.close(r)), new Promise((r) => ads.close(r))]);
      rmSync(adsDir, { recursive: true, force: true });
    },
  };
}

// A phone's tab on the game, with its console recorded, once the start
// screen takes taps.
// `media`: the system's preferences the page sees, e.g. reduced motion.
export async function openGame(browser, url, { media } = {}) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile' });
  if (media) await page.emulateMediaFeatures(media);
  const log = recordConsole(page);
  await page.goto(url);
  await until(page, 'the start screen', () => window.quizMarks && window.quizMarks.ready, undefined, 60000);
  return { page, log };
}

export const query = (page, what) => page.evaluate((w) => window.quizQuery(w), what);

export async function tapAt(page, where) {
  await page.touchscreen.tap(Math.round(where.x), Math.round(where.y));
}

// Plays by taps until `n` more questions are finished: the main button of
// whatever popup is on top (the first-launch warning, the consent form's
// Consent, the review prompt's Not now (after a few launches), the
// start screen, a result, an advert once it can be closed), else the right
// answer. Bounded: it gives up after `seconds` of the page's time.
export async function playQuestions(page, n, seconds = 180) {
  const start = (await query(page, 'state')).answered;
  const end = Date.now() + seconds * 1000;
  while ((await query(page, 'state')).answered < start + n) {
    if (Date.now() > end) throw new Error(`gave up playing: ${JSON.stringify(await query(page, 'state'))}`);
    const target =
      (await query(page, 'where:return')) ||
      (await query(page, 'where:SdkOverlay/ConsentForm/Window/Consent')) ||
      (await query(page, 'where:SdkOverlay/ReviewDialog/Window/NotNow')) ||
      (await query(page, 'where:correct'));
    if (target) await tapAt(page, target);
    await new Promise((r) => setTimeout(r, 250));
  }
}

export const errorsIn = (log) => log.filter((l) => l.type === 'error' || l.type === 'pageerror');

export { launch, until };
