// Runs the Starts of a batch file on the web page's engine (the WebAssembly module built for
// node) as boxproj-render --batch --trace --values runs them, each line given to the engine as the
// page's request, for scripts/cross_compare.py and the tests of the web page.
//
//   node node_start.mjs build/web-build/src/web/boxproj-node.js cases.jsonl OUTDIR [--files]
//
// Standard output: "case N", then the trace and the values, per line of the batch file, as the
// renderer writes them. OUTDIR/N.json: the line's messages (why the line cannot be read, a
// fault's report, a window that cannot be fitted, notes), the picture's size and the label
// boxes; OUTDIR/N.rgba: the figure's pixels (8-bit RGBA, labels not drawn), when the picture
// holds any. With --files, OUTDIR/N.svg and OUTDIR/N.tikz too: the files the page saves, where
// the Start ran; where one could not be written, N.json tells why (svgProblem, tikzProblem). Of
// a figure of several frames (a construction's steps), N is its last frame, and OUTDIR/N-K.*
// each frame K as the page shows and saves it, N.json's frames[K] its label boxes and problems. A
// line of nothing but spaces and tabs is no Start, as in the renderer's batch.

import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

const [modulePath, casesPath, outDir, option] = process.argv.slice(2);
const withFiles = option === "--files";
if (!outDir || (option !== undefined && !withFiles)) {
  console.error("usage: node node_start.mjs MODULE.js CASES.jsonl OUTDIR [--files]");
  process.exit(2);
}

const require = createRequire(import.meta.url);
const engine = await require(resolve(modulePath))();

const lines = readFileSync(casesPath, "utf8").split("\n");
let out = "";
lines.forEach((text, index) => {
  if (/^[ \t]*$/.test(text)) return;
  const n = index + 1;
  // The line is the request, as the page sends one.
  const outcome = engine.start(text, true, true);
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
  // The files the page saves, for a Start that ran, as the page asks for them.
  for (const format of withFiles && outcome.started ? ["svg", "tikz"] : []) {
    const file = engine.figureFile(text, format);
    if (file.text === null) result[`${format}Problem`] = file.problem;
    else writeFileSync(join(outDir, `${n}.${format}`), file.text);
  }
  // Of a construction, every frame as the page steps through it: N-K.rgba (and with --files
  // N-K.svg and N-K.tikz), its label boxes and why a file could not be written in frames[K].
  if (outcome.started && outcome.frames > 1) {
    result.frames = [];
    for (let k = 0; k < outcome.frames; ++k) {
      const frame = engine.frame(text, k);
      const said = { labels: (frame.labels || []).map((l) => [l.left, l.top, l.width, l.height]) };
      if (frame.problem) said.problem = frame.problem;
      if (frame.pixels) writeFileSync(join(outDir, `${n}-${k}.rgba`), frame.pixels);
      for (const format of withFiles ? ["svg", "tikz"] : []) {
        const file = engine.frameFile(text, format, k);
        if (file.text === null) said[`${format}Problem`] = file.problem;
        else writeFileSync(join(outDir, `${n}-${k}.${format}`), file.text);
      }
      result.frames.push(said);
    }
  }
  writeFileSync(join(outDir, `${n}.json`), JSON.stringify(result));
  if (outcome.pixels) writeFileSync(join(outDir, `${n}.rgba`), outcome.pixels);
});
process.stdout.write(out);
