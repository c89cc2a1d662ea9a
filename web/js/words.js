// The page's words in English and in Japanese; the Japanese ones are the window's own
// captions. The core's texts (classes, reasons, values) are the same in both.

export const words = {
  en: {
    tagline: 'One floating-point number: its decimal text, its hex pattern and its bytes in memory.',
    language: 'Language',
    options: 'Options',
    value: 'Value',
    format: 'Format',
    spaced: 'Spaces between the bytes',
    decimal: 'Decimal',
    hex: 'Hexadecimal',
    binary: 'Binary',
    binaryAbout: 'The bytes in memory order, least significant first.',
    hexKeys: 'Ctrl+Up and Ctrl+Down step to the next value (with Shift, 65,536 at once).',
    details: 'Details',
    sign: 'Sign',
    exponentField: 'Exponent',
    integer: 'Integer',
    fraction: 'Fraction',
    nextDown: 'Next down',
    nextUp: 'Next up',
    exponent: 'Exponent',
    class: 'Class',
    exact: 'Exact value',
    shortest: 'Shortest',
    hexFloat: 'Hex float',
    difference: 'Difference',
    copyAs: 'Copy as',
    hexNumber: 'Hex with 0x',
    memoryOrder: 'Bytes in memory order',
    bigEndian: 'Big-endian bytes',
    cArray: 'C array',
    pythonBytes: 'Python bytes',
    cLiteral: 'C/C++ literal',
    shortestText: 'Shortest decimal',
    copied: 'Copied: {0}',
    copyFailed: 'The clipboard refused the text.',
    pasteRefused: 'Not one value: {0}',
    pasteHint:
      'Paste a dump anywhere on the page (outside the decimal field): its bytes, in memory order, go into the hexadecimal field.',
    wholeValue: 'the whole value: {0} characters',
  },
  ja: {
    tagline: '浮動小数点数ひとつを、10進数・16進数のビットパターン・メモリ上のバイトで表示します。',
    language: '言語',
    options: '設定',
    value: '値',
    format: '形式',
    spaced: 'バイナリ表示はスペース区切',
    decimal: '10進数',
    hex: '16進数',
    binary: 'Binary',
    binaryAbout: 'メモリ上の順（下位バイトから）のバイト。',
    hexKeys: 'Ctrl+↑ / Ctrl+↓ で隣の値へ（Shift を押しながらで 65,536 個ずつ）。',
    details: '詳細表示',
    sign: '符号',
    exponentField: '指数部',
    integer: '整数',
    fraction: '仮数部',
    nextDown: '次に小さい値',
    nextUp: '次に大きい値',
    exponent: '指数',
    class: '分類',
    exact: '厳密値',
    shortest: '最短',
    hexFloat: '16進小数',
    difference: '誤差',
    copyAs: '形式を指定してコピー',
    hexNumber: '0x付きの16進数',
    memoryOrder: 'メモリ順のバイト',
    bigEndian: 'ビッグエンディアンのバイト',
    cArray: 'C の配列',
    pythonBytes: 'Python の bytes',
    cLiteral: 'C/C++ のリテラル',
    shortestText: '最短の10進数',
    copied: 'コピーしました: {0}',
    copyFailed: 'クリップボードに書き込めませんでした。',
    pasteRefused: '値として読めません: {0}',
    pasteHint:
      '10進数欄の外でダンプを貼り付けると、メモリ順のバイトとして16進数欄に入ります。',
    wholeValue: '全体: {0} 文字',
  },
};

// English unless the browser's first English or Japanese language is Japanese.
export function preferredLanguage(languages) {
  for (const tag of languages ?? []) {
    const primary = tag.toLowerCase().split('-')[0];
    if (primary === 'ja' || primary === 'en') return primary;
  }
  return 'en';
}

export function say(language, key, ...args) {
  const text = words[language]?.[key] ?? words.en[key] ?? key;
  return text.replace(/\{(\d)\}/g, (_, n) => String(args[Number(n)]));
}
