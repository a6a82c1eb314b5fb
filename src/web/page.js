// The page around the engine: the panel's texts and the figure's options make a request that is
// a line of the renderer's batch file (a JSON object of strings and booleans), Start sends it to
// the engine, which reads it as the renderer reads the line, and the picture, the report and the
// saved files come from what the engine gives back: the PNG is the canvas's, the SVG and the TikZ
// are the engine's texts, the bytes the renderer writes for the same line.
//
// This script is put before the engine's loader in the page's one script, so it may set the
// loader's Module hooks. Debian's emscripten minifies it with an older parser: no destructuring
// in for-of, no object spread.

/* global Module, readFigureOptions, figureOptionKeys, figureOption, setFigureOptions,
   showLinkInAddress, readFragment, copyLink, showConstruction, savedName, preparePrint */

// The one stored record: the figure's batch line, the texts and the options, as the request and
// the link hold it. The page once kept the texts alone here, {id: text}, which reads as a batch
// line of texts, so a record kept then opens as it was.
const savedStateKey = "boxproj.fieldTexts";

function byId(id) {
  return document.getElementById(id);
}

function panelFields() {
  return Array.from(document.querySelectorAll("#panel > input"));
}

// The options of the stored record until the page can show them: the view's choices come from
// the engine, which is ready after the texts are. Until then a text typed is kept with these.
let optionsWaiting = null;

// The figure's batch line as an object: every field's text, and the figure's options that differ
// from their defaults, read through the table of options (page_options.js).
function stateLine() {
  const line = {};
  for (const field of panelFields()) line[field.id] = field.value;
  if (optionsWaiting === null) return readFigureOptions(line);
  for (const key of figureOptionKeys())
    if (key in optionsWaiting) line[key] = optionsWaiting[key];
  return line;
}

// The request for the engine, as its JSON text (an option left at its default keeps the
// renderer's meaning, such as the Start's own red pen).
function request() {
  return JSON.stringify(stateLine());
}

// The state is kept in the browser's storage as it changes, so that a reload or a tab the browser
// discarded opens with it again, and shown in the address bar as the figure's link. The tab keeps
// its own copy too (session storage), which a reload of the tab opens: the address may lag the
// last key typed (page_link.js), and the record in local storage may be another tab's. Storage
// may be refused (a private window): the page works without it.
function saveState() {
  const line = request();
  for (const storage of ["localStorage", "sessionStorage"]) {
    try {
      window[storage].setItem(savedStateKey, line);
    } catch (e) {
      /* not kept; nothing else is lost */
    }
  }
  if (optionsWaiting === null) showLinkInAddress(line);
}

function storedIn(storage) {
  let line = null;
  try {
    line = JSON.parse(window[storage].getItem(savedStateKey) || "null");
  } catch (e) {
    line = null;
  }
  return line && typeof line === "object" && !Array.isArray(line) ? line : null;
}

// A reload of a tab whose state this page kept: its fragment is the page's own link, perhaps of
// a moment before, and the tab's stored state is the newer.
function reloadedWithState() {
  const navigation = performance.getEntriesByType("navigation")[0];
  return !!navigation && navigation.type === "reload" && storedIn("sessionStorage") !== null;
}

// The state the page opens with: the tab's own on a reload, otherwise the last one kept.
function storedLine() {
  return (reloadedWithState() && storedIn("sessionStorage")) || storedIn("localStorage") || {};
}

// A field holds at most its capacity, also of a text kept before it had one or given by a link;
// a longer text is cut as the desktop's field cuts a text set into it. A field the line leaves
// out holds its default text, as the renderer's Start takes it.
function setTexts(line) {
  for (const field of panelFields()) {
    const text = typeof line[field.id] === "string" ? line[field.id] : field.defaultValue;
    field.value = text.slice(0, field.maxLength);
  }
}

// Fills the page from a batch line, texts and options; "" or why the line cannot be shown, which
// leaves the page as it was.
function setStateLine(line) {
  const fields = new Set(panelFields().map((field) => field.id));
  const options = new Set(figureOptionKeys());
  for (const key of Object.keys(line)) {
    if (fields.has(key)) {
      if (typeof line[key] !== "string") return `the field ${key} must be given a text`;
    } else if (!options.has(key)) {
      return `"${key}" is not a field or option of this page`;
    }
  }
  const problem = setFigureOptions(line);
  if (problem) return problem;
  setTexts(line);
  return "";
}

function resetTexts() {
  for (const field of panelFields()) field.value = field.defaultValue;
  byId("view").value = "";
  saveState();
}

// The figure shown: what the engine gave for it, and the request it was drawn from.
let lastOutcome = null;
let lastRequest = null;

// The controls a figure option that cannot apply is told under, by the option's name.
const problemOptions = {
  fit: "Fit",
  unit: "True size",
  grid: "Squared paper",
  point: "Point",
  section: "Section",
};

// The control the dialog's message is about, which takes the focus when the dialog closes.
let reportFocus = null;

function showReport(text, about) {
  byId("report-text").textContent = text;
  reportFocus = about || null;
  const dialog = byId("report");
  if (!dialog.open) dialog.showModal();
}

// The panel's field a Start's report names: the report begins with the field's name as its label
// gives it ("A x: "abc" is not a number."); null for a report about no field.
function fieldNamedBy(report) {
  const name = report.split(": ")[0];
  return panelFields().find((field) => field.title === name) || null;
}

// Each picture pixel a square block of whole device pixels, never smoothed: the largest block that
// keeps the picture at most its natural CSS size (a CSS pixel a picture pixel), which is
// max(1, floor(ratio)) device pixels; the CSS size is then the picture's size × block / ratio.
// At a ratio of 2 a 350-pixel picture is 350 CSS pixels wide; at 1.5, 233⅓. The layout holds
// lengths in 64ths of a CSS pixel: a size is rounded up to them, so that it never falls short of
// the device pixels it must cover.
function fitCanvasToDevice() {
  const canvas = byId("picture");
  const ratio = window.devicePixelRatio || 1;
  const block = Math.max(1, Math.floor(ratio));
  const cssLength = (pixels) => Math.ceil(((pixels * block) / ratio) * 64) / 64 + "px";
  canvas.style.width = cssLength(canvas.width);
  canvas.style.height = cssLength(canvas.height);
  alignCanvasToDevice();
}

// The blocks fall on the screen's pixels only when the picture's corner does: where the layout
// puts it between two device pixels (at a ratio of 1.25, 446 CSS pixels are 557.5 device pixels)
// it is moved on to the next, by less than one device pixel, without changing the layout.
function alignCanvasToDevice() {
  const canvas = byId("picture");
  const ratio = window.devicePixelRatio || 1;
  canvas.style.transform = "";
  const box = canvas.getBoundingClientRect();
  const shift = (at) => (Math.ceil(at * ratio - 1e-6) - at * ratio) / ratio;
  const x = shift(box.left + window.scrollX);
  const y = shift(box.top + window.scrollY);
  if (x !== 0 || y !== 0) canvas.style.transform = `translate(${x}px, ${y}px)`;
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
  context.fillStyle = outcome.labelColour;
  context.font = labelFont(outcome);
  context.textBaseline = "alphabetic";
  for (const label of outcome.labels)
    context.fillText(label.text, label.origin[0], label.origin[1]);
}

// Shows what the engine gave for the request sent: the picture, or the message.
function showOutcome(sent, outcome) {
  if (outcome.problem) {
    announce(outcome.problem);
    showReport(outcome.problem);
    return;
  }
  if (outcome.figureProblem) {
    const option = problemOptions[outcome.figureProblemOption] || outcome.figureProblemOption;
    const control = figureOption(outcome.figureProblemOption);
    announce(`${option}: ${outcome.figureProblem}`);
    showReport(`${option}: ${outcome.figureProblem}`, control && byId(control.controls[0]));
    return;
  }
  lastOutcome = outcome;
  lastRequest = sent;
  drawPicture(outcome);
  preparePrint(outcome);
  showConstruction(outcome, sent);
  byId("notes").textContent = outcome.notes.join(" ");
  byId("savePng").disabled = !outcome.pixels;
  byId("saveSvg").disabled = false;
  byId("saveTikz").disabled = false;
  // What was drawn before a fault stays on the picture, as on the desktop.
  if (outcome.report) {
    announce(outcome.report);
    showReport(outcome.report, fieldNamedBy(outcome.report));
  } else {
    announce(drawnText(outcome.edges));
  }
}

// "Drawn: 12 edges, 3 hidden dashed": what a Start drew, for the status region.
function drawnText(edges) {
  const drawn = edges.drawn === 1 ? "1 edge" : `${edges.drawn} edges`;
  const hidden = edges.hidden > 0 ? `, ${edges.hidden} hidden ${edges.hiddenStyle}` : "";
  return `Drawn: ${drawn}${hidden}`;
}

function start() {
  const sent = request();
  showOutcome(sent, Module.start(sent, false, false));
}

// Opens the link in the address's fragment, if any: fills the page from its batch line and draws
// it. A link that cannot be read, or whose line the engine refuses, leaves the page with the
// state it had (the one stored in this browser) and says why.
function openLink() {
  const read = readFragment(location.hash);
  if (!read.problem && read.line === null) return;
  if (reloadedWithState()) {
    showLinkInAddress(request());
    return;
  }
  const kept = stateLine();
  let problem = read.problem || setStateLine(read.line);
  let outcome = null;
  if (!problem) {
    outcome = Module.start(request(), false, false);
    problem = outcome.problem;
  }
  if (problem) {
    setStateLine(kept);
    showLinkInAddress(request());
    showReport(
      `This link cannot be opened: ${problem}. ` +
        "The page keeps the texts and options stored in this browser.",
    );
    return;
  }
  saveState();
  showOutcome(request(), outcome);
}

// The status region says the text; the same text again is said again, since it is put in
// afresh after the region was emptied.
function announce(text) {
  const status = byId("status");
  status.textContent = "";
  if (text) requestAnimationFrame(() => (status.textContent = text));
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
    // A standard view's box lies anywhere on the picture; the fitted window shows it whole. The
    // user may untick Fit again.
    byId("fit").checked = true;
    saveState();
  });
  const viewFields = new Set(Object.keys(views[0].texts));
  for (const field of panelFields())
    if (viewFields.has(field.id)) field.addEventListener("input", () => (select.value = ""));
}

// Opened from a disk the page cannot start: browsers load its engine only from a server.
const openedFromFile = location.protocol === "file:";
const fromFileMessage =
  "This page cannot draw when opened as a file: browsers load its drawing engine only from a " +
  "web server. Serve its folder instead, for instance with python3 -m http.server 8000 run in " +
  "that folder, and open http://localhost:8000/.";

// The texts are shown at once from the stored record; its options once the engine is ready.
function connectPage() {
  if (openedFromFile) byId("status").textContent = fromFileMessage;
  byId("report").addEventListener("close", () => {
    if (reportFocus) reportFocus.focus();
    reportFocus = null;
  });
  optionsWaiting = storedLine();
  setTexts(optionsWaiting);
  for (const field of panelFields()) field.addEventListener("input", saveState);
  for (const key of figureOptionKeys())
    for (const id of figureOption(key).controls) byId(id).addEventListener("change", saveState);
  byId("resetFields").addEventListener("click", resetTexts);
  byId("hiddenColorOwn").addEventListener("change", (event) => {
    byId("hiddenColor").disabled = !event.target.checked;
  });
  byId("transparent").addEventListener("change", (event) => {
    byId("background").disabled = event.target.checked;
  });
  fitCanvasToDevice();
  watchDeviceRatio();
  // The layout moves the picture as the window's width changes, and as the panel reflows.
  new ResizeObserver(alignCanvasToDevice).observe(document.body);
  window.addEventListener("resize", alignCanvasToDevice);
}

// The stored options that the page can no longer show (a choice since taken away) are left at
// their defaults; a stored record is never a reason for a message.
function restoreOptions() {
  const line = optionsWaiting;
  optionsWaiting = null;
  for (const key of figureOptionKeys()) {
    const option = figureOption(key);
    if (option.set(line[key])) option.set(undefined);
  }
}

Module.onRuntimeInitialized = () => {
  connectViews();
  restoreOptions();
  byId("Start").addEventListener("click", start);
  byId("savePng").addEventListener("click", savePng);
  byId("saveSvg").addEventListener("click", saveSvg);
  byId("saveTikz").addEventListener("click", saveTikz);
  byId("copyLink").addEventListener("click", () =>
    copyLink(request(), showReport).then((said) => said && announce(said)),
  );
  window.addEventListener("hashchange", openLink);
  byId("Start").disabled = false;
  announce("");
  openLink();
  document.documentElement.dataset.ready = "true";
};

Module.onAbort = (what) => {
  if (openedFromFile) return;
  byId("status").textContent =
    "This browser could not start the drawing engine, which needs WebAssembly with SIMD " +
    "(Chrome or Edge 91, Firefox 89, Safari 16.4 or later). Please use a current browser.";
  console.error(what);
};

if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", connectPage);
else connectPage();
