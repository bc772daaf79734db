// SPDX-License-Identifier: MIT
// Headless Chromium driven by its DevTools protocol over a pipe (no port,
// no downloads): open a page, evaluate in it, type keys as the browser
// gives them, take screenshots. For the web page's tests and figures.
'use strict';
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const ANSWER_MS = 10000;

class Browser {
  // A browser with its own profile folder (kept between visits while the
  // same folder is given).
  static async launch(profile) {
    const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'page-profile-'));
    const child = spawn('chromium', [
      '--headless=new', '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
      '--no-sandbox', '--disable-gpu', '--disable-extensions', '--mute-audio',
      '--allow-file-access-from-files', `--user-data-dir=${dir}`, 'about:blank',
    ], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const browser = new Browser(child, dir);
    child.stderr.on('data', () => {});
    for (const fd of [3, 4]) child.stdio[fd].on('error', () => {});
    const targets = await browser.send('Target.getTargets');
    const target = targets.targetInfos.find((t) => t.type === 'page');
    const attached = await browser.send('Target.attachToTarget',
                                        {targetId: target.targetId, flatten: true});
    browser.session = attached.sessionId;
    await browser.send('Page.enable', {}, true);
    await browser.send('Runtime.enable', {}, true);
    await browser.send('Emulation.setFocusEmulationEnabled', {enabled: true}, true);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.console = [];
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0; buffer = buffer.subarray(end + 1)) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        if (message.id && this.waiting.has(message.id)) {
          const {resolve, reject} = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(JSON.stringify(message.error)));
          else resolve(message.result);
        } else if (message.method) {
          if (message.method === 'Runtime.consoleAPICalled')
            this.console.push(message.params.args.map((a) => a.value).join(' '));
          for (const l of this.listeners) l(message);
        }
      }
    });
  }

  send(method, params = {}, inPage = false) {
    const id = this.next++;
    const message = {id, method, params};
    if (inPage || this.session) {
      if (inPage !== 'browser' && this.session) message.sessionId = this.session;
    }
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    // An answer that never comes is a failure that names the call.
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting.delete(id);
        reject(new Error(`no answer to ${method} within ${ANSWER_MS} ms`));
      }, ANSWER_MS);
      this.waiting.set(id, {
        resolve: (v) => { clearTimeout(timer); resolve(v); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
    });
  }

  // Opens an address and waits for its load.
  async open(url) {
    const loaded = new Promise((resolve) => {
      const listener = (m) => {
        if (m.method === 'Page.loadEventFired') {
          this.listeners = this.listeners.filter((l) => l !== listener);
          resolve();
        }
      };
      this.listeners.push(listener);
    });
    await this.send('Page.navigate', {url});
    await loaded;
  }

  // The value of an expression in the page (promises awaited).
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate',
                                   {expression, awaitPromise: true, returnByValue: true});
    if (result.exceptionDetails) throw new Error(JSON.stringify(result.exceptionDetails));
    return result.result.value;
  }

  // Waits until the expression is true in the page, up to `ms`.
  async until(expression, ms = 5000) {
    const end = Date.now() + ms;
    for (;;) {
      if (await this.evaluate(`!!(${expression})`)) return;
      if (Date.now() > end) throw new Error(`not so within ${ms} ms: ${expression}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  // A key as a keyboard gives it: its place (code), the character or name
  // (key) and the modifiers (1 Alt, 2 Ctrl, 8 Shift, as the protocol has them).
  async key(code, key, modifiers = 0) {
    const text = key.length === 1 && !(modifiers & 3) ? key : undefined;
    await this.send('Input.dispatchKeyEvent',
                    {type: text ? 'keyDown' : 'rawKeyDown', code, key, text, modifiers,
                     windowsVirtualKeyCode: virtualKey(code, key)});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', code, key, modifiers,
                                               windowsVirtualKeyCode: virtualKey(code, key)});
  }

  // Types text on a US keyboard.
  async type(text) {
    for (const ch of text) {
      const [code, shifted] = usKey(ch);
      await this.key(code, ch, shifted ? 8 : 0);
    }
  }

  async screenshot(file) {
    const shot = await this.send('Page.captureScreenshot', {format: 'png'});
    fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
  }

  async close() {
    try { await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 2000))]); }
    catch (e) { /* gone already */ }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
  }
}

const US_SHIFTED = '~!@#$%^&*()_+{}|:"<>?';
const US_PLAIN = '`1234567890-=[]\\;\',./';
const PUNCTUATION_CODES = ['Backquote', 'Digit1', 'Digit2', 'Digit3', 'Digit4', 'Digit5', 'Digit6',
  'Digit7', 'Digit8', 'Digit9', 'Digit0', 'Minus', 'Equal', 'BracketLeft', 'BracketRight',
  'Backslash', 'Semicolon', 'Quote', 'Comma', 'Period', 'Slash'];

function usKey(ch) {
  if (/[a-z]/.test(ch)) return ['Key' + ch.toUpperCase(), false];
  if (/[A-Z]/.test(ch)) return ['Key' + ch, true];
  if (ch === ' ') return ['Space', false];
  let i = US_PLAIN.indexOf(ch);
  if (i >= 0) return [PUNCTUATION_CODES[i], false];
  i = US_SHIFTED.indexOf(ch);
  if (i >= 0) return [PUNCTUATION_CODES[i], true];
  return ['', false];
}

const VIRTUAL = {Enter: 13, Escape: 27, Tab: 9, Backspace: 8, Space: 32, ArrowLeft: 37,
  ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46, Home: 36, End: 35,
  PageUp: 33, PageDown: 34};
function virtualKey(code, key) {
  if (VIRTUAL[code]) return VIRTUAL[code];
  if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
  if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
  if (/^F([1-9]|1[0-2])$/.test(code)) return 111 + Number(code.slice(1));
  return key.length === 1 ? key.toUpperCase().charCodeAt(0) : 0;
}

module.exports = {Browser};
