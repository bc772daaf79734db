// SPDX-License-Identifier: MIT
// What the page's tests share: the page opened in headless Chromium, and a
// run of the page and of the native program in lockstep, by the same keys
// (tmux's names), their screens compared as they come.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {Browser} = require('./browser.js');
const {NativeRun} = require('./native.js');

const ROOT = path.resolve(__dirname, '..', '..');
const PAGE = process.env.SCREEN_DESIGNER_PAGE || path.join(ROOT, 'build-web', 'index.html');
const NATIVE = process.env.SCREEN_DESIGNER || path.join(ROOT, 'build', 'screen-designer');
const SETTLE_MS = 5000;

function pageUrl(query) {
  return 'file://' + PAGE + '?cells' + (query ? '&' + query : '');
}

// tmux's key names as the browser's: [code, key, modifiers of the protocol].
const NAMED = {Enter: ['Enter', 'Enter'], Escape: ['Escape', 'Escape'], Tab: ['Tab', 'Tab'],
  BSpace: ['Backspace', 'Backspace'], Up: ['ArrowUp', 'ArrowUp'], Down: ['ArrowDown', 'ArrowDown'],
  Left: ['ArrowLeft', 'ArrowLeft'], Right: ['ArrowRight', 'ArrowRight'], Home: ['Home', 'Home'],
  End: ['End', 'End'], PPage: ['PageUp', 'PageUp'], NPage: ['PageDown', 'PageDown'],
  IC: ['Insert', 'Insert'], DC: ['Delete', 'Delete']};
function browserKey(name) {
  const ctrl = /^C-(.)$/.exec(name);
  if (ctrl) return ['Key' + ctrl[1].toUpperCase(), ctrl[1], 2];
  const shift = /^S-(.+)$/.exec(name);
  if (shift) {
    const [code, key] = browserKey(shift[1]);
    return [code, key, 8];
  }
  const alt = /^M-(.)$/.exec(name);
  if (alt) return ['Key' + alt[1].toUpperCase(), alt[1], 1];
  if (/^F([1-9]|1[0-2])$/.test(name)) return [name, name, 0];
  if (NAMED[name]) return [...NAMED[name], 0];
  throw new Error('no browser key for ' + name);
}

// A page in its own browser; `profile` keeps its storage between visits.
async function openPage(query, profile) {
  const browser = await Browser.launch(profile);
  await browser.send('Emulation.setDeviceMetricsOverride',
                     {width: 1320, height: 880, deviceScaleFactor: 1, mobile: false});
  await browser.open(pageUrl(query));
  await browser.until('window.screenDesignerPage && window.screenDesignerPage.module', 10000);
  return browser;
}

async function pageText(browser) {
  const text = await browser.evaluate('window.screenDesignerPage.screenText || ""');
  const rows = text.split('\n').map((l) => l.trimEnd());
  return Array.from({length: 25}, (_, i) => rows[i] || '');
}

// The page and the native program, run by the same keys.
class Lockstep {
  constructor(browser, native) {
    this.browser = browser;
    this.native = native;
  }

  async press(name, times = 1) {
    const [code, key, modifiers] = browserKey(name);
    for (let i = 0; i < times; i++) await this.browser.key(code, key, modifiers);
    this.native.press(name, times);
  }

  async type(text) {
    await this.browser.type(text);
    this.native.type(text);
  }

  // Waits until both show `text` and then the same screen, text and
  // colours; returns its text.
  async same(text) {
    const end = Date.now() + SETTLE_MS;
    let page = [], native = [], colours = [];
    for (;;) {
      page = await pageText(this.browser);
      native = this.native.text();
      const shown = page.join('\n').includes(text) && native.join('\n').includes(text);
      if (shown && page.join('\n') === native.join('\n')) {
        colours = await this.colourDifferences();
        if (colours.length === 0) return page;
      }
      if (Date.now() > end) break;
      await new Promise((r) => setTimeout(r, 30));
    }
    assert.deepStrictEqual(page, native, `the page's screen and the native one, waiting for "${text}"`);
    assert.deepStrictEqual(colours, [], `the colours of the page's screen and the native one at "${text}"`);
    return page;
  }

  // The cells whose colours differ: the foreground where a glyph shows it,
  // the background and the blink everywhere the terminal was given them.
  async colourDifferences() {
    const attributes = await this.browser.evaluate('window.screenDesignerPage.screenAttributes');
    const native = this.native.colours(), wrong = [];
    for (let row = 0; row < 25; row++) {
      for (let col = 0; col < 80; col++) {
        const cell = (native[row] || [])[col];
        if (!cell || cell.reverse) continue;
        const a = attributes[row * 80 + col], fg = a & 15, bg = (a >> 4) & 7, blink = (a & 128) !== 0;
        const glyph = cell.glyph !== ' ' && cell.glyph !== '\u00a0';
        if ((glyph && cell.fg >= 0 && cell.fg !== fg) || (cell.bg >= 0 && cell.bg !== bg) ||
            cell.blink !== blink)
          wrong.push(`column ${col + 1} row ${row + 1}: page ${fg}/${bg}${blink ? ' blink' : ''},` +
                     ` native ${cell.fg}/${cell.bg}${cell.blink ? ' blink' : ''}`);
      }
    }
    return wrong.slice(0, 5);
  }

  // Both ended: the page's exit status and the native one.
  async ended() {
    await this.browser.until('window.screenDesignerPage.exitCode !== undefined', SETTLE_MS);
    const end = Date.now() + SETTLE_MS;
    while (this.native.status() === undefined && Date.now() < end)
      await new Promise((r) => setTimeout(r, 30));
    return [await this.browser.evaluate('window.screenDesignerPage.exitCode'), this.native.status()];
  }
}

// A file of the page's folder (after the run: as stored), as bytes.
async function pageFile(browser, name) {
  await browser.until('!window.screenDesignerPage.running && window.screenDesignerPage.module', SETTLE_MS);
  const bytes = await browser.evaluate(`(async () => {
    const s = window.screenDesignerPage;
    await s.ready;
    const fs = s.module.FS, p = '/designs/' + ${JSON.stringify(name)};
    return fs.analyzePath(p).exists ? Array.from(fs.readFile(p)) : null;
  })()`);
  return bytes && Buffer.from(bytes);
}

// Presses the mouse at the middle of a cell, drags it over cells and lets
// go at the last: the browser's own mouse events.
async function drag(browser, cells) {
  const box = await browser.evaluate(`(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {left: r.left, top: r.top, scale: r.width / 640};
  })()`);
  const at = ([col, row]) => ({x: box.left + ((col - 1) * 8 + 4) * box.scale,
                              y: box.top + ((row - 1) * 16 + 8) * box.scale});
  const mouse = (type, cell, buttons) => browser.send('Input.dispatchMouseEvent',
    Object.assign({type, button: 'left', buttons, clickCount: 1}, at(cell)));
  await mouse('mousePressed', cells[0], 1);
  for (const cell of cells.slice(1)) await mouse('mouseMoved', cell, 1);
  await mouse('mouseReleased', cells[cells.length - 1], 0);
}

// A screen file's bytes: these rows, then empty ones, 24 lines in all.
function screenFile(rows) {
  const all = Array.from({length: 24}, (_, i) => rows[i] || '');
  return Buffer.from(all.map((r) => r.padEnd(80) + '\r\n').join(''), 'latin1');
}

async function pageAttribute(browser, col, row) {
  return browser.evaluate(`window.screenDesignerPage.screenAttributes[${(row - 1) * 80 + col - 1}]`);
}

module.exports = {ROOT, PAGE, NATIVE, Browser, NativeRun, Lockstep, openPage, pageText, pageFile,
                  pageAttribute, pageUrl, drag, screenFile, SETTLE_MS};
