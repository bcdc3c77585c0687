// The page's cost on a phone-sized canvas in headless Chromium (WebGL 2 through SwiftShader):
// the download (each file raw and gzipped, and the total a first visit fetches), then frame
// times while the page plays itself on the last stage until the field is full or time is up.
// node bench/page_bench.mjs [--seconds S] [--stage N]     (after scripts/web-build)
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { kPageDir, openBrowser, openPage, status, waitStatus } from '../tests/web/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const seconds = option('--seconds', 40);
const stage = option('--stage', 3);
const kCap = 200;         // the most enemies the game lets on the field
const kBudget = 10 << 20; // what a first visit on a mobile network should stay under, gzipped

const files = readdirSync(kPageDir).filter((f) => /^index\./.test(f));
let raw = 0;
let zipped = 0;
for (const f of files) {
  const bytes = readFileSync(join(kPageDir, f));
  const z = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  zipped += z;
  console.log(`download ${f.padEnd(12)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB, gzipped ${(z / 1024).toFixed(0).padStart(6)} KiB`);
}
console.log(`download total        ${(raw / 1024).toFixed(0).padStart(6)} KiB, gzipped ${(zipped / 1024).toFixed(0).padStart(6)} KiB` +
            (zipped > kBudget ? '  OVER the 10 MiB budget' : ''));

const env = await openBrowser();
try {
  const { context, page } = await openPage(env, `?autopilot=drag&seed=1&stage=${stage}&mute`);
  await waitStatus(page, (s) => s.steering, 30000);
  const samples = [];
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const before = await status(page);
    // One second of the page's frames as the browser presents them.
    const intervals = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const tick = (t) => {
        times.push(t);
        if (t - times[0] < 1000) requestAnimationFrame(tick); else done(times.slice(1).map((x, i) => x - times[i]));
      };
      requestAnimationFrame(tick);
    }));
    const after = await status(page);
    const frames = after.frames - before.frames;
    samples.push({ enemies: after.enemies, intervals, steps: frames,
                   busy: frames > 0 ? (after.busy_ms - before.busy_ms) / intervals.length : 0 });
    if (after.enemies >= kCap && samples.length >= 5) break;
  }
  await context.close();

  const sorted = (xs) => [...xs].sort((a, b) => a - b);
  const pct = (xs, p) => sorted(xs)[Math.min(xs.length - 1, Math.floor(p * xs.length))];
  const most = Math.max(...samples.map((s) => s.enemies));
  const busiest = samples.filter((s) => s.enemies >= most * 0.9);
  const intervals = busiest.flatMap((s) => s.intervals);
  const busy = busiest.map((s) => s.busy);
  const steps = busiest.map((s) => s.steps);
  console.log(`frames  with ${most} enemies at most (the cap is ${kCap}), over the ${busiest.length} busiest seconds:`);
  console.log(`frames  interval median ${pct(intervals, 0.5).toFixed(1)} ms, p95 ${pct(intervals, 0.95).toFixed(1)} ms; ` +
              `the game's own work ${pct(busy, 0.5).toFixed(1)} ms a frame; ${pct(steps, 0.5)} game steps a second (60 is full speed)`);
} finally {
  await env.close();
}
