// SPDX-License-Identifier: MIT
// The page's folder: uploads of screen files and generated sources, those
// it refuses with one line and nothing lost, and downloads.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {ROOT, openPage, pageFile} = require('./page_support.js');

const EXAMPLE = fs.readFileSync(path.join(ROOT, 'pascal', 'demo', 'ORDER.txt'));
const files = fs.mkdtempSync(path.join(os.tmpdir(), 'page-uploads-'));
function fileOf(name, bytes) {
  const dir = fs.mkdtempSync(path.join(files, 'f'));
  fs.writeFileSync(path.join(dir, name), bytes);
  return path.join(dir, name);
}

async function upload(browser, file) {
  await browser.evaluate('document.getElementById("message").textContent = ""');
  const doc = await browser.send('DOM.getDocument');
  const input = await browser.send('DOM.querySelector', {nodeId: doc.root.nodeId, selector: '#upload'});
  await browser.send('DOM.setFileInputFiles', {files: [file], nodeId: input.nodeId});
  await browser.until('document.getElementById("message").textContent !== ""');
  return browser.evaluate('document.getElementById("message").textContent');
}

async function folder(browser) {
  return browser.evaluate('[...document.querySelectorAll("#design option")].map((o) => o.value).filter(Boolean)');
}

test('a screen file and a source go in; the others are refused in one line', async () => {
  const browser = await openPage('');
  try {
    assert.match(await upload(browser, fileOf('FORM.TXT', EXAMPLE)), /uploaded/);
    assert.ok((await pageFile(browser, 'FORM.TXT')).equals(EXAMPLE));
    const source = 'program x;\r\nUses fastkit,iokit,misckit,crt,dos;\r\nBegin\r\nEnd.\r\n';
    assert.match(await upload(browser, fileOf('FORM.PAS', source)), /uploaded/);
    const refused = [
      [fileOf('PICTURE.TXT', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 1])), /not a screen file/],
      [fileOf('LONG.TXT', 'line\r\n'.repeat(300)), /not a screen file/],
      [fileOf('OTHER.PAS', 'program other; begin end.'), /not a generated source/],
      [fileOf('HUGE.PAS', Buffer.alloc((1 << 20) + 1, 0x20)), /over the 1048576 bytes/],
      [fileOf('BAD:NAME.TXT', EXAMPLE), /not a name the folder can hold/],
      // Over a file that is there: refused, and the one there stays whole.
      [fileOf('FORM.TXT', Buffer.from([0, 1, 2])), /not a screen file/],
    ];
    for (const [file, why] of refused) {
      const line = await upload(browser, file);
      assert.match(line, why);
      assert.ok(!line.includes('\n'), 'one line');
    }
    assert.deepStrictEqual(await folder(browser), ['FORM.PAS', 'FORM.TXT', 'ORDER.TXT']);
    assert.ok((await pageFile(browser, 'FORM.TXT')).equals(EXAMPLE));

    // Storage refused (a private window, a full disk): the folder as before.
    await browser.evaluate(`screenDesignerPage.module.FS.syncfs = (populate, done) =>
      done(new DOMException('The quota has been exceeded.', 'QuotaExceededError'))`);
    const changed = Buffer.concat([EXAMPLE.subarray(0, 10), Buffer.from('X'), EXAMPLE.subarray(11)]);
    assert.match(await upload(browser, fileOf('FORM.TXT', changed)), /storage refused it.*nothing changed/);
    assert.match(await upload(browser, fileOf('NEW.TXT', EXAMPLE)), /storage refused it/);
    assert.ok((await pageFile(browser, 'FORM.TXT')).equals(EXAMPLE));
    assert.deepStrictEqual(await folder(browser), ['FORM.PAS', 'FORM.TXT', 'ORDER.TXT']);
  } finally {
    await browser.close();
  }
});

test('a file of the folder downloads as it is', async () => {
  const browser = await openPage('');
  const into = fs.mkdtempSync(path.join(files, 'down'));
  try {
    await browser.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: into}, 'browser');
    await browser.evaluate('document.getElementById("design").value = "ORDER.TXT"; document.getElementById("download").click()');
    const file = path.join(into, 'ORDER.TXT');
    const end = Date.now() + 5000;
    while (!fs.existsSync(file) && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
    assert.ok(fs.readFileSync(file).equals(EXAMPLE));
  } finally {
    await browser.close();
  }
});
