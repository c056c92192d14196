// Plays the browser build in headless Chromium as a phone would: a 390 x 844 portrait viewport at
// three device pixels per CSS pixel, touch only. Boots into the first scene (and checks the app's
// manifest and what the first visit downloads), taps the sign-in prompt, leaves the tutorial for
// the hub (where the install offer comes up) and presses Play, holds a finger in the climb until the
// ball rises, lets the run end and the record be saved, sees the service worker keep the files,
// reloads offline and finds the record again, climbs for a minute while the page records its frame
// times, hides the page to see the climb pause, makes room for a notch, and updates the served files
// (half-way first) to see the update taken whole.
//
// node play.mjs BUILD_WEB_DIR OUT_DIR SAVETOOL      (CHROMIUM: the browser, else chromium on PATH)
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';
import { checks } from './checks.mjs';

const [buildDir, outDir, savetool] = process.argv.slice(2);
const browserPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const climbSeconds = Number(process.env.LAVACLIMB_WEB_CLIMB_SECONDS || 60);
mkdirSync(outDir, { recursive: true });

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Where a point of the game's 1080 x 1920 reference canvas, given from its centre, lies on the page.
const scale = Math.min(phone.width / 1080, phone.height / 1920);
const onCanvas = (x, y) => ({ x: phone.width / 2 + x * scale, y: phone.height / 2 - y * scale });

const { check, finish } = checks();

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

// The page is served from a copy of the build, which the update at the end changes as a new
// release would; every request the server answers is counted.
const webDir = join(dirname(fileURLToPath(import.meta.url)), '../../web');
const site = mkdtempSync(join(tmpdir(), 'lavaclimb-site-'));
const siteFiles = (from, to) =>
  cpSync(from, to, { recursive: true, filter: (f) => !/[\\/](cmake|pack|test)$|[\\/]pack\.stamp$/.test(f) });
siteFiles(buildDir, site);
const server = await serve(site, { port: 0 });
let served = 0;
server.on('request', () => served++);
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

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
// The service worker's state as the page sees it: the version that served the page, the caches
// kept, whether a worker controls the page and whether one is still being installed.
const workerState = (page) =>
  page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return {
      page: document.documentElement.dataset.version,
      kept: (await caches.keys()).filter((k) => k.startsWith('lavaclimb-')),
      controlled: !!navigator.serviceWorker.controller,
      active: !!(r && r.active && r.active.state === 'activated'),
      busy: !!(r && (r.installing || r.waiting)),
    };
  });
// The files a version's cache holds, each with its SHA-256.
const cachedFiles = (page, version) =>
  page.evaluate(async (v) => {
    const cache = await caches.open(`lavaclimb-${v}`);
    const out = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      const digest = await crypto.subtle.digest('SHA-256', body);
      out[new URL(request.url).pathname.slice(1)] = Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return out;
  }, version);
// Whether a cache holds exactly the files of the site's version, byte for byte.
function wholeVersion(files, folder) {
  const listed = JSON.parse(readFileSync(join(folder, 'sw.js'), 'utf8').match(/JSON\.parse\('(.*)'\)/)[1]);
  const names = Object.keys(listed);
  return names.length > 0 && Object.keys(files).length === names.length &&
    names.every((n) => files[n] === sha256(readFileSync(join(folder, n))) && files[n] === listed[n].sha256);
}
const offerShown = (page) => page.evaluate(() => document.getElementById('install').className === 'shown');

try {
  await page.goto(url);
  const boot = await waitFor(page, () => window.lavaclimb.summary.scene === 'Boot' && window.lavaclimb.firstFrameMs, 20000);
  check('the page boots into the first scene', boot !== null);
  if (boot) console.log(`first frame: ${Math.round(boot)} ms after the page load`);

  // The download: what the first visit took over the network to start (compressed where the
  // server compresses), beside the files' own sizes.
  const startFiles = ['index.html', 'page.js', 'lavaclimb.js', 'lavaclimb.wasm', 'lavaclimb.data'];
  const fileBytes = startFiles.map((f) => statSync(join(site, f)).size).reduce((a, b) => a + b, 0);
  const bytes = await page.evaluate(() =>
    [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .reduce((sum, e) => sum + (e.transferSize || 0), 0));
  console.log(`download: ${(bytes / 1048576).toFixed(2)} MiB over the network (${(fileBytes / 1048576).toFixed(2)} MiB as files)`);
  check('the first visit downloads under 6 MB', bytes > 0 && bytes < 6e6, `${bytes} bytes`);

  // The app's manifest as the browser reads it, its icons, and its portrait orientation.
  const cdp = await page.target().createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data || '{}');
  const iconSizes = [];
  for (const icon of parsed.icons || []) {
    const png = readFileSync(join(site, icon.src));
    const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    if (icon.sizes === `${w}x${h}`) iconSizes.push(w);
  }
  check('the manifest is valid: a name, portrait, full screen and icons of 192 and 512 pixels',
    manifest.errors.length === 0 && parsed.name === 'Lava Climb' && parsed.orientation === 'portrait' &&
      parsed.display === 'fullscreen' && iconSizes.includes(192) && iconSizes.includes(512) &&
      iconSizes.length === (parsed.icons || []).length,
    manifest.errors.map((e) => e.message).join('; ') || `icons ${iconSizes.join(', ')}`);

  // The canvas holds no more pixels than the game's 1080 x 1920 reference canvas: on this phone a
  // ratio of 1920 / 844 instead of three.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
  const ratio = Math.min(3, 1080 / phone.width, 1920 / phone.height);
  check('the canvas fills the portrait screen, at the reference canvas\'s resolution at most',
    Math.abs(canvas[0] - phone.width * ratio) <= 1 && Math.abs(canvas[1] - phone.height * ratio) <= 1,
    canvas.join(' x '));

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
  // Headless Chromium never offers to install; the test hands the page the browser's offer.
  await page.evaluate(() => {
    const offer = new Event('beforeinstallprompt');
    offer.prompt = () => (window.lavaclimbPrompted = true);
    window.dispatchEvent(offer);
  });
  const offered = await waitFor(page, () => document.getElementById('install').className === 'shown', 4000);
  check('the install offer comes up in the hub', offered !== null);
  await sleep(2500);
  await tap(page, onCanvas(0, -270));
  await sleep(500);
  // The climb takes a while to load on a slow machine; a second tap too soon would land in it and
  // fire the first thruster before the test holds a finger.
  const playTaps = await tapUntil(page, onCanvas(0, 300), () => window.lavaclimb.summary.scene === 'Volcano', 4, 8000);
  check('the hub\'s Play button opens the climb', playTaps > 0);
  check('the install offer is never shown over the climb', !(await offerShown(page)));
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
  const launchBuzz = await waitFor(page, () => window.lavaclimb.buzzes.includes('launch'), 2000);
  check('the phone buzzes at the launch', launchBuzz !== null, (await report(page)).buzzes.join(' '));
  check('a held touch fires a thruster (the height rises)', risen > before, `height ${before} -> ${risen}`);
  await page.screenshot({ path: join(outDir, 'climb.png') });

  // The lava ends the run; the record is saved and written back to the browser's storage.
  const dead = await waitFor(page, () => window.lavaclimb.summary.alive === '0', 60000);
  check('the run ends', dead !== null);
  check('the phone buzzes at the death', (await report(page)).buzzes.includes('death'));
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

  // The service worker has kept this version's files, whole: the page can open without a network.
  const kept = await waitFor(page, async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r && r.active && r.active.state === 'activated' && navigator.serviceWorker.controller ? true : null;
  }, 20000);
  const first = await workerState(page);
  const firstFiles = await cachedFiles(page, first.page);
  check('the service worker installs and keeps this version\'s files whole',
    kept !== null && first.kept.includes(`lavaclimb-${first.page}`) && wholeVersion(firstFiles, site),
    `${Object.keys(firstFiles).length} files in ${first.kept.join(', ')}`);

  // Offline (the browser's offline mode, and not a request reaches the server) a reload starts the
  // game again from the kept files and the browser's storage: the record is still there.
  await page.setOfflineMode(true);
  const servedBefore = served;
  await page.reload();
  const rebooted = await waitFor(page, () => window.lavaclimb.summary.scene === 'Boot', 20000);
  check('the reloaded page boots', rebooted !== null);
  const again = await saveBytes(page);
  check('a reload keeps the saved record', again && saved && Buffer.compare(Buffer.from(again), Buffer.from(saved)) === 0 && recordOf(again) === record,
    again ? `record ${recordOf(again)}` : 'no save file');
  check('the reloaded game finds its save', !(await logHas(page, 'No save file found')));
  const silent = await waitFor(page, () => window.lavaclimb.log.some((l) => l.includes('Signed in as')), 8000);
  check('the reloaded game signs in again without the prompt (the cloud store kept the account)', silent !== null);
  check('the offline reload reached no server', served === servedBefore, `${served - servedBefore} requests`);
  await page.setOfflineMode(false);

  // A minute of climbing: a finger held now and then (above the run's buttons); when the lava wins,
  // "No thanks" on the revive offer and Replay on the game-over screen. The page records the frame
  // times.
  // A phone that asks for reduced motion gets no buzz.
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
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
  const shown = (await page.evaluate((n) => window.lavaclimb.shownMs.slice(-n), Math.round(climbSeconds * 70))).slice(-Math.round(climbSeconds * 1000 / 16.7));
  check('no buzz with reduced motion', (await report(page)).buzzes.length === 0, (await report(page)).buzzes.join(' '));
  await page.emulateMediaFeatures([]);
  const p50 = percentile(times, 50);
  const p99 = percentile(times, 99);
  const max = times[times.length - 1];
  const gapP50 = percentile(gaps, 50);
  const gapP99 = percentile(gaps, 99);
  console.log(`climb: ${times.length} frames in ${climbSeconds} s (${(times.length / climbSeconds).toFixed(1)} per second), ${runs} runs, best height ${top}`);
  console.log(`frame work: p50 ${p50.toFixed(2)} ms, p99 ${p99.toFixed(2)} ms, max ${max.toFixed(2)} ms`);
  console.log(`frame to frame: p50 ${gapP50.toFixed(2)} ms, p99 ${gapP99.toFixed(2)} ms`);
  // The browser's frames as the player sees them, and the frames lost: a gap of n refreshes of
  // 60 Hz shows one frame where n were due.
  const shownSorted = [...shown].sort((a, b) => a - b);
  const shownP50 = percentile(shownSorted, 50);
  const shownP99 = percentile(shownSorted, 99);
  const shownSeconds = shown.reduce((a, b) => a + b, 0) / 1000;
  const dropped = shown.reduce((n, g) => n + Math.max(0, Math.round(g / (1000 / 60)) - 1), 0);
  console.log(`frames as shown: p50 ${shownP50.toFixed(2)} ms, p99 ${shownP99.toFixed(2)} ms, ` +
    `${dropped} dropped of ${shown.length + dropped} due in ${shownSeconds.toFixed(1)} s (${((100 * dropped) / (shown.length + dropped)).toFixed(1)} %)`);
  const drawn = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height,
    window.lavaclimb.pixelScale, window.lavaclimb.pixelScaleAtStart]);
  console.log(`canvas after the climb: ${drawn[0]} x ${drawn[1]} (${(100 * drawn[2]).toFixed(0)} % of its full resolution along ` +
    `each side; the page started at ${(100 * drawn[3]).toFixed(0)} %, where the last visit ended)`);
  check('frame times were recorded over the climb', times.length > climbSeconds * 10, `${times.length} frames`);
  check('the climb was played (a finger held, Replay after each fall)', top > 1, `${runs} runs, best height ${top}`);
  writeFileSync(join(outDir, 'frames.json'),
    JSON.stringify({ firstFrameMs: boot, downloadBytes: bytes, fileBytes, frames: times.length, seconds: climbSeconds, p50, p99, max, gapP50, gapP99,
      shownP50, shownP99, dropped, shown: shown.length }, null, 1));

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

  // A phone with a notch and a home bar: the canvas, and with it the HUD and the menus, stays
  // inside the safe area (the test sets the insets the browser would report).
  const insets = { top: 47, bottom: 34 };
  await page.evaluate((i) => {
    document.documentElement.style.setProperty('--safe-top', `${i.top}px`);
    document.documentElement.style.setProperty('--safe-bottom', `${i.bottom}px`);
    window.dispatchEvent(new Event('resize'));
  }, insets);
  const inside = await waitFor(page, (i, h) => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    const ratio = c.height / box.height;
    return box.top === i.top && box.bottom === h - i.bottom && Math.abs(c.width / box.width - ratio) < 0.02 ? [box.top, box.bottom, c.width, c.height] : null;
  }, 5000, insets, phone.height);
  check('the canvas keeps clear of the notch and the home bar', inside !== null, inside ? inside.join(' ') : '');
  await sleep(500);
  await page.screenshot({ path: join(outDir, 'notch.png') });

  // An update of the served files. Half-way (the new worker is there, the files are still the
  // old ones) it is refused and the old version goes on; once all files are there it is taken,
  // whole, and the next start runs it.
  const current = await workerState(page);
  const release = mkdtempSync(join(tmpdir(), 'lavaclimb-release-'));
  siteFiles(site, release);
  for (const f of ['index.html', 'sw.js']) cpSync(join(webDir, f), join(release, f));
  appendFileSync(join(release, 'page.js'), '\nwindow.lavaclimbRelease = 2;\n');
  rmSync(join(release, 'page.js.gz'), { force: true });
  const next = execFileSync('node', [join(webDir, 'stamp.mjs'), release]).toString().trim();
  cpSync(join(release, 'sw.js'), join(site, 'sw.js'));
  rmSync(join(site, 'sw.js.gz'), { force: true });
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
  await waitFor(page, async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !r.installing && !r.waiting;
  }, 20000);
  const half = await workerState(page);
  check('a half-made update is refused and the version in use stays',
    !half.kept.includes(`lavaclimb-${next}`) && half.kept.includes(`lavaclimb-${current.page}`), half.kept.join(', '));
  siteFiles(release, site);
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
  const taken = await waitFor(page, async (v) => (await caches.keys()).includes(`lavaclimb-${v}`) &&
    (await navigator.serviceWorker.getRegistration()).active.scriptURL.endsWith('sw.js') &&
    !(await navigator.serviceWorker.getRegistration()).installing, 30000, next);
  await page.goto(url);
  await waitFor(page, () => window.lavaclimb.summary.scene === 'Boot' || window.lavaclimb.summary.scene === 'Accueil', 20000);
  const after = await workerState(page);
  const nextFiles = await cachedFiles(page, next);
  const release2 = await page.evaluate(() => window.lavaclimbRelease);
  check('an update is taken whole: the next start runs every file of the new version',
    taken !== null && after.page === next && release2 === 2 && wholeVersion(nextFiles, site) &&
      after.kept.includes(`lavaclimb-${current.page}`) && after.kept.length === 2,
    `${current.page} -> ${after.page}, kept ${after.kept.join(', ')}`);
  check('the updated game runs', (await report(page)).frames > 0);
  rmSync(release, { recursive: true, force: true });

  check('no error in the page', problems.length === 0, problems.join('; '));
} catch (e) {
  check('the test ran to its end', false, e.stack || String(e));
} finally {
  writeFileSync(join(outDir, 'log.txt'), (await page.evaluate(() => window.lavaclimb && window.lavaclimb.log.join('\n')).catch(() => '')) || '');
  await browser.close();
  server.close();
  rmSync(site, { recursive: true, force: true });
}
finish();
