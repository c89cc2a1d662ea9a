// Serves web/ on 127.0.0.1 (gzip when the browser takes it) and prints the address.
//   node scripts/web-server.mjs [port]     (port 0 or none: any free port)
import crypto from 'node:crypto';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'web');
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Each file's body, its gzip form and its tag, read and compressed once and again only when
// the file changes: compressing the module on every request would hold up the page's other
// files. The tag lets a browser that has the file keep it (304), and keep its compiled module.
const bodies = new Map();
function bodyOf(file) {
  const { mtimeMs, size } = fs.statSync(file);
  let entry = bodies.get(file);
  if (!entry || entry.mtimeMs !== mtimeMs || entry.size !== size) {
    const plain = fs.readFileSync(file);
    const tag = `"${crypto.createHash('sha256').update(plain).digest('base64url').slice(0, 22)}"`;
    entry = { mtimeMs, size, plain, gzip: zlib.gzipSync(plain, { level: 9 }), tag };
    bodies.set(file, entry);
  }
  return entry;
}

// TAMSEL_ISOLATED=1 (the benchmark's keystrokes): the page cross-origin isolated, so that
// performance.now() measures to microseconds rather than a tenth of a millisecond. Not by
// default: an isolated page costs its navigation a few tens of milliseconds.
const isolated = process.env.TAMSEL_ISOLATED === '1';
const isolation = { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' };

const server = http.createServer((request, response) => {
  const url = new URL(request.url, 'http://localhost');
  const file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
  const type = types[path.extname(file)];
  if (!file.startsWith(root + path.sep) || !type || !fs.existsSync(file)) {
    response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
    return;
  }
  const body = bodyOf(file);
  const headers = { 'content-type': type, 'cache-control': 'no-cache', vary: 'accept-encoding', etag: body.tag };
  if (isolated) Object.assign(headers, isolation);
  if (request.headers['if-none-match'] === body.tag) {
    response.writeHead(304, headers).end();
    return;
  }
  if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
    response.writeHead(200, { ...headers, 'content-encoding': 'gzip' }).end(body.gzip);
  } else {
    response.writeHead(200, headers).end(body.plain);
  }
});

server.listen(Number(process.argv[2] ?? 0), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
