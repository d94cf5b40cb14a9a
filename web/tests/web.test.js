// The web build in a real browser with a phone's screen and touch: it reaches Home, level 1 is
// painted by taps and won, a reload keeps the progress, and a hostile save is moved aside with
// the progress restored from the backup. One browser profile for the journey, in order, as a
// player's phone would keep it. Its screens join the journeys' film strips:
// out/journeys/Browser/NN_<moment>.png (Home, a level, the map).
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const b = require("./browser.js");

const SHOTS = path.resolve(__dirname, "..", "..", "out", "journeys", "Browser");
/// Wall time a level may take to be painted by the test's taps (a few regions, each a tap on a
/// swatch and one on the region, with the paint's growth between).
const LEVEL_MS = 120000;

let session;
let page;

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  session = await b.launch();
  page = await b.phonePage(session.browser);
});

after(async () => {
  if (session) await session.close();
});

function errors() {
  return page.log.filter((l) => /pageerror|Aborted|\berror\b/i.test(l) && !/GL Driver/.test(l));
}

/// Presses the first of `names` the probe finds pressable; false when none is.
async function press(names) {
  const p = await b.probe(page);
  for (const name of names) {
    if (p.buttons[name]) {
      await b.tap(page, p.buttons[name], p.reference);
      return true;
    }
  }
  return false;
}

/// The save folder's files the page holds in memory now (names only).
async function dataFiles() {
  return page.evaluate(() => Module.FS.readdir("/data/data").filter((n) => n !== "." && n !== ".."));
}

/// Waits for every durable write so far to reach the browser's store.
async function persisted() {
  await page.waitForFunction(() => Module.vxPersisted > 0 && !Module.vxPersistBusy(), { timeout: 20000, polling: 100 });
}

test("the page loads on a phone and reaches Home", async () => {
  await page.goto(session.base + "index.html?log-level=info");
  await b.waitScene(page, "Home", 90000);
  await b.sleep(1500);
  const shape = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight,
             scroll: document.scrollingElement.scrollHeight, inner: window.innerHeight,
             loading: document.getElementById("loading").style.display };
  });
  // The canvas fills the screen at the device's pixel ratio; nothing scrolls; the bar is gone.
  assert.equal(shape.cssW, b.PHONE.width);
  assert.equal(shape.cssH, b.PHONE.height);
  assert.equal(shape.w, b.PHONE.width * b.PHONE.deviceScaleFactor);
  assert.equal(shape.h, b.PHONE.height * b.PHONE.deviceScaleFactor);
  assert.ok(shape.scroll <= shape.inner, `page scrolls: ${shape.scroll} > ${shape.inner}`);
  assert.equal(shape.loading, "none");
  assert.ok(page.log.some((l) => l.includes("on Web; data folder /data")), "the game's log reaches the console");
  assert.deepEqual(errors(), []);
  await page.screenshot({ path: path.join(SHOTS, "01_Home.png") });
});

test("level 1 is painted by taps and won", async () => {
  const start = await b.probe(page);
  assert.equal(start.level, 1);
  assert.ok(await press(["PlayButton"]), "Home shows its play button");
  await b.waitScene(page, "Main", 30000);
  const deadline = Date.now() + LEVEL_MS;
  let taps = 0;
  let shot = false;
  for (;;) {
    assert.ok(Date.now() < deadline, `level 1 not won after ${taps} taps`);
    const p = await b.probe(page);
    if (p.level !== 1) break;
    if (p.paint) {
      await b.tap(page, p.paint, p.reference);
      taps++;
      if (taps === 3 && !shot) {
        await b.sleep(600);
        await page.screenshot({ path: path.join(SHOTS, "02_Level.png") });
        shot = true;
      }
    } else {
      await press(["AdOverlay/Card/Close", "LaterButton", "NotNowButton", "NoThanksButton", "CloseButton"]);
    }
    await b.sleep(250);
  }
  assert.ok(taps >= 2, `a level is a swatch and a region at least (${taps} taps)`);
  assert.equal((await b.probe(page)).level, 2);
  assert.deepEqual(errors(), []);
});

test("the map follows the win", async () => {
  // Between levels the buttons lead on to the map walk of the country just won.
  const deadline = Date.now() + 60000;
  while (!("Map" in (await page.evaluate(() => window.vxTiming.scenes)))) {
    assert.ok(Date.now() < deadline, "no map after the win");
    await press(["ContinueButton", "NextButton", "NoThanksButton", "SkipButton", "LaterButton", "CloseButton"]);
    await b.sleep(400);
  }
  await b.sleep(2500);
  await page.screenshot({ path: path.join(SHOTS, "03_Map.png") });
  assert.deepEqual(errors(), []);
});

test("a reload keeps the progress", async () => {
  await persisted();
  page.log = [];
  await page.reload();
  await b.waitScene(page, "Home", 90000);
  assert.equal((await b.probe(page)).level, 2);
  assert.deepEqual(errors(), []);
});

test("a hostile save in storage is moved aside and the progress comes back from the backup", async () => {
  await persisted();
  const save = () => page.evaluate(() => JSON.parse(Module.FS.readFile("/data/data/flag.json", { encoding: "utf8" })));
  const earned = await save();
  assert.ok(earned.Coins > 0, "level 1 paid coins");
  const hostile = "{\"Hints\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[ not a save";
  await page.evaluate((text) => {
    Module.FS.writeFile("/data/data/flag.json", text);
    Module.vxPersist();
  }, hostile);
  await page.waitForFunction((n) => Module.vxPersisted > n && !Module.vxPersistBusy(), { timeout: 20000, polling: 100 },
                             await page.evaluate(() => Module.vxPersisted));
  page.log = [];
  await page.reload();
  await b.waitScene(page, "Home", 90000);
  const files = await dataFiles();
  const aside = files.filter((n) => n.startsWith("flag.json.corrupt-"));
  assert.equal(aside.length, 1, `files: ${files.join(", ")}`);
  const kept = await page.evaluate((n) => Module.FS.readFile("/data/data/" + n, { encoding: "utf8" }), aside[0]);
  assert.equal(kept, hostile, "the bad file's bytes are kept");
  assert.equal((await b.probe(page)).level, 2);
  const back = await save();
  assert.equal(back.Coins, earned.Coins, "the backup's coins are back");
  assert.deepEqual(back.UnlockedSkins, earned.UnlockedSkins);
  assert.ok(page.log.some((l) => /corrupt|moved aside|cannot read/i.test(l)), "the move is logged");
});
