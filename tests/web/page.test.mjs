// The page in Debian's chromium: typing, the format picker, the inspector's cells and texts,
// a pasted dump, copy as, a link with a value, back and forward, Japanese, axe-core.
//   node --test tests/web/page.test.mjs      (after scripts/build-wasm)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { openPage, startBrowser, startServer } from './browser.mjs';
import { withoutAccelerator } from '../../scripts/web-words.mjs';
import { windowSources } from '../../web/js/window-sources.js';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let server;
before(async () => {
  server = await startServer();
});
after(() => server.stop());

// The texts the page shows, field by field and value by value.
async function shown(page) {
  return page.evaluate(() => {
    const value = (key) => document.querySelector(`dd.${key}`).textContent;
    return {
      decimal: document.getElementById('decimal').value,
      hex: document.getElementById('hex').value,
      binary: document.getElementById('binary').value,
      exponent: value('exponent'),
      class: value('class'),
      exact: value('exact'),
      shortest: value('shortest'),
      hexFloat: value('hexFloat'),
      difference: value('difference'),
    };
  });
}

async function pasteInto(page, selector, text) {
  await page.evaluate(
    ([selector, text]) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      document.querySelector(selector).dispatchEvent(
        new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }),
      );
    },
    [selector, text],
  );
}

async function chooseFormat(page, name) {
  await page.selectOption('#format', name);
}

describe('the page in English', () => {
  let browser;
  let page;
  let errors;
  before(async () => {
    browser = await startBrowser();
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    ({ page, errors } = await openPage(browser.context, server.url));
  });
  after(async () => {
    assert.deepEqual(errors, []);
    const foreign = browser.requests.filter((url) => !url.startsWith(server.url));
    assert.deepEqual(foreign, [], 'no request leaves the page origin');
    await browser.close();
  });

  test('the format picker lists the core\'s formats, binary32 first chosen', async () => {
    const options = await page.$$eval('#format option', (list) => list.map((o) => o.value));
    const formats = await page.evaluate(() => window.tamsel.core.formats.map((f) => f.name));
    assert.deepEqual(options, formats);
    for (const name of ['binary16', 'bfloat16', 'binary32', 'binary64', 'x87', 'binary128']) {
      assert.ok(options.includes(name), name);
    }
    assert.equal(await page.inputValue('#format'), 'binary32');
    assert.equal(await page.textContent('#format option[value=binary64]'), 'binary64 (64-bit)');
    assert.equal(await page.getAttribute('#hex', 'maxlength'), '8');
    assert.equal(await page.locator('html').getAttribute('lang'), 'en');
    assert.equal(await page.textContent('label[for=decimal]'), 'Decimal');
  });

  test('typing a decimal fills the other fields and the inspector, keystroke by keystroke', async () => {
    await page.fill('#decimal', '');
    await page.click('#decimal');
    await page.keyboard.type('-');
    assert.deepEqual([await page.inputValue('#hex'), await page.inputValue('#binary')], ['', '']);
    await page.keyboard.type('1');
    assert.equal(await page.inputValue('#hex'), 'BF800000');
    await page.fill('#decimal', '');
    const entries = await page.evaluate(() => history.length);
    await page.keyboard.type('0.1');
    assert.deepEqual(await shown(page), {
      decimal: '0.1',
      hex: '3DCCCCCD',
      binary: 'CDCCCC3D',
      exponent: '123 (2^-4)',
      class: 'normal',
      exact: '0.100000001490116119384765625',
      shortest: '0.1',
      hexFloat: '0x1.99999ap-4',
      difference: '+1.4901161E-9',
    });
    // The address follows once typing pauses.
    await page.waitForFunction(() => location.hash === '#binary32=0.1');
    assert.ok((await page.evaluate(() => history.length)) - entries <= 1, 'a run of keystrokes is one history entry');
    await page.fill('#decimal', '');
    await page.keyboard.type('1e');
    assert.deepEqual([await page.inputValue('#decimal'), await page.inputValue('#hex')], ['1E', '3F800000']);
    assert.equal(await page.textContent('dd.difference'), 'exact');
    await page.keyboard.type('39');
    assert.deepEqual([await page.inputValue('#hex'), await page.inputValue('#binary')], ['', '']);
  });

  test('the hexadecimal field shows the value once every digit is in', async () => {
    await page.fill('#hex', '');
    await page.click('#hex');
    await page.keyboard.type('3f80000');
    assert.deepEqual([await page.inputValue('#decimal'), await page.inputValue('#binary')], ['', '']);
    await page.keyboard.type('0');
    const texts = await shown(page);
    assert.deepEqual(
      [texts.hex, texts.decimal, texts.binary, texts.class, texts.difference],
      ['3F800000', '1.000000', '0000803F', 'normal', ''],
    );
    await page.check('#spaced');
    assert.equal(await page.inputValue('#binary'), '00 00 80 3F');
    await page.uncheck('#spaced');
    await page.focus('#hex');
    await page.keyboard.press('Control+ArrowUp');
    assert.equal(await page.inputValue('#hex'), '3F800001');
    await page.keyboard.press('Control+Shift+ArrowDown');
    assert.equal(await page.inputValue('#hex'), '3F7F0001');
    await page.click('#next-down');
    assert.equal(await page.inputValue('#hex'), '3F7F0000');
  });

  test('a click or Space flips a bit cell; arrows move between the cells', async () => {
    await page.fill('#hex', '3F800000');
    const cells = page.locator('#bits [role=checkbox]');
    assert.equal(await cells.count(), 32);
    assert.deepEqual(
      await cells.evaluateAll((list) => [0, 1, 8, 9, 31].map((i) => list[i].getAttribute('aria-label'))),
      ['sign', 'exponent bit 7', 'exponent bit 0', 'fraction bit 22', 'fraction bit 0'],
    );
    await page.getByRole('checkbox', { name: 'sign', exact: true }).click();
    assert.deepEqual(
      [await page.inputValue('#hex'), await page.inputValue('#decimal')],
      ['BF800000', '-1.000000'],
    );
    assert.equal(await cells.first().getAttribute('aria-checked'), 'true');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'exponent bit 7');
    await page.keyboard.press('Space');
    assert.equal(await page.inputValue('#hex'), 'FF800000');
    assert.equal(await page.textContent('dd.class'), 'infinity');
    await page.keyboard.press('End');
    await page.keyboard.press('Space');
    assert.deepEqual(
      [await page.inputValue('#hex'), await page.textContent('dd.class')],
      ['FF800001', 'signalling NaN, payload 0x000001'],
    );
    assert.equal(await page.textContent('dd.exponent'), '255');
    // Only the cell with the focus is a Tab stop.
    assert.equal(await cells.evaluateAll((list) => list.filter((c) => c.tabIndex === 0).length), 1);
  });

  test('a dump pasted anywhere goes into the hexadecimal field; a refusal says why', async () => {
    await pasteInto(page, 'body', '00000000  00 00 80 3f                                       |...?|\n');
    assert.deepEqual([await page.inputValue('#hex'), await page.inputValue('#decimal')], ['3F800000', '1.000000']);
    await pasteInto(page, '#binary', "b'\\x00\\x00\\xc0?'");
    assert.equal(await page.inputValue('#hex'), '3FC00000');
    await pasteInto(page, 'body', '00 00 80 3F 00');
    assert.equal(await page.textContent('#hex-note'), 'Not one value: 5 bytes; 32-bit takes 4');
    assert.equal(await page.inputValue('#hex'), '3FC00000');
    await pasteInto(page, '#hex', ' 0x40490fdb ');
    assert.deepEqual([await page.inputValue('#hex'), await page.textContent('#hex-note')], ['40490FDB', '']);
  });

  test('copy as writes the window\'s texts', async () => {
    await page.fill('#hex', '3F800000');
    const copied = async (caption) => {
      await page.evaluate(() => (document.getElementById('copy-note').textContent = ''));
      await page.getByRole('button', { name: caption, exact: true }).click();
      await page.waitForFunction(() => document.getElementById('copy-note').textContent !== '');
      return page.evaluate(() => navigator.clipboard.readText());
    };
    assert.equal(await copied('C Array'), '{0x00, 0x00, 0x80, 0x3f}');
    assert.equal(await copied('Python bytes'), "b'\\x00\\x00\\x80\\x3f'");
    assert.equal(await copied('C/C++ Literal'), '1.0f');
    assert.equal(await copied('Hex with 0x'), '0x3F800000');
    assert.equal(await copied('Big-Endian Bytes'), '3F 80 00 00');
    await page.fill('#hex', '7F800000');
    assert.equal(await page.getByRole('button', { name: 'C/C++ Literal', exact: true }).isDisabled(), true);
    await page.fill('#hex', '7F80');
    assert.equal(await page.getByRole('button', { name: 'C Array', exact: true }).isDisabled(), true);
  });

  test('the byte order lays out the binary field, pasted dumps and copied bytes; the link keeps it', async () => {
    await page.goto(`${server.url}#binary32=3F800000`);
    await page.waitForSelector('html[data-ready=true]');
    assert.deepEqual(await page.$$eval('#order option', (list) => list.map((o) => [o.value, o.textContent])), [
      ['DCBA', 'Little-Endian DCBA (x86)'],
      ['ABCD', 'Big-Endian ABCD'],
      ['BADC', 'Byte Swap BADC'],
      ['CDAB', 'Word Swap CDAB'],
    ]);
    assert.equal(await page.inputValue('#binary'), '0000803F');
    await page.selectOption('#order', 'ABCD');
    assert.equal(await page.inputValue('#binary'), '3F800000');
    assert.equal(await page.evaluate(() => location.hash), '#binary32=3F800000&order=ABCD');
    assert.equal(await page.textContent('#binary-about'), 'The bytes in byte order ABCD. Read-only');
    await page.check('#spaced');
    assert.equal(await page.inputValue('#binary'), '3F 80 00 00');
    await page.uncheck('#spaced');
    await page.selectOption('#order', 'CDAB');
    assert.equal(await page.inputValue('#binary'), '00003F80');
    // A dump is read in the chosen order: C D A B.
    await pasteInto(page, 'body', '00 00 40 40');
    assert.deepEqual([await page.inputValue('#hex'), await page.inputValue('#decimal')], ['40400000', '3.000000']);
    await pasteInto(page, 'body', '0x0000 0x4049');
    assert.equal(await page.inputValue('#hex'), '40490000');
    await pasteInto(page, 'body', '00 00 40');
    assert.equal(await page.textContent('#hex-note'), 'Not one value: 3 bytes; 32-bit takes 4');
    const preview = (key) => page.textContent(`#copy-${key}`);
    assert.deepEqual(
      await Promise.all(['copyAsDCBA', 'copyAsABCD', 'copyAsBADC', 'copyAsCDAB', 'copyAsRegisters', 'copyAsRegistersSwapped', 'memoryOrder'].map(preview)),
      ['00 00 49 40', '40 49 00 00', '49 40 00 00', '00 00 40 49', '16457 0', '0 16457', '00 00 49 40'],
    );
    await page.getByRole('button', { name: 'Bytes ABCD', exact: true }).click();
    await page.waitForFunction(() => document.getElementById('copy-note').textContent.includes('40 49'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '40 49 00 00');

    await page.goto(`${server.url}#binary64=3FF0000000000000&order=BADC`);
    await page.waitForSelector('html[data-ready=true]');
    assert.deepEqual([await page.inputValue('#order'), await page.inputValue('#binary')], ['BADC', 'F03F000000000000']);
    await page.selectOption('#order', 'DCBA');
    assert.deepEqual([await page.inputValue('#binary'), await page.evaluate(() => location.hash)], [
      '000000000000F03F',
      '#binary64=3FF0000000000000',
    ]);
    await page.goto(`${server.url}#binary32=3F800000&order=nonsense`);
    await page.waitForSelector('html[data-ready=true]');
    assert.deepEqual([await page.inputValue('#order'), await page.inputValue('#binary')], ['DCBA', '0000803F']);
  });

  test('the decimal field says why a text gives no pattern; the reasons read as the command line\'s', async () => {
    await chooseFormat(page, 'binary16');
    await page.click('#decimal');
    await page.keyboard.type('1e5');
    assert.equal(await page.textContent('#decimal-note'), 'too large for 16-bit (largest 65504)');
    await page.keyboard.press('Backspace');
    assert.deepEqual([await page.textContent('#decimal-note'), await page.inputValue('#hex')], ['', '3C00']);
    await chooseFormat(page, 'binary32');
    // The page words the core's reasons itself, in English as the core does.
    const mismatches = await page.evaluate(async () => {
      const { reasonWords } = await import(new URL('js/words.js', location.href));
      const { core } = window.tamsel;
      const dumps = ['', '00', '00 00 80', "b'\\x00", "b'\\x00'x'", 'é', "b'\\x4'", '[256, 0, 0, 0]', '{0x00, 0x00',
        '{0x00, 0x00, 0x80, 0x3f} x', '0x', 'GG 00 00 00', '\\x3F80', '3F8', '0x3F80 0x00', '0x3F80 00 00',
        '00 00 80 3F 00 00 80', '00 00 80 3F 00 00 80 3F 00'];
      const wrong = [];
      for (const format of core.formats) {
        for (const dump of dumps) {
          const refusal = core.run('readDump', format, dump, 0);
          if (refusal.status !== 'refused') continue;
          const worded = reasonWords('en', core.text('dumpReason', format, dump, 0), format);
          if (worded !== refusal.text) wrong.push([format.name, dump, worded, refusal.text]);
        }
      }
      return wrong;
    });
    assert.deepEqual(mismatches, []);
  });

  test('another format empties the fields and sets the hexadecimal field\'s length', async () => {
    await page.fill('#decimal', '1');
    await chooseFormat(page, 'binary16');
    assert.deepEqual([await page.inputValue('#decimal'), await page.inputValue('#hex')], ['', '']);
    assert.equal(await page.getAttribute('#hex', 'maxlength'), '4');
    assert.equal(await page.locator('#bits [role=checkbox]').count(), 16);
    await page.click('#decimal');
    await page.keyboard.type('1');
    assert.equal(await page.inputValue('#hex'), '3C00');
    await chooseFormat(page, 'x87');
    assert.equal(await page.getAttribute('#hex', 'maxlength'), '20');
    await page.click('#decimal');
    await page.keyboard.type('0.1');
    assert.equal(await page.inputValue('#hex'), '3FFBCCCCCCCCCCCCCCCD');
    assert.equal(await page.locator('[role=checkbox][aria-label="integer bit"]').getAttribute('aria-checked'), 'true');
    await chooseFormat(page, 'binary128');
    await page.click('#decimal');
    await page.keyboard.type('0.1');
    assert.equal(await page.inputValue('#hex'), '3FFB999999999999999999999999999A');
    await chooseFormat(page, 'binary32');
  });

  test('a link with a value shows it; back and forward walk the edits', async () => {
    await page.goto(`${server.url}#binary64=0000000000000001`);
    await page.waitForSelector('html[data-ready=true]');
    const texts = await shown(page);
    assert.equal(texts.decimal, '0.000000');
    assert.equal(texts.class, 'subnormal');
    assert.equal(texts.shortest, '5E-324');
    const exact = await page.evaluate(() => window.tamsel.core.text('exactDecimal', window.tamsel.core.format('binary64'), '0000000000000001'));
    assert.ok(exact.startsWith('0.000000000000000000') && exact.length > 700);
    assert.ok(texts.exact.includes('…') && texts.exact.length < exact.length, 'the long value is cut in the middle');
    assert.equal(await page.getAttribute('dd.exact', 'title'), exact);
    await page.focus('dd.exact');
    await page.keyboard.press('Control+C');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), exact);

    await page.goto(`${server.url}#binary32=0.5`);
    await page.waitForSelector('html[data-ready=true]');
    assert.deepEqual([await page.inputValue('#decimal'), await page.inputValue('#hex')], ['0.5', '3F000000']);
    await page.getByRole('checkbox', { name: 'sign', exact: true }).click();
    assert.equal(await page.evaluate(() => location.hash), '#binary32=BF000000');
    await page.goBack();
    await page.waitForFunction(() => document.getElementById('hex').value === '3F000000');
    assert.equal(await page.inputValue('#decimal'), '0.5');
    await page.goForward();
    await page.waitForFunction(() => document.getElementById('hex').value === 'BF000000');
    await page.goto(`${server.url}#binary32&decimal=12345678&spaced`);
    await page.waitForSelector('html[data-ready=true]');
    assert.deepEqual([await page.inputValue('#hex'), await page.inputValue('#binary')], ['4B3C614E', '4E 61 3C 4B']);
  });

  test('axe-core finds no violations, light and dark, wide and 320 px', async () => {
    await page.goto(`${server.url}#x87=3FFBCCCCCCCCCCCCCCCD`);
    await page.waitForSelector('html[data-ready=true]');
    // Not a script tag: the page's policy allows no inline script.
    await page.evaluate(axeSource);
    for (const [width, scheme] of [[1000, 'light'], [320, 'dark'], [1000, 'dark'], [320, 'light']]) {
      await page.setViewportSize({ width, height: 900 });
      await page.emulateMedia({ colorScheme: scheme });
      const result = await page.evaluate(() => window.axe.run(document));
      assert.deepEqual(
        result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
        [],
        `${width} px ${scheme}`,
      );
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `nothing wider than ${width} px (${overflow} px over)`);
    }
    await page.setViewportSize({ width: 1000, height: 900 });
    await page.emulateMedia({ colorScheme: 'light' });
    if (process.env.TAMSEL_SCREENSHOT) {
      await page.goto(`${server.url}#binary32=0.1`);
      await page.waitForSelector('html[data-ready=true]');
      await page.screenshot({ path: process.env.TAMSEL_SCREENSHOT, fullPage: true });
    }
  });
});

describe('the page before its core is in', () => {
  test('the decimal field takes keys at once; they are converted when the core comes', async () => {
    const browser = await startBrowser();
    try {
      const page = await browser.context.newPage();
      let release;
      const held = new Promise((resolve) => (release = resolve));
      await page.route('**/tamsel.wasm', async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      await page.keyboard.type('0.25');
      assert.equal(await page.locator('html').getAttribute('data-ready'), null);
      release();
      await page.waitForSelector('html[data-ready=true]');
      assert.deepEqual(
        [await page.inputValue('#decimal'), await page.inputValue('#hex'), await page.evaluate(() => location.hash)],
        ['0.25', '3E800000', '#binary32=0.25'],
      );
    } finally {
      await browser.close();
    }
  });
});

describe('the page in Japanese', () => {
  test('Japanese when the browser asks for it, English when chosen', async () => {
    const browser = await startBrowser({ locale: 'ja-JP' });
    try {
      const { page, errors } = await openPage(browser.context, `${server.url}#binary32=3F800000`);
      assert.equal(await page.locator('html').getAttribute('lang'), 'ja');
      assert.equal(await page.textContent('label[for=decimal]'), '10進数');
      assert.equal(await page.textContent('label[for=hex]'), '16進数');
      assert.equal(await page.textContent('#inspector summary'), '詳細表示');
      assert.equal(await page.textContent('.sign .caption'), '符号');
      assert.ok(await page.getByRole('button', { name: 'C の配列' }).isVisible());
      assert.equal(await page.inputValue('#decimal'), '1.000000');
      assert.deepEqual(
        await page.locator('#bits [role=checkbox]').evaluateAll((list) => [0, 1, 9, 31].map((i) => list[i].getAttribute('aria-label'))),
        ['符号', '指数部 ビット 7', '仮数部 ビット 22', '仮数部 ビット 0'],
      );
      assert.equal(await page.getAttribute('#bits', 'aria-label'), 'ビット');
      assert.deepEqual([await page.textContent('dd.class'), await page.textContent('dt:nth-of-type(2)')], ['正規化数', '分類']);
      assert.equal(await page.textContent('#format option[value=binary64]'), 'binary64 (64bit)');
      assert.deepEqual(await page.$$eval('#order option', (list) => list.map((o) => o.textContent)), [
        'リトル エンディアン DCBA (x86)',
        'ビッグ エンディアン ABCD',
        'バイト入れ替え BADC',
        'ワード入れ替え CDAB',
      ]);
      await pasteInto(page, 'body', '00 00 80 3F 00');
      assert.equal(await page.textContent('#hex-note'), '値として読めません: 5 バイトあります。32bit は 4 バイトです');
      await pasteInto(page, 'body', '00 00 80 GG');
      assert.equal(await page.textContent('#hex-note'), "値として読めません: 10 文字目の 'G' は16進数の数字ではありません");
      await page.fill('#hex', '7F800001');
      assert.equal(await page.textContent('dd.class'), 'シグナリング NaN、ペイロード 0x000001');
      await page.fill('#decimal', '');
      await page.click('#decimal');
      await page.keyboard.type('0.5');
      assert.equal(await page.textContent('dd.difference'), '誤差なし');
      await page.selectOption('#format', 'binary16');
      await page.click('#decimal');
      await page.keyboard.type('1e5');
      assert.equal(await page.textContent('#decimal-note'), '16bit には大きすぎます（最大 65504）');
      // Every word the page shares with the window is the window's own text.
      const shared = await page.$$eval('[data-word]', (list) => list.map((e) => [e.dataset.word, e.textContent]));
      for (const [key, text] of shared) {
        if (windowSources[key]) assert.equal(text, withoutAccelerator(windowSources[key][1]), key);
      }
      assert.ok(shared.filter(([key]) => windowSources[key]).length >= 10);
      // The Japanese words fit 320 px too, and axe-core finds nothing in them.
      await page.selectOption('#order', 'CDAB');
      await page.setViewportSize({ width: 320, height: 900 });
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
      await page.evaluate(axeSource);
      const result = await page.evaluate(() => window.axe.run(document));
      assert.deepEqual(result.violations.map((v) => v.id), []);
      await page.selectOption('#language', 'en');
      assert.equal(await page.textContent('dd.difference'), '');
      assert.equal(await page.textContent('#decimal-note'), 'too large for 16-bit (largest 65504)');
      assert.equal(await page.textContent('label[for=decimal]'), 'Decimal');
      await page.reload();
      await page.waitForSelector('html[data-ready=true]');
      assert.equal(await page.textContent('label[for=decimal]'), 'Decimal', 'the choice is kept');
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
});
