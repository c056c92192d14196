// Serves the built page (build-web/) over HTTP: on localhost, or with --lan on every address of
// this machine so a phone on the same network can open it. Only files inside the folder are served;
// a browser that takes gzip gets the file's .gz copy where there is one, and every answer carries
// an ETag, so a browser asking again for a file it has gets "not modified" instead of the bytes.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// The ETag of a file as it is now: its size and time of change.
const etagOf = (info) => `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;

// Starts serving `folder`; resolves with the server once it listens.
export function serve(folder, { host = '127.0.0.1', port = 8080 } = {}) {
  const rootDir = resolve(folder);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(rootDir, path));
    if (!file.startsWith(rootDir + sep)) {
      res.writeHead(403).end();
      return;
    }
    let info;
    try {
      info = statSync(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile() || file.includes(`${sep}cmake${sep}`) || file.includes(`${sep}pack${sep}`)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etagOf(info),
      Vary: 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === headers.ETag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = file;
    let packed = null;
    try {
      packed = /\bgzip\b/.test(req.headers['accept-encoding'] || '') ? statSync(`${file}.gz`) : null;
    } catch {
      packed = null;
    }
    if (packed && packed.isFile()) {
      body = `${file}.gz`;
      headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = packed.size;
    } else {
      headers['Content-Length'] = info.size;
    }
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(body).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

// node web/serve.mjs FOLDER [--lan] [PORT]
if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const folder = args.shift();
  const lan = args.includes('--lan');
  const port = Number(args.find((a) => /^\d+$/.test(a)) || 8080);
  const server = await serve(folder, { host: lan ? '0.0.0.0' : '127.0.0.1', port });
  console.log(`Lava Climb: http://localhost:${port}/`);
  if (lan)
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || [])
        if (a.family === 'IPv4' && !a.internal) console.log(`  on a phone: http://${a.address}:${port}/`);
  process.on('SIGINT', () => server.close(() => process.exit(0)));
}
