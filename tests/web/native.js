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

module.exports = {NativeRun};
