// A static server for the page on 127.0.0.1: the tests, the bench and scripts/play.sh --web use it.
// Usage as a program: node serve.mjs DIR [PORT]
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

/** Serves the files of dir; resolves to the server once it listens (port 0: a free one). */
export function startServer(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    let size = -1;
    try { if (file.startsWith(root + sep)) size = statSync(file).isFile() ? statSync(file).size : -1; } catch { }
    if (size < 0) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                              'Content-Length': size, 'Cache-Control': 'no-cache' });
    createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

export function urlOf(server) { return `http://127.0.0.1:${server.address().port}/`; }

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await startServer(process.argv[2] || '.', Number(process.argv[3] || 8080));
  console.log(`The game is served at ${urlOf(server)} (Ctrl+C stops it)`);
}
