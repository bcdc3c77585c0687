// Serves the built page folder over HTTP, compressed when the browser takes gzip.
// node scripts/page-server.mjs DIR [--port N] [--host ADDR]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Starts serving `dir`; resolves to the server once it listens (port 0: any free port).
export function servePage(dir, { port = 8080, host = '127.0.0.1' } = {}) {
  const root = resolve(dir);
  const zipped = new Map(); // path -> { mtimeMs, body }
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://page');
      let path = decodeURIComponent(url.pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) {
        res.writeHead(403).end();
        return;
      }
      const info = await stat(file);
      if (!info.isFile()) {
        res.writeHead(404).end();
        return;
      }
      const headers = {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      let body;
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let entry = zipped.get(file);
        if (!entry || entry.mtimeMs !== info.mtimeMs) {
          entry = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(file)) };
          zipped.set(file, entry);
        }
        body = entry.body;
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = await readFile(file);
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const dir = args[0];
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const port = Number(option('--port', '8080'));
  const host = option('--host', '127.0.0.1');
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: page-server.mjs DIR [--port N] [--host ADDR]');
    process.exit(2);
  }
  servePage(dir, { port, host }).then(
    (server) => {
      const shown = host === '0.0.0.0' || host === '::' ? 'localhost' : host;
      console.log(`drenchwick: the page is at http://${shown}:${server.address().port}/ (Ctrl-C stops)`);
    },
    (err) => {
      console.error(`drenchwick: cannot serve on ${host}:${port}: ${err.message}`);
      process.exit(1);
    },
  );
}
