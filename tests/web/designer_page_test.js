// SPDX-License-Identifier: MIT
// The designer in the page: the main path, by the keys the native tmux
// test presses, with the same screens and the same files as the native
// program; its exit and a new start.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {NATIVE, NativeRun, Lockstep, openPage, pageText, pageFile, pageAttribute, Browser,
       pageUrl} = require('./page_support.js');

const YELLOW_ON_BLUE = 0x1e;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'page-visits-'));

test('a screen drawn, typed, saved and converted: the native screens and files', async () => {
  const browser = await openPage('run=designer', profile);
  const native = new NativeRun(NATIVE, []);
  const both = new Lockstep(browser, native);
  try {
    await both.same('Main Menu');
    await both.press('Enter');
    await both.same('Enter');
    await both.type('DEMO');
    await both.press('Enter');
    await both.same('F1 Draw');
    assert.strictEqual(await pageAttribute(browser, 1, 25), YELLOW_ON_BLUE);
    await both.press('F2');
    await both.press('Right', 10);
    await both.press('Down', 4);
    await both.press('F1');
    await both.press('Right', 29);
    await both.press('Down', 3);
    await both.press('Left', 30);
    await both.press('Up', 3);
    await both.press('Down');
    await both.press('F2');
    await both.press('Right', 2);
    await both.type('Name: [XXXXXXXX');
    await both.press('Down');
    await both.press('Left', 15);
    await both.type('Age:  \\999');
    const screen = await both.same('Age:  \\999');
    assert.strictEqual(screen[4].trim(), '╔' + '═'.repeat(29) + '╗');
    assert.strictEqual(await pageAttribute(browser, 12, 6), YELLOW_ON_BLUE);
    await both.press('F10');
    await both.same('FOR SCREEN');
    await both.press('Enter');
    await both.same('FOR TEXT');
    await both.press('Enter');
    await both.same('Want to Edit Individual Text Colors');
    await both.type('n');
    assert.deepStrictEqual(await both.ended(), [0, 0]);
    for (const name of ['DEMO.txt', 'DEMO.PAS']) {
      const bytes = await pageFile(browser, name);
      assert.ok(bytes, `${name} is in the page's folder`);
      assert.ok(bytes.equals(native.file(name)), `${name}: the native program's bytes`);
    }
    assert.strictEqual((await pageFile(browser, 'DEMO.txt')).length, 1968);
  } finally {
    native.close();
    await browser.close();
  }
});

test('the design saved in one visit is there in the next', async () => {
  const browser = await openPage('', profile);
  try {
    const names = await browser.evaluate(
      '[...document.querySelectorAll("#design option")].map((o) => o.value)');
    assert.ok(names.includes('DEMO.txt') && names.includes('DEMO.PAS'), names.join(' '));
    assert.ok(names.includes('ORDER.TXT'), 'the example design: ' + names.join(' '));
  } finally {
    await browser.close();
  }
});

test('Exit to DOS shows the exit; Start again runs the designer anew', async () => {
  const browser = await openPage('run=designer');
  try {
    await browser.until('(screenDesignerPage.screenText || "").includes("Main Menu")');
    await browser.key('F3', 'F3');
    await browser.until('screenDesignerPage.exitCode === 0');
    await browser.until('!document.getElementById("ending").classList.contains("hidden")');
    assert.match(await browser.evaluate('document.getElementById("exit-line").textContent'),
                 /exit status 0/);
    await browser.until('!screenDesignerPage.running && screenDesignerPage.module');
    await browser.evaluate('screenDesignerPage.screenText = ""; document.getElementById("again").click()');
    await browser.until('(screenDesignerPage.screenText || "").includes("Main Menu")');
    assert.ok(await browser.evaluate('screenDesignerPage.running'));
    // Ctrl-C is the break: "^C" and exit status 255, as the console's.
    await browser.key('KeyC', 'c', 2);
    await browser.until('screenDesignerPage.exitCode === 255');
    assert.match(await browser.evaluate('screenDesignerPage.output'), /\^C/);
  } finally {
    await browser.close();
  }
});

test("the designer's mouse is relative, as the window's: motion moves the menu's bar", async () => {
  const browser = await openPage('run=designer');
  try {
    await browser.until('(screenDesignerPage.screenText || "").includes("►F1 Edit a Screen")');
    // Down over the screen, a few pixels a step, as a hand moves it.
    for (let y = 300; y < 396; y += 8)
      await browser.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x: 400, y});
    await browser.until('screenDesignerPage.screenText.includes("►F2 Convert")');
    assert.ok(!(await browser.evaluate('screenDesignerPage.screenText')).includes('►F1'));
  } finally {
    await browser.close();
  }
});
