// Printing the figure. With a true size the canvas is laid out on paper at the picture's size in
// inches, as the engine gives it (its pixels at the style's density), so that one world unit
// measures the length of True size; page.css's print style shows the picture alone, with the
// notes and a caption that states the scale under it. Without one it prints at a CSS pixel a
// picture pixel.
//
// A construction prints as a worksheet pair: the exercise, its step 0 (the box and the given
// points), on one page, and the solution, its last step, on the next, each at the same size
// with its step's caption. The pair is drawn when the browser prints (the Print button or the
// browser's own menu), from the frames the engine gives, and taken away after.
//
// page.js calls preparePrint after each Start that draws.

/* global Module, byId, drawPicture, lastOutcome, figureOption, construction, stepCaption */

// The picture's size on paper as CSS lengths, or null without a true size.
let paperSize = null;

function preparePrint(outcome) {
  const canvas = byId("picture");
  const caption = byId("printCaption");
  paperSize = outcome.paperInches
    ? { width: `${outcome.paperInches[0]}in`, height: `${outcome.paperInches[1]}in` }
    : null;
  if (paperSize) {
    canvas.style.setProperty("--paper-width", paperSize.width);
    canvas.style.setProperty("--paper-height", paperSize.height);
    caption.textContent = `True size: one unit measures ${figureOption("unit").read()}.`;
  } else {
    canvas.style.removeProperty("--paper-width");
    canvas.style.removeProperty("--paper-height");
    caption.textContent = "";
  }
  byId("print").disabled = !outcome.pixels;
}

// One sheet of the pair: frame `frame` drawn on the page's canvas and copied onto a canvas of
// its own, which keeps its pixels when the page's canvas shows another frame.
function worksheetSheet(frame, title) {
  const outcome = Module.frame(construction.request, frame);
  if (outcome.problem) return null;
  drawPicture(outcome);
  const picture = byId("picture");
  const sheet = document.createElement("figure");
  sheet.className = "worksheet-sheet";
  const copy = document.createElement("canvas");
  copy.width = picture.width;
  copy.height = picture.height;
  copy.getContext("2d").drawImage(picture, 0, 0);
  copy.setAttribute("role", "img");
  copy.setAttribute("aria-label", outcome.description);
  copy.style.width = paperSize ? paperSize.width : picture.style.width;
  copy.style.height = paperSize ? paperSize.height : picture.style.height;
  const caption = document.createElement("figcaption");
  caption.textContent = [`${title}.`, stepCaption(frame), byId("printCaption").textContent]
    .filter((text) => text)
    .join(" ");
  sheet.append(copy, caption);
  return sheet;
}

function makeWorksheet() {
  if (construction.request === null) return;
  const shown = lastOutcome;
  const sheets = [
    worksheetSheet(0, "Exercise"),
    worksheetSheet(construction.captions.length, "Solution"),
  ];
  drawPicture(shown);
  if (sheets.includes(null)) return;
  const worksheet = document.createElement("div");
  worksheet.id = "worksheet";
  for (const sheet of sheets) worksheet.append(sheet);
  byId("picture").closest("section").append(worksheet);
  document.body.classList.add("printing-worksheet");
}

function removeWorksheet() {
  const worksheet = byId("worksheet");
  if (worksheet) worksheet.remove();
  document.body.classList.remove("printing-worksheet");
}

function connectPrint() {
  byId("print").addEventListener("click", () => window.print());
  addEventListener("beforeprint", makeWorksheet);
  addEventListener("afterprint", removeWorksheet);
}

if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", connectPrint);
else connectPrint();
