// Plays the browser build in headless Chromium as a phone would: a 390 x 844 portrait viewport at
// three device pixels per CSS pixel, touch only. Boots into the first scene, taps the sign-in
// prompt, leaves the tutorial for the hub and presses Play, holds a finger in the climb until the
// ball rises, lets the run end and the record be saved, reloads and finds the record again, climbs
// for a minute while the page records its frame times, and hides the page to see the climb pause.
//
// node play.mjs BUILD_WEB_DIR OUT_DIR SAVETOOL      (CHROMIUM: the browser, else chromium on PATH)
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';

const [buildDir, outDir, savetool] = process.argv.slice(2);
const browserPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const climbSeconds = Number(process.env.LAVACLIMB_WEB_CLIMB_SECONDS || 60);
mkdirSync(outDir, { recursive: true });

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Where a point of the game's 1080 x 1920 reference canvas, given from its centre, lies on the page.
const scale = Math.min(phone.width / 1080, phone.height / 1920);
const onCanvas = (x, y) => ({ x: phone.width / 2 + x * scale, y: phone.height / 2 - y * scale });

let passed = 0;
let failed = 0;
// Each line ends with the seconds since the test began, so a slow step shows in the log.
const began = Date.now();
function check(what, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  const at = ((Date.now() - began) / 1000).toFixed(1);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''} [${at} s]`);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls the page until fn(report) is truthy; returns its value, or null after the timeout.
async function waitFor(page, fn, timeoutMs, ...args) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const v = await page.evaluate(fn, ...args);
    if (v) return v;
    await sleep(100);
  }
  return null;
}

const report = (page) =>
  page.evaluate(() => ({ ...window.lavaclimb, workMs: undefined, intervalMs: undefined, log: undefined }));
const logHas = (page, text) => page.evaluate((t) => window.lavaclimb.log.some((l) => l.includes(t)), text);

async function tap(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}

// Taps until `done` holds in the page (the control may not be up yet on a slow machine), waiting
// `waitMs` after each tap; returns the number of taps, or 0 when it never held.
async function tapUntil(page, at, done, tries = 8, waitMs = 1500) {
  for (let n = 1; n <= tries; n++) {
    await tap(page, at);
    if (await waitFor(page, done, waitMs)) return n;
  }
  return 0;
}

async function hold(page, at, ms) {
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
}

// The player's save file as the page's storage holds it (null when there is none).
const saveBytes = (page) =>
  page.evaluate(() => {
    try {
      return Array.from(Module.FS.readFile('/lavaclimb/data/savingplayer.issou'));
    } catch {
      return null;
    }
  });

function recordOf(bytes) {
  const file = join(outDir, 'savingplayer.issou');
  writeFileSync(file, Buffer.from(bytes));
  const json = JSON.parse(execFileSync(savetool, ['to-json', file]).toString());
  return json.record;
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

const server = await serve(buildDir, { port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const args = ['--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
// Chromium's sandbox refuses to start as root; anyone else keeps it.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, args });
const page = await browser.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push(e.message));
await page.emulate({
  viewport: phone,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156 Mobile Safari/537.36',
});

try {
  // The download: what the page fetches to start.
  const bytes = ['index.html', 'page.js', 'lavaclimb.js', 'lavaclimb.wasm', 'lavaclimb.data']
    .map((f) => statSync(join(buildDir, f)).size)
    .reduce((a, b) => a + b, 0);
  console.log(`download: ${(bytes / 1048576).toFixed(2)} MiB`);

  await page.goto(url);
  const boot = await waitFor(page, () => window.lavaclimb.summary.scene === 'Boot' && window.lavaclimb.firstFrameMs, 20000);
  check('the page boots into the first scene', boot !== null);
  if (boot) console.log(`first frame: ${Math.round(boot)} ms after the page load`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
  check('the canvas fills the portrait screen at the device pixel ratio',
    canvas[0] === phone.width * 3 && canvas[1] === phone.height * 3, canvas.join(' x '));

  // The sign-in prompt comes up over the boot; its "Sign in" button is 110 units below the middle.
  await sleep(2000);
  await page.screenshot({ path: join(outDir, 'prompt.png') });
  const signInTaps = await tapUntil(page, onCanvas(0, -110), () => window.lavaclimb.log.some((l) => l.includes('Signed in as')));
  check('a tap presses the sign-in button', signInTaps > 0, `${signInTaps} taps`);
  await sleep(300);
  let r = await report(page);
  check('one tap is one press (no emulated mouse press besides the touch)', r.presses === signInTaps,
    `${r.presses} presses for ${signInTaps} taps`);

  const tutorial = await waitFor(page, () => window.lavaclimb.summary.scene === 'New tutorial', 30000);
  check('the boot opens the tutorial', tutorial !== null, (await report(page)).summaryLine);
  // From the tutorial to the climb the way a player skips it: the pause button, the pause panel's
  // Menu, then in the hub the news window's Close and the Play button.
  await sleep(500);
  const halfHeight = phone.height / scale / 2; // the canvas is taller than 1920 on this phone
  let menuTaps = 0;
  let inHub = null;
  for (let n = 0; n < 4 && !inHub; n++) {
    await tap(page, onCanvas(430, halfHeight - 100));
    await sleep(500);
    await tap(page, onCanvas(0, -300));
    menuTaps += 2;
    inHub = await waitFor(page, () => window.lavaclimb.summary.scene === 'Accueil', 3000);
  }
  check('the tutorial\'s pause panel leads to the hub', inHub !== null, (await report(page)).summaryLine);
  // The boot turns vertical sync off (the frame rate is the player's setting); the page must still
  // keep to its animation frames, not run on timers as fast as they fire (some 200 frames a second).
  const hubGaps = (await page.evaluate(() => window.lavaclimb.intervalMs.slice(-30))).sort((a, b) => a - b);
  check('the hub keeps to the page\'s animation frames', hubGaps.length > 0 && percentile(hubGaps, 50) >= 12,
    `frame to frame ${hubGaps.length ? percentile(hubGaps, 50).toFixed(1) : '-'} ms`);
  await sleep(2500);
  await tap(page, onCanvas(0, -270));
  await sleep(500);
  // The climb takes a while to load on a slow machine; a second tap too soon would land in it and
  // fire the first thruster before the test holds a finger.
  const playTaps = await tapUntil(page, onCanvas(0, 300), () => window.lavaclimb.summary.scene === 'Volcano', 4, 8000);
  check('the hub\'s Play button opens the climb', playTaps > 0);
  r = await report(page);
  const taps = signInTaps + menuTaps + 1 + playTaps;
  check('every tap one press', r.presses === taps, `${r.presses} presses for ${taps} taps`);

  // A held finger fires the thruster under the ball (before the lava comes): the height rises.
  // A press that starts while the loading screen still covers the climb goes to that screen, not
  // the game, and a slow machine shows it longer; so, as a player would, the finger presses again
  // and again (a quarter of a second each) until the height rises, for at most 20 s.
  const before = Number((await report(page)).summary.height);
  const writtenBefore = (await page.evaluate(() => Module.lcWrittenBack)) || 0;
  let heldSeen = false;
  let risen = null;
  for (const giveUp = Date.now() + 20000; risen === null && Date.now() < giveUp; ) {
    await page.touchscreen.touchStart(phone.width / 2, phone.height / 2);
    await sleep(250);
    heldSeen = heldSeen || (await report(page)).held === true;
    risen = await waitFor(
      page,
      (b) => {
        const h = Number(window.lavaclimb.summary.height);
        return h > b ? h : 0;
      },
      400,
      before
    );
    if (risen === null) {
      await page.touchscreen.touchEnd();
      await sleep(100);
    }
  }
  if (risen !== null) await page.touchscreen.touchEnd();
  check('the game sees the finger held', heldSeen);
  check('a held touch fires a thruster (the height rises)', risen > before, `height ${before} -> ${risen}`);
  await page.screenshot({ path: join(outDir, 'climb.png') });

  // The lava ends the run; the record is saved and written back to the browser's storage.
  const dead = await waitFor(page, () => window.lavaclimb.summary.alive === '0', 60000);
  check('the run ends', dead !== null);
  const written = await waitFor(page, (n) => (Module.lcWrittenBack || 0) > n, 10000, writtenBefore);
  await waitFor(page, (n) => (Module.lcWrittenBack || 0) > n, 5000, writtenBefore);
  await sleep(1000);
  const saved = await saveBytes(page);
  check('the save is written back to the browser storage', saved !== null && written !== null);
  const record = saved ? recordOf(saved) : undefined;
  check('the saved record holds the run', record > 0, `record ${record}`);
  const cloudFiles = await page.evaluate(() => {
    try {
      return Module.FS.readdir('/lavaclimb/cloud/saves/savingplayer').filter((f) => f.endsWith('.bin')).length;
    } catch {
      return 0;
    }
  });
  check('the signed-in run is saved to the cloud store too', cloudFiles > 0, `${cloudFiles} versions`);
  writeFileSync(join(outDir, 'log-first.txt'), (await page.evaluate(() => window.lavaclimb.log.join('\n'))) || '');
  await page.screenshot({ path: join(outDir, 'gameover.png') });

  // A reload starts the game again from the browser's storage: the record is still there.
  await page.reload();
  const rebooted = await waitFor(page, () => window.lavaclimb.summary.scene === 'Boot', 20000);
  check('the reloaded page boots', rebooted !== null);
  const again = await saveBytes(page);
  check('a reload keeps the saved record', again && saved && Buffer.compare(Buffer.from(again), Buffer.from(saved)) === 0 && recordOf(again) === record,
    again ? `record ${recordOf(again)}` : 'no save file');
  check('the reloaded game finds its save', !(await logHas(page, 'No save file found')));
  const silent = await waitFor(page, () => window.lavaclimb.log.some((l) => l.includes('Signed in as')), 8000);
  check('the reloaded game signs in again without the prompt (the cloud store kept the account)', silent !== null);

  // A minute of climbing: a finger held now and then (above the run's buttons); when the lava wins,
  // "No thanks" on the revive offer and Replay on the game-over screen. The page records the frame
  // times.
  await page.goto(`${url}?scene=Volcano&seed=7`);
  await waitFor(page, () => window.lavaclimb.summary.scene === 'Volcano', 20000);
  await sleep(500);
  const holdAt = { x: phone.width / 2, y: phone.height * 0.3 };
  const skipRevive = onCanvas(0, -560);
  const replay = onCanvas(0, 0);
  const playAgain = async () => {
    await sleep(600);
    await tap(page, skipRevive);
    await sleep(600);
    await tap(page, replay);
    return waitFor(page, () => window.lavaclimb.summary.alive === '1', 3000);
  };
  const from = await page.evaluate(() => [window.lavaclimb.workMs.length, window.lavaclimb.intervalMs.length]);
  const climbEnd = Date.now() + climbSeconds * 1000;
  let top = 0;
  let runs = 1;
  while (Date.now() < climbEnd) {
    const now = await report(page);
    top = Math.max(top, Number(now.summary.height) || 0);
    if (now.summary.alive === '0') {
      if (await playAgain()) runs++;
      continue;
    }
    await hold(page, holdAt, 450);
    await sleep(700);
  }
  const times = (await page.evaluate((n) => window.lavaclimb.workMs.slice(n), from[0])).sort((a, b) => a - b);
  const gaps = (await page.evaluate((n) => window.lavaclimb.intervalMs.slice(n), from[1])).sort((a, b) => a - b);
  const p50 = percentile(times, 50);
  const p99 = percentile(times, 99);
  const max = times[times.length - 1];
  const gapP50 = percentile(gaps, 50);
  const gapP99 = percentile(gaps, 99);
  console.log(`climb: ${times.length} frames in ${climbSeconds} s (${(times.length / climbSeconds).toFixed(1)} per second), ${runs} runs, best height ${top}`);
  console.log(`frame work: p50 ${p50.toFixed(2)} ms, p99 ${p99.toFixed(2)} ms, max ${max.toFixed(2)} ms`);
  console.log(`frame to frame: p50 ${gapP50.toFixed(2)} ms, p99 ${gapP99.toFixed(2)} ms`);
  check('frame times were recorded over the climb', times.length > climbSeconds * 10, `${times.length} frames`);
  check('the climb was played (a finger held, Replay after each fall)', top > 1, `${runs} runs, best height ${top}`);
  writeFileSync(join(outDir, 'frames.json'),
    JSON.stringify({ firstFrameMs: boot, downloadBytes: bytes, frames: times.length, seconds: climbSeconds, p50, p99, max, gapP50, gapP99 }, null, 1));

  // Hiding the page (another app, the home screen) pauses the climb: nothing moves any more. Over
  // the revive offer or the game-over screen it does not (one panel at a time), so the page is
  // hidden while the ball is in play: a fall in the moment before starts the climb again.
  let moving = null;
  let inPlay = false;
  for (let n = 0; n < 4 && !inPlay; n++) {
    if ((await report(page)).summary.alive !== '1') await playAgain();
    moving = (await report(page)).summary.state;
    await sleep(250);
    inPlay = (await report(page)).summary.alive === '1';
  }
  check('the climb moves before the page is hidden', inPlay && (await report(page)).summary.state !== moving);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(700);
  const pausedAt = await report(page);
  await sleep(1500);
  const later = await report(page);
  check('a hidden page pauses the climb', later.frames > pausedAt.frames && later.summary.state === pausedAt.summary.state,
    `frames ${pausedAt.frames} -> ${later.frames}`);
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
  });
  await page.screenshot({ path: join(outDir, 'paused.png') });

  check('no error in the page', problems.length === 0, problems.join('; '));
} catch (e) {
  check('the test ran to its end', false, e.stack || String(e));
} finally {
  writeFileSync(join(outDir, 'log.txt'), (await page.evaluate(() => window.lavaclimb && window.lavaclimb.log.join('\n')).catch(() => '')) || '');
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
