// Whether the rest of the page goes beside the screen: in a short landscape window, a phone held
// sideways. Run in the head, before anything is drawn, so that the page has this layout from its
// first paint and never jumps into it; page.js asks the same rule again whenever the window
// changes.
"use strict";

window.seriesSideBySide = (room) => room.width > room.height && room.height < 600;
document.documentElement.classList.toggle(
  "beside",
  window.seriesSideBySide({
    width: document.documentElement.clientWidth,
    height: document.documentElement.clientHeight,
  }));
