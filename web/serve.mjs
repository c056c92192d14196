// Serves the built page (build-web/) over HTTP: on localhost, or with --lan on every address of
// this machine so a phone on the same network can open it. Only files inside the folder are served.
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
};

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
    if (!info || !info.isFile() || file.includes(`${sep}cmake${sep}`)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
    createReadStream(file).pipe(res);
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
