import puppeteer from 'puppeteer-core';
import { serve } from '/work/wt/phone/web/serve.mjs';
const [dir, seconds, extra] = [process.argv[2], Number(process.argv[3] || 20), process.argv[4] || ''];
const server = await serve(dir, { port: 0 });
const url = `http://127.0.0.1:${server.address().port}/?scene=Volcano&seed=7`;
const args = ['--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox'];
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
const page = await browser.newPage();
await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
if (extra) await page.evaluateOnNewDocument(extra);
await page.goto(url);
await new Promise((r) => setTimeout(r, 4000));
const from = await page.evaluate(() => [window.lavaclimb.shownMs.length, window.lavaclimb.workMs.length, document.getElementById('canvas').width]);
const end = Date.now() + seconds * 1000;
while (Date.now() < end) {
  await page.touchscreen.touchStart(195, 250); await new Promise((r) => setTimeout(r, 450)); await page.touchscreen.touchEnd();
  await new Promise((r) => setTimeout(r, 700));
}
const [sc, shown, work] = await page.evaluate((f) => [window.lavaclimb.pixelScale + " w" + document.getElementById("canvas").width, window.lavaclimb.shownMs.slice(f[0]), window.lavaclimb.workMs.slice(f[1])], from);
const pc = (a, p) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(p / 100 * s.length))].toFixed(1); };
const late = shown.slice(-1200).reduce((n, g) => n + Math.max(0, Math.round(g / (1000 / 60)) - 1), 0); console.log("last 20 s dropped", late, "p99", pc(shown.slice(-1200), 99));
const dropped = shown.reduce((n, g) => n + Math.max(0, Math.round(g / (1000 / 60)) - 1), 0);
console.log(`scale ${sc} canvas ${from[2]} shown p50 ${pc(shown, 50)} p99 ${pc(shown, 99)} dropped ${dropped}/${shown.length + dropped} work p50 ${pc(work, 50)} p99 ${pc(work, 99)}`);
await browser.close(); server.close();
