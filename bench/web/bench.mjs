// The browser build's goals, measured in one browser in one run (a
// benchmark, not a test: it reports, and says which goals hold):
//   node bench/web/bench.mjs [QUESTIONS]     (after bash tools/web.sh build)
// - start: navigation until the start screen takes a tap, from the service
//   worker's copy, against a bare SDL2 page's first frame (same toolchain);
//   a first visit under CPU and network throttling is reported too
// - size: the game's .wasm and .js after gzip
// - memory: wasm heap plus JS heap, at most, over QUESTIONS (100) questions
// - hidden: frames run while the page is hidden
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const tests = path.join(here, '../../tests/web');
const { PHONE, launch, until } = await import(path.join(tests, 'browser.mjs'));
const { BUILD, openGame, playQuestions, query } = await import(path.join(tests, 'site.mjs'));

const questions = Number(process.argv[2] || 100);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / (1 << 20)).toFixed(2) + ' MB';
const results = [];
const report = (name, value, goal, ok) => {
  results.push({ name, value, goal, ok });
  console.log(`${ok === undefined ? '  ' : ok ? 'ok' : 'NO'}  ${name}: ${value}${goal ? ` (goal ${goal})` : ''}`);
};

// --- size ---
const gz = (f) => gzipSync(readFileSync(path.join(BUILD, f)), { level: 9 }).length;
const size = gz('quiz.wasm') + gz('quiz.js');
report('.wasm + .js after gzip', mb(size), '<= 3 MB', size <= 3 * (1 << 20));
report('assets (quiz.data)', mb(readFileSync(path.join(BUILD, 'quiz.data')).length));

const server = await serve(BUILD, { port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launch();
try {
  // --- start, from the service worker's copy ---
  // `mark` reads the page's time of its first usable frame (none before).
  const visit = async (address, mark) => {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    await page.goto(address);
    await until(page, 'the first frame', mark, undefined, 60000);
    return { page, t: await page.evaluate(mark) };
  };
  const gameReady = () => window.quizMarks && window.quizMarks.ready;
  const bareReady = () => window.bareFirstFrame;
  const first = await visit(url, gameReady);
  await until(first.page, 'the offline copy', () => navigator.serviceWorker.controller !== null);
  await first.page.close();
  // Where each start goes, from the marks of the page (see main.cpp).
  const gameSteps = () => ({ ...window.quizMarks });
  const bareSteps = () => ({ main: window.bareMain, ready: window.bareFirstFrame });
  const game = [];
  const bare = [];
  const starts = 9;
  for (let i = 0; i < starts; i++) {
    const g = await visit(url, gameReady);
    game.push(await g.page.evaluate(gameSteps));
    await g.page.close();
    const b = await visit(url + 'bench/', bareReady);
    bare.push(await b.page.evaluate(bareSteps));
    await b.page.close();
  }
  const step = (runs, from, to) => median(runs.map((m) => m[to] - (from ? m[from] : 0))).toFixed(0);
  const gameMs = Number(step(game, null, 'ready'));
  const bareMs = Number(step(bare, null, 'ready'));
  const ratio = gameMs / bareMs;
  report(`start screen takes a tap (service worker copy), median of ${starts}`, `${gameMs} ms`);
  report(
    '  of which (medians)',
    `page, program and assets until main ${step(game, null, 'main')} ms, window and WebGL ${step(game, 'main', 'window')} ms, ` +
      `scene ${step(game, 'window', 'scene')} ms, first frame ${step(game, 'scene', 'ready')} ms`
  );
  report(`bare SDL2 page first frame, median of ${starts}`, `${bareMs} ms`);
  report('  of which (medians)', `page and program until main ${step(bare, null, 'main')} ms, window, WebGL and a frame ${step(bare, 'main', 'ready')} ms`);
  report('start against the bare page', `${ratio.toFixed(2)}x`, '<= 2x', ratio <= 2);

  // --- a first visit, throttled: 4x slower CPU, a 1.6 Mbit/s, 150 ms link ---
  {
    const { browser: b2, close: close2 } = await launch();
    const page = await b2.newPage();
    await page.emulate({ viewport: PHONE, userAgent: await b2.userAgent() });
    // The offline copy's own downloads are not throttled: the page goes
    // past its worker, so every file it loads comes over the slow link.
    await page.setBypassServiceWorker(true);
    await page.emulateCPUThrottling(4);
    await page.emulateNetworkConditions({ download: (1.6 * 1024 * 1024) / 8, upload: (750 * 1024) / 8, latency: 150 });
    await page.goto(url);
    await until(page, 'the start screen', () => window.quizMarks && window.quizMarks.ready, undefined, 600000);
    const t = await page.evaluate(() => window.quizMarks.ready);
    report('first visit, 4x CPU throttling, 1.6 Mbit/s 150 ms', `${(t / 1000).toFixed(1)} s`);
    await close2();
  }

  // --- hidden: no frame ---
  const { page } = await openGame(browser, url);
  const other = await browser.newPage();
  await other.bringToFront();
  await until(page, 'the page to hide', () => document.visibilityState === 'hidden');
  const before = (await query(page, 'state')).frames;
  await new Promise((r) => setTimeout(r, 3000));
  const during = (await query(page, 'state')).frames - before;
  report('frames run in 3 s hidden', String(during), '0', during === 0);
  await page.bringToFront();
  await other.close();

  // --- memory over the questions ---
  const cdp = await page.createCDPSession();
  let peak = 0;
  const sample = async () => {
    const js = (await cdp.send('Runtime.getHeapUsage')).usedSize;
    const wasm = await page.evaluate(() => Module.HEAP8.length);
    peak = Math.max(peak, js + wasm);
  };
  await sample();
  for (let done = 0; done < questions; done += 10) {
    await playQuestions(page, Math.min(10, questions - done), 600);
    await sample();
  }
  report(`wasm heap + JS heap, peak over ${questions} questions`, mb(peak), '<= 160 MB', peak <= 160 * (1 << 20));
} finally {
  await close();
  server.close();
}
process.exitCode = results.some((r) => r.ok === false) ? 1 : 0;
