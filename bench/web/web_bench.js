#!/usr/bin/env node
// The web build in headless chromium on a phone's screen (390x844 at pixel ratio 3), beside the
// desktop build's figures taken in the same run:
//   - page load (navigation start) to Home's first frame; desktop: start-up to Home, wall time
//     (--headless --exit-on-scene Home, the median of three)
//   - bytes over the wire (gzip, as web/serve.js sends them) before Home's first frame and in all
//   - the frame's work while level 1 is painted by taps and while the map shows (median, p95);
//     desktop: bench_GameplayBench's frame while drops grow with the clipping, bench_MapBench's
//     map walk frame (their median and p99 counters; the engine's work and the drop
//     clipping, with no window); in the browser the frame is all of it, drawing through WebGL
//     included
//
//   node bench/web/web_bench.js BUILD_WEB BUILD_DESKTOP      (scripts/web --bench runs it)
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const b = require("../../web/tests/browser.js");

const [buildWeb, buildDesktop] = process.argv.slice(2).map((p) => path.resolve(p));
const out = path.resolve(__dirname, "..", "..", "out", "web");

function stats(list) {
  const s = [...list].sort((x, y) => x - y);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { frames: s.length, median: at(0.5), p95: at(0.95), max: s[s.length - 1] };
}

async function press(page, names) {
  const p = await b.probe(page);
  for (const n of names) if (p.buttons[n]) { await b.tap(page, p.buttons[n], p.reference); return true; }
  return false;
}

async function web() {
  const s = await b.launch();
  try {
    const page = await b.phonePage(s.browser);
    await page.goto(s.base + "index.html");
    await b.waitScene(page, "Home", 120000);
    const home = await page.evaluate(() => window.vxTiming.scenes.Home);
    await page.waitForFunction(() => window.vxTiming.laterContent, { timeout: 120000, polling: 100 });
    const bytes = await page.evaluate((homeAt) => {
      const nav = performance.getEntriesByType("navigation")[0];
      const res = performance.getEntriesByType("resource");
      const sum = (l) => l.reduce((a, e) => a + e.transferSize, 0);
      return { beforeHome: nav.transferSize + sum(res.filter((e) => e.responseEnd <= homeAt)),
               all: nav.transferSize + sum(res),
               files: res.map((e) => ({ name: e.name.split("/").pop(), transfer: e.transferSize, body: e.decodedBodySize,
                                        end: Math.round(e.responseEnd) })) };
    }, home);

    await press(page, ["PlayButton"]);
    await b.waitScene(page, "Main", 30000);
    await page.evaluate(() => { Module.vxFrameMs = []; });
    const deadline = Date.now() + 120000;
    while ((await b.probe(page)).level === 1 && Date.now() < deadline) {
      const p = await b.probe(page);
      if (p.paint) await b.tap(page, p.paint, p.reference);
      await b.sleep(250);
    }
    const painting = stats(await page.evaluate(() => Module.vxFrameMs.splice(0)));
    while (!("Map" in (await page.evaluate(() => window.vxTiming.scenes))) && Date.now() < deadline + 60000) {
      await press(page, ["ContinueButton", "NextButton", "NoThanksButton", "SkipButton", "LaterButton", "CloseButton"]);
      await b.sleep(400);
    }
    await page.evaluate(() => { Module.vxFrameMs = []; });
    await b.sleep(3000);
    const map = stats(await page.evaluate(() => Module.vxFrameMs.splice(0)));
    return { homeMs: home, bytes, painting, map };
  } finally {
    await s.close();
  }
}

function desktop() {
  const bin = path.join(buildDesktop, "vexaloo");
  const runs = [];
  for (let i = 0; i < 3; i++) {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "vexaloo-bench-"));
    const t0 = process.hrtime.bigint();
    execFileSync(bin, ["--headless", "--exit-on-scene", "Home", "--data-dir", data], { stdio: "ignore" });
    runs.push(Number(process.hrtime.bigint() - t0) / 1e6);
    fs.rmSync(data, { recursive: true, force: true });
  }
  runs.sort((x, y) => x - y);
  const gbench = (name, filter) => {
    const json = execFileSync(path.join(buildDesktop, "bench", name), [`--benchmark_filter=${filter}`, "--benchmark_format=json"],
                              { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    const r = JSON.parse(json).benchmarks[0];
    return { name: r.name.split("/iterations")[0], median: r.p50_ms, p99: r.p99_ms };
  };
  return {
    homeMs: runs[1],
    painting: gbench("bench_GameplayBench", "BM_FrameWhileDropsGrowWithCompositing"),
    map: gbench("bench_MapBench", "BM_MapWalkFrame/cached:1"),
  };
}

(async () => {
  const w = await web();
  const d = desktop();
  fs.mkdirSync(out, { recursive: true });
  fs.writeFileSync(path.join(out, "bench.json"), JSON.stringify({ web: w, desktop: d }, null, 1));
  const mb = (n) => (n / 1e6).toFixed(2) + " MB";
  const f = (n) => n.toFixed(2) + " ms";
  console.log("figure                                   web (chromium, phone)          desktop");
  console.log(`load to Home's first frame               ${f(w.homeMs).padEnd(30)} ${f(d.homeMs)} (start-up to Home)`);
  console.log(`bytes before Home (compressed)           ${mb(w.bytes.beforeHome).padEnd(30)} -`);
  console.log(`bytes in all (compressed)                ${mb(w.bytes.all).padEnd(30)} -`);
  const both = (x, tail) => `${f(x.median)} median, ${f(x[tail])} ${tail}`;
  console.log(`frame while painting level 1             ${both(w.painting, "p95").padEnd(30)} ${both(d.painting, "p99")} (${d.painting.name})`);
  console.log(`frame on the map                         ${both(w.map, "p95").padEnd(30)} ${both(d.map, "p99")} (${d.map.name})`);
})().catch((e) => { console.error(e); process.exit(1); });
