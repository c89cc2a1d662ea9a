// The words the page shares with the window: for each of the page's keys, the window's own
// (Japanese) text and its context in resources/translations/tamsel_en.ts. scripts/web-words.mjs
// reads them with the translations file and writes window-words.js, the table the page loads:
// the Japanese words are the window's texts, the English ones its translations (their menu
// accelerators, "(&X)" and "&", left out).

const form = 'TFormQORV';
const cells = 'inspector::BitCells';
const panel = 'inspector::InspectorPanel';
const reasons = 'reasons';

export const windowSources = {
  options: [form, '設定(&O)'],
  spaced: [form, 'バイナリ表示はスペース区切(&S)'],
  details: [form, '詳細表示(&I)'],
  copyAs: [form, '形式を指定してコピー(&F)'],
  decimal: [form, '10進数'],
  hex: [form, '16進数'],
  binary: [form, 'Binary'],
  decimalAbout: [form, '10進数の値。入力すると16進数とバイナリが変わります'],
  hexAbout: [form, 'ビットパターンの16進数（上位桁から）。入力すると10進数とバイナリが変わります'],
  binaryAbout: [form, 'メモリ上のバイト順（下位バイトから）。読み取り専用です'],
  byteOrder: [form, 'バイト順(&Y)'],
  orderDCBA: [form, 'リトル エンディアン DCBA (x86)(&L)'],
  orderABCD: [form, 'ビッグ エンディアン ABCD(&B)'],
  orderBADC: [form, 'バイト入れ替え BADC(&S)'],
  orderCDAB: [form, 'ワード入れ替え CDAB(&W)'],
  hexNumber: [form, '0x付きの16進数(&X)'],
  memoryOrder: [form, 'メモリ順のバイト(&M)'],
  bigEndian: [form, 'ビッグエンディアンのバイト(&B)'],
  cArray: [form, 'C の配列(&A)'],
  pythonBytes: [form, 'Python の bytes(&P)'],
  cLiteral: [form, 'C/C++ のリテラル(&L)'],
  shortestText: [form, '最短の10進数(&S)'],
  copyAsDCBA: [form, 'バイト DCBA(&1)'],
  copyAsABCD: [form, 'バイト ABCD(&2)'],
  copyAsBADC: [form, 'バイト BADC(&3)'],
  copyAsCDAB: [form, 'バイト CDAB(&4)'],
  copyAsRegisters: [form, 'Modbus レジスタ(&R)'],
  copyAsRegistersSwapped: [form, 'Modbus レジスタ ワード入れ替え(&G)'],

  bits: [cells, 'ビット'],
  bitsKeys: [cells, '矢印キーでビットを選び、Space で反転します'],
  signBit: [cells, '符号'],
  exponentBit: [cells, '指数部 ビット %1'],
  integerBit: [cells, '整数ビット'],
  fractionBit: [cells, '仮数部 ビット %1'],
  integer: [cells, '整数'],

  sign: [panel, '符号'],
  exponentField: [panel, '指数部'],
  fraction: [panel, '仮数部'],
  exponent: [panel, '指数'],
  class: [panel, '分類'],
  exact: [panel, '厳密値'],
  shortest: [panel, '最短'],
  hexFloat: [panel, '16進小数'],
  difference: [panel, '誤差'],
  noDifference: [panel, '誤差なし'],
  payload: [panel, '、ペイロード 0x%1'],
  // The classes by the core's names for them.
  'class:zero': [panel, 'ゼロ'],
  'class:subnormal': [panel, '非正規化数'],
  'class:normal': [panel, '正規化数'],
  'class:infinity': [panel, '無限大'],
  'class:quiet NaN': [panel, 'クワイエット NaN'],
  'class:signalling NaN': [panel, 'シグナリング NaN'],
  'class:pseudo-denormal': [panel, '疑似非正規化数'],
  'class:pseudo-infinity': [panel, '疑似無限大'],
  'class:pseudo-NaN': [panel, '疑似 NaN'],
  'class:unnormal': [panel, 'アンノーマル'],

  // The formats as the reasons name them, by the core's names; the small formats' names are
  // the same in every language.
  'format:binary16': [reasons, '16bit'],
  'format:bfloat16': [reasons, 'bfloat16'],
  'format:binary32': [reasons, '32bit'],
  'format:binary64': [reasons, '64bit'],
  'format:x87': [reasons, '80bit'],
  'format:binary128': [reasons, '128bit'],
  // Why a pasted dump gives no pattern, by the core's reason codes.
  noBytes: [reasons, 'バイトがありません。%1 は %2 バイトです'],
  oneByte: [reasons, '1 バイトしかありません。%1 は %2 バイトです'],
  bytes: [reasons, '%1 バイトあります。%2 は %3 バイトです'],
  oneDigit: [reasons, '16進数が 1 桁です。%1 は %2 桁です'],
  digits: [reasons, '16進数が %1 桁です。%2 は %3 桁です'],
  perValue: [reasons, '（値ひとつあたり）'],
  kept: [reasons, '（欄には %1 桁が残ります）'],
  LiteralNotClosed: [reasons, 'bytes リテラルに閉じる引用符がありません'],
  QuoteEndsLiteral: [reasons, '%1 文字目の引用符で bytes リテラルが途中で終わっています'],
  NotAscii: [reasons, '%2 文字目の %1 は ASCII 文字ではありません'],
  NotAllowedInLiteral: [reasons, '%2 文字目の %1 は bytes リテラルに書けません'],
  NeedsTwoHexDigits: [reasons, '%2 文字目の %1 には16進数が2桁必要です'],
  MoreThan255: [reasons, '%2 文字目の %1 は 255 より大きい値です'],
  NoClosingBracket: [reasons, "%2 文字目の %1 を閉じる '%3' がありません"],
  FollowsTheList: [reasons, '%2 文字目の %1 がリストの後にあります'],
  NoDigits: [reasons, '%2 文字目の %1 に数字がありません'],
  NotHexDigit: [reasons, '%2 文字目の %1 は16進数の数字ではありません'],
  MoreThanOneByte: [reasons, '%2 文字目の %1 は1バイトより長い値です'],
  OddDigitCount: [reasons, '%2 文字目の %1 は16進数の桁数が奇数です'],
  DifferentWidths: [reasons, '幅の違う数があります（%1、%2）。バイト順がわかりません'],
  NumberAmongBytes: [reasons, '%2 文字目の %1 はバイトの中にある数です。バイト順がわかりません'],
  CodeAboveLargest: [reasons, 'バイト %1 は %3 の最大の符号 %2 を超えています'],
  // Why a typed decimal text gives no pattern.
  TooLarge: [reasons, '%1 には大きすぎます（最大 %2）'],
  NoInfinity: [reasons, '%1 には無限大がありません'],
  NoNaN: [reasons, '%1 には NaN がありません'],
  NotPositive: [reasons, '%1 は正の値しか表せません'],
};
