// Makes the built page an app of one version: names the version after the files' contents, writes
// it into index.html and the service worker with the list of files and their SHA-256, and keeps a
// gzip copy beside each file that it makes smaller (web/serve.mjs sends that to browsers that take
// it). Prints the version.
//   node web/stamp.mjs BUILD_WEB_DIR
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const dir = process.argv[2];
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// What the page needs to start and to be installed, the page itself first.
const names = ['index.html', 'page.js', 'lavaclimb.js', 'lavaclimb.wasm', 'lavaclimb.data', 'manifest.webmanifest', 'splash.png'];
for (const f of readdirSync(join(dir, 'icons')).sort()) if (f.endsWith('.png')) names.push(`icons/${f}`);

// The version: every file as built, index.html before its version is written in.
const whole = createHash('sha256');
for (const n of names) whole.update(`${n}\n${sha256(readFileSync(join(dir, n)))}\n`);
const version = whole.digest('hex').slice(0, 16);

const page = readFileSync(join(dir, 'index.html'), 'utf8');
if (!page.includes('@VERSION@')) throw new Error('index.html has no @VERSION@ mark (already stamped?)');
writeFileSync(join(dir, 'index.html'), page.replaceAll('@VERSION@', version));

const files = {};
for (const n of names) {
  const bytes = readFileSync(join(dir, n));
  files[n] = { bytes: bytes.length, sha256: sha256(bytes) };
}
const worker = readFileSync(join(dir, 'sw.js'), 'utf8');
writeFileSync(join(dir, 'sw.js'), worker.replace('@VERSION@', version).replace('@FILES@', JSON.stringify(files)));

for (const n of [...names, 'sw.js']) {
  const file = join(dir, n);
  const bytes = readFileSync(file);
  const packed = gzipSync(bytes, { level: 9 });
  if (packed.length < bytes.length * 0.9) writeFileSync(`${file}.gz`, packed);
  else if (existsSync(`${file}.gz`)) rmSync(`${file}.gz`);
}
console.log(version);
