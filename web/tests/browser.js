// The browser side of the web tests and benchmark: Debian's chromium, headless, driven through
// its DevTools protocol by puppeteer-core (which downloads no browser), on build-web/ served on
// 127.0.0.1, with a phone's screen and touch.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("../serve.js");

const ROOT = path.resolve(__dirname, "..", "..");
const BUILD = process.env.VEXALOO_WEB_BUILD_DIR || path.join(ROOT, "build-web");
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
/// A phone: 390 x 844 CSS pixels at a pixel ratio of 3, touch, mobile viewport.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vexaloo-chromium-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
                "--disable-dev-shm-usage", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir: profile,
                                           protocolTimeout: 120000 });
  const server = await serve(BUILD, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, server, base,
    async close() {
      await browser.close();
      await new Promise((r) => server.close(r));
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

/// A page with the phone's screen, its console kept in `page.log`.
async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.log = [];
  page.on("console", (m) => page.log.push(m.text()));
  page.on("pageerror", (e) => page.log.push("pageerror: " + e.message));
  return page;
}

/// Waits until the page reports `scene` drawn (its first frame), at most `ms`.
async function waitScene(page, scene, ms = 60000) {
  await page.waitForFunction((s) => window.vxTiming && s in window.vxTiming.scenes, { timeout: ms, polling: 100 }, scene);
}

async function probe(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._vx_page_probe())));
}

/// Canvas units (y up, the game's reference canvas letterboxed into the page) to CSS pixels.
function toPage(point, reference, viewport = PHONE) {
  const scale = Math.min(viewport.width / reference[0], viewport.height / reference[1]);
  const ox = (viewport.width - reference[0] * scale) / 2;
  const oy = (viewport.height - reference[1] * scale) / 2;
  return { x: ox + point[0] * scale, y: oy + (reference[1] - point[1]) * scale };
}

/// A finger's tap at canvas units `point`: touchstart and touchend through the browser.
async function tap(page, point, reference) {
  const at = toPage(point, reference);
  await page.touchscreen.tap(at.x, at.y);
}

/// Sleeps `ms` of wall time.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

module.exports = { BUILD, PHONE, launch, phonePage, waitScene, probe, tap, toPage, sleep };
