// A static server of the web app's folder on loopback, as a school's server would serve it: each
// file with its media type, a folder as its index.html, nothing outside the folder. For the
// browser tests and scripts/web-screenshots.mjs. `server` is node's own, which a test stops
// (closeAllConnections too) to cut the network off in every engine alike; `cut` makes the
// server drop every connection from then on, service workers' requests too.

import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export async function serveApp(folder) {
  let dropping = false;
  const server = createServer((request, response) => {
    if (dropping) {
      request.socket.destroy();
      return;
    }
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(folder, path.endsWith('/') ? `${path}index.html` : path);
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    server,
    origin: `http://127.0.0.1:${server.address().port}`,
    cut(value = true) {
      dropping = value;
    },
  };
}
