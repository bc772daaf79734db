// SPDX-License-Identifier: MIT
// The web page's figures beside the native program's: the size a browser
// fetches (gzipped), the first picture after the load, and a key to its
// picture; the native program in a terminal (tmux) by the same measures,
// as far as a terminal lets them be seen.
//
//   node bench/page_bench.js [NATIVE_PROGRAM]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {openPage, NativeRun, PAGE} = require('../tests/web/page_support.js');

const native = process.argv[2] || path.join(__dirname, '..', 'build', 'screen-designer');
const LOADS = 5, KEYS = 40;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
const gzipped = (file) => zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
const kb = (bytes) => (bytes / 1024).toFixed(0) + ' KB';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function pageFigures() {
  const firsts = [], editFirsts = [], keys = [];
  for (let i = 0; i < LOADS; i++) {
    const designer = await openPage('run=designer');
    try {
      await designer.until('screenDesignerPage.firstPicture > 0', 10000);
      firsts.push(await designer.evaluate('screenDesignerPage.firstPicture'));
    } finally {
      await designer.close();
    }
    const browser = await openPage('run=edit&design=BENCH.TXT');
    try {
      await browser.until('screenDesignerPage.firstPicture > 0', 10000);
      editFirsts.push(await browser.evaluate('screenDesignerPage.firstPicture'));
      await browser.until('(screenDesignerPage.screenText || "").includes("BENCH.TXT")');
      // A typed character each, its picture's time after its key's.
      for (let k = 0; k < KEYS / LOADS; k++) {
        const before = await browser.evaluate('screenDesignerPage.pictureTimes.length');
        await browser.type('x');
        await browser.until(`screenDesignerPage.pictureTimes.length > ${before}`);
        keys.push(await browser.evaluate(`(() => { const s = screenDesignerPage;
          const key = s.keyTimes[s.keyTimes.length - 1];
          return s.pictureTimes.find((t) => t >= key) - key; })()`));
      }
    } finally {
      await browser.close();
    }
  }
  return {first: median(firsts), editFirst: median(editFirsts), key: median(keys)};
}

// The native program in tmux: its first picture and a typed character's,
// by polling the pane (each poll a few milliseconds: an upper bound).
async function nativeFigures() {
  const firsts = [], keys = [];
  for (let i = 0; i < LOADS; i++) {
    const start = performance.now();
    const run = new NativeRun(native, ['edit', 'BENCH.TXT']);
    try {
      while (!run.text().join('\n').includes('BENCH.TXT')) await sleep(1);
      firsts.push(performance.now() - start);
      for (let k = 0; k < KEYS / LOADS; k++) {
        const typed = run.text()[0].length + 1;
        const t = performance.now();
        run.type('x');
        while (run.text()[0].length < typed) await sleep(0);
        keys.push(performance.now() - t);
      }
    } finally {
      run.close();
    }
  }
  return {first: median(firsts), key: median(keys)};
}

(async () => {
  const script = path.join(path.dirname(PAGE), 'screen-designer.js');
  const page = await pageFigures();
  console.log(`web page (${path.relative(process.cwd(), PAGE)}, headless Chromium):`);
  console.log(`  size: screen-designer.js ${kb(gzipped(script))} + index.html ${kb(gzipped(PAGE))} gzipped` +
              ` (${kb(fs.statSync(script).size)} + ${kb(fs.statSync(PAGE).size)} as they are)`);
  console.log(`  first picture after the load: the designer ${page.first.toFixed(0)} ms,` +
              ` edit ${page.editFirst.toFixed(0)} ms (medians of ${LOADS} loads)`);
  console.log(`  key to picture (edit, a typed character): ${page.key.toFixed(2)} ms (median of ${KEYS})`);
  if (!fs.existsSync(native)) return console.log(`native: ${native} not built`);
  const own = await nativeFigures();
  console.log('native program (terminal, tmux):');
  console.log(`  size: ${kb(gzipped(native))} gzipped (${kb(fs.statSync(native).size)} as it is)`);
  console.log(`  start to first picture seen: ${own.first.toFixed(0)} ms (tmux polled; median of ${LOADS})`);
  console.log(`  key to picture seen: ${own.key.toFixed(1)} ms (tmux polled, an upper bound; median of ${KEYS})`);
})().catch((e) => { console.error(e); process.exit(1); });
