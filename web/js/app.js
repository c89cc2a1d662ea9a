// The page: the decimal, hexadecimal and binary fields kept in step on every keystroke, the
// format picker, the inspector, copy as, a pasted dump, the value in the address.
import { Core } from './core.js';
import { Inspector, parseBitFields, exponentText, classText } from './inspector.js';
import { decimalFailureWords, formatWords, preferredLanguage, reasonWords, say } from './words.js';

// The module js/start-core.js began compiling while the page loaded (fetched again if that
// failed, so that the failure's reason shows).
const core = await Core.load(
  (window.tamselCompiling ?? Promise.reject()).catch(() => fetch(new URL('../tamsel.wasm', import.meta.url))),
);

const $ = (id) => document.getElementById(id);
const decimalField = $('decimal');
const hexField = $('hex');
const binaryField = $('binary');
const formatPicker = $('format');
const spacedBox = $('spaced');
const orderPicker = $('order');
const languagePicker = $('language');
const decimalNote = $('decimal-note');
const hexNote = $('hex-note');
const copyNote = $('copy-note');

const state = {
  format: core.format('binary32') ?? core.formats[0],
  language: 'en',
  order: 0, // the byte order's index in core.byteOrders: 0 is DCBA, x86 memory order
  driver: null, // the field the user edited last: 'decimal' or 'hex'
  editing: false, // a run of keystrokes shares one history entry
};

const copyItems = [
  ['hexNumber', (hex) => core.text('hexNumber', state.format, hex)],
  ['memoryOrder', (hex) => core.text('memoryOrder', state.format, hex)],
  ['bigEndian', (hex) => core.text('bigEndian', state.format, hex)],
  ['cArray', (hex) => core.text('cArray', state.format, hex)],
  ['pythonBytes', (hex) => core.text('pythonBytes', state.format, hex)],
  ['cLiteral', (hex, shortest) => (shortest === null ? null : core.text('cLiteral', state.format, shortest))],
  ['shortestText', (hex, shortest) => shortest],
  // The bytes in each byte order, spaced, and the 16-bit words as Modbus registers.
  ...core.byteOrders.map((name, order) => [
    `copyAs${name}`,
    (hex) => core.text('binaryFromHex', state.format, hex, 1 | (order << 1)),
  ]),
  ['copyAsRegisters', (hex) => core.text('registers', state.format, hex, core.byteOrders.indexOf('ABCD'))],
  ['copyAsRegistersSwapped', (hex) => core.text('registers', state.format, hex, core.byteOrders.indexOf('CDAB'))],
];

const inspector = new Inspector({
  bitsElement: $('bits'),
  valuesElement: $('values'),
  onFlip: (bit) => replacePattern(core.text('flipBit', state.format, hexField.value, bit)),
  onStep: step,
});

// ---- The fields ----

// Letters enter the fields as capitals, as in the window ("1e5" shows as "1E5").
function upperCase(field) {
  const text = field.value;
  const upper = text.toUpperCase();
  if (upper === text) return;
  const { selectionStart, selectionEnd } = field;
  field.value = upper;
  field.setSelectionRange(selectionStart, selectionEnd);
}

function setText(field, text) {
  if (field.value !== text) field.value = text;
}

function patternOf(hex) {
  return hex.length === 2 * state.format.byteCount && core.text('decimalFromHex', state.format, hex) !== null;
}

// The decimal field changed: the hexadecimal and binary fields follow, or empty.
function decimalChanged() {
  upperCase(decimalField);
  state.driver = 'decimal';
  const hex = core.text('hexFromDecimal', state.format, decimalField.value);
  setText(hexField, hex ?? '');
  const failure = hex === null ? core.text('decimalFailure', state.format, decimalField.value) : null;
  decimalNote.textContent = failure === null ? '' : decimalFailureWords(state.language, failure, state.format);
  showPattern(hex, decimalField.value);
}

// The hexadecimal field changed: the decimal field shows the value once every digit is in.
function hexChanged() {
  upperCase(hexField);
  state.driver = 'hex';
  const hex = hexField.value;
  const decimal = hex.length === 2 * state.format.byteCount ? core.text('decimalFromHex', state.format, hex) : null;
  setText(decimalField, decimal ?? '');
  decimalNote.textContent = '';
  showPattern(decimal === null ? null : hex, null);
}

// The binary field, the inspector and copy as, from a whole pattern or from nothing; the
// shortest text, which three of them show, is worked out once.
function showPattern(hex, typedDecimal) {
  const shortest = hex === null ? null : core.text('shortestDecimal', state.format, hex);
  const spacedAndOrder = (spacedBox.checked ? 1 : 0) | (state.order << 1);
  setText(binaryField, hex === null ? '' : core.text('binaryFromHex', state.format, hex, spacedAndOrder));
  showInspector(hex, typedDecimal, shortest);
  showCopyAs(hex, shortest);
}

function showInspector(hex, typedDecimal, shortest) {
  if (!inspectorShown()) return;
  const fieldsText = hex === null ? null : core.text('bitFields', state.format, hex);
  if (fieldsText === null) {
    inspector.show(null, null);
    return;
  }
  const fields = parseBitFields(fieldsText, state.format);
  let difference = '';
  if (typedDecimal !== null) {
    const rounding = core.text('rounding', state.format, typedDecimal);
    if (rounding !== null) difference = rounding === '' ? say(state.language, 'noDifference') : rounding;
  }
  inspector.show(fields, {
    exponent: exponentText(fields),
    class: classText(fields, state.language),
    exact: core.text('exactDecimal', state.format, hex) ?? '',
    shortest: shortest ?? '',
    hexFloat: core.text('hexFloat', state.format, hex) ?? '',
    difference,
  });
}

function inspectorShown() {
  return $('inspector').open;
}

// A pattern from a flipped bit, a step or a paste: as if typed into the hexadecimal field.
function replacePattern(hex, { history = 'push' } = {}) {
  if (hex === null || hex === undefined) return;
  hexField.value = hex;
  hexChanged();
  hexNote.textContent = '';
  remember(history);
}

function step(operation, steps) {
  if (!patternOf(hexField.value)) return;
  replacePattern(core.text(operation, state.format, hexField.value, steps));
}

// ---- Copy as ----

function buildCopyAs() {
  const list = $('copy-as');
  list.replaceChildren();
  for (const [key] of copyItems) {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.copy = key;
    button.dataset.word = key;
    button.textContent = say(state.language, key);
    const preview = document.createElement('code');
    preview.className = 'preview';
    button.setAttribute('aria-describedby', `copy-${key}`);
    preview.id = `copy-${key}`;
    button.addEventListener('click', () => copy(preview.textContent));
    item.append(button, preview);
    list.append(item);
  }
}

function showCopyAs(hex, shortest) {
  for (const [key, text] of copyItems) {
    const value = hex === null ? null : text(hex, shortest);
    const preview = $(`copy-${key}`);
    if (preview.textContent !== (value ?? '')) preview.textContent = value ?? '';
    preview.previousSibling.disabled = value === null;
  }
}

async function copy(text) {
  try {
    await navigator.clipboard.writeText(text);
    copyNote.textContent = say(state.language, 'copied', text);
  } catch {
    copyNote.textContent = say(state.language, 'copyFailed');
  }
}

// ---- Paste a dump anywhere ----

// The decimal field takes a paste as text; the hexadecimal field takes a pattern (one leading
// 0x and the blanks around dropped); anything else, anywhere, is read as a dump.
function pasted(event) {
  if (event.target === decimalField) return;
  const text = event.clipboardData?.getData('text/plain') ?? '';
  if (event.target === hexField) {
    const pattern = text.trim().replace(/^0x/i, '').trim();
    if (pattern.length <= 2 * state.format.byteCount && /^[0-9a-f]*$/i.test(pattern)) {
      event.preventDefault();
      replacePattern(pattern.toUpperCase());
      return;
    }
  }
  event.preventDefault();
  const reading = core.run('readDump', state.format, text, state.order);
  if (reading.status === 'text') {
    replacePattern(reading.text);
  } else {
    const why = core.text('dumpReason', state.format, text, state.order);
    hexNote.textContent = say(state.language, 'pasteRefused', reasonWords(state.language, why, state.format));
  }
}

// ---- The value in the address: #binary32=3F800000, #binary32=0.1, #binary32&decimal=1234 ----

function addressOf() {
  let address = `#${state.format.name}`;
  const hex = hexField.value;
  if (state.driver === 'decimal' && decimalField.value !== '') {
    const decimal = decimalField.value;
    const looksLikePattern = decimal.length === 2 * state.format.byteCount && /^[0-9A-F]+$/.test(decimal);
    address += `${looksLikePattern ? '&decimal' : ''}=${encodeURIComponent(decimal)}`;
  } else if (hex !== '') {
    address += `=${hex}`;
  }
  if (state.order !== 0) address += `&order=${core.byteOrders[state.order]}`;
  if (spacedBox.checked) address += '&spaced';
  return address;
}

// 'push' starts a history entry, 'type' pushes on the first keystroke of a run and then
// replaces, 'replace' replaces.
function remember(how) {
  if (how !== 'type') rememberTyped();
  const address = addressOf();
  if (address === location.hash) return;
  const push = how === 'push' || (how === 'type' && !state.editing);
  state.editing = how === 'type';
  if (push) history.pushState(null, '', address);
  else history.replaceState(null, '', address);
}

// Keystrokes reach the address when typing pauses (or the field is left, or something else
// is remembered): a history call costs more than a keystroke's conversion and all its fields.
let typingTimer = null;
function rememberTyping() {
  clearTimeout(typingTimer);
  typingTimer = setTimeout(rememberTyped, 150);
}

function rememberTyped() {
  if (typingTimer === null) return;
  clearTimeout(typingTimer);
  typingTimer = null;
  remember('type');
}

function decoded(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

function applyAddress() {
  clearTimeout(typingTimer); // the address wins over typing not yet remembered
  typingTimer = null;
  const parts = location.hash.slice(1).split('&').map(decoded);
  const [name, value] = splitOnce(parts[0] ?? '', '=');
  const format = core.format(name) ?? state.format;
  const options = new Map(parts.slice(1).map((part) => splitOnce(part, '=')));
  spacedBox.checked = options.has('spaced');
  chooseOrder(Math.max(core.byteOrders.indexOf(options.get('order')), 0));
  chooseFormat(format);
  const decimal = options.get('decimal') ?? (value !== undefined && !isPattern(value, format) ? value : null);
  if (decimal !== null && decimal !== undefined) {
    decimalField.value = decimal;
    decimalChanged();
  } else if (value !== undefined) {
    hexField.value = value;
    hexChanged();
  }
  state.editing = false;
}

function splitOnce(text, separator) {
  const at = text.indexOf(separator);
  return at < 0 ? [text, undefined] : [text.slice(0, at), text.slice(at + 1)];
}

function isPattern(text, format) {
  return text.length === 2 * format.byteCount && /^[0-9a-f]+$/i.test(text);
}

// ---- Format, byte order, spacing, language ----

function buildOrderPicker() {
  for (const name of core.byteOrders) {
    const option = document.createElement('option');
    option.value = name;
    option.dataset.word = `order${name}`;
    option.textContent = say(state.language, option.dataset.word);
    orderPicker.append(option);
  }
}

// The binary field, the bytes of a dump and the address follow the byte order; the hint under
// the binary field names it.
function chooseOrder(order) {
  state.order = order;
  orderPicker.value = core.byteOrders[order];
  showBinaryAbout();
}

function showBinaryAbout() {
  const name = core.byteOrders[state.order];
  $('binary-about').textContent =
    state.order === 0 ? say(state.language, 'binaryAbout') : say(state.language, 'orderedBytes', name);
}

function buildFormatPicker() {
  for (const format of core.formats) {
    const option = document.createElement('option');
    option.value = format.name;
    formatPicker.append(option);
  }
}

// "binary32 (32-bit)", "binary32 (32bit)" in Japanese: the name and the one the reasons use.
function nameFormats() {
  core.formats.forEach((format, i) => {
    const words = formatWords(state.language, format);
    formatPicker.options[i].textContent = words === format.name ? format.name : `${format.name} (${words})`;
  });
}

// Another format empties the fields, as in the window.
function chooseFormat(format) {
  formatPicker.value = format.name;
  hexField.maxLength = 2 * format.byteCount;
  hexField.size = 2 * format.byteCount;
  const changed = format !== state.format || !inspector.format;
  state.format = format;
  if (changed) inspector.setFormat(format);
  decimalField.value = '';
  hexField.value = '';
  decimalNote.textContent = '';
  hexNote.textContent = '';
  state.driver = null;
  showPattern(null, null);
}

function chooseLanguage(language) {
  state.language = language;
  languagePicker.value = language;
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-word]')) {
    element.textContent = say(language, element.dataset.word);
  }
  for (const element of document.querySelectorAll('[data-word-label]')) {
    element.setAttribute('aria-label', say(language, element.dataset.wordLabel));
  }
  inspector.setLanguage(language);
  nameFormats();
  showBinaryAbout();
}

// ---- Wiring ----

function refresh() {
  if (state.driver === 'decimal') decimalChanged();
  else hexChanged();
}

buildFormatPicker();
buildOrderPicker();
buildCopyAs();
decimalField.addEventListener('input', () => {
  decimalChanged();
  rememberTyping();
});
hexField.addEventListener('input', () => {
  hexNote.textContent = '';
  hexChanged();
  rememberTyping();
});
for (const field of [decimalField, hexField]) {
  field.addEventListener('change', () => {
    rememberTyped();
    state.editing = false;
  });
}
hexField.addEventListener('keydown', (event) => {
  if (!event.ctrlKey || (event.key !== 'ArrowUp' && event.key !== 'ArrowDown')) return;
  event.preventDefault();
  step(event.key === 'ArrowUp' ? 'nextUp' : 'nextDown', event.shiftKey ? 65536 : 1);
});
$('next-up').addEventListener('click', () => step('nextUp', 1));
$('next-down').addEventListener('click', () => step('nextDown', 1));
formatPicker.addEventListener('change', () => {
  chooseFormat(core.format(formatPicker.value));
  remember('push');
});
orderPicker.addEventListener('change', () => {
  chooseOrder(Math.max(core.byteOrders.indexOf(orderPicker.value), 0));
  refresh();
  remember('replace');
});
spacedBox.addEventListener('change', () => {
  refresh();
  remember('replace');
});
$('inspector').addEventListener('toggle', refresh);
languagePicker.addEventListener('change', () => {
  localStorage.setItem('tamsel.language', languagePicker.value);
  chooseLanguage(languagePicker.value);
  refresh();
});
document.addEventListener('paste', pasted);
window.addEventListener('popstate', applyAddress);
window.addEventListener('hashchange', applyAddress);

// The fields take keys as soon as the page is shown (the decimal field has the focus), before
// the core is in: what was typed by now is converted now, unless the address holds a value.
const typedEarly = [decimalField, hexField].find((field) => field.value !== '');
const earlyText = typedEarly?.value;
chooseLanguage(localStorage.getItem('tamsel.language') ?? preferredLanguage(navigator.languages));
applyAddress();
if (typedEarly && decimalField.value === '' && hexField.value === '') {
  typedEarly.value = earlyText;
  if (typedEarly === decimalField) decimalChanged();
  else hexChanged();
  remember('replace');
}
if (!document.activeElement || document.activeElement === document.body) decimalField.focus();

// For the tests and the benchmarks: the core the page uses, and when it was in and every
// field, button and cell worked.
window.tamsel = { core, readyAt: performance.now() };
document.documentElement.dataset.ready = 'true';
