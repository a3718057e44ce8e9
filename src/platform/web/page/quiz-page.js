// The page around the game: the service worker and its updates, the loading
// bar, the player's folder in IndexedDB and its lock, the back gesture.
// Runs before the game's own script, which it then loads.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const progress = $('progress');
  const statusLine = $('status');

  // The page's own timings, for its tests and benchmarks.
  const marks = (window.quizMarks = { started: performance.now() });

  // --- The player's folder ---------------------------------------------
  // IndexedDB behind a folder of the game's file system: loaded before the
  // game starts, copied back after each change (one transaction a copy, so
  // a killed page keeps the last whole copy).
  const sync = { busy: false, again: false, count: 0, failures: 0, failedInRow: 0 };
  window.quizSync = sync;

  function syncData() {
    if (Module.quizDataLock === 'another') return; // the other tab keeps the game
    if (sync.busy) {
      sync.again = true;
      return;
    }
    sync.busy = true;
    FS.syncfs(false, (err) => {
      sync.busy = false;
      if (err) {
        // A file the copy listed may be gone before it was read (a download
        // moved into place meanwhile): the copy is made again at once, and
        // only a second failure in a row is one to tell.
        sync.failures++;
        if (++sync.failedInRow >= 2) console.error("The game could not be kept in the browser's storage (" + err + ')');
        if (sync.failedInRow < 3) sync.again = true;
      } else {
        sync.count++;
        sync.failedInRow = 0;
      }
      if (sync.again) {
        sync.again = false;
        syncData();
      }
    });
  }

  // One game per folder: the first tab holds the lock for as long as it
  // lives, another plays without saving.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve('unavailable');
    return new Promise((resolve) => {
      navigator.locks
        .request('picture-quiz-data', { ifAvailable: true }, (lock) => {
          if (!lock) {
            resolve('another');
            return undefined;
          }
          resolve('held');
          return new Promise(() => {}); // kept until the page goes
        })
        .catch(() => resolve('unavailable'));
    });
  }

  function mountData() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    Module.addRunDependency('quiz-data');
    // Some browsers clear a site's storage after days without a visit
    // unless it is marked persistent.
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().then((granted) => (marks.persisted = granted), () => {});
    const loaded = new Promise((resolve) =>
      FS.syncfs(true, (err) => {
        if (err) console.warn("The browser's storage could not be read (" + err + '): a new game starts');
        resolve();
      })
    );
    Promise.all([loaded, takeLock()]).then(([, lock]) => {
      Module.quizDataLock = lock;
      Module.removeRunDependency('quiz-data');
    });
  }

  // --- The back gesture is Escape ---------------------------------------
  // One step of history of our own: going back comes here, and the step is
  // put back for the next time.
  function catchBack() {
    history.pushState({ quiz: true }, '');
    window.addEventListener('popstate', () => {
      history.pushState({ quiz: true }, '');
      if (Module._quiz_page_back) Module._quiz_page_back();
    });
  }

  // --- What the game calls ---------------------------------------------
  window.Module = {
    canvas: $('canvas'),
    preRun: [mountData],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress.style.width = (100 * Number(m[1])) / Number(m[2]) + '%';
    },
    onRuntimeInitialized() {
      marks.runtime = performance.now();
      progress.style.width = '100%';
    },
    quizDataLock: 'unavailable',
    quizSyncData: syncData,
    quizReady() {
      marks.ready = performance.now();
      $('loading').hidden = true;
      window.dispatchEvent(new Event('quiz-ready'));
    },
    quizShowQuit(text, again) {
      $('quit-text').textContent = text;
      $('again').textContent = again;
      $('again').onclick = () => location.reload();
      $('quit').hidden = false;
    },
  };
  $('canvas').addEventListener('contextmenu', (e) => e.preventDefault());

  // For the page's tests: what the game answers (see PageHooks.h), with
  // places moved from the canvas to the page.
  window.quizQuery = (what) => {
    if (!Module._quiz_test_query) return null;
    const p = Module.ccall('quiz_test_query', 'number', ['string'], [what]);
    const answer = JSON.parse(Module.UTF8ToString(p));
    Module._free(p);
    if (answer && answer.x !== undefined) {
      const r = $('canvas').getBoundingClientRect();
      answer.x += r.left;
      answer.y += r.top;
    }
    return answer;
  };

  // --- Starting -----------------------------------------------------------
  function loadGame() {
    marks.loading = performance.now();
    catchBack();
    const script = document.createElement('script');
    script.src = 'quiz.js';
    script.onerror = () => (statusLine.textContent = 'The game could not be loaded. Check the connection and reload.');
    document.body.appendChild(script);
  }

  // A version installed in the background on an earlier visit takes over
  // now, before any file of the game is loaded: one visit never mixes the
  // files of two versions.
  async function start() {
    if (!('serviceWorker' in navigator)) return loadGame();
    try {
      const reg = await navigator.serviceWorker.register('sw.js');
      if (reg.waiting && navigator.serviceWorker.controller) {
        await new Promise((resolve) => {
          navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
          reg.waiting.postMessage('take-over');
        });
        location.reload();
        return;
      }
      // Looks for a new version now (it installs behind this visit and
      // takes over at the next start); without a network there is none.
      if (navigator.onLine) reg.update().catch(() => {});
    } catch (e) {
      console.warn('Playing without the offline copy (' + e + ')');
    }
    loadGame();
  }
  start();
})();
