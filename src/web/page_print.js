// Printing the figure. With a true size the canvas is laid out on paper at the picture's size in
// inches, as the engine gives it (its pixels at the style's density), so that one world unit
// measures the length of True size; page.css's print style shows the picture alone, with the
// notes and a caption that states the scale under it. Without one it prints at a CSS pixel a
// picture pixel.
//
// page.js calls preparePrint after each Start that draws.

/* global figureOption */

function preparePrint(outcome) {
  const canvas = document.getElementById("picture");
  const caption = document.getElementById("printCaption");
  if (outcome.paperInches) {
    canvas.style.setProperty("--paper-width", `${outcome.paperInches[0]}in`);
    canvas.style.setProperty("--paper-height", `${outcome.paperInches[1]}in`);
    caption.textContent = `True size: one unit measures ${figureOption("unit").read()}.`;
  } else {
    canvas.style.removeProperty("--paper-width");
    canvas.style.removeProperty("--paper-height");
    caption.textContent = "";
  }
  document.getElementById("print").disabled = !outcome.pixels;
}

function connectPrint() {
  document.getElementById("print").addEventListener("click", () => window.print());
}

if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", connectPrint);
else connectPrint();
