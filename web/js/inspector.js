// The inspector: the pattern's bits as cells a click or Space flips, and what the core says of
// the pattern (exponent, class, exact value, shortest text, hex float, difference).
import { classWords, say } from './words.js';

// The cells of a format: sign, exponent, x87's integer bit, fraction; most significant first,
// named as the window names them to assistive technology ("sign", "exponent bit 7",
// "fraction bit 22"): `name` is the key of the words, `number` the bit's number in its field.
export function cellsOf(format) {
  const cells = [];
  let bit = format.totalBits;
  if (hasSignBit(format)) cells.push({ group: 'sign', bit: --bit, name: 'signBit' });
  for (let i = format.exponentBits - 1; i >= 0; i--) {
    cells.push({ group: 'exponentField', bit: --bit, name: 'exponentBit', number: i });
  }
  if (format.integerBit) cells.push({ group: 'integer', bit: --bit, name: 'integerBit' });
  for (let i = format.fractionBits - 1; i >= 0; i--) {
    cells.push({ group: 'fraction', bit: --bit, name: 'fractionBit', number: i });
  }
  return cells;
}

// The exponent field as stored and the power of two it stands for, "127 (2^0)"; an all-ones
// field (infinities, NaNs) scales nothing and stands alone.
export function exponentText(fields) {
  return fields.exponentBits.includes('0') ? `${fields.biased} (2^${fields.unbiased})` : `${fields.biased}`;
}

export function classText(fields, language = 'en') {
  return classWords(language, fields.className, fields.payload);
}

function hasSignBit(format) {
  return format.totalBits - format.exponentBits - format.fractionBits - (format.integerBit ? 1 : 0) === 1;
}

// The core's tab-separated bit fields (src/wasm/operations.cpp); `bits` in the cells' order.
export function parseBitFields(text, format) {
  const [className, sign, exponentBits, integerBit, fractionBits, biased, unbiased, payload] = text.split('\t');
  return {
    className,
    negative: sign === '1',
    exponentBits,
    integerBit,
    fractionBits,
    biased: Number(biased),
    unbiased: Number(unbiased),
    payload,
    bits: (hasSignBit(format) ? sign : '') + exponentBits + integerBit + fractionBits,
  };
}

// A long text cut in the middle to `room` characters, the cut shown by an ellipsis.
export function elideMiddle(text, room) {
  if (text.length <= room) return text;
  const keep = Math.max(room - 1, 2);
  const head = Math.ceil(keep / 2);
  return `${text.slice(0, head)}…${text.slice(text.length - (keep - head))}`;
}

const valueKeys = ['exponent', 'class', 'exact', 'shortest', 'hexFloat', 'difference'];

export class Inspector {
  // `onFlip(bit)` and `onStep(operation, steps)` ask the page for a new pattern.
  constructor({ bitsElement, valuesElement, onFlip, onStep }) {
    this.bitsElement = bitsElement;
    this.valuesElement = valuesElement;
    this.onFlip = onFlip;
    this.onStep = onStep;
    this.language = 'en';
    this.cells = [];
    this.values = new Map();
    this.#buildValues();
    bitsElement.addEventListener('click', (event) => {
      const cell = event.target.closest('[role=checkbox]');
      if (cell) this.#flip(cell);
    });
    bitsElement.addEventListener('keydown', (event) => this.#key(event));
    // The exact value's room, measured when the box changes, not on every keystroke.
    this.exactWidth = 0;
    new ResizeObserver(([entry]) => {
      this.exactWidth = entry.contentRect.width;
      this.#fitExact();
    }).observe(this.values.get('exact').data);
  }

  setLanguage(language) {
    this.language = language;
    for (const [key, { term }] of this.values) term.textContent = say(language, key);
    for (const caption of this.bitsElement.querySelectorAll('[data-group]')) {
      caption.textContent = say(language, caption.dataset.group);
    }
    this.#nameCells();
    this.#fitExact();
  }

  // Builds the cells of a format; the one with tabindex 0 is where Tab enters.
  setFormat(format) {
    this.format = format;
    this.bitsElement.replaceChildren();
    this.cells = [];
    let groupElement = null;
    let group = null;
    for (const cell of cellsOf(format)) {
      if (cell.group !== group) {
        group = cell.group;
        groupElement = document.createElement('div');
        groupElement.className = `bit-group ${group}`;
        const caption = document.createElement('span');
        caption.className = 'caption';
        caption.dataset.group = group;
        caption.setAttribute('aria-hidden', 'true');
        caption.textContent = say(this.language, group);
        const row = document.createElement('span');
        row.className = 'cells';
        groupElement.append(caption, row);
        this.bitsElement.append(groupElement);
      }
      const element = document.createElement('span');
      element.setAttribute('role', 'checkbox');
      element.setAttribute('aria-checked', 'false');
      element.setAttribute('aria-disabled', 'true');
      element.tabIndex = this.cells.length === 0 ? 0 : -1;
      element.dataset.bit = cell.bit;
      element.className = 'bit';
      groupElement.lastChild.append(element);
      this.cells.push(element);
    }
    this.#nameCells();
    this.shown = null;
  }

  #nameCells() {
    this.bitsElement.setAttribute('aria-label', say(this.language, 'bits'));
    const cells = this.format ? cellsOf(this.format) : [];
    cells.forEach((cell, i) => this.cells[i]?.setAttribute('aria-label', say(this.language, cell.name, cell.number)));
  }

  // Shows a pattern's bit fields (parseBitFields) and values, or empties everything.
  show(fields, values) {
    const bits = fields ? fields.bits : null;
    if (bits !== this.shown) {
      this.cells.forEach((cell, i) => {
        const bit = bits ? bits[i] : '';
        if (cell.textContent !== bit) cell.textContent = bit;
        cell.setAttribute('aria-checked', bit === '1' ? 'true' : 'false');
        if (bits) cell.removeAttribute('aria-disabled');
        else cell.setAttribute('aria-disabled', 'true');
      });
      this.shown = bits;
    }
    for (const key of valueKeys) {
      const entry = this.values.get(key);
      const text = values?.[key] ?? '';
      if (entry.full !== text) {
        entry.full = text;
        if (key !== 'exact') entry.data.textContent = text;
      }
    }
    this.#fitExact();
  }

  #buildValues() {
    for (const key of valueKeys) {
      const term = document.createElement('dt');
      term.textContent = say(this.language, key);
      const data = document.createElement('dd');
      data.className = `value ${key}`;
      data.tabIndex = 0;
      // Copying with nothing or all of a cut value selected copies the whole value.
      data.addEventListener('copy', (event) => {
        const selection = document.getSelection().toString();
        const entry = this.values.get(key);
        if (selection === '' || selection === data.textContent) {
          event.clipboardData.setData('text/plain', entry.full);
          event.preventDefault();
        }
      });
      data.addEventListener('focus', () => document.getSelection().selectAllChildren(data));
      this.valuesElement.append(term, data);
      this.values.set(key, { term, data, full: '' });
    }
  }

  // The exact value, cut in the middle to the characters its box holds; the whole in the title.
  #fitExact() {
    const entry = this.values.get('exact');
    const width = this.exactWidth;
    if (!this.charWidth && width > 0) {
      const probe = document.createElement('span');
      probe.textContent = '0'.repeat(50);
      probe.style.position = 'absolute';
      probe.style.visibility = 'hidden';
      entry.data.append(probe);
      this.charWidth = probe.getBoundingClientRect().width / 50 || 8;
      probe.remove();
    }
    const room = width > 0 && this.charWidth ? Math.max(Math.floor(width / this.charWidth) - 1, 8) : 40;
    const shown = elideMiddle(entry.full, room);
    if (entry.data.textContent !== shown) entry.data.textContent = shown;
    if (shown !== entry.full) {
      entry.data.title = entry.full;
      entry.data.setAttribute('aria-description', say(this.language, 'wholeValue', entry.full.length));
    } else {
      entry.data.removeAttribute('title');
      entry.data.removeAttribute('aria-description');
    }
  }

  #flip(cell) {
    if (cell.getAttribute('aria-disabled') === 'true') return;
    this.#focus(this.cells.indexOf(cell));
    this.onFlip(Number(cell.dataset.bit));
  }

  #focus(index) {
    const target = this.cells[Math.max(0, Math.min(index, this.cells.length - 1))];
    for (const cell of this.cells) cell.tabIndex = cell === target ? 0 : -1;
    target.focus();
  }

  #key(event) {
    const index = this.cells.indexOf(event.target);
    if (index < 0) return;
    if (event.ctrlKey && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
      this.onStep(event.key === 'ArrowUp' ? 'nextUp' : 'nextDown', event.shiftKey ? 65536 : 1);
    } else if (event.key === 'ArrowLeft' || event.key === 'ArrowUp') {
      this.#focus(index - 1);
    } else if (event.key === 'ArrowRight' || event.key === 'ArrowDown') {
      this.#focus(index + 1);
    } else if (event.key === 'Home') {
      this.#focus(0);
    } else if (event.key === 'End') {
      this.#focus(this.cells.length - 1);
    } else if (event.key === ' ') {
      this.#flip(event.target);
    } else {
      return;
    }
    event.preventDefault();
  }
}
