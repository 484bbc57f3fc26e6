// The page around the game: picks the screen (the window's shape at the
// device's pixel density, or ?screen=WxH), downloads the code and the first
// package with a bar and a retry when that fails, reads the player data folder
// before the game starts and writes it back while it runs (save-store.js),
// fetches the later chapters (chapters.js) and shows a chapter's progress when
// the game needs one that is not there yet, says so when the game was closed,
// and keeps everything for a visit without a connection (sw.js).
(function () {
  'use strict';
  var config = window.DiffcaseConfig || {};
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var $ = function (id) { return document.getElementById(id); };
  var startedAt = performance.now();
  var kNoteHeight = 18; // the strip under the game for the note and the full-screen button

  // The screen: a fixed one (?screen=WxH) or the window's shape between 9:16
  // and 9:21, drawn at the device's pixel density (at most 2560 pixels high).
  var fixed = /^(\d+)x(\d+)$/.exec(params.get('screen') || '');
  function area() { return { w: window.innerWidth, h: Math.max(100, window.innerHeight - kNoteHeight) }; }
  function chooseScreen() {
    if (fixed) return [Number(fixed[1]), Number(fixed[2])];
    var a = area();
    var aspect = Math.min(Math.max(a.h / a.w, 16 / 9), 21 / 9);
    var cssW = Math.min(a.w, a.h / aspect), cssH = cssW * aspect;
    var dpr = window.devicePixelRatio || 1;
    var scale = Math.min(dpr, 2560 / cssH);
    return [Math.round(cssW * scale), Math.round(cssH * scale)];
  }
  var size = chooseScreen();
  function fitCanvas() {
    var a = area();
    var scale = Math.min(a.w / size[0], a.h / size[1]);
    canvas.style.width = (size[0] * scale) + 'px';
    canvas.style.height = (size[1] * scale) + 'px';
    stage.style.height = a.h + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // Full screen, where the browser allows it.
  var fullscreen = $('fullscreen');
  if (document.fullscreenEnabled) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', function () {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(function () {});
      canvas.focus();
    });
  }

  function megabytes(bytes) { return (bytes / 1048576).toFixed(1); }
  function show(id, on) { $(id).hidden = !on; }

  var notice = $('notice');
  function setNotice(text, button, action) {
    notice.textContent = text || '';
    if (text && button) {
      var b = document.createElement('button');
      b.textContent = button;
      b.addEventListener('click', action);
      notice.appendChild(b);
    }
    notice.hidden = !text;
  }

  var packages = {}; // package name -> ArrayBuffer, handed to the package loaders
  var Module = window.Module = {
    canvas: canvas,
    arguments: ['--screen', size[0] + 'x' + size[1]],
    diffcase: { screen: size, timings: {}, needed: [], closed: false },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    setStatus: function () {},
    getPreloadedPackage: function (name) {
      var bytes = packages[name] || null;
      delete packages[name];
      return bytes;
    },
    preRun: [function () {
      watchChapterFiles();
      Module.addRunDependency('player-data');
      DiffcaseSaveStore.load(FS).then(function () { Module.removeRunDependency('player-data'); });
    }],
    onGameStarted: function () {
      Module.diffcase.timings.started = performance.now() - startedAt;
      show('loading', false);
      canvas.focus();
      DiffcaseChapters.start(Module._diffcase_current_chapter());
    },
    onGameEnded: function () {
      DiffcaseSaveStore.save(FS);
      Module.diffcase.closed = true;
      show('chapter', false);
      stage.style.visibility = 'hidden';
      show('closed', true);
      $('restart').focus();
    },
    onStartFailed: function () {
      show('loading', true);
      $('status').textContent = 'This browser cannot run the game: it gives no WebGL.';
    },
    // Called by the game once a second and when the page is hidden.
    diffcaseSave: function () { DiffcaseSaveStore.save(FS); },
    // The game asked for a file of a chapter that is not there yet.
    diffcaseNeedChapter: function (n) { needChapter(n); },
  };
  $('restart').addEventListener('click', function () { location.reload(); });

  // One writer per save.
  DiffcaseSaveStore.onRole = function (role) {
    Module.diffcase.saveRole = role;
    if (role === 'reader')
      setNotice('Diffcase is open in another tab. This tab does not save: play there, or close it and reload here.');
  };
  DiffcaseSaveStore.onLockFreed = function () {
    setNotice('The other tab was closed.', 'Reload to save here', function () { location.reload(); });
  };
  DiffcaseSaveStore.onProblem = function (text) {
    Module.diffcase.saveProblem = text;
    if (text) setNotice(text);
    else if (DiffcaseSaveStore.role === 'owner') setNotice(null);
  };
  DiffcaseSaveStore.onSaved = function () { Module.diffcase.saves = DiffcaseSaveStore.writes; };
  window.addEventListener('pagehide', function () { if (window.FS) DiffcaseSaveStore.save(FS); });

  // Chapters: the game's file lookups under res/dfstory_N tell which one it needs.
  function watchChapterFiles() {
    var pattern = /^\/assets\/res\/dfstory_(\d+)(\/|$)/;
    ['open', 'stat', 'lstat'].forEach(function (name) {
      var original = FS[name];
      FS[name] = function (path) {
        if (typeof path === 'string') {
          var m = pattern.exec(path);
          if (m && !DiffcaseChapters.has(Number(m[1])) && Module.diffcase.needed.indexOf(Number(m[1])) < 0)
            Module.diffcase.needed.push(Number(m[1]));
        }
        return original.apply(this, arguments);
      };
    });
  }
  DiffcaseChapters.mount = function (n, indexText, data) {
    var entry = DiffcaseChapters.list[n];
    packages[entry.data] = data;
    var script = document.createElement('script');
    script.textContent = indexText;
    document.body.appendChild(script);
    delete packages[entry.data];
    keepForOffline(entry.data, data);
    return FS.analyzePath('/assets/res/dfstory_' + n).exists;
  };
  var waitingFor = null; // the chapter the player waits for on the chapter screen
  function needChapter(n) {
    Module.diffcase.waitedFor = n;
    if (DiffcaseChapters.has(n)) return;
    waitingFor = n;
    $('chapter-title').textContent = 'Chapter ' + (n + 1);
    $('chapter-fill').style.width = '0';
    $('chapter-status').textContent = 'Loading chapter ' + (n + 1) + '…';
    show('chapter-retry', false);
    show('chapter', true);
    DiffcaseChapters.need(n);
  }
  DiffcaseChapters.onProgress = function (n, got, total) {
    if (n !== waitingFor) return;
    $('chapter-fill').style.width = (100 * got / total).toFixed(1) + '%';
    $('chapter-status').textContent = 'Loading chapter ' + (n + 1) + ': ' + megabytes(got) + ' of ' + megabytes(total) + ' MB';
  };
  DiffcaseChapters.onFailed = function (n, text) {
    if (n !== waitingFor) return;
    $('chapter-status').textContent = 'Chapter ' + (n + 1) + ' could not be loaded: ' + text + '. It is tried again by itself.';
    show('chapter-retry', true);
  };
  DiffcaseChapters.onReady = function (n) {
    if (n !== waitingFor) return;
    waitingFor = null;
    show('chapter', false);
    canvas.focus();
    Module._diffcase_chapter_arrived(n); // the press that needed it is made again
  };
  $('chapter-retry').addEventListener('click', function () {
    show('chapter-retry', false);
    $('chapter-status').textContent = 'Loading chapter ' + (waitingFor + 1) + '…';
    DiffcaseChapters.retryNow();
  });
  $('chapter-back').addEventListener('click', function () { waitingFor = null; show('chapter', false); canvas.focus(); });

  // Offline: the service worker keeps what the page fetched; a package that
  // arrived in pieces (resumed) is handed to it whole.
  function keepForOffline(name, bytes) {
    var worker = navigator.serviceWorker && navigator.serviceWorker.controller;
    if (worker) worker.postMessage({ keep: new URL(name, location.href).href, bytes: bytes.slice(0) });
  }
  function serviceWorkerReady() {
    if (!('serviceWorker' in navigator) || config.noServiceWorker) return Promise.resolve();
    return navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function () {
      if (navigator.serviceWorker.controller) return undefined;
      // The first visit: the page's downloads go through the worker once it is active.
      return new Promise(function (resolve) {
        navigator.serviceWorker.addEventListener('controllerchange', resolve);
        setTimeout(resolve, 3000);
      });
    }).catch(function (error) { console.log('offline: no service worker: ' + error); });
  }

  // The first load: the code and the first package, then the runtime.
  var progress = {};
  var partial = {};
  var list = null;
  function firstLoad() {
    show('retry', false);
    $('status').textContent = 'Loading…';
    var listed = list ? Promise.resolve(list) : DiffcaseDownload.fetchBytes('files.json', { attempts: 2 }).then(function (bytes) {
      list = JSON.parse(new TextDecoder().decode(bytes));
      DiffcaseChapters.init(list.chapters);
      return list;
    });
    return listed.then(function (files) {
      var total = files.first.reduce(function (sum, f) { return sum + f.bytes; }, 0);
      Module.diffcase.packageBytes = total;
      function report() {
        var got = 0;
        files.first.forEach(function (f) { got += progress[f.name] || 0; });
        $('fill').style.width = (100 * got / total).toFixed(1) + '%';
        $('status').textContent = 'Loading ' + megabytes(got) + ' of ' + megabytes(total) + ' MB';
      }
      report();
      return Promise.all(files.first.map(function (f) {
        if (packages[f.name] || (f.name === 'diffcase.wasm' && Module.wasmBinary)) return null;
        partial[f.name] = partial[f.name] || [];
        return DiffcaseDownload.fetchBytes(f.name, {
          size: f.bytes, onProgress: function (got) { progress[f.name] = got; report(); },
        }, partial[f.name]).then(function (bytes) {
          progress[f.name] = f.bytes;
          packages[f.name] = bytes;
          if (/\.data$/.test(f.name)) keepForOffline(f.name, bytes);
          report();
        });
      }));
    }).then(function () {
      Module.wasmBinary = packages['diffcase.wasm'];
      delete packages['diffcase.wasm'];
      Module.diffcase.timings.downloaded = performance.now() - startedAt;
      $('status').textContent = 'Starting…';
      // The package index registers the package before the runtime starts.
      ['diffcase-data.js', 'diffcase.js'].forEach(function (name) {
        var script = document.createElement('script');
        script.textContent = new TextDecoder().decode(packages[name]);
        delete packages[name];
        document.body.appendChild(script);
      });
    }).catch(function (error) {
      var file = error && error.url ? error.url.split('/').pop() : 'the game';
      var text = error && error.reason ? error.reason : String(error && error.message || error);
      console.log('loading: ' + file + ': ' + text);
      Module.diffcase.loadError = file + ': ' + text;
      $('status').textContent = 'The game could not be loaded: ' + file + ' did not arrive (' + text + ').';
      show('retry', true);
      $('retry').focus();
    });
  }
  $('retry').addEventListener('click', firstLoad);
  serviceWorkerReady().then(firstLoad);
})();
