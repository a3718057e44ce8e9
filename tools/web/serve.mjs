// A static file server on loopback for the browser build:
//   node tools/web/serve.mjs DIR [PORT]
// Also imported by the browser tests. Every answer says "no-cache", so the
// browser asks again each visit and the service worker sees a new version.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.mp4': 'video/mp4',
  '.txt': 'text/plain; charset=utf-8',
};

// Resolves a request path inside root; null for anything that would leave it.
function inside(root, urlPath) {
  let p;
  try {
    p = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (p.includes('\0')) return null;
  const full = path.resolve(root, '.' + (p.endsWith('/') ? p + 'index.html' : p));
  return full === root || full.startsWith(root + path.sep) ? full : null;
}

// options.headers: extra headers on every answer (CORS for an advert host).
export function serve(root, { port = 8000, host = '127.0.0.1', headers = {} } = {}) {
  root = path.resolve(root);
  const server = createServer(async (req, res) => {
    const send = (code, text) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
      res.end(req.method === 'HEAD' ? undefined : text);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'method not allowed\n');
    const file = inside(root, req.url);
    if (!file) return send(404, 'not found\n');
    let st;
    try {
      st = await fs.stat(file);
    } catch {
      return send(404, 'not found\n');
    }
    if (!st.isFile()) return send(404, 'not found\n');
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': st.size,
      'Cache-Control': 'no-cache',
      ...headers,
    });
    if (req.method === 'HEAD') return res.end();
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir = 'build-web', port = '8000'] = process.argv.slice(2);
  const server = await serve(dir, { port: Number(port) });
  const { port: p } = server.address();
  console.log(`Serving ${path.resolve(dir)} on http://127.0.0.1:${p}/ (Ctrl+C stops)`);
}
