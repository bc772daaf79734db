// SPDX-License-Identifier: MIT
// edit in the page: the native tmux tests' keys with the same screens and
// file; the browser's paste at the cursor; the copy to the clipboard; the
// mouse at its cell.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {NATIVE, NativeRun, Lockstep, openPage, pageText, pageFile, drag,
       screenFile} = require('./page_support.js');

test('typed, drawn, saved and quit: the native screens and file', async () => {
  const browser = await openPage('run=edit&design=E.txt');
  const native = new NativeRun(NATIVE, ['edit', 'E.txt']);
  const both = new Lockstep(browser, native);
  try {
    await both.same('E.txt');
    await both.type('Name: [XXXX');
    for (const key of ['Enter', 'F4', 'Right', 'Right', 'Down']) await both.press(key);
    await both.same('══╗');
    await both.press('C-s');
    await both.same('Saved');
    await both.press('F2');
    await both.press('Left');
    await both.type('z');
    await both.press('C-q');
    await both.same('Save changes?');
    await both.type('n');
    assert.deepStrictEqual(await both.ended(), [0, 0]);
    const saved = await pageFile(browser, 'E.txt');
    assert.ok(saved.equals(native.file('E.txt')), 'the native bytes');
    assert.ok(saved.equals(screenFile(['Name: [XXXX', '\xCD\xCD\xBB', '  \xBA'])));
  } finally {
    native.close();
    await browser.close();
  }
});

test('a paste comes whole at the cursor; a copy goes to the clipboard', async () => {
  const browser = await openPage('run=edit&design=P.txt');
  const native = new NativeRun(NATIVE, ['edit', 'P.txt']);
  const both = new Lockstep(browser, native);
  try {
    await both.same('P.txt');
    await both.press('Right', 4);
    await both.same('P.txt');
    const text = 'Hi ╔\nthere';
    await browser.evaluate(`(() => {
      const data = new DataTransfer();
      data.setData('text/plain', ${JSON.stringify(text)});
      document.getElementById('screen').dispatchEvent(
        new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    })()`);
    native.tmux('set-buffer', '-b', 'p', text);
    native.tmux('paste-buffer', '-p', '-b', 'p', '-t', 'main');
    const screen = await both.same('there');
    assert.strictEqual(screen[0], '    Hi ╔');
    await both.press('Up');
    await both.press('Home');
    await both.press('Right', 4);
    await both.press('S-Right', 2);
    await both.same('there');
    await browser.key('KeyC', 'c', 2);  // copy, not the break
    // The selection takes the cursor's cell too: three cells.
    await browser.until('screenDesignerPage.copied === "Hi "');
    await both.press('C-s');
    await both.same('Saved');
    await both.press('C-q');
    assert.deepStrictEqual(await both.ended(), [0, 0]);
    const saved = await pageFile(browser, 'P.txt');
    assert.ok(saved.equals(native.file('P.txt')), 'the native bytes');
    assert.ok(saved.equals(screenFile(['    Hi \xC9', '    there'])));
  } finally {
    native.close();
    await browser.close();
  }
});

test('the mouse at its cell: a drag draws with the pen, a click places the cursor', async () => {
  const browser = await openPage('run=edit&design=M.txt');
  try {
    await browser.until('(screenDesignerPage.screenText || "").includes("M.txt")');
    await browser.key('F3', 'F3');
    await drag(browser, [[10, 5], [12, 5], [14, 5], [14, 7]]);
    await browser.until(`(() => { const r = screenDesignerPage.screenText.split('\\n');
      return r[4].substr(9, 5) === '────┐' && r[5][13] === '│' && r[6][13] === '│'; })()`);
    await browser.key('F2', 'F2');
    await drag(browser, [[30, 9]]);
    await browser.type('q');
    await browser.until(`screenDesignerPage.screenText.split('\\n')[8][29] === 'q'`);
    const rows = await pageText(browser);
    assert.strictEqual(rows[8], ' '.repeat(29) + 'q');
  } finally {
    await browser.close();
  }
});

test('Alt and the keypad type a character by its code, as the PC keyboard did', async () => {
  const browser = await openPage('run=edit&design=A.txt');
  try {
    await browser.until('(screenDesignerPage.screenText || "").includes("A.txt")');
    for (const digit of ['1', '3', '0']) await browser.key('Numpad' + digit, digit, 1);
    await browser.send('Input.dispatchKeyEvent', {type: 'keyUp', code: 'AltLeft', key: 'Alt',
                                                  windowsVirtualKeyCode: 18});
    await browser.until(`screenDesignerPage.screenText.startsWith('é')`);
  } finally {
    await browser.close();
  }
});
