// The page's speed and weight in Debian's headless chromium:
// - a keystroke: performance.now() around the page's own input handler (the event dispatched
//   to the field; the browser's editing before it is not counted), 1,000 keystrokes typing
//   decimals into binary32 and binary64 (subnormals among them) and hex patterns;
// - navigation to fields that take keys (the page parsed) and to a usable page (the core in,
//   everything wired), from the local server, on a first visit (nothing cached) and again;
// - the bytes sent: every file the page loads (HTML, CSS, JavaScript, wasm; it loads no
//   fonts), gzip-compressed and not;
// - the machine's load average, which all of the above depend on.
//   node tests/web/bench.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { openPage, repository, startBrowser, startServer } from './browser.mjs';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Texts typed one character at a time; each prefix is one keystroke.
const runs = [
  ['binary32', 'decimal', ['0.1', '3.14159265', '-1.5E-40', '16777217', '6.5E4', '1E-45']],
  ['binary64', 'decimal', ['4.9406564584124654E-324', '2.2250738585072009E-308', '0.1', '-1.7976931348623157E308', '1E-310']],
  ['binary64', 'hex', ['000FFFFFFFFFFFFF', '0000000000000001', '800C000000000000', '3FB999999999999A']],
  ['x87', 'decimal', ['0.1', '3.6E-4951']],
  ['binary128', 'decimal', ['0.1', '6.5E-4966']],
];

function keystrokeTimes(page) {
  return page.evaluate(async (runs) => {
    const times = {};
    for (const [format, fieldId, texts] of runs) {
      const picker = document.getElementById('format');
      picker.value = format;
      picker.dispatchEvent(new Event('change'));
      const field = document.getElementById(fieldId);
      const list = (times[`${format} ${fieldId}`] ??= []);
      while (list.length < 200) {
        for (const text of texts) {
          for (let n = 1; n <= text.length; n++) {
            field.value = text.slice(0, n);
            const started = performance.now();
            field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText' }));
            list.push(performance.now() - started);
          }
        }
      }
    }
    return times;
  }, runs);
}

// The files a load of the page requested, as paths under web/.
function loadedFiles(requests, origin) {
  const paths = requests.filter((url) => url.startsWith(origin)).map((url) => new URL(url).pathname.slice(1) || 'index.html');
  return [...new Set(paths)];
}

function weights(files) {
  const rows = files.map((file) => {
    const bytes = fs.readFileSync(path.join(repository, 'web', file));
    return { file, bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  const total = rows.reduce((sum, row) => ({ bytes: sum.bytes + row.bytes, gzip: sum.gzip + row.gzip }), { bytes: 0, gzip: 0 });
  return { rows, total };
}

// When the fields took keys (the page parsed) and when the whole page worked, from navigation.
const timesOfLoad = () => [performance.getEntriesByType('navigation')[0].domInteractive, window.tamsel.readyAt];

const server = await startServer();
const isolatedServer = await startServer({ env: { TAMSEL_ISOLATED: '1' } });
const browser = await startBrowser();
const loadBefore = os.loadavg();
try {
  // Navigation, first visits: the browser's cache emptied before each load. Then visits
  // again: the files revalidated (304) and the compiled module kept by the browser.
  const firstVisits = [];
  const visitsAgain = [];
  const cdp = await browser.context.newCDPSession(browser.context.pages()[0] ?? (await browser.context.newPage()));
  for (let i = 0; i < 11; i++) {
    await cdp.send('Network.clearBrowserCache');
    const { page } = await openPage(browser.context, `${server.url}?run=${i}`);
    firstVisits.push(await page.evaluate(timesOfLoad));
  }
  for (let i = 0; i < 11; i++) {
    const { page } = await openPage(browser.context, `${server.url}?run=${i}`);
    visitsAgain.push(await page.evaluate(timesOfLoad));
  }
  browser.requests.length = 0;
  await openPage(browser.context, server.url);
  const files = loadedFiles(browser.requests, server.url);
  // Keystrokes on a cross-origin isolated copy of the page: microsecond timers.
  const { page } = await openPage(browser.context, isolatedServer.url);
  const times = await keystrokeTimes(page);
  const all = Object.values(times).flat();
  const isolated = await page.evaluate(() => crossOriginIsolated);
  console.log(`keystrokes: ${all.length}, median ${median(all).toFixed(3)} ms, slowest ${Math.max(...all).toFixed(2)} ms (timer steps: ${isolated ? '5 µs, cross-origin isolated' : '0.1 ms'})`);
  for (const [run, list] of Object.entries(times)) {
    console.log(`  ${run}: ${list.length} keystrokes, median ${median(list).toFixed(3)} ms, 90th ${[...list].sort((a, b) => a - b)[Math.floor(list.length * 0.9)].toFixed(3)} ms`);
  }
  for (const [visits, loads] of [['first visits', firstVisits.slice(1)], ['visits again', visitsAgain.slice(1)]]) {
    console.log(`${visits}, median of ${loads.length} loads:`);
    console.log(`  navigation to fields that take keys (the page parsed; keys typed are converted once the core is in): ${median(loads.map(([parsed]) => parsed)).toFixed(0)} ms`);
    console.log(`  navigation to a usable page (the core in, every field, cell and button working): ${median(loads.map(([, ready]) => ready)).toFixed(0)} ms`);
  }
  const { rows, total } = weights(files);
  for (const row of rows) console.log(`  ${row.file}: ${row.bytes} bytes, ${row.gzip} gzip`);
  console.log(`sent: ${total.bytes} bytes, ${total.gzip} gzip-compressed`);
  const load = (list) => list.map((n) => n.toFixed(2)).join(' ');
  console.log(`load average (1, 5, 15 min): ${load(loadBefore)} before, ${load(os.loadavg())} after; ${os.cpus().length} cores`);
} finally {
  await browser.close();
  server.stop();
  isolatedServer.stop();
}
