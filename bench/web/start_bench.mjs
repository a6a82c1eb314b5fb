// One Start in the web page's engine (WebAssembly under node), timed as the native benchmark
// times it (bench/render_bench.cpp, batchStart): the same Start, default texts, 350 × 354, in a
// loop inside the module. Also the page's whole Start as the page calls it, with the picture's
// pixels handed to JavaScript. Prints microseconds per Start, the median of 5 runs.
//
//   node bench/web/start_bench.mjs build/web-build/src/web/boxproj-node.js

import { createRequire } from "node:module";
import { resolve } from "node:path";

const modulePath = process.argv[2];
if (!modulePath) {
  console.error("usage: node start_bench.mjs MODULE.js");
  process.exit(2);
}
const require = createRequire(import.meta.url);
const engine = await require(resolve(modulePath))();

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

function perStart(label, request, count) {
  engine.timeStarts(request, count); // warm up: the module compiled, the picture made
  const runs = [];
  for (let i = 0; i < 5; ++i) {
    const ms = engine.timeStarts(request, count);
    if (Number.isNaN(ms)) throw new Error(`${label}: the Start did not draw the box`);
    runs.push((ms * 1000) / count);
  }
  console.log(`${label}\t${median(runs).toFixed(2)} us per Start`);
}

function pageStart(label, request, count) {
  for (let i = 0; i < 50; ++i) engine.start(request, false, false);
  const runs = [];
  for (let r = 0; r < 5; ++r) {
    const started = performance.now();
    for (let i = 0; i < count; ++i) engine.start(request, false, false);
    runs.push(((performance.now() - started) * 1000) / count);
  }
  console.log(`${label}\t${median(runs).toFixed(2)} us per Start`);
}

perStart("wasmStart", "{}", 20000);
perStart("wasmStartAt3840x2160", '{"size": "3840x2160"}', 200);
pageStart("wasmPageStart", "{}", 2000);
