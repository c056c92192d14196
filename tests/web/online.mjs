// The browser build online: the page plays with a real lavaclimb-services (the native server, on
// loopback, allowing the page's origin), signs in at the prompt (which makes the account), plays a
// run to its end so the record is saved to the server, and a native game on another data folder,
// joined to the same account with a pairing code, reads that save into its own player file.
//
// node online.mjs BUILD_WEB_DIR OUT_DIR SAVETOOL SERVICES LAVACLIMB
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';
import { checks } from './checks.mjs';

const [buildDir, outDir, savetool, servicesBin, nativeGame] = process.argv.slice(2);
const browserPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
mkdirSync(outDir, { recursive: true });
const work = mkdtempSync(join(tmpdir(), 'lc-web-online-'));

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const scale = Math.min(phone.width / 1080, phone.height / 1920);
const onCanvas = (x, y) => ({ x: phone.width / 2 + x * scale, y: phone.height / 2 - y * scale });

const { check, finish } = checks('online: ');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(page, fn, timeoutMs, ...args) {
  for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(100)) {
    const v = await page.evaluate(fn, ...args).catch(() => null);
    if (v) return v;
  }
  return null;
}
const logHas = (page, text, timeoutMs = 0) =>
  waitFor(page, (t) => window.lavaclimb.log.some((l) => l.includes(t)), timeoutMs, text);
async function tap(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}
const recordOf = (bytes, name) => {
  const file = join(work, name);
  writeFileSync(file, Buffer.from(bytes));
  return JSON.parse(execFileSync(savetool, ['to-json', file]).toString());
};

// The server, told which page may call it; it says where it serves on its first line.
const web = await serve(buildDir, { port: 0 });
const pageUrl = `http://127.0.0.1:${web.address().port}/`;
const services = spawn(servicesBin, ['--data', join(work, 'services.db'), '--port', '0', '--allow-origin',
  pageUrl.slice(0, -1), '--log-level', 'warning'], { stdio: ['ignore', 'pipe', 'inherit'] });
const servicesUrl = await new Promise((resolve) => {
  let said = '';
  services.stdout.on('data', (d) => {
    said += d;
    const m = said.match(/serving (https?:\/\/[^\s]+)/);
    if (m) resolve(m[1]);
  });
  services.on('exit', () => resolve(null));
  setTimeout(() => resolve(null), 10000);
});
check('the game-services server starts', servicesUrl !== null);
const api = async (method, path, key, body) => {
  const r = await fetch(servicesUrl + path, {
    method,
    headers: { 'Content-Type': 'application/json', ...(key ? { Authorization: `Bearer ${key}` } : {}) },
    body: body ? JSON.stringify(body) : undefined,
  });
  return { status: r.status, body: await r.json().catch(() => null) };
};

const args = ['--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, args });
const page = await browser.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push(e.message));
await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile' });
await page.evaluateOnNewDocument((u) => {
  window.lavaclimbServices = u;
}, servicesUrl);

try {
  if (!servicesUrl) throw new Error('no server to play with');
  await page.goto(pageUrl);
  await waitFor(page, () => window.lavaclimb.summary.scene === 'Boot', 20000);
  // The prompt's "Sign in" button, 110 units below the middle; tapped until the server answered.
  await sleep(2000);
  let signedIn = null;
  for (let n = 0; n < 8 && !signedIn; n++) {
    await tap(page, onCanvas(0, -110));
    signedIn = await logHas(page, 'Signed in as', 3000);
  }
  check('the page signs in at the prompt, with an account the server made', signedIn !== null && (await logHas(page, 'Made the online account', 100)) !== null);
  await page.screenshot({ path: join(outDir, 'online-signed-in.png') });

  // Tutorial, hub, climb, as play.mjs goes; the finger never holds, so the lava comes soon.
  await waitFor(page, () => window.lavaclimb.summary.scene === 'New tutorial', 30000);
  await sleep(500);
  const halfHeight = phone.height / scale / 2;
  let inHub = null;
  for (let n = 0; n < 4 && !inHub; n++) {
    await tap(page, onCanvas(430, halfHeight - 100));
    await sleep(500);
    await tap(page, onCanvas(0, -300));
    inHub = await waitFor(page, () => window.lavaclimb.summary.scene === 'Accueil', 3000);
  }
  await sleep(2500);
  await tap(page, onCanvas(0, -270));
  await sleep(500);
  let inClimb = null;
  for (let n = 0; n < 4 && !inClimb; n++) {
    await tap(page, onCanvas(0, 300));
    inClimb = await waitFor(page, () => window.lavaclimb.summary.scene === 'Volcano', 8000);
  }
  check('the page reaches the climb', inClimb !== null, (await page.evaluate(() => window.lavaclimb.summaryLine)));
  const dead = await waitFor(page, () => window.lavaclimb.summary.alive === '0', 90000);
  check('the run ends', dead !== null);
  const exported = await logHas(page, 'Exported!', 20000);
  check('the run\'s save is committed to the server', exported !== null);

  // What the page saved, and its key to the account. The game may save and export again after
  // the run's first export, so the two are compared until they settle.
  const folder = await page.evaluate(() => Module.FS.readdir('/lavaclimb/data/online').filter((f) => !f.startsWith('.'))[0]);
  const key = JSON.parse(await page.evaluate((f) => Module.FS.readFile(`/lavaclimb/data/online/${f}/account.json`, { encoding: 'utf8' }), folder));
  let saved = null;
  let slot = null;
  let same = false;
  for (let n = 0; n < 30 && !same; n++) {
    if (n > 0) await sleep(500);
    saved = await page.evaluate(() => Array.from(Module.FS.readFile('/lavaclimb/data/savingplayer.issou')));
    slot = await api('GET', '/v1/slots/savingplayer', `${key.accountId}.${key.deviceSecret}`);
    same = slot.status === 200 && slot.body.version >= 1 && Buffer.from(slot.body.data, 'base64').equals(Buffer.from(saved));
  }
  check('the server holds the page\'s save', same, `version ${slot.body && slot.body.version}`);

  // A second device: a pairing code from the page's account, claimed for a native data folder.
  const code = await api('POST', '/v1/pairing', `${key.accountId}.${key.deviceSecret}`, {});
  const claimed = await api('POST', '/v1/pairing/claim', null, { code: code.body && code.body.code });
  check('a pairing code joins a second device to the account', claimed.status === 201 && claimed.body.accountId === key.accountId);
  const native = join(work, 'native');
  const nativeFolder = join(native, 'online', folder);
  mkdirSync(nativeFolder, { recursive: true });
  writeFileSync(join(nativeFolder, 'account.json'), JSON.stringify(claimed.body), { mode: 0o600 });
  writeFileSync(join(nativeFolder, 'device.json'), JSON.stringify({ linked: true, prompted: true }));

  // The native game boots on that folder, signs in and reads the cloud save into its player file.
  const run = spawnSync(nativeGame, ['--headless', '--frames', '600', '--data-dir', native, '--services', servicesUrl,
    '--sign-in', 'no', '--log-level', 'info'], { timeout: 60000 });
  const out = String(run.stdout || '') + String(run.stderr || '');
  writeFileSync(join(outDir, 'online-native.txt'), out);
  check('the native game signs in with its own key and merges the cloud save', out.includes('Signed in as') && out.includes('Merged'));
  let nativeSave = null;
  try {
    nativeSave = readFileSync(join(native, 'savingplayer.issou'));
  } catch {}
  const a = recordOf(saved, 'web.issou');
  const b = nativeSave ? recordOf(nativeSave, 'native.issou') : null;
  check('the native game on the same account reads the page\'s save', b !== null && JSON.stringify(a) === JSON.stringify(b),
    b ? `record ${a.record} / ${b.record}, coins ${a.coins} / ${b.coins}` : 'no player file');
  check('no error in the page', problems.length === 0, problems.join('; '));
} catch (e) {
  check('the online test ran to its end', false, e.stack || String(e));
} finally {
  writeFileSync(join(outDir, 'online-log.txt'), (await page.evaluate(() => window.lavaclimb && window.lavaclimb.log.join('\n')).catch(() => '')) || '');
  await browser.close();
  web.close();
  services.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
}
finish();
