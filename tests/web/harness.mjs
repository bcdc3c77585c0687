// Opens the built page in headless Chromium (WebGL 2 through SwiftShader) for the page tests.
// DRENCHWICK_PAGE_DIR: the built page folder; DRENCHWICK_CHROMIUM: the browser (else chromium on PATH).
import { chromium } from 'playwright-core';
import { accessSync, constants, mkdirSync } from 'node:fs';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servePage } from '../../scripts/page-server.mjs';

const kRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const kPageDir = resolve(process.env.DRENCHWICK_PAGE_DIR || join(kRoot, 'build/web/app/web'));
export const kShots = join(dirname(kPageDir), 'page-screenshots');

function findChromium() {
  if (process.env.DRENCHWICK_CHROMIUM) return process.env.DRENCHWICK_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (set DRENCHWICK_CHROMIUM)');
}

export async function openBrowser() {
  const server = await servePage(kPageDir, { port: 0 });
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
                '--enable-unsafe-swiftshader'];
  // Playwright starts the browser on a fresh profile folder of its own, and each test's
  // context shares no storage with another's.
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
  mkdirSync(kShots, { recursive: true });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A phone-sized page with touch; `init` runs in the page before its own scripts.
export async function openPage(env, query = '', { init, viewport = { width: 540, height: 960 }, scale = 1 } = {}) {
  const context = await env.browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: true });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(env.url + query);
  return { context, page, log };
}

export async function status(page) {
  return page.evaluate(() =>
    window.Module && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._drenchwick_status())) : {});
}

export async function waitStatus(page, predicate, timeout = 20000) {
  const start = Date.now();
  let last = {};
  while (Date.now() - start < timeout) {
    last = await status(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error('the page never reached the awaited state; last status: ' + JSON.stringify(last));
}

export async function button(page, name) {
  return page.evaluate((n) => JSON.parse(Module.UTF8ToString(Module.ccall('drenchwick_button', 'number',
                                                                            ['string'], [n]))), name);
}

export async function readData(page, file) {
  return page.evaluate((f) => {
    try { return Module.FS.readFile('/data/' + f, { encoding: 'utf8' }); } catch (e) { return null; }
  }, file);
}

// Waits until no save is on its way to IndexedDB.
export async function settled(page) {
  await page.waitForFunction(() => !Module.drenchwickSaving(), null, { timeout: 10000 });
}

// The page goes to the background as a switched tab or a locked phone makes it.
export async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

export async function show(page) {
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// How many distinct colours a screenshot holds (counted by the page's own image decoder).
export async function colours(page, png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const d = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}
