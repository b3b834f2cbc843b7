// Reading mode: what a reader who listens hears of the chapter, and the page's ways of letting a
// keyboard-only reader in and out of the terminal.
//
// At every wait the web host hands the page the whole screen as a plain transcript shows it; with
// the mode on, one polite live region carries that screen as a reader would read it aloud, then
// what the chapter waits for. Keys typed into an answer announce only their effect. The region
// keeps only the latest announcement, and xterm.js's own live region (which announces changed
// cells) is taken out, while its rows stay in the accessibility tree for reading row by row.
//
// The first half is pure (screen text in, spoken text out) and runs under Node for its tests; the
// second half ties it to the page: the switch, the `?reader` address, the live region, Tab and
// Shift+Tab, and Ctrl+C with a selection.
"use strict";

(function (reader) {
  // The glyphs that only draw: box-drawing rules, corners and joints, shades and blocks. They part
  // the words beside them as a blank would.
  const drawingGlyph = /[\u2500-\u259f\u25a0\u25ac]/g;
  const letterOrDigit = /^[\p{L}\p{N}]$/u;

  // One row as the items a reader would say: glyphs that only draw left out, letter-spaced words
  // joined ("P L E A S E  T R Y" is "PLEASE TRY"), and the columns of a table kept apart, where
  // three blanks or more end an item. Two blanks (after a full stop) are one blank.
  function spokenItems(row) {
    const words = [];
    for (const match of row.replace(drawingGlyph, " ").matchAll(/\S+/g)) {
      words.push({ text: match[0], start: match.index, end: match.index + match[0].length });
    }
    // Runs of single letters parted by single blanks: one letter-spaced word each. Prose has
    // single letters too ("take a B vitamin"): a run of two is a word only in capitals.
    const joined = [];
    for (let i = 0; i < words.length; ) {
      let last = i;
      const single = (word) => letterOrDigit.test(word.text);
      if (single(words[i])) {
        while (last + 1 < words.length && single(words[last + 1]) &&
               words[last + 1].start - words[last].end === 1) {
          last++;
        }
      }
      if (last === i + 1 && !/^\p{Lu}\p{Lu}$/u.test(words[i].text + words[last].text)) last = i;
      const run = words.slice(i, last + 1);
      joined.push({
        text: run.map((word) => word.text).join(""),
        start: run[0].start,
        end: run[run.length - 1].end,
        spaced: run.length > 1,
      });
      i = last + 1;
    }
    const items = [];
    joined.forEach((word, i) => {
      const previous = joined[i - 1];
      const gap = previous ? word.start - previous.end : Infinity;
      // Letter-spaced text parts its words with two or three blanks.
      const wordGap = gap < 3 || (gap === 3 && (word.spaced || previous.spaced));
      if (wordGap) items[items.length - 1] += ` ${word.text}`;
      else items.push(word.text);
    });
    return items;
  }

  // The rows of a screen as the host hands it over: each row ended by a line feed.
  function rowsOf(screenText) {
    const rows = screenText.split("\n");
    if (rows[rows.length - 1] === "") rows.pop();
    return rows;
  }

  // The answer typed so far, from where it began (row and column counted from 1): on its row, and
  // on the rows below as long as each row before is full.
  function answerOf(rows, start) {
    let answer = (rows[start.row - 1] || "").slice(start.column - 1);
    for (let row = start.row; row < rows.length && rows[row - 1].length === 80; row++) {
      answer += rows[row];
    }
    return answer.replace(/ +$/, "");
  }

  // The whole screen as one announcement, in the order of its rows, each item on a line of its
  // own, then what the chapter waits for:
  //   wait = { kind: "key" }                                   a key
  //   wait = { kind: "line", start: { row, column } }          a typed answer begun there
  function spokenScreen(screenText, wait) {
    const rows = rowsOf(screenText);
    const lines = [];
    rows.forEach((row, index) => {
      if (wait.kind === "line" && index === wait.start.row - 1) return;
      lines.push(...spokenItems(row));
    });
    if (wait.kind === "line") {
      const row = rows[wait.start.row - 1] || "";
      const prompt = spokenItems(row.slice(0, wait.start.column - 1)).join(" ");
      lines.push([prompt, answerOf(rows, wait.start)].filter((part) => part !== "").join(" "));
    } else {
      lines.push("Press any key to continue.");
    }
    return lines.join("\n");
  }

  // A character as a listener is told it.
  function spokenCharacters(text) {
    if (/^ +$/.test(text)) return text.length === 1 ? "blank" : `${text.length} blanks`;
    return text;
  }

  // What one key did to an answer, as a screen reader tells it in a text field: the characters
  // typed, or those removed; where only the cursor moved, the character it is on now.
  //   before, after = { answer, cursor }   the answer, and the cursor's place in it from 0
  function keyEffect(before, after) {
    const old = before.answer;
    const now = after.answer;
    let head = 0;
    while (head < old.length && head < now.length && old[head] === now[head]) head++;
    let tail = 0;
    while (tail < old.length - head && tail < now.length - head &&
           old[old.length - 1 - tail] === now[now.length - 1 - tail]) {
      tail++;
    }
    const removed = old.slice(head, old.length - tail);
    const typed = now.slice(head, now.length - tail);
    if (typed !== "") return spokenCharacters(typed);
    if (removed !== "") return `${spokenCharacters(removed)} removed`;
    if (before.cursor === after.cursor) return "";
    return after.cursor < now.length ? spokenCharacters(now[after.cursor]) : "end of answer";
  }

  reader.spokenItems = spokenItems;
  reader.spokenScreen = spokenScreen;
  reader.answerOf = answerOf;
  reader.keyEffect = keyEffect;

  if (typeof document === "undefined") return;

  // The address keeps the mode: `?reader` among the query's other parameters.
  function addressWithMode(on) {
    const kept = location.search
      .slice(1)
      .split("&")
      .filter((part) => part !== "" && decodeURIComponent(part.split("=")[0]) !== "reader");
    if (on) kept.push("reader");
    const query = kept.length > 0 ? `?${kept.join("&")}` : "";
    return `${location.pathname}${query}${location.hash}`;
  }

  const descriptions = {
    off: "Screen reader mode is off: turn it on with the switch at the top of the page, or " +
      "open the page with ?reader in its address, to hear each screen read aloud as a whole.",
    on: "Screen reader mode is on: each screen is read aloud as a whole when the chapter " +
      "waits, and each row can be read on its own.",
    keys: " Shift+Tab leaves the terminal for the controls before it; Tab, except in a typed " +
      "answer, for those after it.",
  };

  // Ties the reading mode to the page:
  //   terminal  the xterm.js Terminal, already open
  //   toggle    the switch (a checkbox)
  //   region    the one polite live region
  //   help      the terminal's accessible description
  //   heading   the page's h1
  // and returns the hooks the page calls as the chapter runs.
  reader.attach = ({ terminal, toggle, region, help, heading }) => {
    let screen = null; // the latest screen handed over, with its wait
    let answer = null; // the answer typed so far, and the cursor in it, during a typed answer
    let bellRang = false;
    let endSentence = null; // the page's words once the chapter has ended
    let pending = null;
    let timer = null;

    // Only the latest announcement waits to be read: one that comes before the last is placed
    // takes its place, so a burst of screens is heard as its last.
    function announce(text) {
      pending = text;
      clearTimeout(timer);
      timer = setTimeout(() => {
        timer = null;
        // The same words again are still a new announcement.
        region.textContent = region.textContent === pending ? `${pending}\u00a0` : pending;
      }, 100);
    }

    const on = () => toggle.checked;

    // xterm.js's own live region tells changed cells, assertively: take it out, keep the rows.
    function applyMode() {
      terminal.options.screenReaderMode = on();
      terminal.element.querySelector(".xterm-accessibility .live-region")?.remove();
      help.textContent = (on() ? descriptions.on : descriptions.off) + descriptions.keys;
      const address = addressWithMode(on());
      if (address !== `${location.pathname}${location.search}${location.hash}`) {
        history.replaceState(history.state, "", address);
      }
    }

    function announceScreen() {
      if (!screen) return;
      announce(spokenScreen(screen.text, screen.wait));
    }

    toggle.checked = new URLSearchParams(location.search).has("reader");
    terminal.textarea.setAttribute("aria-labelledby", `${heading.id} terminal-name`);
    terminal.textarea.setAttribute("aria-describedby", help.id);
    applyMode();

    toggle.addEventListener("change", () => {
      applyMode();
      if (!on()) return;
      if (endSentence !== null) announce(endSentence);
      else announceScreen();
    });
    // Back and Forward bring addresses from before the switch was turned: the switch holds.
    window.addEventListener("popstate", applyMode);

    return {
      // A wait has begun: "key" or "line", the whole screen, and the cursor (row and column).
      noteWait(kind, text, row, column) {
        bellRang = false;
        const wait = kind === "line" ? { kind, start: { row, column } } : { kind: "key" };
        screen = { text, wait };
        answer = kind === "line" ? { answer: "", cursor: 0 } : null;
        if (on()) announceScreen();
      },
      // A key of a typed answer has been taken: the screen and the cursor after it.
      noteLineKey(text, row, column) {
        if (!screen || !answer) return;
        const rows = rowsOf(text);
        const start = screen.wait.start;
        // The cursor never passes the answer's end: blanks typed at the end, which the screen's
        // text leaves out, run up to it.
        const cursor = (row - start.row) * 80 + (column - start.column);
        const now = { answer: answerOf(rows, start).padEnd(cursor), cursor };
        const effect = bellRang ? "refused" : keyEffect(answer, now);
        bellRang = false;
        screen.text = text;
        answer = now;
        if (on() && effect !== "") announce(effect);
      },
      noteBell() {
        bellRang = true;
      },
      noteStart() {
        endSentence = null;
        screen = null;
        answer = null;
      },
      // The page's own words at the end of a chapter, or when the series fails: said in any mode.
      say(sentence) {
        endSentence = sentence;
        announce(sentence);
      },
      // Whether a key goes to the chapter. Shift+Tab always leaves the terminal, and Tab does
      // except in a typed answer, where it types blanks; Ctrl+C with text selected copies it.
      keyGoesToChapter(event) {
        if (event.key === "Tab" && !event.ctrlKey && !event.altKey && !event.metaKey) {
          if (event.shiftKey || endSentence !== null || !answer) return false;
          // In reading mode xterm.js leaves a key's default alone: Tab must not leave as well.
          event.preventDefault();
          return true;
        }
        const copy = event.key.toLowerCase() === "c" && event.ctrlKey && !event.shiftKey && !event.altKey;
        return !(copy && terminal.hasSelection());
      },
    };
  };
})(typeof module === "object" ? module.exports : (window.SeriesReader = {}));
