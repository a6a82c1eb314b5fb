// The page around the engine: the panel's texts and the figure's options make a request that is
// a line of the renderer's batch file (a JSON object of strings and booleans), Start sends it to
// the engine, which reads it as the renderer reads the line, and the picture, the report and the
// saved files come from what the engine gives back: the PNG is the canvas's, the SVG and the TikZ
// are the engine's texts, the bytes the renderer writes for the same line.
//
// This script is put before the engine's loader in the page's one script, so it may set the
// loader's Module hooks. Debian's emscripten minifies it with an older parser: no destructuring
// in for-of, no object spread.

/* global Module, readFigureOptions, showConstruction, savedName */

const savedTextsKey = "boxproj.fieldTexts";

function byId(id) {
  return document.getElementById(id);
}

function panelFields() {
  return Array.from(document.querySelectorAll("#panel > input"));
}

// Texts are kept in the browser's storage as they are typed, so that a reload or a tab the
// browser discarded opens with them again. Storage may be refused (a private window): the page
// works without it.
function saveTexts() {
  const texts = {};
  for (const field of panelFields()) texts[field.id] = field.value;
  try {
    localStorage.setItem(savedTextsKey, JSON.stringify(texts));
  } catch (e) {
    /* not kept; nothing else is lost */
  }
}

function restoreTexts() {
  let texts = null;
  try {
    texts = JSON.parse(localStorage.getItem(savedTextsKey) || "null");
  } catch (e) {
    texts = null;
  }
  if (!texts || typeof texts !== "object") return;
  // A field holds at most its capacity, also of a text kept before it had one; a longer text
  // is cut as the desktop's field cuts a text set into it.
  for (const field of panelFields())
    if (typeof texts[field.id] === "string")
      field.value = texts[field.id].slice(0, field.maxLength);
}

function resetTexts() {
  for (const field of panelFields()) field.value = field.defaultValue;
  byId("view").value = "";
  saveTexts();
}

// The request for the engine, as its JSON text: every field's text, and the figure's options
// that differ from their defaults, read through the table of options (page_options.js).
function request() {
  const r = {};
  for (const field of panelFields()) r[field.id] = field.value;
  return JSON.stringify(readFigureOptions(r));
}

// The figure shown: what the engine gave for it, and the request it was drawn from.
let lastOutcome = null;
let lastRequest = null;

// The controls a figure option that cannot apply is told under, by the option's name.
const problemOptions = { fit: "Fit", unit: "True size", point: "Point", section: "Section" };

function showReport(text) {
  byId("report-text").textContent = text;
  const dialog = byId("report");
  if (!dialog.open) dialog.showModal();
}

// One picture pixel on one device pixel: the bitmap is the picture's size and its CSS size is
// that divided by the device pixel ratio.
function fitCanvasToDevice() {
  const canvas = byId("picture");
  const ratio = window.devicePixelRatio || 1;
  canvas.style.width = canvas.width / ratio + "px";
  canvas.style.height = canvas.height / ratio + "px";
}

function watchDeviceRatio() {
  const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  query.addEventListener(
    "change",
    () => {
      fitCanvasToDevice();
      watchDeviceRatio();
    },
    { once: true },
  );
}

function labelFont(outcome) {
  return `${outcome.pixelsPerEm}px "DejaVu Sans", "Verdana", sans-serif`;
}

function drawPicture(outcome) {
  const canvas = byId("picture");
  if (canvas.width !== outcome.width || canvas.height !== outcome.height) {
    canvas.width = outcome.width;
    canvas.height = outcome.height;
  }
  fitCanvasToDevice();
  canvas.setAttribute("aria-label", outcome.description);
  if (!outcome.pixels) return;
  const context = canvas.getContext("2d");
  context.imageSmoothingEnabled = false;
  context.putImageData(new ImageData(outcome.pixels, outcome.width, outcome.height), 0, 0);
  context.fillStyle = outcome.annotationColour;
  context.font = labelFont(outcome);
  context.textBaseline = "alphabetic";
  for (const label of outcome.labels)
    context.fillText(label.text, label.origin[0], label.origin[1]);
}

function start() {
  const sent = request();
  const outcome = Module.start(sent, false, false);
  if (outcome.problem) {
    showReport(outcome.problem);
    return;
  }
  if (outcome.figureProblem) {
    const option = problemOptions[outcome.figureProblemOption] || outcome.figureProblemOption;
    showReport(`${option}: ${outcome.figureProblem}`);
    return;
  }
  lastOutcome = outcome;
  lastRequest = sent;
  drawPicture(outcome);
  showConstruction(outcome, sent);
  byId("notes").textContent = outcome.notes.join(" ");
  byId("savePng").disabled = !outcome.pixels;
  byId("saveSvg").disabled = false;
  byId("saveTikz").disabled = false;
  // What was drawn before a fault stays on the picture, as on the desktop.
  if (outcome.report) showReport(outcome.report);
}

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function savePng() {
  byId("picture").toBlob((blob) => blob && download(blob, savedName("png")), "image/png");
}

// The figure shown (of a construction, the frame shown) in a text format, the file the renderer
// writes for the same request and frame; when the renderer would write none, the reason it gives.
function saveText(format, type, extension) {
  if (lastRequest === null) return;
  const name = savedName(extension);
  const file = Module.frameFile(lastRequest, format, lastOutcome.frame);
  if (file.text === null) showReport(`${file.problem}; ${name} not saved`);
  else download(new Blob([file.text], { type: type }), name);
}

function saveSvg() {
  saveText("svg", "image/svg+xml", "svg");
}

function saveTikz() {
  saveText("tikz", "application/x-tex", "tikz");
}

// The six fields a standard view fills; typing in one of them leaves the view.
function connectViews() {
  const select = byId("view");
  const views = Module.standardViews();
  for (const view of views) select.add(new Option(view.name, view.name));
  select.addEventListener("change", () => {
    const view = views.find((v) => v.name === select.value);
    if (!view) return;
    for (const name of Object.keys(view.texts)) byId(name).value = view.texts[name];
    saveTexts();
  });
  const viewFields = new Set(Object.keys(views[0].texts));
  for (const field of panelFields())
    if (viewFields.has(field.id)) field.addEventListener("input", () => (select.value = ""));
}

function connectPage() {
  restoreTexts();
  for (const field of panelFields()) field.addEventListener("input", saveTexts);
  byId("resetFields").addEventListener("click", resetTexts);
  byId("hiddenColorOwn").addEventListener("change", (event) => {
    byId("hiddenColor").disabled = !event.target.checked;
  });
  byId("transparent").addEventListener("change", (event) => {
    byId("background").disabled = event.target.checked;
  });
  fitCanvasToDevice();
  watchDeviceRatio();
}

Module.onRuntimeInitialized = () => {
  connectViews();
  byId("Start").addEventListener("click", start);
  byId("savePng").addEventListener("click", savePng);
  byId("saveSvg").addEventListener("click", saveSvg);
  byId("saveTikz").addEventListener("click", saveTikz);
  byId("Start").disabled = false;
  byId("status").textContent = "";
  document.documentElement.dataset.ready = "true";
};

Module.onAbort = (what) => {
  byId("status").textContent =
    "This browser could not start the drawing engine, which needs WebAssembly with SIMD " +
    "(Chrome or Edge 91, Firefox 89, Safari 16.4 or later). Please use a current browser.";
  console.error(what);
};

if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", connectPage);
else connectPage();
