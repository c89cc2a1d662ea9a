// The WebAssembly core against the native one: reads the cases differential_cases wrote (the
// native results), runs every input through the page's own loader (web/js/core.js) and the
// module, and reports every text that differs.
//
//   node differential.mjs CASES_FILE MODULE.wasm
import fs from 'node:fs';
import { Core } from '../../web/js/core.js';

const [casesPath, modulePath] = process.argv.slice(2);
const core = await Core.load(fs.readFileSync(modulePath));
const data = fs.readFileSync(casesPath);
const decoder = new TextDecoder();

if (data.subarray(0, 8).toString('latin1') !== 'QORVDIFF') throw new Error('not a cases file');
let at = 8;
const number = () => {
  const value = data.readInt32LE(at);
  at += 4;
  return value;
};
const text = () => {
  const length = number();
  const value = decoder.decode(data.subarray(at, at + length));
  at += length;
  return value;
};

const statuses = { 0: 'text', [-1]: 'nothing', [-2]: 'refused' };
let count = 0;
const failures = [];
const started = performance.now();
while (at < data.length) {
  const operation = text();
  const format = core.formats[data[at++]];
  const arg = number();
  const input = text();
  const expected = { status: statuses[number()], text: text() };
  const got = core.run(operation, format, input, arg);
  count++;
  if (got.status !== expected.status || got.text !== expected.text) {
    failures.push({ operation, format: format.name, arg, input, expected, got });
  }
}
const seconds = (performance.now() - started) / 1000;
for (const failure of failures.slice(0, 20)) console.log(JSON.stringify(failure));
console.log(`${count} cases in ${seconds.toFixed(1)} s, ${failures.length} differ`);
if (count < 200000) {
  console.log('fewer than 200,000 cases');
  process.exit(1);
}
process.exit(failures.length === 0 ? 0 : 1);
