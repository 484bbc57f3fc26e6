// The page around the game: picks the phone screen to emulate (?screen=WxH,
// default 720x1280), keeps the canvas at that aspect in the window, shows a
// progress bar while the assets arrive, mounts the player data folder on
// IndexedDB before the game starts, and fetches the later chapters once it runs.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var screen = /^(\d+)x(\d+)$/.exec(params.get('screen') || '') ? params.get('screen') : '720x1280';
  var size = screen.split('x').map(Number);
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  var startedAt = performance.now();

  function fitCanvas() {
    var scale = Math.min(window.innerWidth / size[0], window.innerHeight / size[1]);
    canvas.style.width = Math.floor(size[0] * scale) + 'px';
    canvas.style.height = Math.floor(size[1] * scale) + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  function megabytes(bytes) { return (bytes / 1048576).toFixed(1); }

  var Module = window.Module = {
    canvas: canvas,
    arguments: ['--screen', screen],
    diffcase: { screen: size, timings: {} },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    // The asset package reports "Downloading data... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        var done = Number(m[1]), total = Number(m[2]);
        fill.style.width = (total ? 100 * done / total : 0).toFixed(1) + '%';
        status.textContent = 'Loading ' + megabytes(done) + ' of ' + megabytes(total) + ' MB';
        Module.diffcase.packageBytes = total;
      } else if (text) {
        status.textContent = text.replace('Downloading data...', 'Loading…');
      }
    },
    preRun: [function () {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      Module.addRunDependency('player-data');
      FS.syncfs(true, function (error) {
        if (error) console.log('data: cannot read the player data from IndexedDB: ' + error);
        Module.removeRunDependency('player-data');
      });
    }],
    onGameStarted: function () {
      Module.diffcase.timings.started = performance.now() - startedAt;
      fill.style.width = '100%';
      loading.style.display = 'none';
      canvas.focus();
      // The first chapter and every screen came with the page; the others follow.
      var later = document.createElement('script');
      later.src = 'chapters-data.js';
      later.onload = function () { Module.diffcase.laterChaptersRequested = true; };
      document.body.appendChild(later);
    },
    onStartFailed: function () {
      status.textContent = 'This browser cannot run the game (no WebGL).';
    },
  };
  window.addEventListener('pagehide', function () { if (Module._diffcase_persist) Module._diffcase_persist(); });

  ['diffcase-data.js', 'diffcase.js'].forEach(function (src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false; // in order: the package registers itself before the runtime starts
    document.body.appendChild(script);
  });
})();
