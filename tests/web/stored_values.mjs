// The page's saved store written behind the game's back, as an earlier session or another
// tab leaves it: the store's text (the file format) in one entry of the page's IndexedDB
// database, under the store file's name.

// Merges VALUES ({key: {i|f|s: value}}) into the saved store of PAGE's site; resolves once the
// browser has committed them. A damaged entry is put instead with DAMAGED: {text} (a file of
// that text) or {raw} (that value as the entry).
export async function putStoredValues(page, values, {damaged} = {}) {
  return page.evaluate(({values, damaged}) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/store', 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      const path = '/store/prefs.txt';
      const read = files.get(path);
      read.onsuccess = () => {
        if (damaged) {
          const entry = damaged.raw ?? {timestamp: new Date(), mode: 0o100666,
                                        contents: new TextEncoder().encode(damaged.text)};
          files.put(entry, path);
          return;
        }
        let store = {version: 1, values: {}};
        if (read.result) store = JSON.parse(new TextDecoder().decode(read.result.contents));
        Object.assign(store.values, values);
        const contents = new TextEncoder().encode(JSON.stringify(store));
        files.put({timestamp: new Date(), mode: 0o100666, contents}, path);
      };
      transaction.oncomplete = () => {
        db.close();
        resolve();
      };
      transaction.onabort = () => reject(transaction.error);
    };
  }), {values, damaged});
}

// Every entry of the saved store of PAGE's site: {key: text or null (no text)}.
export async function readStoredEntries(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/store', 21);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const entries = {};
      const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          resolve(entries);
          return;
        }
        const contents = at.value?.contents;
        entries[at.primaryKey] = ArrayBuffer.isView(contents) ? new TextDecoder().decode(contents) : null;
        at.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
}
