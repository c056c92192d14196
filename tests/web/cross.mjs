// One simulation in every build: 20 climbs recorded headless in Chromium by the browser build are
// verified by the native game, and 20 recorded natively are verified in the browser. Each climb is a
// seed and a scripted finger (pressed now and then, drawn from the seed). A climb recorded on both
// sides from the same seed and script must give the same run file, byte for byte. Where two runs
// part, both sides trace the run and the first differing frame and value are listed.
//
// node cross.mjs BUILD_WEB_DIR OUT_DIR NATIVE_GAME   (OUT_DIR inside BUILD_WEB_DIR, which is served;
//                                                   CHROMIUM: the browser, else chromium on PATH)
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';
import { checks } from './checks.mjs';

const [buildDir, outDir, nativeGame] = process.argv.slice(2);
const browserPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const seeds = Array.from({ length: Number(process.env.LAVACLIMB_CROSS_SEEDS || 20) }, (_, i) => i + 1);
// A minute of climbing each: long enough for a last-bit difference to show (the climbs' gadgets
// turn to angles where two libraries round apart), short enough for the CI.
const frames = Number(process.env.LAVACLIMB_CROSS_FRAMES || 3600);
const work = join(outDir, 'cross');
// Every climb starts from no save at all, on both sides.
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

const { check, finish } = checks();

// A small generator of its own, so the scripts are the same on every machine.
function generator(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A finger held for 4 to 40 frames, let go for 20 to 140, from frame 30 to the end; it presses
// alternately where the revive offer's "No thanks" and the game over's Replay lie (canvas units),
// so a climb that ends starts again and the whole minute is played.
function script(seed) {
  const next = generator(seed * 7919);
  const lines = ['1 0 0'];
  for (let f = 30, n = 0; f < frames; n++) {
    const hold = 4 + Math.floor(next() * 36);
    lines.push(`${f} 1 0 540 ${n % 2 ? 960 : 1520}`, `${f + hold} 0 0`);
    f += hold + 20 + Math.floor(next() * 120);
  }
  return lines.join('\n') + '\n';
}

const recordArgs = (seed, scriptFile, runFile, dataDir) => [
  '--headless', '--scene', 'Volcano', '--seed', String(seed), '--frames', String(frames),
  '--input', scriptFile, '--record', runFile, '--data-dir', dataDir, '--log-level', 'off',
];

function native(args) {
  const r = spawnSync(nativeGame, args, { encoding: 'utf8' });
  return { code: r.status, out: r.stdout, err: r.stderr };
}

// The first line where two traces differ, said as the frame, the entity and the values.
function firstParting(a, b) {
  const la = a.split('\n');
  const lb = b.split('\n');
  for (let i = 0; i < Math.max(la.length, lb.length); i++) {
    if (la[i] === lb[i]) continue;
    const [fa, ...ra] = (la[i] || '').split(' ');
    const [, ...rb] = (lb[i] || '').split(' ');
    const names = ['x', 'y', 'rotation', 'active'];
    const va = ra.slice(-4);
    const vb = rb.slice(-4);
    const k = names.findIndex((_, j) => va[j] !== vb[j]);
    const entity = ra.slice(0, -4).join(' ');
    return `frame ${fa}, ${entity || '(an entity more on one side)'}: ${k >= 0 ? names[k] : 'line'} ` +
      `${va[k] ?? la[i]} natively, ${vb[k] ?? lb[i]} in the browser`;
  }
  return 'the traces agree (the runs part elsewhere than in the poses)';
}

// The first differing line of two run files.
function firstLine(a, b) {
  const la = a.split('\n');
  const lb = b.split('\n');
  const i = la.findIndex((l, j) => l !== lb[j]);
  return i < 0 ? 'none' : `line ${i + 1}: "${la[i]}" natively, "${lb[i]}" in the browser`;
}

const here = dirname(fileURLToPath(import.meta.url));
copyFileSync(join(here, 'cross.html'), join(outDir, 'cross.html'));
const server = await serve(buildDir, { port: 0 });
const url = `http://127.0.0.1:${server.address().port}/${relative(buildDir, outDir)}/cross.html`;
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, args });
const page = await browser.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push(e.message));

// Runs the browser build's main() once with `argv`; its exit code and what it printed.
const inBrowser = (argv) =>
  page.evaluate((a) => {
    window.lines = [];
    const code = Module.callMain(a);
    return { code, lines: window.lines.slice() };
  }, argv);
const putFile = (path, text) => page.evaluate((p, t) => Module.FS.writeFile(p, t), path, text);
const getFile = (path) => page.evaluate((p) => new TextDecoder().decode(Module.FS.readFile(p)), path);

try {
  await page.goto(url);
  const ready = await page.waitForFunction(() => window.ready === true, { timeout: 60000 }).catch(() => null);
  check('the browser build loads without its page', ready !== null);
  await page.evaluate(() => Module.FS.mkdir('/cross'));

  // Native recordings.
  const scripts = new Map(seeds.map((s) => [s, script(s)]));
  const nativeRuns = new Map();
  for (const s of seeds) {
    const file = join(work, `script-${s}.txt`);
    writeFileSync(file, scripts.get(s));
    const run = join(work, `native-${s}.run`);
    const r = native(recordArgs(s, file, run, join(work, `data-native-${s}`)));
    if (r.code !== 0) check(`seed ${s} records natively`, false, r.err.trim());
    else nativeRuns.set(s, readFileSync(run, 'utf8'));
  }
  check('20 climbs record natively', nativeRuns.size === seeds.length, `${nativeRuns.size} of ${seeds.length}`);

  // Browser recordings.
  const browserRuns = new Map();
  const t0 = Date.now();
  for (const s of seeds) {
    await putFile(`/cross/script-${s}.txt`, scripts.get(s));
    const r = await inBrowser(recordArgs(s, `/cross/script-${s}.txt`, `/cross/browser-${s}.run`, `/cross/data-${s}`));
    if (r.code !== 0) check(`seed ${s} records in the browser`, false, r.lines.join(' / '));
    else browserRuns.set(s, await getFile(`/cross/browser-${s}.run`));
  }
  console.log(`browser: ${seeds.length} climbs of ${frames} frames recorded in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  check('20 climbs record in the browser', browserRuns.size === seeds.length, `${browserRuns.size} of ${seeds.length}`);

  const heights = [...nativeRuns.values()].map((t) => Number((t.match(/\nheight (\d+)\n/) || [])[1] || 0));
  check('the scripted climbs climb', heights.filter((h) => h > 0).length >= seeds.length / 2, `heights ${heights.join(' ')}`);

  // The browser's runs, verified natively; the native runs, verified in the browser.
  for (const [s, text] of browserRuns) writeFileSync(join(work, `browser-${s}.run`), text);
  const nv = native(seeds.filter((s) => browserRuns.has(s)).flatMap((s) => ['--verify', join(work, `browser-${s}.run`)]));
  const t1 = Date.now();
  for (const [s, text] of nativeRuns) await putFile(`/cross/native-${s}.run`, text);
  const bv = await inBrowser(seeds.filter((s) => nativeRuns.has(s)).flatMap((s) => ['--verify', `/cross/native-${s}.run`]));
  console.log(`browser: ${nativeRuns.size} native climbs verified in ${((Date.now() - t1) / 1000).toFixed(1)} s`);

  const parted = new Set();
  for (const s of seeds) {
    const b = browserRuns.get(s);
    const n = nativeRuns.get(s);
    if (!b || !n) continue;
    const nativeOk = nv.out.includes(`verified ${join(work, `browser-${s}.run`)} `);
    const browserOk = bv.lines.some((l) => l.startsWith(`verified /cross/native-${s}.run `));
    const same = b === n;
    if (!nativeOk || !browserOk || !same) parted.add(s);
    check(`seed ${s}: the browser's run verifies natively, the native run in the browser, and both are one file`,
      nativeOk && browserOk && same,
      same ? (nativeOk && browserOk ? '' : nv.err.trim() + ' ' + bv.lines.filter((l) => l.includes('refused')).join(' ')) : firstLine(n, b));
  }

  // Where the builds part: the first frame and value that differ.
  for (const s of parted) {
    const run = join(work, `native-${s}.run`);
    native(['--verify', run, '--trace', join(work, `native-${s}.trace`)]);
    await inBrowser(['--verify', `/cross/native-${s}.run`, '--trace', `/cross/browser-${s}.trace`]);
    const nt = readFileSync(join(work, `native-${s}.trace`), 'utf8');
    const bt = await getFile(`/cross/browser-${s}.trace`);
    writeFileSync(join(work, `browser-${s}.trace`), bt);
    console.log(`seed ${s} parts at ${firstParting(nt, bt)}`);
  }
  check('no error in the page', problems.length === 0, problems.join('; '));
} catch (e) {
  check('the cross-build check ran to its end', false, e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}
finish();
