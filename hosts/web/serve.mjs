// A small static server for the browser build, used by `make web-serve` and by
// the browser tests: the code (wasm, JavaScript, HTML, JSON) gzip-compressed
// for clients that accept it, the asset packages as they are with byte ranges
// (a download that broke resumes where it stopped), ETags so that a second
// visit revalidates instead of downloading again, and nothing outside the
// folder. The tests hand it a `fault` hook that resets or stalls a reply.
//
//   node hosts/web/serve.mjs build-web [port]      (127.0.0.1, default port 8080)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';

export const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.ico': 'image/x-icon',
};
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest', '.svg']);

// "bytes=a-b" / "bytes=a-" against a file of `size` bytes: [start, end] or null.
export function parseRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec(header || '');
  if (!m || (m[1] === '' && m[2] === '')) return null;
  let start, end;
  if (m[1] === '') { start = Math.max(0, size - Number(m[2])); end = size - 1; }
  else { start = Number(m[1]); end = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1); }
  return start <= end && start < size ? [start, end] : null;
}

// Options: root, port (0: a free one), fault(name, request) returning
// { after: bytes, action: 'reset' | 'stall', when } to break that reply mid-body; a reset
// comes 20 ms after the cut, or after the promise `when` settles.
export async function startServer({ root, port = 0, fault = null }) {
  root = path.resolve(root);
  const sent = { bytes: 0, files: {}, requests: [] };
  const gzipped = new Map(); // file -> { mtimeMs, body }
  const sockets = new Set();
  const stalled = new Set();

  async function body(file, info, encoding) {
    const raw = await readFile(file);
    if (encoding !== 'gzip') return raw;
    const cached = gzipped.get(file);
    if (cached && cached.mtimeMs === info.mtimeMs) return cached.body;
    const packed = gzipSync(raw, { level: 9 });
    gzipped.set(file, { mtimeMs: info.mtimeMs, body: packed });
    return packed;
  }

  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://page');
    let name = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (name === '' || name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, name);
    sent.requests.push({ name, range: req.headers.range || null });
    if (!file.startsWith(root + path.sep) || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(req.method === 'GET' || req.method === 'HEAD' ? 403 : 405).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const ext = path.extname(file);
    const encoding = compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '') ? 'gzip' : null;
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag,
      'Last-Modified': info.mtime.toUTCString(), Vary: 'Accept-Encoding',
    };
    // The service worker must always be asked for again, so that a new build reaches players.
    if (name === 'sw.js') headers['Cache-Control'] = 'no-store';
    if (req.headers['if-none-match'] === etag) { res.writeHead(304, headers).end(); return; }
    let payload = await body(file, info, encoding);
    let status = 200;
    if (encoding) headers['Content-Encoding'] = 'gzip';
    else {
      headers['Accept-Ranges'] = 'bytes';
      const range = req.headers.range ? parseRange(req.headers.range, payload.length) : null;
      if (req.headers.range && !range) {
        res.writeHead(416, { 'Content-Range': `bytes */${payload.length}` }).end();
        return;
      }
      if (range) {
        status = 206;
        headers['Content-Range'] = `bytes ${range[0]}-${range[1]}/${payload.length}`;
        payload = payload.subarray(range[0], range[1] + 1);
      }
    }
    headers['Content-Length'] = payload.length;
    const broken = fault ? fault(name, req) : null;
    res.writeHead(status, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    if (broken) {
      const cut = Math.min(broken.after, payload.length - 1);
      res.write(payload.subarray(0, cut));
      sent.bytes += cut;
      if (broken.action === 'reset') Promise.resolve(broken.when).finally(() => setTimeout(() => req.socket.destroy(), 20));
      else stalled.add(req.socket); // the rest never comes, the connection stays open
      return;
    }
    sent.bytes += payload.length;
    sent.files[name] = (sent.files[name] || 0) + payload.length;
    res.end(payload);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => { sockets.delete(socket); stalled.delete(socket); });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    // Stops listening and drops every connection, the stalled ones too.
    close: () => new Promise((resolve) => {
      server.close(() => resolve());
      for (const socket of sockets) socket.destroy();
    }),
  };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  const server = await startServer({ root, port });
  console.log(`web: ${server.url}index.html (serving ${path.resolve(root)}; Ctrl-C stops)`);
}
