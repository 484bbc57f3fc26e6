// Downloads that hold up on a bad connection: a transfer that receives nothing
// for `stallMs` is given up, one that breaks or stalls is asked for again from
// the byte where it stopped (a Range request; a server that ignores it sends the
// whole file again and the download starts over), a few times with growing
// pauses, and then fails with an error that says what went wrong. Progress is
// reported as bytes of the file as it will be once decoded (`size`, from the
// build's list of files), since a compressed reply's length says something else.
(function () {
  'use strict';
  var config = window.DiffcaseConfig || {};

  function DownloadError(url, reason) {
    var e = new Error(reason);
    e.url = url;
    e.reason = reason;
    return e;
  }

  function wait(ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); }

  // One request from byte `from`; resolves with the bytes received (possibly
  // fewer than asked for) and whether the server honoured the range.
  function attempt(url, from, parts, options) {
    var controller = new AbortController();
    var stallMs = options.stallMs;
    var timer = null;
    var stalledOut = false;
    function arm() {
      clearTimeout(timer);
      timer = setTimeout(function () { stalledOut = true; controller.abort(); }, stallMs);
    }
    arm();
    var headers = {};
    if (from > 0) headers.Range = 'bytes=' + from + '-';
    return fetch(url, { headers: headers, signal: controller.signal, cache: options.cache || 'no-store' })
      .then(function (response) {
        if (response.status === 404) throw DownloadError(url, 'the server has no ' + url.split('/').pop());
        if (response.status !== 200 && response.status !== 206)
          throw DownloadError(url, 'the server answered ' + response.status + ' for ' + url.split('/').pop());
        var resumed = response.status === 206;
        if (from > 0 && !resumed) { parts.length = 0; parts.received = 0; } // a whole file again
        if (resumed) {
          var m = /^bytes (\d+)-/.exec(response.headers.get('Content-Range') || '');
          if (!m || Number(m[1]) !== from) throw DownloadError(url, 'the server resumed at the wrong byte');
        }
        if (!response.body) return response.arrayBuffer().then(function (b) { parts.push(new Uint8Array(b)); parts.received += b.byteLength; });
        var reader = response.body.getReader();
        function next() {
          return reader.read().then(function (chunk) {
            if (chunk.done) return;
            arm();
            parts.push(chunk.value);
            parts.received += chunk.value.byteLength;
            if (options.onProgress) options.onProgress(parts.received);
            return next();
          });
        }
        return next();
      })
      .catch(function (error) {
        if (error && error.reason) throw error;
        if (stalledOut) throw DownloadError(url, 'nothing arrived for ' + Math.round(stallMs / 1000) + ' s');
        throw DownloadError(url, navigator.onLine === false ? 'the device is offline' : 'the connection broke');
      })
      .finally(function () { clearTimeout(timer); });
  }

  function join(parts) {
    var out = new Uint8Array(parts.received);
    var at = 0;
    for (var i = 0; i < parts.length; ++i) { out.set(parts[i], at); at += parts[i].byteLength; }
    return out.buffer;
  }

  // fetchBytes(url, { size, onProgress(bytes), onRetry(error, attempt), stallMs, attempts })
  //   -> Promise<ArrayBuffer>. `state` (optional) keeps what arrived across calls,
  //   so that a retry after a failure resumes too.
  function fetchBytes(url, options, state) {
    options = Object.assign({ stallMs: config.stallMs || 15000, attempts: config.attempts || 4,
      backoffMs: config.backoffMs || 1000 }, options || {});
    var parts = state || [];
    if (parts.received === undefined) parts.received = 0;
    var tries = 0;
    function go() {
      ++tries;
      var from = parts.received;
      return attempt(url, from, parts, options).then(function () {
        if (options.size && parts.received !== options.size) {
          if (parts.received < options.size) throw DownloadError(url, 'the transfer ended early');
          throw DownloadError(url, 'the file is not the size this page expects (an old copy?)');
        }
        var bytes = join(parts);
        parts.length = 0; parts.received = 0;
        return bytes;
      }).catch(function (error) {
        if (parts.received > (options.size || Infinity)) { parts.length = 0; parts.received = 0; }
        if (tries >= options.attempts) throw error;
        if (options.onRetry) options.onRetry(error, tries);
        return wait(options.backoffMs * Math.pow(2, tries - 1)).then(go);
      });
    }
    return go();
  }

  window.DiffcaseDownload = { fetchBytes: fetchBytes };
})();
