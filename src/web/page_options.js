// The page's one table of the figure's options: for each key of a batch line that the Figure
// group sets, the controls that hold it, how its value is read from them into the request and
// how they are set from a batch line's value. The request, the stored record and the link all go
// through this table; nothing else lists the options.
//
// A row is {key, controls, read, set}:
//   key       the batch line's key ("line-width");
//   controls  the ids of the elements that hold it, the first the one a message about the key
//             puts the focus on (an option may take several: a tick box and a colour);
//   read()    its value as the request gives it: a string, true for a ticked flag, or an array of
//             strings for a repeatable key; undefined at its default, which leaves the key out so
//             that the renderer's own default holds (a Start's red pen stays the Start's);
//   set(v)    puts the value v back into the controls (v as read gives it, undefined for the
//             default) and gives "" or, when the controls cannot hold v, why not.
// The rows go in the order of the Figure group's controls, then the Section group's. page.js is
// put after this script; the shells' rows of later options are added to this table, and the
// tests read it through figureOptionKeys().
//
// Debian's emscripten minifies this script with an older parser: no destructuring in for-of, no
// object spread.

/* global Module, pointOption, segmentOption, sectionThroughOption */

function optionControl(id) {
  return document.getElementById(id);
}

// A value's text in a message: quoted as the batch line writes it.
function optionValueText(value) {
  return JSON.stringify(value);
}

// A list of choices: the value is the chosen option's value, left out at the default choice.
function choiceOption(key, id, defaultValue) {
  return {
    key: key,
    controls: [id],
    read: () => {
      const value = optionControl(id).value;
      return value === defaultValue ? undefined : value;
    },
    set: (value) => {
      const select = optionControl(id);
      const wanted = value === undefined ? defaultValue : value;
      if (typeof wanted !== "string") return `${key} must be a text`;
      if (!Array.from(select.options).some((o) => o.value === wanted))
        return `${key} ${optionValueText(wanted)} is not one of the page's choices`;
      select.value = wanted;
      return "";
    },
  };
}

// A tick box: true when ticked, left out otherwise.
function flagOption(key, id) {
  return {
    key: key,
    controls: [id],
    read: () => (optionControl(id).checked ? true : undefined),
    set: (value) => {
      if (value !== undefined && typeof value !== "boolean") return `${key} must be true or false`;
      optionControl(id).checked = value === true;
      return "";
    },
  };
}

// A colour as #rrggbb, the form a colour input holds, from a batch line's value in any form the
// renderer takes (a CSS colour name, #RRGGBB), read by the engine.
function colourValue(key, value) {
  if (typeof value !== "string") return { problem: `${key} must be a text` };
  const colour = Module.colourHex(value);
  if (!colour) {
    const expected = "a CSS colour name such as black, or #RRGGBB";
    return { problem: `${key} ${optionValueText(value)} is not a colour (${expected})` };
  }
  return { colour: colour };
}

// A colour input, left out at the colour the page opens with.
function colourOption(key, id) {
  return {
    key: key,
    controls: [id],
    read: () => {
      const input = optionControl(id);
      return input.value === input.defaultValue ? undefined : input.value;
    },
    set: (value) => {
      const input = optionControl(id);
      if (value === undefined) {
        input.value = input.defaultValue;
        return "";
      }
      const read = colourValue(key, value);
      if (read.problem) return read.problem;
      input.value = read.colour;
      return "";
    },
  };
}

// A colour that applies only when its tick box is ticked (the hidden edges' own colour); the
// colour input is enabled with the tick.
function ownColourOption(key, tickId, colourId) {
  return {
    key: key,
    controls: [tickId, colourId],
    read: () => (optionControl(tickId).checked ? optionControl(colourId).value : undefined),
    set: (value) => {
      const tick = optionControl(tickId);
      const input = optionControl(colourId);
      if (value === undefined) {
        tick.checked = false;
        input.value = input.defaultValue;
      } else {
        const read = colourValue(key, value);
        if (read.problem) return read.problem;
        tick.checked = true;
        input.value = read.colour;
      }
      input.disabled = !tick.checked;
      return "";
    },
  };
}

// The background: "none" when the tick box for a transparent one is ticked, otherwise its colour,
// left out at the colour the page opens with.
function backgroundOption(key, tickId, colourId) {
  const colour = colourOption(key, colourId);
  return {
    key: key,
    controls: [colourId, tickId],
    read: () => (optionControl(tickId).checked ? "none" : colour.read()),
    set: (value) => {
      const tick = optionControl(tickId);
      tick.checked = value === "none";
      optionControl(colourId).disabled = tick.checked;
      return tick.checked ? colour.set(undefined) : colour.set(value);
    },
  };
}

// A text field, its text given as it is (the engine reads it and names what is wrong), left out
// when empty.
function textOption(key, id) {
  return {
    key: key,
    controls: [id],
    read: () => optionControl(id).value.trim() || undefined,
    set: (value) => {
      if (value !== undefined && typeof value !== "string") return `${key} must be a text`;
      optionControl(id).value = value === undefined ? "" : value;
      return "";
    },
  };
}

// Controls that a script after this one makes and reads (the Section group's rows): `of()`
// gives that script's {read, set}, looked up only once the page runs.
function sectionGroupOption(key, controls, of) {
  return {
    key: key,
    controls: controls,
    read: () => of().read(),
    set: (value) => of().set(value),
  };
}

const figureOptions = [
  choiceOption("size", "size", "350x354"),
  choiceOption("view", "view", ""),
  flagOption("fit", "fit"),
  choiceOption("hidden", "hidden", "solid"),
  flagOption("labels", "labels"),
  flagOption("axes", "axes"),
  colourOption("color", "color"),
  ownColourOption("hidden-color", "hiddenColorOwn", "hiddenColor"),
  backgroundOption("background", "transparent", "background"),
  choiceOption("line-width", "lineWidth", "1"),
  // The pitch in world units: ½ unit puts every whole-number vertex of the squared view on a
  // grid point. No grid is "none", which the request leaves out: "" is a bad pitch.
  choiceOption("grid", "grid", "none"),
  textOption("unit", "unit"),
  // The Section group's, its rows made and read by page_sections.js.
  sectionGroupOption("point", ["addPoint", "pointRows"], () => pointOption),
  sectionGroupOption("segment", ["addSegment", "segmentRows"], () => segmentOption),
  sectionGroupOption("section", ["sectionP", "sectionQ", "sectionR"], () => sectionThroughOption),
  ownColourOption("section-fill", "sectionFillOn", "sectionFill"),
  flagOption("steps", "sectionSteps"),
];

// The options that differ from their defaults, as the members of a request.
function readFigureOptions(request) {
  for (const option of figureOptions) {
    const value = option.read();
    if (value !== undefined) request[option.key] = value;
  }
  return request;
}

function figureOption(key) {
  return figureOptions.find((option) => option.key === key);
}

// Sets every option from a batch line's members (those not given to their defaults); "" or the
// first reason a value cannot be shown, which leaves the options as they were.
function setFigureOptions(line) {
  const before = readFigureOptions({});
  for (const option of figureOptions) {
    const problem = option.set(line[option.key]);
    if (problem) {
      for (const kept of figureOptions) kept.set(before[kept.key]);
      return problem;
    }
  }
  return "";
}

function figureOptionKeys() {
  return figureOptions.map((option) => option.key);
}
