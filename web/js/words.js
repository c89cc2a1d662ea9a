// The page's words in English and in Japanese. Those the window also shows come from its
// translations (window-words.js, written from resources/translations/ by scripts/web-words.mjs);
// the few below are the page's own. Placeholders are the window's: %1, %2, ...
import { windowWords } from './window-words.js';

const pageWords = {
  en: {
    tagline: 'One floating-point number: its decimal text, its hex pattern and its bytes in memory.',
    language: 'Language',
    value: 'Value',
    format: 'Format',
    orderedBytes: 'The bytes in byte order %1. Read-only',
    hexKeys: 'Ctrl+Up and Ctrl+Down step to the next value (with Shift, 65,536 at once).',
    nextDown: 'Next down',
    nextUp: 'Next up',
    copied: 'Copied: %1',
    copyFailed: 'The clipboard refused the text.',
    pasteRefused: 'Not one value: %1',
    pasteHint:
      'Paste a dump anywhere on the page (outside the decimal field): its bytes, in the chosen byte order, go into the hex field.',
    wholeValue: 'the whole value: %1 characters',
  },
  ja: {
    tagline: '浮動小数点数ひとつを、10進数・16進数のビットパターン・メモリ上のバイトで表示します。',
    language: '言語',
    value: '値',
    format: '形式',
    orderedBytes: 'バイト順 %1 で並べたバイト。読み取り専用です',
    hexKeys: 'Ctrl+↑ / Ctrl+↓ で隣の値へ（Shift を押しながらで 65,536 個ずつ）。',
    nextDown: '次に小さい値',
    nextUp: '次に大きい値',
    copied: 'コピーしました: %1',
    copyFailed: 'クリップボードに書き込めませんでした。',
    pasteRefused: '値として読めません: %1',
    pasteHint: '10進数欄の外でダンプを貼り付けると、選んだバイト順のバイトとして16進数欄に入ります。',
    wholeValue: '全体: %1 文字',
  },
};

export const words = {
  en: { ...windowWords.en, ...pageWords.en },
  ja: { ...windowWords.ja, ...pageWords.ja },
};

// English unless the browser's first English or Japanese language is Japanese.
export function preferredLanguage(languages) {
  for (const tag of languages ?? []) {
    const primary = tag.toLowerCase().split('-')[0];
    if (primary === 'ja' || primary === 'en') return primary;
  }
  return 'en';
}

// The words of `key` with %1, %2... filled in, in one pass as Qt's arg() fills them.
export function say(language, key, ...args) {
  const text = words[language]?.[key] ?? words.en[key] ?? key;
  return text.replace(/%(\d)/g, (whole, n) => (n >= 1 && n <= args.length ? String(args[n - 1]) : whole));
}

// A word the window has for a text of the core (a class's name), or the core's text itself.
function sayCore(language, prefix, text) {
  return words[language]?.[`${prefix}:${text}`] ?? text;
}

// A class and its payload, as the inspector shows them: "signalling NaN, payload 0x000001".
export function classWords(language, className, payload) {
  const name = sayCore(language, 'class', className);
  return payload ? name + say(language, 'payload', payload) : name;
}

// A format as the reasons name it: "32-bit" ("32bit" in Japanese), "FP8 E4M3" for the small ones.
export function formatWords(language, format) {
  return words[language]?.[`format:${format.name}`] ?? format.reasonName;
}

// Why a dump gave no pattern, from the core's reason (the "dumpReason" operation: code, count,
// kept, position, item, other), worded as the window words it.
export function reasonWords(language, reasonText, format) {
  const [code, countText, keptText, position, item, other] = reasonText.split('\t');
  const count = Number(countText);
  const name = formatWords(language, format);
  const byteCount = () =>
    count === 0
      ? say(language, 'noBytes', name, format.byteCount)
      : count === 1
        ? say(language, 'oneByte', name, format.byteCount)
        : say(language, 'bytes', count, name, format.byteCount);
  const digitCount = () =>
    count === 1
      ? say(language, 'oneDigit', name, 2 * format.byteCount)
      : say(language, 'digits', count, name, 2 * format.byteCount);
  switch (code) {
    case 'ByteCount':
      return byteCount();
    case 'ByteCountPerValue':
      return byteCount() + say(language, 'perValue');
    case 'DigitCount':
      return digitCount();
    case 'DigitCountBesideKept':
      return digitCount() + say(language, 'kept', keptText);
    case 'LiteralNotClosed':
      return say(language, code);
    case 'QuoteEndsLiteral':
      return say(language, code, position);
    case 'DifferentWidths':
      return say(language, code, item, other);
    case 'NoClosingBracket':
      return say(language, code, item, position, other);
    case 'CodeAboveLargest':
      return say(language, code, item, other, name);
    default:
      return say(language, code, item, position);
  }
}

// Why the decimal field's text gives no pattern (the "decimalFailure" operation's text:
// "TooLarge\t65504", "NoNaN", ...), as the window says it under the field.
export function decimalFailureWords(language, failureText, format) {
  const [failure, largest] = failureText.split('\t');
  return say(language, failure, formatWords(language, format), largest);
}
