// Installed and offline: the second visit starts from the service worker's
// copy with the network cut (and the game's server gone), shows the packed
// house banners and plays; a new version replaces the old one at the next
// start, whole.
import test from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { serve } from '../../tools/web/serve.mjs';
import { PHONE, recordConsole } from './browser.mjs';
import { BUILD, errorsIn, launch, openGame, playQuestions, query, startSite, until } from './site.mjs';

const installed = () => navigator.serviceWorker.controller !== null;

test('the second visit starts and plays without the network', async () => {
  const site = await startSite();
  const { browser, close } = await launch();
  try {
    const first = await openGame(browser, site.plainUrl);
    await until(first.page, 'the offline copy', installed);
    const manifest = await first.page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
    await first.page.close();
    await site.closeGame();

    const page = await browser.newPage();
    await page.setOfflineMode(true);
    const log = recordConsole(page);
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    await page.goto(site.plainUrl);
    await until(page, 'the start screen, offline', () => window.quizMarks && window.quizMarks.ready, undefined, 60000);
    await playQuestions(page, 2);
    const said = (text) => log.some((l) => l.text.includes(text));
    assert.ok(said('📴 No hay conexión. Se usarán recursos locales si están disponibles.'));
    assert.ok(said('✅ Mostrando banners alternos (1 y 2)'));
    assert.ok(await query(page, 'where:Canvas/HouseBanner'), 'the house banner shows');
    assert.deepEqual(errorsIn(log), []);
  } finally {
    await close();
    await site.close();
  }
});

test('a new version takes over at the next start, never mixed with the old', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'quiz-versions-'));
  cpSync(BUILD, dir, { recursive: true, filter: (f) => !/\.(a|ninja)$|CMakeFiles|\/src$/.test(f) });
  const server = await serve(dir, { port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { browser, close } = await launch();
  // What the page runs, from its two files of its own.
  const version = () => [document.body.dataset.version || '1', window.quizPageVersion || '1'];
  try {
    const one = await openGame(browser, url);
    await until(one.page, 'the offline copy', installed);
    await one.page.close();

    // Version 2: a page and its script that say so, and the worker that names them.
    const index = path.join(dir, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<body>', '<body data-version="2">'));
    const script = path.join(dir, 'quiz-page.js');
    writeFileSync(script, readFileSync(script, 'utf8') + "\nwindow.quizPageVersion = '2';\n");
    const sw = path.join(dir, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'two'"));

    // The next visit runs one version whole: 1 while 2 installs behind it,
    // or 2 when it was found and installed before the game's files loaded.
    const two = await openGame(browser, url);
    const [page2, script2] = await two.page.evaluate(version);
    assert.equal(page2, script2);
    await until(two.page, 'version 2 to be ready', async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return reg.waiting !== null || (reg.active && !reg.installing && (await caches.keys()).includes('picture-quiz-two'));
    });
    await two.page.close();

    // The one after that starts as version 2, and only its copy is kept.
    const three = await openGame(browser, url);
    assert.deepEqual(await three.page.evaluate(version), ['2', '2']);
    const caches = await three.page.evaluate(() => caches.keys());
    assert.deepEqual(caches, ['picture-quiz-two']);
    assert.deepEqual(errorsIn(three.log), []);
  } finally {
    await close();
    await new Promise((r) => server.close(r));
    rmSync(dir, { recursive: true, force: true });
  }
});
