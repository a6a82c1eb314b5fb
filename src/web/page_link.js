// The figure's link: the page's address with the whole state in its fragment, "#v1:" followed by
// the URL-encoded JSON of the figure's batch line, the very text the page sends the engine. So a
// link is a batch line, and boxproj-render --batch draws the same figure from it. The fragment
// never reaches a server. "v1" names this form, so that a later form can still read these links.

const linkPrefix = "#v1:";

// Longer links are cut or refused by mail programs, chats and some browsers' address bars: a
// state whose link would be longer is not made into one.
const longestLink = 2000;

function pageAddress() {
  return location.href.split("#")[0];
}

// The link of a batch line's JSON text, and its length against the longest a link may be:
// {link, tooLong}.
function figureLink(line) {
  const link = pageAddress() + linkPrefix + encodeURIComponent(line);
  return { link: link, tooLong: link.length > longestLink };
}

function tooLongMessage(link) {
  return (
    `The figure's link would be ${link.length} characters long, more than the ` +
    `${longestLink.toLocaleString("en")} a link can safely hold, so no link is made. ` +
    "Shorten the longest texts, or save the figure as a file instead."
  );
}

// The batch line a fragment holds: {line}, an object whose members are strings, booleans or
// arrays of strings, or {problem} saying why the fragment cannot be read. "" and "#" hold none:
// {line: null}.
function readFragment(fragment) {
  if (fragment === "" || fragment === "#") return { line: null };
  if (!fragment.startsWith(linkPrefix))
    return { problem: "it does not begin with #v1:, the form of this page's links" };
  let text;
  try {
    text = decodeURIComponent(fragment.slice(linkPrefix.length));
  } catch (e) {
    return { problem: "its text is not correctly URL-encoded" };
  }
  let line;
  try {
    line = JSON.parse(text);
  } catch (e) {
    return { problem: "its text is not a JSON object" };
  }
  if (line === null || typeof line !== "object" || Array.isArray(line))
    return { problem: "its text is not a JSON object" };
  return { line: line };
}

// The address bar shows the figure's link as the state changes, without a history entry each
// time; a state too long for a link shows the page's bare address. Browsers ignore an address
// rewritten too often (Chromium: more than 100 times in 10 s, which a key held down reaches), so
// it is rewritten at most once in a while, the last state always written in the end.
const addressInterval = 150; // ms
let addressLine = null;
let addressTimer = 0;
let addressWritten = -Infinity;

function writeAddress() {
  clearTimeout(addressTimer);
  addressTimer = 0;
  if (addressLine === null) return;
  const made = figureLink(addressLine);
  addressLine = null;
  addressWritten = performance.now();
  try {
    history.replaceState(null, "", made.tooLong ? pageAddress() : made.link);
  } catch (e) {
    /* an address the browser will not rewrite (a file); the link is still copied whole */
  }
}

function showLinkInAddress(line) {
  addressLine = line;
  const wait = addressWritten + addressInterval - performance.now();
  if (wait <= 0) writeAddress();
  else if (!addressTimer) addressTimer = setTimeout(writeAddress, wait);
}

// The link on the clipboard; where the browser refuses it (no permission, an insecure address),
// the link selected in a text field for the user to copy. Gives what the status announces.
function copyLink(line, showProblem) {
  const made = figureLink(line);
  const fallback = document.getElementById("linkFallback");
  const field = document.getElementById("linkText");
  // The address shows the link copied.
  addressLine = line;
  writeAddress();
  if (made.tooLong) {
    fallback.hidden = true;
    showProblem(tooLongMessage(made.link));
    return Promise.resolve("");
  }
  const offer = () => {
    field.value = made.link;
    fallback.hidden = false;
    field.focus();
    field.select();
    return (
      "The browser did not allow copying: the link is selected in the Link field, " +
      "copy it from there."
    );
  };
  if (!navigator.clipboard || !navigator.clipboard.writeText) return Promise.resolve(offer());
  return navigator.clipboard.writeText(made.link).then(
    () => {
      fallback.hidden = true;
      return "Link copied.";
    },
    () => offer(),
  );
}
