// SPDX-License-Identifier: MIT
// try in the page, on the example design the page carries: the native
// keys, screens and printed values; a real value printed as natively.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {ROOT, NATIVE, NativeRun, Lockstep, openPage, pageAttribute} = require('./page_support.js');

const EXAMPLE = fs.readFileSync(path.join(ROOT, 'pascal', 'demo', 'ORDER.txt'));

test('the example form filled in: the native screens and values', async () => {
  const browser = await openPage('run=try&design=ORDER.TXT');
  const native = new NativeRun(NATIVE, ['try', 'ORDER.TXT', '--screen-colour', 'Blue', '--text-colour', 'White'], {'ORDER.TXT': EXAMPLE});
  const both = new Lockstep(browser, native);
  try {
    await both.same('CUSTOMER ORDER');
    await both.type('Jane Doe');
    await both.press('Tab');
    await both.type('4x2');
    await both.press('Tab', 4);
    await both.type('12.5');
    await both.same('12.5');
    assert.notStrictEqual(await pageAttribute(browser, 14, 5), undefined);
    await both.press('F10');
    assert.deepStrictEqual(await both.ended(), [0, 0]);
    const values = await browser.evaluate('screenDesignerPage.output');
    assert.strictEqual(values, native.stdout());
    assert.match(values, /items\[1\]\.s = 'Jane Doe'\n/);
    assert.match(values, /\.r = 12\.5\n/);
  } finally {
    native.close();
    await browser.close();
  }
});
