// SPDX-License-Identifier: MIT
// The page's picture: the main menu on the canvas is, pixel for pixel, the
// picture the PNG pictures and the window draw of the same screen (the
// README's main-menu.png); a screenshot of the page for the README.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {ROOT, openPage} = require('./page_support.js');

// A PNG of a palette (1, 2, 4 or 8 bits) as RGB bytes.
function decodePalettePng(bytes) {
  let width = 0, height = 0, depth = 0, palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      assert.strictEqual(body[9], 3, 'a palette image');
    } else if (type === 'PLTE') palette = body;
    else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = Math.ceil(width * depth / 8);
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x > 0 ? line[x - 1] : 0, b = previous[x], c = x > 0 ? previous[x - 1] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[x] = (line[x] + predicted) & 255;
    }
    rows.push(line);
    previous = line;
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const bit = x * depth, byte = rows[y][bit >> 3];
      const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      palette.copy(rgb, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
  }
  return {width, height, rgb};
}

test("the main menu is the PNG picture's pixels; the page's screenshot", async () => {
  const browser = await openPage('run=designer');
  try {
    await browser.until('(screenDesignerPage.screenText || "").includes("Main Menu")');
    const canvas = await browser.evaluate(`Array.from(document.getElementById('screen')
      .getContext('2d').getImageData(0, 0, 640, 400).data)`);
    const png = decodePalettePng(fs.readFileSync(path.join(ROOT, 'docs', 'pictures', 'main-menu.png')));
    assert.deepStrictEqual([png.width, png.height], [640, 400]);
    let differing = 0;
    for (let i = 0; i < 640 * 400; i++) {
      for (let c = 0; c < 3; c++) if (canvas[i * 4 + c] !== png.rgb[i * 3 + c]) differing++;
    }
    assert.strictEqual(differing, 0, 'bytes that differ from main-menu.png');
    // Drawn at a whole scale, pixels repeated.
    const scale = await browser.evaluate('screenDesignerPage && document.getElementById("screen").getBoundingClientRect().width / 640');
    assert.ok(Number.isInteger(scale) && scale >= 1, `scale ${scale}`);
    const out = process.env.PAGE_SCREENSHOT;
    if (out) await browser.screenshot(out);
  } finally {
    await browser.close();
  }
});
