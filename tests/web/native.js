// SPDX-License-Identifier: MIT
// The native program in a real terminal (tmux, 80 x 25), for the page's
// tests to hold the page against: the same keys, the screen's text, the
// exit status.
'use strict';
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

let sessions = 0;

class NativeRun {
  // Starts `program args...` in a fresh folder (with `files` in it).
  constructor(program, args, files = {}) {
    this.work = fs.mkdtempSync(path.join(os.tmpdir(), 'page-native-'));
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(this.work, name), bytes);
    this.socket = `page-test-${process.pid}-${sessions++}`;
    const quoted = [path.resolve(program), ...args].map((a) => `'${a.replace(/'/g, `'\\''`)}'`).join(' ');
    this.tmux('new-session', '-d', '-x', '80', '-y', '25', '-s', 'main', '-c', this.work,
              `TERM=xterm-256color ${quoted} >.stdout; echo $? >.status`);
    this.tmux('set-option', '-t', 'main', 'remain-on-exit', 'on');
  }

  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, '-f', '/dev/null', ...args], {encoding: 'utf8'});
  }

  // The 25 rows' text, trailing blanks dropped.
  text() {
    const rows = this.tmux('capture-pane', '-p', '-t', 'main').split('\n').map((l) => l.trimEnd());
    return Array.from({length: 25}, (_, i) => rows[i] || '');
  }

  // The 25 rows' colours, cell by cell, as the VGA's: {fg, bg, blink};
  // a colour the terminal left at its default is -1.
  colours() {
    const capture = this.tmux('capture-pane', '-p', '-e', '-N', '-t', 'main');
    const rows = [];
    let style = {fg: -1, bg: -1, blink: false, reverse: false}, row = [];
    const apply = (params) => {
      const p = params.length ? params : [0];
      for (let i = 0; i < p.length; i++) {
        const v = p[i];
        if (v === 0) style = {fg: -1, bg: -1, blink: false, reverse: false};
        else if (v === 5) style.blink = true;
        else if (v === 25) style.blink = false;
        else if (v === 7) style.reverse = true;
        else if (v === 27) style.reverse = false;
        else if (v >= 30 && v <= 37) style.fg = v - 30;
        else if (v >= 90 && v <= 97) style.fg = v - 90 + 8;
        else if (v === 39) style.fg = -1;
        else if (v >= 40 && v <= 47) style.bg = v - 40;
        else if (v >= 100 && v <= 107) style.bg = v - 100 + 8;
        else if (v === 49) style.bg = -1;
        else if ((v === 38 || v === 48) && p[i + 1] === 5) {
          style[v === 38 ? 'fg' : 'bg'] = p[i + 2];
          i += 2;
        }
      }
    };
    for (let i = 0; i < capture.length;) {
      if (capture[i] === '\x1b' && capture[i + 1] === '[') {
        const end = capture.slice(i + 2).search(/[^0-9;]/) + i + 2;
        if (capture[end] === 'm') apply(capture.slice(i + 2, end).split(';').filter((x) => x !== '').map(Number));
        i = end + 1;
      } else if (capture[i] === '\n') {
        rows.push(row);
        row = [];
        i++;
      } else {
        const ch = String.fromCodePoint(capture.codePointAt(i));
        row.push({glyph: ch, fg: vga(style.fg), bg: vga(style.bg), blink: style.blink,
                  reverse: style.reverse});
        i += ch.length;
      }
    }
    if (row.length) rows.push(row);
    return rows;
  }

  press(name, times = 1) {
    for (let i = 0; i < times; i++) this.tmux('send-keys', '-t', 'main', name);
  }

  type(text) {
    this.tmux('send-keys', '-t', 'main', '-l', text);
  }

  // The exit status once the program has ended, or undefined.
  status() {
    const file = path.join(this.work, '.status');
    const code = fs.existsSync(file) ? fs.readFileSync(file, 'utf8').trim() : '';
    return code === '' ? undefined : Number(code);
  }

  file(name) {
    return fs.readFileSync(path.join(this.work, name));
  }

  stdout() {
    return fs.readFileSync(path.join(this.work, '.stdout'), 'utf8');
  }

  close() {
    try { this.tmux('kill-server'); } catch (e) { /* ended already */ }
    fs.rmSync(this.work, {recursive: true, force: true});
  }
}

const VGA = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

// The VGA colour a terminal's colour index stands for: the nearest to the
// index's colour in xterm's palette (ANSI's first 16 in their own order).
function vga(index) {
  if (index < 0) return -1;
  if (index < 16) return [0, 4, 2, 6, 1, 5, 3, 7][index % 8] + (index >= 8 ? 8 : 0);
  let rgb;
  if (index >= 232) {
    const grey = 8 + 10 * (index - 232);
    rgb = grey << 16 | grey << 8 | grey;
  } else {
    const levels = [0, 95, 135, 175, 215, 255], i = index - 16;
    rgb = levels[Math.floor(i / 36)] << 16 | levels[Math.floor(i / 6) % 6] << 8 | levels[i % 6];
  }
  let best = 0, bestDistance = Infinity;
  VGA.forEach((c, n) => {
    let d = 0;
    for (const shift of [16, 8, 0]) d += (((rgb >> shift) & 255) - ((c >> shift) & 255)) ** 2;
    if (d < bestDistance) [best, bestDistance] = [n, d];
  });
  return best;
}

module.exports = {NativeRun};
