// Runs inside the game's script before it starts (emcc --pre-js).
//  - The store folder lives in IndexedDB: it is mounted and read before main() runs, and
//    Module.webFlushStore() copies it back after every write (one copy at a time; writes made
//    during a copy get one more copy right after it). When the read fails, nothing is ever
//    copied over the saved store (Module.webStoreReadFailed tells the game);
//    Module.webRetryStoreRead() tries the read again, and tells the game when it works.
//    Storage cleared while the game runs (the database closed or deleted under it) is opened
//    afresh at the next copy, which writes the whole store to it again.
//  - The browser's back key is the game's Escape: a history entry pushed at start catches it.
//  - Module.webLeavePage() leaves the page when the game ends.
//  - window.webShareLink(text, fragment) offers the page's address with that fragment to the
//    browser's share sheet, else copies it (window.__lastShared keeps it, for tests); another
//    board link opened in this page loads it anew.
//  - The page hidden or frozen, and the page unloaded, are told to the game at once (it saves
//    the level in progress: a hidden tab may be ended without another word).
//  - window.__webStore reports the copies, for tests:
//    {loaded, flushes, pending, errors, readFailed, refused, reopened}.
(function () {
  'use strict';
  const STORE_FOLDER = '/store';
  const status = {
    loaded: false, flushes: 0, pending: false, errors: 0, readFailed: false, refused: 0,
    reopened: 0,
  };
  window.__webStore = status;

  let copying = false;
  let again = false;

  // IDBFS keeps its database open for good; when the browser closes it (storage cleared) or
  // another page deletes it, the next copy must open it again rather than fail forever.
  // (IDBFS exists once the script has run: this is called before the store is mounted.)
  function watchDatabases() {
    const openDatabase = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      openDatabase(name, function (error, db) {
        if (db && !db.__watched) {
          db.__watched = true;
          const forget = function () {
            if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
          };
          db.addEventListener('close', forget);
          db.addEventListener('versionchange', function () {
            forget();
            db.close();
          });
        }
        callback(error, db);
      });
    };
  }

  function forgetDatabases() {
    for (const name in IDBFS.dbs) {
      try {
        IDBFS.dbs[name].close();
      } catch (e) {
        // already closed
      }
      delete IDBFS.dbs[name];
    }
  }

  // A copy whose database is closed under it may never call back (its transaction aborts):
  // after this long it counts as failed.
  const COPY_GIVE_UP_MS = 5000;

  function copyToDatabase(retried) {
    copying = true;
    again = false;
    status.pending = true;
    let over = false;
    const giveUp = setTimeout(function () {
      finished('no answer from IndexedDB in ' + COPY_GIVE_UP_MS + ' ms');
    }, COPY_GIVE_UP_MS);
    FS.syncfs(false, function (error) {
      finished(error);
    });
    function finished(error) {
      if (over) return;
      over = true;
      clearTimeout(giveUp);
      if (error && !retried) {
        // A closed or vanished database: opened afresh, the whole store copied once more.
        console.warn('store: saving to IndexedDB failed (' + error + '); opening it again');
        forgetDatabases();
        status.reopened += 1;
        copyToDatabase(true);
        return;
      }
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
    }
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
      if (!error && typeof Module['_web_store_read_again'] === 'function') {
        Module['_web_store_read_again']();
      }
    });
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    watchDatabases();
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

  // The page's own address, without its query (runner options) and fragment.
  function pageAddress() {
    const url = new URL('index.html', location.href);
    url.search = '';
    url.hash = '';
    return url.href;
  }

  function copyByHand(link) {
    const area = document.createElement('textarea');
    area.value = link;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.appendChild(area);
    area.select();
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (error) {
      copied = false;
    }
    document.body.removeChild(area);
    return copied;
  }

  window.webShareLink = function (text, fragment) {
    const link = pageAddress() + '#' + fragment;
    window.__lastShared = {link: link, text: text, way: ''};
    if (navigator.share) {
      window.__lastShared.way = 'share';
      navigator.share({text: text, url: link}).catch(function () {});
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      window.__lastShared.way = 'clipboard';
      navigator.clipboard.writeText(link).catch(function () {
        window.__lastShared.way = copyByHand(link) ? 'copied' : 'none';
      });
      return 1;
    }
    window.__lastShared.way = copyByHand(link) ? 'copied' : 'none';
    return window.__lastShared.way === 'copied' ? 1 : 0;
  };

  window.addEventListener('hashchange', function () {
    if (location.hash.indexOf('board=') >= 0) location.reload();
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
