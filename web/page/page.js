// The page around the series' module: an 80x25 terminal (xterm.js) that shows what the chapter
// draws and passes on what is typed, the chapter buttons and the address that pick a chapter,
// the bell, the line that tells a chapter has ended, and the licences. What a reader who listens
// hears, and the keys that leave the terminal, are reader.js's.
//
// For automation, #terminal carries:
//   data-waits        the key waits and typed-answer starts the chapter has begun
//   data-wait-kind    what the latest of them waits for: "key" or "line"
//   data-idle         every typed byte is taken and the chapter waits for a key
//   data-exit-status  the chapter has ended, with this status
// and window.seriesTerminal is the xterm.js Terminal.
"use strict";

(() => {
  const chapters = [
    { name: "introsheet", number: 1, title: "Chapter I" },
    { name: "quizsheet", number: 2, title: "Chapter II" },
    { name: "curesheet", number: 3, title: "Chapter III" },
  ];
  const interrupted = 130; // the status after Ctrl+C in a typed answer
  const columns = 80;
  const rows = 25;
  const abandoned = -1; // what the module answers for a chapter given up for another

  // The text-mode palette, in ANSI order: the renderer sends ANSI colour numbers.
  const theme = {
    background: "#000000",
    foreground: "#aaaaaa",
    cursor: "#aaaaaa",
    cursorAccent: "#000000",
    selectionBackground: "#5555ff80",
    black: "#000000",
    red: "#aa0000",
    green: "#00aa00",
    yellow: "#aa5500",
    blue: "#0000aa",
    magenta: "#aa00aa",
    cyan: "#00aaaa",
    white: "#aaaaaa",
    brightBlack: "#555555",
    brightRed: "#ff5555",
    brightGreen: "#55ff55",
    brightYellow: "#ffff55",
    brightBlue: "#5555ff",
    brightMagenta: "#ff55ff",
    brightCyan: "#55ffff",
    brightWhite: "#ffffff",
  };

  const element = document.getElementById("terminal");
  const statusLine = document.getElementById("chapter-status");
  const buttons = [...document.querySelectorAll("button[data-chapter]")];
  const screenReader = document.getElementById("screen-reader");
  let reader = null; // reader.js's hooks, once the terminal is open

  // The typed bytes the chapter has not taken yet, and the chapter's wait for more, if any.
  let typed = [];
  let waiting = null;
  let pendingWrites = 0;
  let afterWrites = [];
  let module = null;
  let running = null; // the promise of the running chapter's status
  let current = null; // the chapter shown
  let ended = false;
  let giveUp = false;
  let waits = 0;
  let screenAtWait = ""; // the whole screen as the module handed it over at the latest wait
  let audio = null;

  const term = new Terminal({
    cols: columns,
    rows: rows,
    fontFamily: '"Series Mono", monospace',
    fontSize: 16,
    lineHeight: 1,
    letterSpacing: 0,
    scrollback: 0,
    theme: theme,
    // Every colour pair legible on the page (dark blue on black is lifted to a readable blue);
    // the pictures and the terminal edition keep the exact palette.
    minimumContrastRatio: 4.5,
  });
  window.seriesTerminal = term;

  // Once every byte written so far is on the terminal's screen.
  function whenWritten(action) {
    if (pendingWrites === 0) action();
    else afterWrites.push(action);
  }

  function write(bytes) {
    pendingWrites++;
    term.write(bytes, () => {
      if (--pendingWrites > 0) return;
      const actions = afterWrites;
      afterWrites = [];
      actions.forEach((action) => action());
    });
  }

  function takeInto(buffer, capacity) {
    const count = Math.min(capacity, typed.length);
    module.HEAPU8.set(typed.slice(0, count), buffer);
    typed = typed.slice(count);
    return count;
  }

  // The module's keyboard (see runOnWebPage).
  const host = {
    write: write,
    takeBytes(buffer, capacity, timeout) {
      if (giveUp) return Promise.resolve(-1);
      if (typed.length > 0) return Promise.resolve(takeInto(buffer, capacity));
      return new Promise((resolve) => {
        const wait = { buffer, capacity, resolve, timer: null };
        waiting = wait;
        if (timeout >= 0) {
          // An Esc on its own, told from the start of a sequence: no rest yet.
          wait.timer = setTimeout(() => {
            waiting = null;
            resolve(0);
          }, timeout);
        } else {
          whenWritten(() => {
            if (waiting === wait) element.dataset.idle = "";
          });
        }
      });
    },
    discardBytes() {
      typed = [];
    },
    noteWait(kind, text, row, column) {
      screenAtWait = text;
      element.dataset.waitKind = kind;
      element.dataset.waits = String(++waits);
      // Once the screen is drawn, so that a bell it rang has been heard.
      whenWritten(() => reader.noteWait(kind, text, row, column));
    },
    noteLineKey(text, row, column) {
      whenWritten(() => reader.noteLineKey(text, row, column));
    },
  };

  // Ends the chapter's wait for bytes; the caller answers it.
  function endWait() {
    const wait = waiting;
    waiting = null;
    clearTimeout(wait.timer);
    delete element.dataset.idle;
    return wait;
  }

  const encoder = new TextEncoder();
  term.onData((data) => {
    startAudio();
    if (ended) {
      start(current);
      return;
    }
    typed.push(...encoder.encode(data));
    delete element.dataset.idle;
    if (waiting) {
      const wait = endWait();
      wait.resolve(takeInto(wait.buffer, wait.capacity));
    }
  });

  // A short tone, once a key has been pressed (browsers keep sound back until then), and a
  // flash around the terminal.
  function startAudio() {
    if (audio || typeof AudioContext === "undefined") return;
    audio = new AudioContext();
  }

  term.onBell(() => {
    reader.noteBell();
    element.classList.add("flash");
    setTimeout(() => element.classList.remove("flash"), 120);
    if (!audio || audio.state !== "running") return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.frequency.value = 800;
    volume.gain.value = 0.1;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.12);
  });

  function chapterNamed(name) {
    return chapters.find((chapter) => chapter.name === name) || chapters[0];
  }

  function chapterOfAddress() {
    return chapterNamed(decodeURIComponent(location.hash.slice(1)));
  }

  // Starts `chapter` afresh, after the running one has been given up.
  async function start(chapter) {
    current = chapter;
    buttons.forEach((button) =>
      button.setAttribute("aria-current", String(button.dataset.chapter === chapter.name)));
    // Until the module has loaded, the chapter of the address is the one it starts with.
    if (!module) return;
    if (running) {
      giveUp = true;
      if (waiting) endWait().resolve(abandoned);
      await running;
      if (current !== chapter) return; // another start came meanwhile
    }
    giveUp = false;
    ended = false;
    typed = [];
    waits = 0;
    element.dataset.waits = "0";
    delete element.dataset.idle;
    delete element.dataset.exitStatus;
    delete element.dataset.waitKind;
    statusLine.textContent = "";
    reader.noteStart();
    term.reset();
    document.title = `${chapter.title}: chronic headaches`;
    running = module.ccall("seriesRun", "number", ["number"], [chapter.number], { async: true });
    let status;
    try {
      status = await running;
    } catch (error) {
      console.error(error);
      tell("The series stopped working. Reload the page to start again.");
      return;
    }
    running = null;
    if (status === abandoned) return;
    whenWritten(() => {
      ended = true;
      element.dataset.exitStatus = String(status);
      const how =
        status === 0 ? "has ended" :
        status === interrupted ? "was stopped with Ctrl+C" : "stopped with an error";
      tell(`${chapter.title} ${how}. ` +
        "Press any key, tap the screen, or choose a chapter to begin again.");
    });
  }

  // The status line, also said to a reader who listens.
  function tell(sentence) {
    statusLine.textContent = sentence;
    reader?.say(sentence);
  }

  // The font's cell is this wide for its size; the rows of cells are taller than its size by
  // 2384/2048 or a little more, as the browser rounds them.
  const cellWidthPerEm = 1233 / 2048;
  const lineBoxPerEm = 2384 / 2048;

  // The largest font size, in tenths of a pixel, at which 80x25 cells fit the room left for the
  // terminal, with the terminal on whole pixels so that its rules are drawn sharp. (The font's
  // rules reach beyond their cells, so they join at any size: see web/cut-font.py.)
  function fitToWindow() {
    const screen = element.querySelector(".xterm-screen");
    const main = element.parentElement;
    const room = {
      width: main.clientWidth - 8,
      height: main.clientHeight - statusLine.offsetHeight - 16,
    };
    const largest = Math.min(room.height / 25 / lineBoxPerEm, room.width / 80 / cellWidthPerEm);
    for (let tenths = Math.floor(largest * 10) + 5; tenths > 60; tenths--) {
      term.options.fontSize = tenths / 10;
      const box = screen.getBoundingClientRect();
      if (box.width <= room.width && box.height <= room.height) break;
    }
    const left = Math.floor((room.width - screen.getBoundingClientRect().width) / 2);
    element.style.marginLeft = `${Math.max(0, left)}px`;
    element.style.marginTop = "0px";
    const top = element.getBoundingClientRect().top;
    element.style.marginTop = `${Math.ceil(top) - top}px`;
  }

  let resizeTimer = null;
  window.addEventListener("resize", () => {
    clearTimeout(resizeTimer);
    if (term.element) resizeTimer = setTimeout(fitToWindow, 50);
  });

  buttons.forEach((button) =>
    button.addEventListener("click", () => {
      const chapter = chapterNamed(button.dataset.chapter);
      // Enter goes to the chapter, never to the button again.
      term.focus();
      if (location.hash === `#${chapter.name}`) start(chapter);
      else location.hash = chapter.name;
    }));

  // The address's chapter, at each change of its fragment. Back and Forward between addresses
  // whose queries differ (the reading mode's ?reader) bring a popstate without a hashchange.
  let fragmentFollowed = location.hash;
  function followAddress() {
    if (location.hash === fragmentFollowed) return;
    fragmentFollowed = location.hash;
    start(chapterOfAddress());
    term.focus();
  }
  window.addEventListener("hashchange", followAddress);
  window.addEventListener("popstate", followAddress);

  screenReader.addEventListener("change", () => term.focus());

  // The licences in a dialog over the screen, closed with its button or Esc.
  const licences = document.getElementById("licences");
  document.getElementById("licences-open").addEventListener("click", () => licences.showModal());
  document.getElementById("licences-close").addEventListener("click", () => licences.close());

  async function begin() {
    await document.fonts.load('16px "Series Mono"');
    term.open(element);
    reader = SeriesReader.attach({
      terminal: term,
      toggle: screenReader,
      region: document.getElementById("reader-announcement"),
      help: document.getElementById("terminal-help"),
      heading: document.getElementById("series-heading"),
    });
    term.attachCustomKeyEventHandler((event) => reader.keyGoesToChapter(event));
    fitToWindow();
    module = await createSeriesModule({ seriesHost: host, wasmBinary: window.seriesWasmBinary });
    term.focus();
    start(chapterOfAddress());
  }

  begin().catch((error) => {
    console.error(error);
    tell("The series could not start here. Open the page from a web server, " +
      "or open headache-series.html, the copy that works from disk.");
  });
})();
