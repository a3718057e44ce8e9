// The start screen in the browser looks as the desktop's headless one: both
// drawn by the same engine, the page's through WebGL, the desktop's through
// SDL's software renderer, compared at the phone's size in CSS pixels.
import test from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { PHONE } from './browser.mjs';
import { ROOT, errorsIn, launch, openGame, startSite } from './site.mjs';

const DESKTOP = process.env.QUIZ_DESKTOP || path.join(ROOT, 'build-test/quiz');

// The desktop's start screen two seconds in, at twice the phone's size.
function desktopShot(dir) {
  const shot = path.join(dir, 'desktop.png');
  const script = path.join(dir, 'shot.script');
  writeFileSync(script, `wait 2\nscreenshot ${shot}\nquit\n`);
  execFileSync(DESKTOP, ['--headless', '--data-dir', path.join(dir, 'data'), '--seed', '1', '--language', 'en',
    '--size', `${PHONE.width * 2}x${PHONE.height * 2}`, '--script', script], {
    env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' },
    stdio: 'ignore',
  });
  return readFileSync(shot).toString('base64');
}

test('the start screen matches the desktop\'s', { skip: !existsSync(DESKTOP) && `no desktop build at ${DESKTOP}` }, async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'quiz-look-'));
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const desktop = desktopShot(dir);
    const { page, log } = await openGame(browser, site.plainUrl);
    await page.evaluate(() => new Promise((r) => setTimeout(r, 2000)));
    const web = await page.screenshot({ encoding: 'base64' });
    // Both scaled to the page's CSS pixels, compared channel by channel.
    const diff = await page.evaluate(
      async (a, b, w, h) => {
        const pixels = async (data) => {
          const img = new Image();
          img.src = 'data:image/png;base64,' + data;
          await img.decode();
          const c = new OffscreenCanvas(w, h);
          const ctx = c.getContext('2d');
          ctx.drawImage(img, 0, 0, w, h);
          return ctx.getImageData(0, 0, w, h).data;
        };
        const [pa, pb] = await Promise.all([pixels(a), pixels(b)]);
        let sum = 0;
        let far = 0;
        for (let i = 0; i < pa.length; i += 4) {
          const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
          sum += d;
          if (d > 48) far++;
        }
        return { mean: sum / (w * h), far: far / (w * h) };
      },
      desktop,
      web,
      PHONE.width,
      PHONE.height
    );
    console.log(`start screen against the desktop's: mean difference ${diff.mean.toFixed(2)}/255, ` +
      `${(100 * diff.far).toFixed(2)} % of pixels far apart`);
    // The falling background differs (its own random draw); the rest is one picture.
    assert.ok(diff.mean < 6, `mean difference ${diff.mean}`);
    assert.ok(diff.far < 0.03, `pixels far apart ${diff.far}`);
    assert.deepEqual(errorsIn(log), []);
    if (process.env.QUIZ_WEB_SHOTS) {
      writeFileSync(path.join(process.env.QUIZ_WEB_SHOTS, 'desktop.png'), Buffer.from(desktop, 'base64'));
      writeFileSync(path.join(process.env.QUIZ_WEB_SHOTS, 'web.png'), Buffer.from(web, 'base64'));
    }
  } finally {
    await close();
    await site.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
