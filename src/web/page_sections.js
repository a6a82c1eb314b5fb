// The Section group and the stepping through a construction. The group holds the renderer's
// options as a batch line does: each point row one text of "point" (NAME=XY:T or NAME=x,y,z),
// each segment row one of "segment" (P,Q), the three points of "section" (P,Q,R); the table of
// options (page_options.js) reads and sets them through pointOption, segmentOption and
// sectionThroughOption, and "section-fill" and "steps" as its own kinds of control. A row left
// empty is no option; one half filled is sent as it is, so that the engine names what is wrong
// with it, as the renderer does.
//
// The picture of a construction is one frame of it at a time: Back and Next (and ← →, Home and
// End on the picture) ask the engine for the frame before or after, the first or the last, with
// its caption under the picture in a live region, and the saves hold the frame shown.
//
// Put after page_options.js and page.js before the loader (src/web/CMakeLists.txt), in the same
// scope: it draws with page.js's drawPicture and keeps the frame shown in its lastOutcome. The
// table calls it only once the page runs.

/* global Module, byId, drawPicture, lastOutcome:writable */

// A row of the Section group: its controls by role, each with its accessible name.
function sectionInput(row, role, name, width) {
  const input = document.createElement("input");
  input.type = "text";
  input.size = width;
  input.dataset.role = role;
  input.setAttribute("aria-label", name);
  row.append(input);
  return input;
}

function removeButton(row, name) {
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = "Remove";
  button.dataset.role = "remove";
  button.setAttribute("aria-label", name);
  row.append(button);
  return button;
}

// The accessible names carry the row's number, which changes as rows are removed.
function nameRows(container, noun, names) {
  Array.from(container.children).forEach((row, index) => {
    for (const control of row.querySelectorAll("[data-role]"))
      control.setAttribute("aria-label", names[control.dataset.role](`${noun} ${index + 1}`));
  });
}

const pointNames = {
  name: (row) => `${row} name`,
  place: (row) => `${row} placed`,
  line: (row) => `${row} on the line through`,
  ratio: (row) => `${row} at T`,
  coordinates: (row) => `${row} at x, y, z`,
  remove: (row) => `Remove ${row.toLowerCase()}`,
};

const segmentNames = {
  from: (row) => `${row} from`,
  to: (row) => `${row} to`,
  remove: (row) => `Remove ${row.toLowerCase()}`,
};

// Where the focus goes when its row is removed: the next row's first control, else the button
// that adds rows, so that a keyboard user is never left on nothing.
function removeRow(row, container, addButton, noun, names) {
  const next = row.nextElementSibling || row.previousElementSibling;
  row.remove();
  nameRows(container, noun, names);
  (next ? next.querySelector("input, select") : addButton).focus();
}

function showPlace(row) {
  const onLine = row.querySelector("[data-role=place]").value === "line";
  row.querySelector("[data-role=line]").hidden = !onLine;
  row.querySelector("[data-role=ratio]").hidden = !onLine;
  row.querySelector("[data-role=coordinates]").hidden = onLine;
}

// A point row, filled from a point's text when one is given.
function addPointRow(text) {
  const container = byId("pointRows");
  const row = document.createElement("div");
  row.className = "row";
  sectionInput(row, "name", "", 3);
  const place = document.createElement("select");
  place.dataset.role = "place";
  place.add(new Option("on line", "line"));
  place.add(new Option("at x, y, z", "coordinates"));
  row.append(place);
  sectionInput(row, "line", "", 4).placeholder = "AB";
  sectionInput(row, "ratio", "", 5).placeholder = "1/2";
  sectionInput(row, "coordinates", "", 10).placeholder = "1,2,3";
  removeButton(row, "").addEventListener("click", () =>
    removeRow(row, container, byId("addPoint"), "Point", pointNames),
  );
  place.addEventListener("change", () => showPlace(row));
  container.append(row);
  if (text !== undefined) setPointRow(row, text);
  showPlace(row);
  nameRows(container, "Point", pointNames);
  return row;
}

// NAME=XY:T on a line (T after the last colon), NAME=x,y,z otherwise; a text of neither form
// keeps its whole place in the line's field, where the engine's message finds it again.
function setPointRow(row, text) {
  const equals = text.indexOf("=");
  const name = equals < 0 ? text : text.slice(0, equals);
  const place = equals < 0 ? "" : text.slice(equals + 1);
  const colon = place.lastIndexOf(":");
  const field = (role) => row.querySelector(`[data-role=${role}]`);
  field("name").value = name;
  const onLine = colon >= 0 || !place.includes(",");
  field("place").value = onLine ? "line" : "coordinates";
  field("line").value = onLine ? (colon >= 0 ? place.slice(0, colon) : place) : "";
  field("ratio").value = onLine && colon >= 0 ? place.slice(colon + 1) : "";
  field("coordinates").value = onLine ? "" : place;
}

function pointText(row) {
  const field = (role) => row.querySelector(`[data-role=${role}]`).value.trim();
  const place =
    field("place") === "line"
      ? field("line") + (field("ratio") ? ":" + field("ratio") : "")
      : field("coordinates");
  if (!field("name") && !place) return null;
  return `${field("name")}=${place}`;
}

function addSegmentRow(text) {
  const container = byId("segmentRows");
  const row = document.createElement("div");
  row.className = "row";
  const ends = (text || "").split(",");
  sectionInput(row, "from", "", 3).value = ends[0] || "";
  sectionInput(row, "to", "", 3).value = ends.slice(1).join(",");
  removeButton(row, "").addEventListener("click", () =>
    removeRow(row, container, byId("addSegment"), "Segment", segmentNames),
  );
  container.append(row);
  nameRows(container, "Segment", segmentNames);
  return row;
}

function segmentText(row) {
  const from = row.querySelector("[data-role=from]").value.trim();
  const to = row.querySelector("[data-role=to]").value.trim();
  return from || to ? `${from},${to}` : null;
}

// The texts of the rows of a list (points or segments), left-out rows skipped; undefined for
// none, which leaves the key out.
function rowTexts(containerId, text) {
  const texts = Array.from(byId(containerId).children)
    .map(text)
    .filter((t) => t !== null);
  return texts.length ? texts : undefined;
}

// The rows of a list made anew from a batch line's array of texts (none for undefined).
function setRows(key, containerId, addRow, texts) {
  if (texts !== undefined && !(Array.isArray(texts) && texts.every((t) => typeof t === "string")))
    return `${key} must be an array of texts`;
  byId(containerId).replaceChildren();
  for (const text of texts || []) addRow(text);
  return "";
}

const pointOption = {
  read: () => rowTexts("pointRows", pointText),
  set: (texts) => setRows("point", "pointRows", addPointRow, texts),
};

const segmentOption = {
  read: () => rowTexts("segmentRows", segmentText),
  set: (texts) => setRows("segment", "segmentRows", addSegmentRow, texts),
};

// The section's three points as one text P,Q,R; a text of other parts keeps them all, the third
// field holding the rest.
const sectionFields = ["sectionP", "sectionQ", "sectionR"];

const sectionThroughOption = {
  read: () => {
    const through = sectionFields.map((id) => byId(id).value.trim());
    return through.some((name) => name) ? through.join(",") : undefined;
  },
  set: (text) => {
    if (text !== undefined && typeof text !== "string") return "section must be a text";
    const parts = text === undefined ? [] : text.split(",");
    sectionFields.forEach((id, i) => {
      byId(id).value = i < 2 ? parts[i] || "" : parts.slice(2).join(",");
    });
    return "";
  },
};

// The construction shown: the request it was drawn from and the captions of steps 1 … last.
let construction = { request: null, captions: [] };

function stepCaption(frame) {
  const last = construction.captions.length;
  const what =
    frame === 0 ? "the given points, before the construction." : construction.captions[frame - 1];
  return `Step ${frame} of ${last}: ${what}`;
}

function showFrame(frame) {
  const shown = Module.frame(construction.request, frame);
  if (shown.problem) return;
  lastOutcome = shown;
  drawPicture(shown);
  const back = byId("stepBack");
  const next = byId("stepNext");
  const focused = document.activeElement;
  back.disabled = frame === 0;
  next.disabled = frame === construction.captions.length;
  // A button that turns disabled under the focus would drop it; it goes to the other one.
  if (focused === back && back.disabled) next.focus();
  if (focused === next && next.disabled) back.focus();
  byId("stepCaption").textContent = stepCaption(frame);
}

// After a Start that drew: a construction opens at its step 0, the exercise, with the stepper;
// any other figure hides it.
function showConstruction(outcome, sent) {
  const steps = outcome.captions && outcome.captions.length > 0 && !outcome.report;
  construction = { request: steps ? sent : null, captions: steps ? outcome.captions : [] };
  byId("stepper").hidden = !steps;
  byId("stepCaption").textContent = "";
  if (steps) showFrame(0);
}

// The frame a key or button goes to from the one shown: a step back or on, or the first or the
// last; nothing before step 0 or after the last.
const stepKeys = {
  ArrowLeft: (frame) => frame - 1,
  ArrowRight: (frame) => frame + 1,
  Home: () => 0,
  End: () => construction.captions.length,
};

function stepTo(to) {
  if (construction.request === null) return;
  const frame = to(lastOutcome.frame);
  if (frame >= 0 && frame <= construction.captions.length && frame !== lastOutcome.frame)
    showFrame(frame);
}

// The name a save gets: a construction's frame says which step it holds.
function savedName(extension) {
  return construction.request === null
    ? `box.${extension}`
    : `box-step${lastOutcome.frame}.${extension}`;
}

function connectSections() {
  byId("addPoint").addEventListener("click", () => addPointRow().querySelector("input").focus());
  byId("addSegment").addEventListener("click", () =>
    addSegmentRow().querySelector("input").focus(),
  );
  byId("sectionFillOn").addEventListener("change", (event) => {
    byId("sectionFill").disabled = !event.target.checked;
  });
  byId("stepBack").addEventListener("click", () => stepTo(stepKeys.ArrowLeft));
  byId("stepNext").addEventListener("click", () => stepTo(stepKeys.ArrowRight));
  byId("picture").addEventListener("keydown", (event) => {
    const to = stepKeys[event.key];
    if (to === undefined || construction.request === null) return;
    event.preventDefault();
    stepTo(to);
  });
}

if (document.readyState === "loading")
  document.addEventListener("DOMContentLoaded", connectSections);
else connectSections();
