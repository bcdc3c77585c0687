// The game's page in headless Chromium: what a player on a phone does, with a finger.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { button, colours, hide, kShots, openBrowser, openPage, readData, settled, show, status,
         waitStatus } from './harness.mjs';

let env;
before(async () => { env = await openBrowser(); });
after(async () => { await env?.close(); });

const running = (s) => s.frames > 10;

async function tapButton(page, name) {
  const at = await button(page, name);
  assert.ok(at, `${name} can be pressed`);
  await page.touchscreen.tap(at.x, at.y);
}

test('the page shows the menu, a tap on PLAY starts the run and a drag steers', async () => {
  // A phone's screen: 540x960 CSS pixels at a pixel ratio of 2.
  const { context, page, log } = await openPage(env, '', { scale: 2 });
  try {
    const first = await waitStatus(page, running);
    assert.deepEqual(first.canvas, [1080, 1920], 'the canvas has the device\'s pixels');
    assert.ok(await page.locator('#loading').isHidden(), 'the loading screen goes once the game shows');
    const shot = await page.screenshot();
    writeFileSync(join(kShots, 'menu.png'), shot);
    assert.ok((await colours(page, shot)) > 20, 'the menu frame is a picture, not one flat colour');

    await tapButton(page, 'PlayButton');
    await waitStatus(page, (s) => s.started);
    const analytics = (await readData(page, 'analytics.jsonl')) || '';
    assert.match(analytics, /"status":"Start"/, 'the run start is in the analytics log');

    const s0 = await waitStatus(page, (s) => s.steering);
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    await touch('touchStart', [[270, 600]]);
    for (let i = 1; i <= 5; ++i) await touch('touchMove', [[270 + 30 * i, 600]]);
    const held = await waitStatus(page, (s) => s.stick.visible);
    // Status positions are in canvas pixels from the bottom-left.
    assert.deepEqual(held.stick.base, [540, 720], 'the stick sits where the finger went down');
    assert.ok(held.stick.knob[0] > 540 && held.stick.knob[0] <= 540 + held.stick.radius + 0.01,
              'the knob follows the finger within the base');

    // A second finger, down and moving, changes nothing.
    await touch('touchMove', [[420, 600], [100, 300]]);
    await touch('touchMove', [[420, 600], [60, 200]]);
    const twoFingers = await status(page);
    assert.deepEqual(twoFingers.stick.base, held.stick.base);
    await page.waitForTimeout(700);
    const moved = await status(page);
    writeFileSync(join(kShots, 'run.png'), await page.screenshot()); // the stick under the finger
    await touch('touchEnd', []);
    const lifted = await waitStatus(page, (s) => !s.stick.visible);
    assert.ok(moved.player[0] - s0.player[0] > 0.5,
              `the firefighter went right: ${s0.player} -> ${moved.player}`);
    assert.ok(Math.abs(moved.player[2] - s0.player[2]) < moved.player[0] - s0.player[0],
              'mostly sideways, as the finger went');
    assert.equal(lifted.stick.visible, false);

    await page.setViewportSize({ width: 960, height: 540 }); // the phone turned
    await waitStatus(page, (s) => s.canvas[0] === 1920 && s.canvas[1] === 1080);
  } finally {
    if (process.env.DRENCHWICK_PAGE_LOG) console.log(log.join('\n'));
    await context.close();
  }
});

test('hiding the page or leaving it pauses the game under the banner; a tap goes on', async () => {
  const { context, page } = await openPage(env);
  try {
    await waitStatus(page, running);
    const play = await button(page, 'PlayButton');
    for (const [how, leave] of [['hidden', () => hide(page)],
                                ['blur', () => page.evaluate(() => window.dispatchEvent(new Event('blur')))]]) {
      await leave();
      const paused = await waitStatus(page, (s) => s.paused);
      await page.waitForTimeout(400);
      assert.equal((await status(page)).frames, paused.frames, `${how}: no time passes while paused`);
      if (how === 'hidden') {
        writeFileSync(join(kShots, 'paused.png'), await page.screenshot());
        await show(page);
      }
      await page.touchscreen.tap(play.x, play.y);
      const resumed = await waitStatus(page, (s) => !s.paused);
      await waitStatus(page, (s) => s.frames > resumed.frames + 5);
      assert.equal((await status(page)).started, false, `${how}: the tap that resumed did not press PLAY`);
    }
  } finally {
    await context.close();
  }
});

test('coins won in one visit are there after a reload, and a damaged save is set aside', async () => {
  const { context, page } = await openPage(env, '?autopilot=drag&seed=3');
  try {
    const playing = await waitStatus(page, (s) => s.wallet >= 1, 60000);
    await hide(page); // pauses, and saves as a closing tab would
    await waitStatus(page, (s) => s.paused);
    await settled(page);
    const won = (await status(page)).wallet;
    assert.ok(won >= playing.wallet);

    await page.goto(env.url);
    const back = await waitStatus(page, running);
    assert.equal(back.wallet, won, 'the wallet came back from IndexedDB');
    assert.equal(back.lasting_saves, true);

    await page.evaluate(() => {
      Module.FS.writeFile('/data/prefs.json', '{"floats": {"Wallet.COIN": 5');
      Module.drenchwickSave();
    });
    await settled(page);
    await page.reload();
    const fresh = await waitStatus(page, running);
    assert.equal(fresh.wallet, 0, 'a damaged save starts from defaults');
    await settled(page);
    await page.reload();
    await waitStatus(page, running);
    assert.match(await readData(page, 'prefs.json.damaged') || '', /Wallet\.COIN": 5$/,
                 'the damaged copy is kept aside in the browser storage');
  } finally {
    await context.close();
  }
});

test('without IndexedDB the game plays and says once that saves last until the page closes', async () => {
  const { context, page, log } = await openPage(env, '', { init: () => { delete window.indexedDB; } });
  try {
    const s = await waitStatus(page, running);
    assert.equal(s.lasting_saves, false);
    await page.locator('#toast').waitFor({ state: 'visible' });
    assert.match(await page.locator('#toast').textContent(), /until the page closes/);
    await hide(page);
    await waitStatus(page, (x) => x.paused);
    assert.equal(log.filter((l) => /no IndexedDB/.test(l)).length, 1, log.join('\n'));
  } finally {
    await context.close();
  }
});

test('a browser without WebGL 2 gets a message instead of a blank page', async () => {
  const init = () => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
    };
  };
  const { context, page } = await openPage(env, '', { init });
  try {
    await page.locator('#problem').waitFor({ state: 'visible' });
    assert.match(await page.locator('#problem-text').textContent(), /WebGL 2/);
    assert.ok(await page.locator('#loading').isHidden());
  } finally {
    await context.close();
  }
});
