// SPDX-License-Identifier: MIT
// What the page's host asks of the browser. The page's script gives the
// module a `page` object: its queue of the browser's events, the canvas,
// the tone and the clipboard; these functions are the host's way to it.
mergeInto(LibraryManager.library, {
  page_take_event: function (numbers, text, textSize) {
    var page = Module['page'];
    var event = page.events.shift();
    if (!event) return 0;
    var n = event.numbers || [];
    for (var i = 0; i < 8; i++) HEAP32[(numbers >> 2) + i] = n[i] | 0;
    stringToUTF8(event.text || '', text, textSize);
    return event.kind;
  },
  page_wait__deps: ['$Asyncify'],
  page_wait: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['page'].await(milliseconds, wakeUp);
    });
  },
  page_now: function () {
    return performance.now();
  },
  page_mouse_absolute: function () {
    return Module['page'].mouseAbsolute ? 1 : 0;
  },
  page_draw: function (rgba, width, height) {
    Module['page'].draw(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width,
                        height);
  },
  page_tone: function (hertz, milliseconds) {
    Module['page'].tone(hertz, milliseconds);
  },
  page_copy: function (utf8) {
    Module['page'].copy(UTF8ToString(utf8));
  },
  page_title: function (name) {
    Module['page'].title(UTF8ToString(name));
  },
  page_output: function (bytes, length) {
    Module['page'].output(HEAPU8.slice(bytes, bytes + length));
  },
  page_wants_cells: function () {
    return Module['page'].wantsCells ? 1 : 0;
  },
  page_cells: function (utf8, attributes) {
    Module['page'].cells(UTF8ToString(utf8), HEAPU8.slice(attributes, attributes + 2000));
  },
  page_ending: function (exitCode) {
    Module['page'].ending(exitCode);
  },
});
