// Runs the Starts of a batch file on the web page's engine (the WebAssembly module built for
// node) as boxproj-render --batch --trace --values runs them, for scripts/cross_compare.py.
//
//   node node_start.mjs build/web-build/src/web/boxproj-node.js cases.jsonl OUTDIR
//
// Standard output: "case N", then the trace and the values, per line of the batch file, as the
// renderer writes them. OUTDIR/N.json: the line's messages (a fault's report, a window that cannot
// be fitted, notes), the picture's size and the label boxes; OUTDIR/N.rgba: the figure's pixels
// (8-bit RGBA, labels not drawn), when the picture holds any.

import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

const [modulePath, casesPath, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error("usage: node node_start.mjs MODULE.js CASES.jsonl OUTDIR");
  process.exit(2);
}

const require = createRequire(import.meta.url);
const engine = await require(resolve(modulePath))();

// A batch line's numbers are texts; the page's requests give them as numbers. A line width on
// paper ("0.8pt") stays a text.
const numberKeys = new Set(["line-width", "dpi"]);

const lines = readFileSync(casesPath, "utf8").split("\n");
let out = "";
lines.forEach((text, index) => {
  if (text.trim() === "") return;
  const n = index + 1;
  const request = JSON.parse(text);
  for (const key of Object.keys(request))
    if (numberKeys.has(key) && !Number.isNaN(Number(request[key])))
      request[key] = Number(request[key]);
  const outcome = engine.start(request, true, true);
  out += `case ${n}\n${outcome.trace || ""}${outcome.values || ""}`;
  const messages = [];
  if (outcome.problem) messages.push(outcome.problem);
  if (outcome.report) messages.push(outcome.report);
  if (outcome.figureProblem)
    messages.push(`--${outcome.figureProblemOption}: ${outcome.figureProblem}`);
  if (outcome.notes) messages.push(...outcome.notes);
  const result = {
    messages,
    width: outcome.width || 0,
    height: outcome.height || 0,
    labels: (outcome.labels || []).map((l) => [l.left, l.top, l.width, l.height]),
  };
  writeFileSync(join(outDir, `${n}.json`), JSON.stringify(result));
  if (outcome.pixels) writeFileSync(join(outDir, `${n}.rgba`), outcome.pixels);
});
process.stdout.write(out);
