// Runs inside the game's script before it starts (emcc --pre-js).
//  - The store is one entry of the page's IndexedDB database (a text in the file format, under
//    the store file's name): every entry is read before main() runs (Module.webStoreStartSize
//    and Module.webStoreStartCopy hand one to the game), and Module.webStoreTransact(path) runs
//    one readwrite transaction that reads the entry, has the game merge its writes into it
//    (web_store_merge) and puts the result, so a tab never writes over what another tab
//    stored meanwhile. A damaged entry is kept under a name of its own (PATH.damaged.TIME).
//    A database closed or deleted under the game (storage cleared) is opened afresh, once per
//    transaction. When the first read fails, the game plays on in memory and the next
//    transaction reads it.
//  - The browser's back key is the game's Escape: a history entry pushed at start catches it.
//  - Module.webLeavePage() leaves the page when the game ends.
//  - window.webShareLink(text, fragment) offers the page's address with that fragment to the
//    browser's share sheet, else copies it (window.__lastShared keeps it, for tests); another
//    board link opened in this page loads it anew.
//  - The page hidden or frozen, and the page unloaded, are told to the game at once (it saves
//    the level in progress: a hidden tab may be ended without another word).
//  - window.__webStore reports the store's transactions, for tests: {loaded, flushes (those
//    committed), pending, errors, readFailed, refused (always 0: a transaction never writes
//    over a store it has not read), reopened, setAside}.
(function () {
  'use strict';
  // The database's layout, as earlier versions of the page made it.
  const DB_NAME = '/store';
  const DB_VERSION = 21;
  const FILES = 'FILE_DATA';
  const FILE_MODE = 0o100666;  // a regular file, as the entry records it
  const status = {
    loaded: false, flushes: 0, pending: false, errors: 0, readFailed: false, refused: 0,
    reopened: 0, setAside: 0,
  };
  window.__webStore = status;

  let database = null;
  let opened = false;

  function describe(error) {
    if (!error) return 'unknown error';
    return error.name ? error.name + ': ' + error.message : String(error);
  }

  // DONE(error, db). The connection is kept until the browser closes it.
  function openDatabase(done) {
    if (database) return done(null, database);
    let request;
    try {
      request = indexedDB.open(DB_NAME, DB_VERSION);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () {
      const db = request.result;
      const files = db.objectStoreNames.contains(FILES) ? request.transaction.objectStore(FILES)
                                                        : db.createObjectStore(FILES);
      if (!files.indexNames.contains('timestamp')) {
        files.createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    request.onsuccess = function () {
      const db = request.result;
      const forget = function () {
        if (database === db) database = null;
      };
      db.addEventListener('close', forget);
      db.addEventListener('versionchange', function () {
        forget();
        db.close();
      });
      if (opened) status.reopened += 1;
      opened = true;
      database = db;
      done(null, db);
    };
    request.onerror = function (e) {
      e.preventDefault();
      done(request.error);
    };
  }

  function forgetDatabase() {
    if (!database) return;
    try {
      database.close();
    } catch (e) {
      // already closed
    }
    database = null;
  }

  // The bytes of a stored entry, or null when it is no file.
  function entryBytes(entry) {
    const contents = entry && entry.contents;
    if (!ArrayBuffer.isView(contents)) return null;
    return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
  }

  const startEntries = {};
  Module['webStoreStartSize'] = function (path) {
    if (status.readFailed) return -3;
    if (!(path in startEntries)) return -1;
    const bytes = entryBytes(startEntries[path]);
    return bytes ? bytes.length : -2;
  };
  Module['webStoreStartCopy'] = function (path, to) {
    HEAPU8.set(entryBytes(startEntries[path]), to);
  };

  // A transaction that never answers (a database closed under it) counts as failed.
  const GIVE_UP_MS = 5000;

  Module['webStoreTransact'] = function (path) {
    status.pending = true;
    let over = false;
    const giveUp = setTimeout(function () {
      finish(false, 'no answer from IndexedDB in ' + GIVE_UP_MS + ' ms');
    }, GIVE_UP_MS);
    function finish(committed, why) {
      if (over) return;
      over = true;
      clearTimeout(giveUp);
      if (committed) {
        status.flushes += 1;
      } else {
        status.errors += 1;
        console.warn('store: cannot save to IndexedDB: ' + why);
      }
      status.pending = false;
      // The game may ask for the next one at once.
      Module['ccall']('web_store_finished', null, ['number', 'string'], [committed ? 1 : 0, why || '']);
    }
    // Runs inside the transaction: the game's merge of ENTRY; false when nothing is put.
    function merge(files, entry) {
      let kind = 0;  // none
      if (entry !== undefined) {
        const bytes = entryBytes(entry);
        kind = bytes ? 1 : 2;  // a text, or an entry that holds none
        if (bytes) HEAPU8.set(bytes, Module['_web_store_incoming'](bytes.length));
      }
      const put = Module['_web_store_merge'](kind);
      if (put & 2) {
        files.put(entry, path + '.damaged.' + Date.now());
        status.setAside += 1;
      }
      if (put & 1) {
        const from = Module['_web_store_put_data']();
        const contents = HEAPU8.slice(from, from + Module['_web_store_put_size']());
        files.put({timestamp: new Date(), mode: FILE_MODE, contents: contents}, path);
      }
    }
    function attempt(retried) {
      // A closed or vanished database is opened afresh once; then the trouble is the game's.
      function failed(error, merged) {
        if (merged || retried) return finish(false, describe(error));
        forgetDatabase();
        attempt(true);
      }
      openDatabase(function (error, db) {
        if (error) return failed(error, false);
        let transaction;
        try {
          transaction = db.transaction([FILES], 'readwrite');
        } catch (e) {
          return failed(e, false);
        }
        let merged = false;
        transaction.oncomplete = function () {
          finish(true);
        };
        transaction.onabort = function () {
          failed(transaction.error || new Error('the transaction was aborted'), merged);
        };
        const files = transaction.objectStore(FILES);
        const read = files.get(path);
        read.onsuccess = function () {
          merged = true;
          status.readFailed = false;
          try {
            merge(files, read.result);
          } catch (e) {
            // A put refused at once (the quota, say): nothing of this transaction is kept.
            transaction.abort();
            failed(e, true);
          }
        };
      });
    }
    attempt(false);
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('store');
    function started(error) {
      if (error) {
        console.warn('store: cannot read IndexedDB; the saved store is kept and not written ' +
                     'over: ' + describe(error));
        status.errors += 1;
      }
      status.readFailed = !!error;
      status.loaded = true;
      removeRunDependency('store');
    }
    openDatabase(function (error, db) {
      if (error) return started(error);
      try {
        const cursor = db.transaction([FILES], 'readonly').objectStore(FILES).openCursor();
        cursor.onsuccess = function () {
          const at = cursor.result;
          if (!at) return started(null);
          startEntries[at.primaryKey] = at.value;
          at.continue();
        };
        cursor.onerror = function (e) {
          e.preventDefault();
          started(cursor.error);
        };
      } catch (e) {
        started(e);
      }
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
