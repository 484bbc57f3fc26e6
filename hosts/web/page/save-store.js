// The player data folder (/data) kept in IndexedDB, with one writer at a time.
//
// The first tab of the game takes the lock "diffcase-save" (navigator.locks) and
// holds it while it is open; only that tab writes. Another tab reads the save as
// it was, plays, and writes nothing (the page says so), so that an idle second
// tab cannot put its old copy over the first one's progress. When the lock
// becomes free the page offers to reload.
//
// A write copies only the files whose time or size changed since they were read
// or last written, and deletes from the store only what this tab removed from its
// folder. When the database is closed under the page (the site's data cleared),
// the next write opens it again and writes the whole folder; if that fails too,
// the page is told, and later writes keep trying.
(function () {
  'use strict';
  var kDatabase = 'diffcase-save';
  var kStore = 'files';
  var kLock = 'diffcase-save';

  var store = {
    folder: '/data',
    role: 'unknown', // 'owner' | 'reader'
    db: null,
    known: {},       // path -> "mtime:size" as in the database
    saving: false,
    again: false,
    failing: null,   // the error text while writes fail
    writes: 0,
    onRole: null,    // (role) when decided
    onLockFreed: null,
    onProblem: null, // (text or null)
    onSaved: null,
  };

  function request(r) {
    return new Promise(function (resolve, reject) {
      r.onsuccess = function () { resolve(r.result); };
      r.onerror = function () { reject(r.error); };
    });
  }

  function done(tx) {
    return new Promise(function (resolve, reject) {
      tx.oncomplete = function () { resolve(); };
      tx.onerror = function () { reject(tx.error); };
      tx.onabort = function () { reject(tx.error || new Error('the write was cancelled')); };
    });
  }

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      var r;
      try { r = indexedDB.open(kDatabase, 1); } catch (e) { reject(e); return; }
      r.onupgradeneeded = function () { r.result.createObjectStore(kStore); };
      r.onsuccess = function () {
        var db = r.result;
        // Closed by the browser (site data cleared): the next write opens it again.
        db.onclose = function () { if (store.db === db) { store.db = null; store.known = {}; } };
        db.onversionchange = function () { db.close(); if (store.db === db) { store.db = null; store.known = {}; } };
        resolve(db);
      };
      r.onerror = function () { reject(r.error); };
      r.onblocked = function () { reject(new Error('the save database is blocked by another tab')); };
    });
  }

  function signature(stat) { return stat.mtime.getTime() + ':' + stat.size; }

  function walk(FS, dir, out) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) walk(FS, path, out);
      else if (FS.isFile(stat.mode)) out[path] = stat;
    });
    return out;
  }

  function ensureFolder(FS, path) {
    var parts = path.split('/').slice(1, -1);
    var at = '';
    parts.forEach(function (p) {
      at += '/' + p;
      try { FS.mkdir(at); } catch (e) { /* there already */ }
    });
  }

  function takeLock() {
    if (!navigator.locks) return Promise.resolve('owner');
    return new Promise(function (resolve) {
      navigator.locks.request(kLock, { ifAvailable: true }, function (lock) {
        if (!lock) { resolve('reader'); return undefined; }
        resolve('owner');
        return new Promise(function () {}); // held while the page lives
      }).catch(function () { resolve('owner'); });
    });
  }

  function watchLock() {
    navigator.locks.request(kLock, function () {
      if (store.onLockFreed) store.onLockFreed();
      return undefined; // let go at once: a reload takes it for good
    });
  }

  // Reads the store into the folder; resolves once the game may start.
  store.load = function (FS) {
    FS.mkdir(store.folder);
    return takeLock().then(function (role) {
      store.role = role;
      if (role === 'reader' && navigator.locks) watchLock();
      if (store.onRole) store.onRole(role);
      return openDatabase();
    }).then(function (db) {
      store.db = db;
      var tx = db.transaction(kStore, 'readonly');
      var files = tx.objectStore(kStore);
      return Promise.all([request(files.getAllKeys()), request(files.getAll())]);
    }).then(function (both) {
      if (both[0].length === 0) return fromEarlierBuild(FS);
      var keys = both[0], values = both[1];
      for (var i = 0; i < keys.length; ++i) {
        var path = store.folder + '/' + keys[i];
        var entry = values[i];
        if (!entry || !(entry.bytes instanceof Uint8Array)) continue;
        ensureFolder(FS, path);
        FS.writeFile(path, entry.bytes);
        FS.utime(path, entry.mtime, entry.mtime);
        store.known[path] = signature(FS.stat(path));
      }
    }).catch(function (error) {
      console.log('data: cannot read the player data: ' + error);
      store.failing = String(error && error.message || error);
      if (store.onProblem) store.onProblem('Your progress could not be read in this browser (' + store.failing + ').');
    });
  };

  // Earlier builds kept the folder in a database named after it ("/data",
  // store "FILE_DATA", {timestamp, mode, contents} by full path): read once,
  // so that their players keep their progress; the first write moves it here.
  function fromEarlierBuild(FS) {
    if (!indexedDB.databases) return undefined;
    return indexedDB.databases().then(function (list) {
      if (!list.some(function (d) { return d.name === store.folder; })) return undefined;
      return new Promise(function (resolve) {
        var r = indexedDB.open(store.folder);
        r.onsuccess = function () {
          var db = r.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(); return; }
          var files = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
          Promise.all([request(files.getAllKeys()), request(files.getAll())]).then(function (both) {
            for (var i = 0; i < both[0].length; ++i) {
              var path = String(both[0][i]), entry = both[1][i];
              if (path.indexOf(store.folder + '/') !== 0 || !entry || !(entry.contents instanceof Uint8Array)) continue;
              ensureFolder(FS, path);
              FS.writeFile(path, entry.contents);
              var t = new Date(entry.timestamp).getTime();
              FS.utime(path, t, t);
            }
            db.close();
            resolve();
          }, function () { db.close(); resolve(); });
        };
        r.onerror = function () { resolve(); };
      });
    });
  }

  function writeChanges(FS) {
    var db = store.db;
    var now = walk(FS, store.folder, {});
    var tx = db.transaction(kStore, 'readwrite');
    var files = tx.objectStore(kStore);
    var written = {};
    Object.keys(now).forEach(function (path) {
      var sig = signature(now[path]);
      if (store.known[path] === sig) return;
      files.put({ bytes: FS.readFile(path), mtime: now[path].mtime.getTime() }, path.slice(store.folder.length + 1));
      written[path] = sig;
    });
    var removed = Object.keys(store.known).filter(function (path) { return !(path in now); });
    removed.forEach(function (path) { files.delete(path.slice(store.folder.length + 1)); });
    return done(tx).then(function () {
      if (store.db !== db) return false; // closed meanwhile: write everything again
      Object.keys(written).forEach(function (path) { store.known[path] = written[path]; });
      removed.forEach(function (path) { delete store.known[path]; });
      return Object.keys(written).length + removed.length > 0;
    });
  }

  function saveOnce(FS) {
    var opened = store.db ? Promise.resolve(store.db) : openDatabase().then(function (db) {
      store.db = db;
      store.known = {};
      return db;
    });
    return opened.then(function () { return writeChanges(FS); }).catch(function (error) {
      // A connection closed under us throws at once: open it again, once.
      store.db = null;
      store.known = {};
      return openDatabase().then(function (db) { store.db = db; return writeChanges(FS); }, function () { throw error; });
    });
  }

  // Writes what changed; a call during a write runs again after it.
  store.save = function (FS) {
    if (store.role !== 'owner' || !FS) return;
    if (store.saving) { store.again = true; return; }
    store.saving = true;
    saveOnce(FS).then(function (wrote) {
      if (store.failing) { store.failing = null; if (store.onProblem) store.onProblem(null); }
      if (wrote) { ++store.writes; if (store.onSaved) store.onSaved(); }
    }, function (error) {
      var text = String(error && error.message || error);
      console.log('data: cannot write the player data: ' + text);
      if (!store.failing && store.onProblem)
        store.onProblem('Your progress cannot be saved in this browser (' + text + '). Keep this tab open to keep playing.');
      store.failing = text;
    }).then(function () {
      store.saving = false;
      if (store.again) { store.again = false; store.save(FS); }
    });
  };

  window.DiffcaseSaveStore = store;
})();
