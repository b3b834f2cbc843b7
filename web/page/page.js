// The page around the series' module: an 80x25 terminal (xterm.js) that shows what the chapter
// draws and passes on what is typed, tapped or sent by a soft keyboard, the on-screen keys, the
// chapter buttons and the address that pick a chapter, the bell, and the line that tells a
// chapter has ended, and the licences. The screen is fitted to the window: beside the page's
// other parts in a short landscape window (a phone held sideways), above them otherwise. What a
// reader who listens hears, and the keys that leave the terminal, are reader.js's.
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
  const menuButton = document.getElementById("menu-button");
  const keyButtons = [...document.querySelectorAll("button[data-key]")];

  // The typed bytes the chapter has not taken yet, in the chunks they came in (a paste may be
  // far longer than a call's arguments can spread), and the chapter's wait for more, if any.
  let typed = [];
  let typedCount = 0;
  let waiting = null;
  let pendingWrites = 0;
  let everWritten = false; // a fresh terminal needs no reset
  let afterWrites = [];
  let module = null;
  let running = null; // the promise of the running chapter's status
  let current = null; // the chapter shown
  let startRequests = 0; // only the latest request to start a chapter goes on
  let failed = false;
  let ended = false;
  let giveUp = false;
  let waits = 0;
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
    everWritten = true;
    pendingWrites++;
    term.write(bytes, () => {
      if (--pendingWrites > 0) return;
      const actions = afterWrites;
      afterWrites = [];
      actions.forEach((action) => action());
    });
  }

  function takeInto(buffer, capacity) {
    let count = 0;
    while (count < capacity && typed.length > 0) {
      const chunk = typed[0];
      const part = chunk.subarray(0, capacity - count);
      module.HEAPU8.set(part, buffer + count);
      count += part.length;
      if (part.length === chunk.length) typed.shift();
      else typed[0] = chunk.subarray(part.length);
    }
    typedCount -= count;
    return count;
  }

  function forgetTyped() {
    typed = [];
    typedCount = 0;
  }

  // The module's keyboard (see runOnWebPage).
  const host = {
    write: write,
    takeBytes(buffer, capacity, timeout) {
      if (giveUp) return Promise.resolve(-1);
      if (typedCount > 0) return Promise.resolve(takeInto(buffer, capacity));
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
    discardBytes: forgetTyped,
    noteWait(kind, text, row, column) {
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

  // Every way of typing ends here, keys, taps, on-screen keys and a soft keyboard's text alike:
  // the chapter cannot tell them apart.
  const encoder = new TextEncoder();
  function type(text) {
    startAudio();
    if (ended) {
      start(current);
      return;
    }
    if (!module || failed) return;
    const bytes = encoder.encode(text);
    typed.push(bytes);
    typedCount += bytes.length;
    delete element.dataset.idle;
    if (waiting) {
      const wait = endWait();
      wait.resolve(takeInto(wait.buffer, wait.capacity));
    }
  }
  term.onData(type);

  // A short tone, once a key has been pressed (browsers keep sound back until then), and a
  // flash around the terminal; at most once a frame, however many bells a paste rings.
  function startAudio() {
    if (audio || typeof AudioContext === "undefined") return;
    audio = new AudioContext();
  }

  let bellRung = false;
  let flashTimer = null;
  function ringBell() {
    bellRung = false;
    element.classList.add("flash");
    clearTimeout(flashTimer);
    flashTimer = setTimeout(() => element.classList.remove("flash"), 120);
    if (!audio || audio.state !== "running") return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.frequency.value = 800;
    volume.gain.value = 0.1;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.12);
  }

  term.onBell(() => {
    reader.noteBell();
    if (bellRung) return;
    bellRung = true;
    requestAnimationFrame(ringBell);
  });

  function chapterNamed(name) {
    return chapters.find((chapter) => chapter.name === name) || chapters[0];
  }

  // Any address that names no chapter, a malformed one included, is chapter I's.
  function chapterOfAddress() {
    let name = "";
    try {
      name = decodeURIComponent(location.hash.slice(1));
    } catch {
      // a stray "%"
    }
    return chapterNamed(name);
  }

  function endingSentence(chapter, status) {
    const again = "Press any key, tap the screen, or choose a chapter to begin again.";
    if (status === 0) return `${chapter.title} has ended. ${again}`;
    if (status === 130) return `${chapter.title} was stopped with Ctrl+C. ${again}`;
    return `${chapter.title} stopped with an error. ${again}`;
  }

  // The module cannot go on (it ran out of memory, or trapped): nothing starts again.
  function fail(error) {
    if (failed) return;
    failed = true;
    console.error(error);
    reader?.say("The series stopped working. Reload the page to start again.");
    statusLine.textContent = "The series stopped working. ";
    const reload = document.createElement("button");
    reload.type = "button";
    reload.textContent = "Reload the page to start again.";
    reload.addEventListener("click", () => location.reload());
    statusLine.append(reload);
  }

  // Starts `chapter` afresh, after the running one has been given up.
  async function start(chapter) {
    current = chapter;
    const request = ++startRequests;
    buttons.forEach((button) =>
      button.setAttribute("aria-current", String(button.dataset.chapter === chapter.name)));
    // Until the module has loaded, the chapter of the address is the one it starts with.
    if (!module || failed) return;
    if (running) {
      giveUp = true;
      if (waiting) endWait().resolve(abandoned);
      await running;
      // Another start came meanwhile (a double tap on a button, the address changed again):
      // that one goes on, and only that one.
      if (request !== startRequests) return;
    }
    giveUp = false;
    ended = false;
    forgetTyped();
    waits = 0;
    element.dataset.waits = "0";
    delete element.dataset.idle;
    delete element.dataset.exitStatus;
    delete element.dataset.waitKind;
    statusLine.textContent = "";
    reader.noteStart();
    if (everWritten) term.reset();
    document.title = `${chapter.title}: chronic headaches`;
    running = new Promise((resolve) =>
      resolve(module.ccall("seriesRun", "number", ["number"], [chapter.number], { async: true })))
      .catch((error) => {
        fail(error);
        return abandoned;
      });
    const status = await running;
    running = null;
    if (status === abandoned) return;
    whenWritten(() => {
      ended = true;
      element.dataset.exitStatus = String(status);
      tell(endingSentence(chapter, status));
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

  // The screen's size in CSS px at a font size, worked out as xterm.js's renderer does: a
  // character measured on a canvas, its height rounded up to device pixels, the whole rounded to
  // CSS pixels. A size worked out here costs no layout, where each size given to the terminal
  // lays it out anew.
  const measuring =
    typeof OffscreenCanvas === "function"
      ? new OffscreenCanvas(1, 1).getContext("2d")
      : document.createElement("canvas").getContext("2d");
  function screenSizeAt(fontSize) {
    measuring.font = `${fontSize}px ${term.options.fontFamily}`;
    const metrics = measuring.measureText("W");
    const ratio = window.devicePixelRatio || 1;
    const rowHeight = Math.ceil((metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) * ratio);
    return {
      width: Math.round((metrics.width * ratio * columns) / ratio),
      height: Math.round((rowHeight * rows) / ratio),
    };
  }
  const coarsePointer = window.matchMedia("(pointer: coarse)");

  // Browser zoom changes devicePixelRatio as a sharper screen would; only a change since the page
  // was loaded is taken for zoom. The window is then fitted as if it were that much larger, so
  // that zoom enlarges the screen (what no longer fits is reached by scrolling), and a window
  // made smaller fits it again.
  const loadPixelRatio = window.devicePixelRatio || 1;
  function windowRoom() {
    const zoom = (window.devicePixelRatio || 1) / loadPixelRatio;
    // Zoomed in, the page is expected to need its scroll bars: they take none of the room.
    const root = document.documentElement;
    const [width, height] =
      zoom > 1 ? [window.innerWidth, window.innerHeight] : [root.clientWidth, root.clientHeight];
    return { width: width * zoom, height: height * zoom };
  }

  // The size the screen was last fitted to, and whether a soft keyboard covers part of it.
  let fittedRoom = null;
  let keyboardShown = false;

  // The largest font size, in tenths of a pixel, at which 80x25 cells fit the room left for the
  // terminal, with the terminal on whole pixels so that its rules are drawn sharp. (The font's
  // rules reach beyond their cells, so they join at any size: see web/cut-font.py.) In a short
  // landscape window, a phone held sideways, the rest of the page goes beside the screen.
  function fitToWindow() {
    const available = windowRoom();
    fittedRoom = { ...available, pixelRatio: window.devicePixelRatio };
    keyboardShown = false;
    const beside = window.seriesSideBySide(available);
    document.documentElement.classList.toggle("beside", beside);
    if (!beside) closeMenu();
    const main = element.parentElement;
    const style = getComputedStyle(main);
    const padding = {
      width: parseFloat(style.paddingLeft) + parseFloat(style.paddingRight),
      height: parseFloat(style.paddingTop) + parseFloat(style.paddingBottom),
    };
    // Beside the rest, the screen has the window's height; above it, what the rest leaves.
    const others = beside
      ? { width: document.documentElement.clientWidth - main.offsetWidth, height: 0 }
      : {
        width: 0,
        height: document.body.getBoundingClientRect().height - main.getBoundingClientRect().height,
      };
    // The screen's top on a whole pixel, so that its rows are drawn sharp.
    element.style.marginTop = "0px";
    const top = element.getBoundingClientRect().top + window.scrollY;
    const shift = Math.ceil(top) - top;
    element.style.marginTop = `${shift}px`;
    const room = {
      width: available.width - others.width - padding.width,
      height: available.height - others.height - padding.height - shift,
    };
    // The largest size that fits by the terminal's own rule, worked out before the terminal is
    // given it; the terminal, once open, is measured to make sure.
    const fits = (box) => box.width <= room.width && box.height <= room.height;
    const fitsAt = (tenths) => fits(screenSizeAt(tenths / 10));
    const largest = Math.min(room.height / 25 / lineBoxPerEm, room.width / 80 / cellWidthPerEm);
    let tenths = Math.max(60, Math.floor(10 * largest));
    while (fitsAt(tenths + 1)) tenths++;
    while (tenths > 60 && !fitsAt(tenths)) tenths--;
    term.options.fontSize = tenths / 10;
    // Until the terminal is open, its place is kept at the size it will have.
    const screen = term.element && element.querySelector(".xterm-screen");
    while (screen && tenths > 60 && !fits(screen.getBoundingClientRect())) {
      term.options.fontSize = --tenths / 10;
    }
    const width = screen ? screen.getBoundingClientRect().width : screenSizeAt(tenths / 10).width;
    element.style.width = screen ? "" : `${width}px`;
    const left = Math.floor((main.clientWidth - padding.width - width) / 2);
    element.style.marginLeft = `${Math.max(0, left)}px`;
  }

  // While a soft keyboard covers the lower part of the page, the row of the cursor is scrolled
  // into what is left in view.
  function keepCursorInView() {
    const visible = window.visualViewport || { offsetTop: 0, height: window.innerHeight };
    const box = element.querySelector(".xterm-screen").getBoundingClientRect();
    const rowHeight = box.height / rows;
    const rowTop = box.top + term.buffer.active.cursorY * rowHeight;
    const below = rowTop + rowHeight - (visible.offsetTop + visible.height);
    const above = visible.offsetTop - rowTop;
    if (below > 0) window.scrollBy(0, Math.ceil(below));
    else if (above > 0) window.scrollBy(0, -Math.ceil(above));
  }

  // A window that keeps its width and loses height while a touch reader types has a soft
  // keyboard over it: the screen keeps its size, and the page scrolls instead.
  function softKeyboardCame(available) {
    return (
      coarsePointer.matches &&
      fittedRoom !== null &&
      fittedRoom.pixelRatio === window.devicePixelRatio && // zoom changes it; a keyboard never
      element.contains(document.activeElement) &&
      Math.abs(available.width - fittedRoom.width) < 1 &&
      available.height < fittedRoom.height
    );
  }

  let resizeTimer = null;
  function roomChanged() {
    clearTimeout(resizeTimer);
    if (!term.element) return;
    resizeTimer = setTimeout(() => {
      if (softKeyboardCame(windowRoom())) {
        keyboardShown = true;
        keepCursorInView();
      } else {
        fitToWindow();
      }
    }, 50);
  }
  window.addEventListener("resize", roomChanged);
  // A zoom that changes the pixel ratio apart from the window's size, as some browsers report
  // it, fits the screen again too.
  function watchPixelRatio() {
    const ratio = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    ratio.addEventListener("change", () => {
      roomChanged();
      watchPixelRatio();
    }, { once: true });
  }
  watchPixelRatio();
  // Where the browser shrinks only the visual viewport for a soft keyboard (pinch zoom shrinks
  // it too, but enlarges its scale).
  window.visualViewport?.addEventListener("resize", () => {
    const visible = window.visualViewport;
    keyboardShown = visible.scale <= 1 && visible.height < window.innerHeight - 1;
    if (keyboardShown) keepCursorInView();
  });
  term.onCursorMove(() => {
    if (keyboardShown) keepCursorInView();
  });

  // The menu that holds the chapter buttons while the rest of the page is beside the screen.
  function closeMenu() {
    menuButton.setAttribute("aria-expanded", "false");
    document.body.classList.remove("menu-open");
  }
  menuButton.addEventListener("click", () => {
    const open = menuButton.getAttribute("aria-expanded") !== "true";
    menuButton.setAttribute("aria-expanded", String(open));
    document.body.classList.toggle("menu-open", open);
  });

  buttons.forEach((button) =>
    button.addEventListener("click", () => {
      const chapter = chapterNamed(button.dataset.chapter);
      closeMenu();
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

  // Touch: a tap on the screen is a key at a one-key wait and after the end; during a typed
  // answer it brings up the device's keyboard. A mouse click stays text selection, and a long
  // press or a drag is no key. The mouse events a browser makes of a touch are kept from
  // xterm.js, or two quick taps would select a word, as a double click does.
  const tapKey = " ";
  let touch = null;
  element.addEventListener("pointerdown", (event) => {
    touch = null;
    if (event.pointerType !== "touch" && event.pointerType !== "pen") return;
    event.preventDefault();
    touch = { id: event.pointerId, x: event.clientX, y: event.clientY, time: event.timeStamp };
  });
  element.addEventListener("pointercancel", () => (touch = null));
  element.addEventListener("pointerup", (event) => {
    const tap = touch;
    touch = null;
    if (!tap || tap.id !== event.pointerId) return;
    const moved = Math.hypot(event.clientX - tap.x, event.clientY - tap.y);
    if (moved > 10 || event.timeStamp - tap.time > 500) return;
    if (ended || element.dataset.waitKind === "key") type(tapKey);
    else term.focus();
  });

  // The on-screen keys type what the keys they name type, and leave the focus where it is, so
  // that a soft keyboard that is up stays up.
  const keyBytes = { Space: " ", Backspace: "\x7f", Enter: "\r" };
  for (const button of keyButtons) {
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", () => {
      const key = button.dataset.key;
      if (key === "Keyboard") {
        // A focus given by a tap brings the device's keyboard up, even where it had gone down.
        term.blur();
        term.focus();
        return;
      }
      type(keyBytes[key] ?? key);
    });
  }

  // What a soft keyboard sends. It may insert text with no key pressed, or press keys that say
  // nothing of themselves (keyCode 229) and then insert it, or end an answer with a line break
  // inserted rather than an Enter key: all of it is typed here, whether or not xterm.js takes
  // inserted text (it does not in its screen-reader mode), and a line break is Enter. Text that
  // a real key press has typed already (in screen-reader mode xterm.js lets it reach the field)
  // is not typed twice. Composed text is xterm.js's, as it comes at the composition's end.
  const silentKeys =
    ["Unidentified", "Process", "Dead", "Shift", "Control", "Alt", "Meta", "CapsLock"];
  let keyTyped = false;
  element.addEventListener("keydown", (event) => {
    const silent = event.isComposing || event.keyCode === 229 || silentKeys.includes(event.key);
    keyTyped = !silent;
  }, true);
  element.addEventListener("keyup", () => (keyTyped = false), true);
  element.addEventListener("beforeinput", (event) => {
    if (event.isComposing || !event.cancelable) return;
    const fromKey = keyTyped;
    keyTyped = false;
    const kind = event.inputType;
    let text = null;
    if (kind === "insertLineBreak" || kind === "insertParagraph") text = "\r";
    else if (kind === "insertText" && event.data) text = event.data.replace(/\r?\n/g, "\r");
    else if (kind === "deleteContentBackward") text = "\x7f";
    if (text === null || fromKey) return;
    event.preventDefault();
    type(text);
  }, true);

  const nextTask = () => new Promise((go) => setTimeout(go));

  // The start is split into tasks of their own, so that the page answers in between; the module
  // compiles meanwhile.
  async function begin() {
    await nextTask();
    const loading = createSeriesModule({ seriesHost: host, wasmBinary: window.seriesWasmBinary });
    loading.catch(() => {}); // told below, once awaited
    await document.fonts.load('16px "Series Mono"');
    await nextTask();
    // The terminal is laid out once, at the size it will have.
    fitToWindow();
    await nextTask();
    term.open(element);
    reader = SeriesReader.attach({
      terminal: term,
      toggle: screenReader,
      region: document.getElementById("reader-announcement"),
      help: document.getElementById("terminal-help"),
      heading: document.getElementById("series-heading"),
    });
    term.attachCustomKeyEventHandler((event) => reader.keyGoesToChapter(event));
    // What the field that takes typed text wants, said to a soft keyboard.
    const field = term.textarea;
    field.setAttribute("inputmode", "text");
    field.setAttribute("enterkeyhint", "enter");
    field.setAttribute("autocomplete", "off");
    field.setAttribute("autocapitalize", "none");
    await nextTask();
    fitToWindow();
    module = await loading;
    await nextTask();
    term.focus();
    start(chapterOfAddress());
  }

  begin().catch((error) => {
    console.error(error);
    tell("The series could not start here. Open the page from a web server, " +
      "or open headache-series.html, the copy that works from disk.");
  });
})();
