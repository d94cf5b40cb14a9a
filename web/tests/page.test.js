// What the page does around the game: a clear message without WebAssembly, the game from memory
// with a notice without storage, the back gesture as the game's back, and a hidden page that
// pauses and stores the data folder.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const b = require("./browser.js");

let session;

before(async () => {
  session = await b.launch();
});

after(async () => {
  if (session) await session.close();
});

/// A fresh phone page with `setup` run before any of the page's own script.
async function open(setup) {
  const page = await b.phonePage(session.browser);
  if (setup) await page.evaluateOnNewDocument(setup);
  await page.goto(session.base + "index.html");
  return page;
}

test("a browser without WebAssembly gets a message instead of the game", async () => {
  const page = await open(() => { delete window.WebAssembly; });
  const text = await page.$eval("#message", (e) => (getComputedStyle(e).display === "none" ? "" : e.textContent));
  assert.match(text, /WebAssembly/);
  assert.equal(await page.evaluate(() => Boolean(window.Module)), false, "the game is not started");
  await page.close();
});

test("a browser without storage plays from memory and says so", async () => {
  const page = await open(() => { Object.defineProperty(window, "indexedDB", { value: undefined }); });
  await b.waitScene(page, "Home", 90000);
  const notice = await page.$eval("#notice", (e) => (getComputedStyle(e).display === "none" ? "" : e.textContent));
  assert.match(notice, /progress lasts until the page is closed/);
  assert.equal(await page.evaluate(() => Module.vxStoragePersistent), false);
  await page.close();
});

test("the back gesture is the game's back and the page stays", async () => {
  const page = await open();
  await b.waitScene(page, "Home", 90000);
  const p = await b.probe(page);
  assert.ok(p.buttons.PlayButton, "Home shows its play button");
  await b.tap(page, p.buttons.PlayButton, p.reference);
  await b.waitScene(page, "Main", 30000);
  const address = page.url();
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => JSON.parse(Module.UTF8ToString(Module._vx_page_probe())).scene === "Home",
                             { timeout: 20000, polling: 100 });
  assert.equal(page.url(), address);
  await page.close();
});

test("a hidden page pauses the game and stores its data folder", async () => {
  const page = await open();
  await b.waitScene(page, "Home", 90000);
  await page.waitForFunction(() => !Module.vxPersistBusy(), { timeout: 20000, polling: 100 });
  const before = await page.evaluate(() => Module.vxPersisted);
  page.log = [];
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await page.waitForFunction((n) => Module.vxPersisted > n && !Module.vxPersistBusy(), { timeout: 20000, polling: 100 }, before);
  assert.equal((await b.probe(page)).paused, true);
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "visible" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  assert.equal((await b.probe(page)).paused, false);
  await page.close();
});
