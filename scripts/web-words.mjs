// Writes web/js/window-words.js: the words the page shares with the window (the keys and
// window texts of web/js/window-sources.js), in Japanese (the window's own texts) and in
// English (their translations in resources/translations/tamsel_en.ts). A text the
// translations file lacks, or leaves unfinished, stops the build.
//   node scripts/web-words.mjs
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { windowSources } from '../web/js/window-sources.js';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');

const entities = { amp: '&', lt: '<', gt: '>', apos: "'", quot: '"' };
const unescape = (text) => text.replace(/&(amp|lt|gt|apos|quot);/g, (_, name) => entities[name]);

// { context: Map(source -> translation) } of a Qt translations file; unfinished and obsolete
// translations are left out.
export function readTranslations(xml) {
  const table = {};
  for (const [, name, body] of xml.matchAll(/<context>\s*<name>(.*?)<\/name>([\s\S]*?)<\/context>/g)) {
    const messages = (table[unescape(name)] ??= new Map());
    for (const [, message] of body.matchAll(/<message[^>]*>([\s\S]*?)<\/message>/g)) {
      const source = message.match(/<source>([\s\S]*?)<\/source>/);
      const translation = message.match(/<translation(\s+type="([^"]*)")?>([\s\S]*?)<\/translation>/);
      if (!source || !translation || translation[2]) continue;
      messages.set(unescape(source[1]), unescape(translation[3]));
    }
  }
  return table;
}

// A menu caption as the page shows it: "バイト順(&Y)" -> "バイト順", "Bytes DCBA (&1)" -> "Bytes
// DCBA", "C &Array" -> "C Array".
export function withoutAccelerator(text) {
  return text.replace(/\s?\(&.\)$/, '').replace(/&(&?)/g, '$1');
}

export function windowWords(translations) {
  const words = { en: {}, ja: {} };
  const missing = [];
  for (const [key, [context, source]] of Object.entries(windowSources)) {
    const translation = translations[context]?.get(source);
    if (translation === undefined) {
      missing.push(`${context}: ${source}`);
      continue;
    }
    words.ja[key] = withoutAccelerator(source);
    words.en[key] = withoutAccelerator(translation);
  }
  if (missing.length) throw new Error(`no translation in tamsel_en.ts for:\n  ${missing.join('\n  ')}`);
  return words;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const xml = fs.readFileSync(path.join(root, 'resources/translations/tamsel_en.ts'), 'utf8');
  const words = windowWords(readTranslations(xml));
  const out = path.join(root, 'web/js/window-words.js');
  fs.writeFileSync(
    out,
    '// Written by scripts/web-words.mjs from resources/translations/tamsel_en.ts: do not edit.\n' +
      `export const windowWords = ${JSON.stringify(words)};\n`,
  );
}
