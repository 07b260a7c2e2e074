// The web page in Debian's chromium, driven by playwright-core: the program's
// canvas against the native program's pictures, pixel for pixel below the
// panel, the download against smooth98-batch's file, byte for byte, the
// browser's storage between visits, the end and the start again, touch, and
// the time from a press to its present. Run by browser_test.sh, which makes
// the native pictures (SMOOTH98_WORK) and names the site (SMOOTH98_SITE).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const width = 640;
const height = 400;
// The panel where a first run puts it covers rows 0..83 at the left; the
// rows below it show the picture alone.
const belowPanel = 84;
// Panel places (picture pixels): the white cell of the palette row, the
// lasso toggle and the undo button of the top row.
const whiteCell = { x: 266, y: 26 };
const lassoToggle = { x: 72, y: 8 };
const undoButton = { x: 218, y: 9 };

const work = process.env.SMOOTH98_WORK;
const picture = (name) => readFileSync(`${work}/${name}`);

let server;
let url;
let browser;

before(async () => {
  ({ server, url } = await serve(process.env.SMOOTH98_SITE));
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page in a context of its own (its own storage: a first visit).
async function openPage(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(url);
  await page.waitForFunction(() => window.smooth98Page.trace.presents.length > 0, null, { timeout: 20000 });
  return page;
}

async function newVisit(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, acceptDownloads: true, ...options });
  return { context, page: await openPage(context) };
}

// The canvas's R G B A bytes.
async function canvasBytes(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// The mouse cursor the page lays over the picture: an arrow of 11x17 pixels
// with its tip at the pointer.
const cursorBox = { width: 11, height: 17 };

// The first pixel below the panel where two pictures differ, or null; the
// cursor's box, when given, is left out.
function firstDifference(actual, expected, cursor) {
  const underCursor = (x, y) =>
    cursor && x >= cursor.x && x < cursor.x + cursorBox.width && y >= cursor.y && y < cursor.y + cursorBox.height;
  for (let y = belowPanel; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (underCursor(x, y)) continue;
      const i = 4 * (y * width + x);
      if (actual.readUInt32BE(i) !== expected.readUInt32BE(i)) {
        return `(${x}, ${y}): ${actual.readUInt32BE(i).toString(16)} on the canvas, ${expected.readUInt32BE(i).toString(16)} expected`;
      }
    }
  }
  return null;
}

// Waits until the canvas below the panel shows `expected` (but for the
// cursor's box at `cursor`); fails naming the first pixel that differs when
// it does not within the time.
async function expectCanvas(page, expected, what, cursor = null, timeout = 10000) {
  const until = Date.now() + timeout;
  let difference;
  do {
    difference = firstDifference(await canvasBytes(page), expected, cursor);
    if (!difference) return;
    await page.waitForTimeout(100);
  } while (Date.now() < until);
  assert.fail(`${what}: the canvas differs at ${difference}`);
}

// The downloaded picture (without the panel) is smooth98-batch's file, byte
// for byte; where not, the first pixel that differs is named.
function expectBatchPicture(downloaded, batch, what) {
  if (readFileSync(downloaded).equals(readFileSync(batch))) return;
  const rgba = (path) => execFileSync('convert', [path, '-depth', '8', 'rgba:-'], { maxBuffer: 1 << 22 });
  let difference = null;
  const a = rgba(downloaded);
  const b = rgba(batch);
  for (let i = 0; i < a.length && !difference; i += 4) {
    if (a.readUInt32BE(i) !== b.readUInt32BE(i)) difference = `(${(i / 4) % width}, ${Math.floor(i / 4 / width)})`;
  }
  assert.fail(`${what}: the download is not smooth98-batch's file (first pixel that differs: ${difference || 'none, the bytes do'})`);
}

// A picture pixel to the page position at its centre.
async function at(page, p) {
  const box = await page.locator('#screen:visible, #view:visible').boundingBox();
  return { x: box.x + ((p.x + 0.5) * box.width) / width, y: box.y + ((p.y + 0.5) * box.height) / height };
}

async function click(page, p, button = 'left') {
  const where = await at(page, p);
  await page.mouse.move(where.x, where.y);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}

// The session of scripts/headless-demo.sh: white chosen, then a rectangle
// from the bottom-right corner to the top-left one.
async function whiteOverWholeScreen(page) {
  await click(page, whiteCell);
  await click(page, { x: 639, y: 399 });
  await page.mouse.move(...Object.values(await at(page, { x: 320, y: 200 })));
  await click(page, { x: 0, y: 0 });
}

test('a first visit starts on the demo picture, with the page shown at a whole scale', async () => {
  const { context, page } = await newVisit();
  // The cursor starts at the middle of the screen.
  await expectCanvas(page, picture('before.rgba'), 'the demo picture', { x: 320, y: 200 });
  const box = await page.locator('#screen').boundingBox();
  assert.deepEqual([box.width, box.height], [1280, 800]);
  // F1 shows the help over the picture and hides it again; the program's
  // picture stays as it is.
  await page.keyboard.press('F1');
  assert.equal(await page.locator('#help').isVisible(), true);
  assert.ok(await page.locator('#help').evaluate((image) => image.complete && image.naturalWidth > 0));
  await page.keyboard.press('F1');
  assert.equal(await page.locator('#help').isVisible(), false);
  await expectCanvas(page, picture('before.rgba'), 'the demo after the help', { x: 320, y: 200 });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the sharp fractional scale where whole scales waste more than a fifth of the height', async () => {
  // 1366x768: scale 1 would leave 336 of 736 rows unused.
  const { context, page } = await newVisit({ viewport: { width: 1366, height: 768 } });
  const box = await page.locator('#view').boundingBox();
  assert.ok(box && box.height > 700 && Math.abs(box.width / box.height - 1.6) < 0.01, JSON.stringify(box));
  assert.equal(await page.locator('#screen').isVisible(), false);
  // Clicks map through the fractional scale too: the white cell is chosen
  // and a rectangle over the whole screen smooths as natively.
  await whiteOverWholeScreen(page);
  await expectCanvas(page, picture('after.rgba'), 'the session at the fractional scale');
  await context.close();
});

test('a replayed session smooths the demo as the native program does, and the download is smooth98-batch\'s file', async () => {
  const { context, page } = await newVisit();
  await whiteOverWholeScreen(page);
  await expectCanvas(page, picture('after.rgba'), 'white over the whole screen');
  if (process.env.SMOOTH98_SCREENSHOT) {
    await page.screenshot({ path: process.env.SMOOTH98_SCREENSHOT });
  }
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  assert.equal(download.suggestedFilename(), 'demo-smoothed.png');
  const saved = `${work}/download.png`;
  await download.saveAs(saved);
  expectBatchPicture(saved, `${work}/batch.png`, 'the demo smoothed for white');

  // The picture is kept: a second visit finds it, smoothed (once the page
  // has put what it last showed into the browser's storage).
  await page.waitForFunction(() => {
    const { presents, kept } = window.smooth98Page.trace;
    return kept > presents[presents.length - 1];
  });
  await page.reload();
  await page.waitForFunction(() => window.smooth98Page.trace.presents.length > 0);
  // The cursor onto the panel, out of the way.
  await page.mouse.move(...Object.values(await at(page, { x: 1, y: 1 })));
  await page.mouse.move(...Object.values(await at(page, { x: 0, y: 0 })));
  await expectCanvas(page, picture('after.rgba'), 'the picture on the next visit');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a picture opened through the file input: shown, smoothed by panel clicks, downloaded as smooth98-batch writes it; a bad file refused', async () => {
  const { context, page } = await newVisit();
  // A file that is no picture: one line names it, and nothing changes.
  await page.setInputFiles('#open', `${work}/broken.png`);
  await page.waitForFunction(() => document.getElementById('message').classList.contains('refused'));
  assert.match(await page.locator('#message').textContent(), /broken\.png/);
  await expectCanvas(page, picture('before.rgba'), 'the demo after a refused file', { x: 320, y: 200 });

  // A picture of its own colours, and undo takes it back.
  await page.setInputFiles('#open', `${work}/inverted.png`);
  await expectCanvas(page, picture('inverted.rgba'), 'the opened picture', { x: 320, y: 200 });
  assert.equal(await page.locator('#file-name').textContent(), 'inverted');
  await click(page, undoButton);
  await expectCanvas(page, picture('before.rgba'), 'the demo back after undo', { x: undoButton.x, y: undoButton.y });

  // Dropped onto the page, the same route.
  const drop = await page.evaluateHandle(async (bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'blue.png', { type: 'image/png' }));
    return transfer;
  }, [...picture('blue.png')]);
  await page.dispatchEvent('#stage', 'drop', { dataTransfer: drop });
  await expectCanvas(page, picture('blue.rgba'), 'the dropped picture', { x: undoButton.x, y: undoButton.y });
  await whiteOverWholeScreen(page);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  assert.equal(download.suggestedFilename(), 'blue-smoothed.png');
  await download.saveAs(`${work}/blue-download.png`);
  expectBatchPicture(`${work}/blue-download.png`, `${work}/blue-batch.png`, 'the opened picture smoothed for white');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('F2: the loupe shows the pixels around the pointer at 8x in a corner away from it; F2 again takes it away', async () => {
  const { context, page } = await newVisit();
  const pointer = { x: 100, y: 300 };
  await page.mouse.move(...Object.values(await at(page, pointer)));
  await page.keyboard.press('F2');
  await page.locator('#loupe').waitFor({ state: 'visible' });
  const loupe = () => page.evaluate(() => {
    const canvas = document.getElementById('loupe');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let left = canvas.width, top = canvas.height, right = -1, bottom = -1, shown = 0;
    for (let y = 0; y < canvas.height; ++y) {
      for (let x = 0; x < canvas.width; ++x) {
        if (data[4 * (y * canvas.width + x) + 3] === 0) continue;
        ++shown;
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
    const cell = (column, row) => {
      const i = 4 * ((top + 2 + row * 8 + 4) * canvas.width + left + 2 + column * 8 + 4);
      return ((data[i] << 24) | (data[i + 1] << 16) | (data[i + 2] << 8) | data[i + 3]) >>> 0;
    };
    return { width: canvas.width, left, top, right, bottom, shown, pointerCell: shown ? cell(20, 12) : 0 };
  });
  const shown = await loupe();
  // 40x25 cells of 8 pixels and a border of 2, every pixel of the box drawn,
  // at the top right: the pointer is on the left half and the bottom half.
  assert.equal(shown.right - shown.left + 1, 40 * 8 + 4);
  assert.equal(shown.bottom - shown.top + 1, 25 * 8 + 4);
  assert.equal(shown.shown, (40 * 8 + 4) * (25 * 8 + 4));
  assert.equal(shown.right, shown.width - 8 - 1);
  assert.equal(shown.top, 8);
  const demo = picture('before.rgba');
  assert.equal(shown.pointerCell.toString(16), demo.readUInt32BE(4 * (pointer.y * width + pointer.x)).toString(16));
  await page.keyboard.press('F2');
  await page.locator('#loupe').waitFor({ state: 'hidden' });
  assert.equal((await loupe()).shown, 0);
  await context.close();
});

test('Esc ends the program and the page offers to start it again', async () => {
  const { context, page } = await newVisit();
  await page.keyboard.press('Escape');
  await page.locator('#ended').waitFor({ state: 'visible', timeout: 10000 });
  assert.equal(await page.evaluate(() => window.smooth98Page.status), 0);
  const presents = await page.evaluate(() => window.smooth98Page.trace.presents.length);
  await page.click('#restart');
  await page.waitForFunction((n) => window.smooth98Page.trace.presents.length > n, presents);
  await page.locator('#ended').waitFor({ state: 'hidden' });
  await expectCanvas(page, picture('before.rgba'), 'the picture after the start again', { x: 320, y: 200 });
  await context.close();
});

test('touch: a tap is a left click, a long press a right one', async () => {
  const { context, page } = await newVisit({ hasTouch: true });
  const cdp = await context.newCDPSession(page);
  const touch = async (p, holdMs) => {
    const where = await at(page, p);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [where] });
    await page.waitForTimeout(holdMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  // A tap on the white cell and taps at two corners: the whole screen smoothed.
  await touch(whiteCell, 50);
  await touch({ x: 639, y: 399 }, 50);
  await touch({ x: 0, y: 0 }, 50);
  await expectCanvas(page, picture('after.rgba'), 'white over the whole screen by taps');
  // A rectangle begun by a tap and given up by a long press leaves the
  // picture as it is.
  await touch({ x: 600, y: 380 }, 50);
  await touch({ x: 300, y: 300 }, 800);
  await page.waitForTimeout(300);
  await expectCanvas(page, picture('after.rgba'), 'a rectangle given up by a long press', { x: 300, y: 300 });
  await context.close();
});

test('press to present on the canvas: within one frame at the median; an idle page', async () => {
  const { context, page } = await newVisit();
  const latencies = [];
  for (let i = 0; i < 20; ++i) {
    const where = await at(page, lassoToggle);
    await page.mouse.move(where.x, where.y);
    const before = await page.evaluate(() => window.smooth98Page.trace.presents.length);
    await page.mouse.down();
    await page.waitForFunction((n) => window.smooth98Page.trace.presents.length > n, before);
    await page.mouse.up();
    latencies.push(
      await page.evaluate(() => {
        const { presses, presents } = window.smooth98Page.trace;
        const press = presses[presses.length - 1];
        return presents.find((t) => t >= press) - press;
      }),
    );
    await page.waitForTimeout(60);
  }
  latencies.sort((a, b) => a - b);
  const median = latencies[latencies.length >> 1];
  console.log(`press to present: median ${median.toFixed(2)} ms, max ${latencies[latencies.length - 1].toFixed(2)} ms over ${latencies.length} presses`);
  assert.ok(median <= 16.7, `median press to present ${median} ms`);

  // Idle: the main thread's busy time over a few seconds, as a share of one core.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForTimeout(1500);
  const busy = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const start = await busy();
  const started = Date.now();
  await page.waitForTimeout(4000);
  const share = (await busy() - start) / ((Date.now() - started) / 1000);
  console.log(`idle page: ${(100 * share).toFixed(2)} % of one core`);
  assert.ok(share <= 0.02, `an idle page takes ${(100 * share).toFixed(2)} % of one core`);
  await context.close();
});
