// The later chapters, one package each (chapter-N.data and its index
// chapter-N-data.js, N = 1..19, the folder res/dfstory_N), fetched one at a
// time once the game runs: the player's current chapter first, then the next
// one, then the rest in order. A chapter that fails is tried again with growing
// pauses (2 s doubling to a minute), for as long as the page is open; need(n)
// puts a chapter first and tries it at once.
(function () {
  'use strict';
  var config = window.DiffcaseConfig || {};

  var chapters = {
    list: {},      // n -> { data, index, bytes, indexBytes }
    ready: {},     // n -> true once mounted
    failed: {},    // n -> error text of the last failure
    progress: {},  // n -> bytes received
    queue: [],
    busy: null,    // chapter in transfer
    pauseMs: config.chapterPauseMs || 2000,
    timer: null,
    onProgress: null, // (n, bytes, total)
    onReady: null,    // (n)
    onFailed: null,   // (n, text)
    mount: null,      // (n, indexText, dataBuffer) -> true when the files are in place
  };

  chapters.init = function (entries) {
    entries.forEach(function (e) { chapters.list[e.chapter] = e; });
  };

  chapters.has = function (n) { return !!chapters.ready[n] || !(n in chapters.list); };

  function order(first) {
    var all = Object.keys(chapters.list).map(Number).sort(function (a, b) { return a - b; });
    var out = [];
    [first, first + 1].concat(all).forEach(function (n) {
      if (n in chapters.list && out.indexOf(n) < 0) out.push(n);
    });
    return out;
  }

  chapters.start = function (currentChapter) {
    chapters.queue = order(currentChapter).filter(function (n) { return !chapters.ready[n]; });
    pump();
  };

  chapters.need = function (n) {
    if (chapters.has(n)) return;
    chapters.queue = [n].concat(chapters.queue.filter(function (m) { return m !== n; }));
    chapters.retryNow();
  };

  chapters.retryNow = function () {
    chapters.pauseMs = config.chapterPauseMs || 2000;
    if (chapters.timer) { clearTimeout(chapters.timer); chapters.timer = null; }
    pump();
  };

  function pump() {
    if (chapters.busy !== null || chapters.timer) return;
    chapters.queue = chapters.queue.filter(function (n) { return !chapters.ready[n]; });
    if (!chapters.queue.length) return;
    var n = chapters.queue[0];
    var entry = chapters.list[n];
    chapters.busy = n;
    entry.partial = entry.partial || []; // what arrived, kept across tries
    var total = entry.bytes + entry.indexBytes;
    var indexText;
    DiffcaseDownload.fetchBytes(entry.index, { size: entry.indexBytes, attempts: 2 }).then(function (bytes) {
      indexText = new TextDecoder().decode(bytes);
      return DiffcaseDownload.fetchBytes(entry.data, {
        size: entry.bytes, attempts: config.chapterAttempts || 3,
        onProgress: function (got) {
          chapters.progress[n] = got;
          if (chapters.onProgress) chapters.onProgress(n, got + entry.indexBytes, total);
        },
      }, entry.partial);
    }).then(function (data) {
      if (!chapters.mount(n, indexText, data)) throw new Error('its files could not be stored');
      chapters.ready[n] = true;
      delete chapters.failed[n];
      chapters.pauseMs = config.chapterPauseMs || 2000;
      chapters.busy = null;
      if (chapters.onReady) chapters.onReady(n);
      pump();
    }).catch(function (error) {
      var text = String(error && (error.reason || error.message) || error);
      console.log('chapters: chapter ' + (n + 1) + ' did not arrive: ' + text);
      chapters.failed[n] = text;
      chapters.busy = null;
      // The failed one goes last, so that one bad file does not hold up the others.
      chapters.queue = chapters.queue.filter(function (m) { return m !== n; }).concat([n]);
      if (chapters.onFailed) chapters.onFailed(n, text);
      chapters.timer = setTimeout(function () { chapters.timer = null; pump(); }, chapters.pauseMs);
      chapters.pauseMs = Math.min(chapters.pauseMs * 2, 60000);
    });
  }

  window.DiffcaseChapters = chapters;
})();
