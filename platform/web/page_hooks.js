// Runs inside the game's script before it starts (emcc --pre-js).
//  - The store folder lives in IndexedDB: it is mounted and read before main() runs, and
//    Module.webFlushStore() copies it back after every write (one copy at a time; writes made
//    during a copy get one more copy right after it). When the read fails, nothing is ever
//    copied over the saved store (Module.webStoreReadFailed tells the game);
//    Module.webRetryStoreRead() tries the read again.
//  - The browser's back key is the game's Escape: a history entry pushed at start catches it.
//  - Module.webLeavePage() leaves the page when the game ends.
//  - The page hidden or frozen, and the page unloaded, are told to the game at once (it saves
//    the level in progress: a hidden tab may be ended without another word).
//  - window.__webStore reports the copies, for tests:
//    {loaded, flushes, pending, errors, readFailed, refused}.
(function () {
  'use strict';
  const STORE_FOLDER = '/store';
  const status = {
    loaded: false, flushes: 0, pending: false, errors: 0, readFailed: false, refused: 0,
  };
  window.__webStore = status;

  let copying = false;
  let again = false;

  function copyToDatabase() {
    copying = true;
    again = false;
    status.pending = true;
    FS.syncfs(false, function (error) {
      if (error) {
        status.errors += 1;
        console.warn('store: cannot save to IndexedDB: ' + error);
      } else {
        status.flushes += 1;
      }
      copying = false;
      if (again) {
        copyToDatabase();
      } else {
        status.pending = false;
      }
    });
  }

  Module['webFlushStore'] = function () {
    if (status.readFailed) {
      // The saved store was never read: a copy now would replace it with this session's.
      status.refused += 1;
      return;
    }
    if (copying) {
      again = true;
      status.pending = true;
    } else {
      copyToDatabase();
    }
  };

  function markRead(error) {
    status.readFailed = !!error;
    Module['webStoreReadFailed'] = status.readFailed;
    if (error) status.errors += 1;
  }

  let reading = false;
  Module['webRetryStoreRead'] = function () {
    if (!status.readFailed || reading) return;
    reading = true;
    FS.syncfs(true, function (error) {
      reading = false;
      markRead(error);
    });
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(STORE_FOLDER);
    FS.mount(IDBFS, {}, STORE_FOLDER);
    addRunDependency('store');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('store: cannot read IndexedDB; the saved store is kept and not written ' +
                     'over: ' + error);
      }
      markRead(error);
      status.loaded = true;
      removeRunDependency('store');
    });
  });

  let leaving = false;

  // Back key: each press pops the entry pushed here, which is pushed again for the next one.
  const marker = {orchardPairs: true};
  if (!(history.state && history.state.orchardPairs)) history.pushState(marker, '');
  window.addEventListener('popstate', function () {
    if (leaving) return;
    history.pushState(marker, '');
    if (typeof Module['_web_back_pressed'] === 'function') Module['_web_back_pressed']();
  });

  function away(closing) {
    if (typeof Module['_web_page_away'] === 'function') Module['_web_page_away'](closing ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') away(false);
  });
  document.addEventListener('freeze', function () {
    away(false);
  });
  window.addEventListener('pagehide', function () {
    away(true);
  });

  Module['webLeavePage'] = function () {
    leaving = true;
    // Past the entry pushed above to the page before the game; with none, start again.
    history.go(-2);
    setTimeout(function () {
      location.reload();
    }, 500);
  };
})();
