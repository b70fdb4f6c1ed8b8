// The site as a browser opens it: page.test.mjs SITE [--shots FOLDER]. The page starts the program
// without an error or a failed request; its icon, manifest and pictures are what an installing
// browser and a screen at any zoom need; text is in Arial or its metric twin, and each window looks
// as its reviewed reference picture (tests/web/reference/), at device scale 1 and 2; screen readers
// find the windows as regions and dialogs; End leaves a page that can start the program again; and
// in a narrow viewport or at twice the zoom every window can still be reached and used. Where each
// control stands, what a reader is told of it, a held arrow and typing into a box are the
// contract suite's (tests/contract/), which runs in this page too.
//
// ZELVOR_RENEW_REFERENCES=1 writes the reference pictures anew instead of comparing them.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, relative } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { engine, siteInBrowser, sourceNames, watchProblems } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const site = args[0];
const shots = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : null;
assert.ok(site, 'usage: page.test.mjs SITE [--shots FOLDER]');
const references = join(here, 'reference');
const renew = process.env.ZELVOR_RENEW_REFERENCES === '1';

// A case that Firefox, driven over WebDriver BiDi, cannot run, with the reason it gives as it skips.
const notInFirefox = (why) => (engine === 'firefox' ? why : false);
const devTools = notInFirefox('it reads the page through the DevTools protocol, which Firefox over WebDriver BiDi does not offer');

let opened;
let page;
let problems;

const shown = () => page.$$eval('.window:not([hidden])', (windows) => windows.map((window) => window.dataset.name));
const focusedName = () =>
  page.evaluate(() => {
    const at = document.activeElement;
    const window = at.closest('.window');
    return window ? `${window.dataset.name}.${at === window ? 'window' : at.dataset.name}` : at.tagName;
  });
// A real click at the centre of a control, scrolled into view first where the viewport is small.
async function click(selector) {
  const handle = await page.$(selector);
  assert.ok(handle, `${selector} is on the page`);
  await handle.evaluate((element) => element.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
  const box = await handle.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}
const control = (window, name) => `.window[data-name=${window}] [data-name=${name}]`;
async function open(viewport = { width: 800, height: 600, deviceScaleFactor: 1 }) {
  await page.setViewport(viewport);
  await page.goto(opened.url, { waitUntil: 'load' });
  await page.waitForSelector('.window[data-name=Form1]:not([hidden])');
}
// Each window as the flow shows it, and how to get there from the one before.
const tour = [
  { window: 'Form1', name: 'form1-title', go: async () => {} },
  { window: 'Form2', name: 'form2-disclaimer', go: () => click(control('Form1', 'Command1')) },
  {
    window: 'Form3',
    name: 'form3-calculator',
    go: async () => {
      await click(control('Form2', 'Command1'));
      await click(control('Form1', 'Command2'));
    },
  },
  {
    window: 'Form3',
    name: 'form3-calculator-room',
    go: async () => {
      for (const bar of ['VScroll1', 'VScroll2', 'VScroll3']) await click(`${control('Form3', bar)} .arrow.up`);
    },
  },
  { window: 'Form4', name: 'form4-question', go: () => click(control('Form3', 'Command2')) },
];

before(async () => {
  opened = await siteInBrowser(site);
  page = await opened.browser.newPage();
  problems = watchProblems(page);
  await open();
});

after(async () => {
  await opened?.close();
});

test('the page starts the title window, centred, with the focus on OK, without an error or a failed request', async () => {
  assert.equal(await page.title(), 'ZELVOR 1.0');
  assert.deepEqual(await shown(), ['Form1']);
  assert.equal(await focusedName(), 'Form1.Command2');
  const { left, top, width, height } = await page.$eval('.window[data-name=Form1]', (window) => window.getBoundingClientRect().toJSON());
  assert.ok(Math.abs(2 * left + width - 800) <= 1 && Math.abs(2 * top + height - 600) <= 1, `the title window at ${left}, ${top}`);
  assert.deepEqual(problems, []);
});

test('the icon and the manifest are what an installing browser reads', { skip: devTools }, async () => {
  const icon = await page.$eval('link[rel=icon]', (link) => link.href);
  const answer = await page.evaluate(async (url) => {
    const response = await fetch(url);
    return { status: response.status, type: response.headers.get('Content-Type') };
  }, icon);
  assert.deepEqual(answer, { status: 200, type: 'image/svg+xml' });

  const session = await page.createCDPSession();
  const manifest = await session.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest parses without errors');
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.name, 'ZELVOR 1.0');
  assert.equal(new URL(parsed.start_url, manifest.url).href, opened.url);
  for (const { src } of parsed.icons) {
    const loaded = await page.evaluate(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      return image.naturalWidth > 0;
    }, new URL(src, manifest.url).href);
    assert.ok(loaded, `manifest icon ${src} loads`);
  }
  await session.detach();
});

test('every picture is an SVG at its designed pixel size', async () => {
  const pictures = { 'pictures/logo.svg': [140, 80], 'pictures/emblem.svg': [120, 120], 'pictures/cylinder.svg': [434, 531], 'zelvor.svg': [48, 48] };
  for (const [path, size] of Object.entries(pictures)) {
    const found = await page.evaluate(async (url) => {
      const response = await fetch(url);
      const image = new Image();
      image.src = url;
      await image.decode();
      return { type: response.headers.get('Content-Type'), size: [image.naturalWidth, image.naturalHeight] };
    }, new URL(relative(site, sourceNames(site)[`/${path}`]), opened.url).href);
    assert.deepEqual(found, { type: 'image/svg+xml', size }, path);
  }
});

// Labels may be wider than described, where a caption spills over its box: only their top and
// height are the description's.
test('text is set in Arial, or in Liberation Sans where Arial is missing, at its points', { skip: devTools }, async () => {
  await open();
  const session = await page.createCDPSession();
  await session.send('DOM.enable');
  await session.send('CSS.enable');
  const { root } = await session.send('DOM.getDocument');
  const fontOf = async (selector) => {
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    const style = await page.$eval(selector, (element) => {
      const computed = getComputedStyle(element);
      return { family: computed.fontFamily, size: computed.fontSize, weight: computed.fontWeight };
    });
    return { ...style, used: fonts.map((font) => font.familyName) };
  };
  // 12 points are 16 CSS pixels, at 96 pixels to the inch; 8.25 points are 11.
  const cases = [
    [`${control('Form1', 'Label1')} span`, '16px', '700'],
    [control('Form1', 'Label2'), '11px', '400'],
    [control('Form1', 'Command2'), '11px', '700'],
    ['.window[data-name=Form1] .caption span', '11px', '700'],
  ];
  for (const [selector, size, weight] of cases) {
    const font = await fontOf(selector);
    assert.equal(font.family, 'Arial, "Liberation Sans", sans-serif', selector);
    assert.deepEqual([font.size, font.weight], [size, weight], selector);
    assert.ok(font.used.length > 0 && font.used.every((name) => ['Arial', 'Liberation Sans'].includes(name)), `${selector} drawn in ${font.used}`);
  }
  await session.detach();
});

// Compared in the page itself, pixel for pixel; where they differ, the picture and its
// differences in red go to the shots folder.
async function comparePicture(name, png) {
  const path = join(references, `${name}.png`);
  if (renew) {
    await mkdir(references, { recursive: true });
    await writeFile(path, png);
    return;
  }
  const reference = await readFile(path).catch(() => null);
  assert.ok(reference, `no reference picture ${path}: ZELVOR_RENEW_REFERENCES=1 makes one, to be looked at`);
  const result = await page.evaluate(async (a, b) => {
    const decode = async (base64) => {
      // Not fetched from a data: address, which the page's policy forbids.
      const bytes = Uint8Array.from(atob(base64), (letter) => letter.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, canvas, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) return { differing: -1, size: [x.width, x.height, y.width, y.height] };
    let differing = 0;
    const diff = new ImageData(x.width, x.height);
    for (let i = 0; i < x.data.length; i += 4) {
      const same = x.data[i] === y.data[i] && x.data[i + 1] === y.data[i + 1] && x.data[i + 2] === y.data[i + 2];
      if (!same) ++differing;
      diff.data.set(same ? [x.data[i], x.data[i + 1], x.data[i + 2], 60] : [255, 0, 0, 255], i);
    }
    const out = new OffscreenCanvas(x.width, x.height);
    out.getContext('2d').putImageData(diff, 0, 0);
    const blob = await out.convertToBlob();
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return { differing, diff: btoa(binary) };
  }, png.toString('base64'), reference.toString('base64'));
  if (result.differing !== 0 && shots) {
    await mkdir(shots, { recursive: true });
    await writeFile(join(shots, `${name}.png`), png);
    if (result.diff) await writeFile(join(shots, `${name}-diff.png`), Buffer.from(result.diff, 'base64'));
  }
  assert.equal(result.differing, 0, `${name}: ${result.differing < 0 ? `sizes differ ${result.size}` : `${result.differing} pixels differ`}${shots ? `, see ${shots}` : ''}`);
}

test('each window looks as its reference picture, at device scale 1 and 2', { skip: notInFirefox('the reference pictures are Chromium\'s drawing; Firefox lays out and smooths text its own way') }, async () => {
  for (const deviceScaleFactor of [1, 2]) {
    await open({ width: 800, height: 600, deviceScaleFactor });
    await page.evaluate(() => document.fonts.ready);
    for (const step of tour) {
      await step.go();
      // Drawn as first shown: no mouse over a control, the keyboard as the flow left it.
      await page.mouse.move(0, 0);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const window = await page.$(`.window[data-name=${step.window}]`);
      const png = Buffer.from(await window.screenshot({ type: 'png' }));
      const name = `${step.name}${deviceScaleFactor === 2 ? '@2x' : ''}`;
      if (shots) {
        await mkdir(shots, { recursive: true });
        await writeFile(join(shots, `${name}-shown.png`), png);
      }
      await comparePicture(name, png);
    }
  }
});

// The page's accessibility tree as Chromium hands it to a screen reader, but what it ignores.
async function readersTree() {
  const session = await page.createCDPSession();
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored);
}
const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
const withRole = (nodes, role) => nodes.filter((node) => node.role?.value === role);
const namesWithRole = (nodes, role) => withRole(nodes, role).map((node) => node.name?.value);

// Each control's role, name, value and unit are the contract's (tests/contract/readers_test.cpp);
// here, the page's regions and dialogs and what only ARIA has: the spin buttons' range as numbers.
test('screen readers find the windows as regions, and the bars\' ranges in metres', { skip: devTools }, async () => {
  await open();
  await click(control('Form1', 'Command2'));
  await click(`${control('Form3', 'VScroll1')} .arrow.up`);
  const shownNodes = await readersTree();
  // The windows are named regions of the page; the disclaimer and the question are dialogs.
  assert.deepEqual(namesWithRole(shownNodes, 'region'), ['ZELVOR 1.0']);
  assert.deepEqual(namesWithRole(shownNodes, 'dialog'), []);
  assert.deepEqual(
    // Chromium hands the numbers on in single precision.
    withRole(shownNodes, 'spinbutton').map((node) => [
      ...[node.value?.value, property(node, 'valuemin'), property(node, 'valuemax')].map((n) => Math.round(n * 10) / 10),
    ]),
    [
      [0.1, 0, 100],
      [0, 0, 100],
      [0, 0, 100],
    ],
  );
  const texts = namesWithRole(shownNodes, 'StaticText');
  assert.ok(!texts.includes('2') && !texts.includes('3'), `no sub- or superscript is read on its own: ${texts}`);
});

test('the disclaimer and the question are dialogs, named by their captions and described by their text', { skip: devTools }, async () => {
  await open();
  await click(control('Form1', 'Command1'));
  // The window behind a dialog is not there for readers while it stands, once the focus is in it.
  const hiddenFromReaders = (form) =>
    page.waitForFunction((name) => document.querySelector(`.window[data-name=${name}]`).getAttribute('aria-hidden') === 'true', {}, form);
  await hiddenFromReaders('Form1');
  let shownNodes = await readersTree();
  assert.deepEqual(namesWithRole(shownNodes, 'region'), []);
  assert.equal(withRole(shownNodes, 'dialog')[0]?.properties?.find((p) => p.name === 'modal')?.value.value, true);
  const [disclaimer] = withRole(shownNodes, 'dialog');
  assert.equal(disclaimer?.name?.value, 'ZELVOR 1.0');
  const described = disclaimer.description?.value ?? '';
  assert.ok(described.startsWith('CO2 CALCULATION PROGRAM Disclaimer The figures are estimates for planning.'), described);
  assert.ok(!/\b2\b/.test(described.replace('CO2', '')), `no lone 2 in ${described}`);
  // Its frame holds its text: not a group announced again as the focus enters it.
  assert.ok(!namesWithRole(shownNodes, 'group').includes('Disclaimer'));
  assert.ok(namesWithRole(shownNodes, 'StaticText').includes('CO2 CALCULATION PROGRAM'));

  await click(control('Form2', 'Command1'));
  await click(control('Form1', 'Command2'));
  for (const bar of ['VScroll1', 'VScroll2', 'VScroll3']) {
    await click(`${control('Form3', bar)} .arrow.up`);
  }
  await click(control('Form3', 'Command2'));
  await hiddenFromReaders('Form3');
  shownNodes = await readersTree();
  const [question] = withRole(shownNodes, 'dialog');
  assert.deepEqual([question?.name?.value, question?.description?.value], ['Exiting...', 'Do you want to quit ZELVOR?']);
  // Its question is read with it: its frame is no group that would say it again.
  assert.ok(!namesWithRole(shownNodes, 'group').includes('Do you want to quit ZELVOR?'));
  assert.deepEqual(namesWithRole(shownNodes, 'region'), []);
  await click(control('Form4', 'Command1'));
  await page.waitForFunction(() => !document.querySelector('.window[data-name=Form3]').hasAttribute('aria-hidden'));
});

test('End hides every window and leaves a line saying so, whose Start again starts the program anew', async () => {
  await open();
  await click(control('Form1', 'Command3'));
  assert.deepEqual(await shown(), []);
  assert.equal(await page.$eval('.ended p', (line) => line.textContent), 'ZELVOR has ended.');
  // The focus goes to it once the windows' going has reached screen readers.
  await page.waitForFunction(() => document.activeElement.textContent === 'Start again');
  // The program's own button, in its font and look, not the browser's (the reference is Chromium's
  // drawing; Firefox lays out and smooths text its own way).
  if (engine !== 'firefox') {
    await page.mouse.move(0, 0);
    await comparePicture('ended', Buffer.from(await (await page.$('.ended')).screenshot({ type: 'png' })));
  }
  await page.keyboard.press('Enter');
  assert.deepEqual(await shown(), ['Form1']);
  // The line and its button go once the focus they had has gone over to OK for the readers.
  await page.waitForFunction(() => !document.querySelector('.ended'));
  assert.equal(await focusedName(), 'Form1.Command2');
  await click(control('Form1', 'Command2'));
  assert.deepEqual(await shown(), ['Form3']);
  assert.deepEqual(problems, []);
});

// A person scrolls to what does not fit, and clicks; every window must lie where scrolling reaches.
test('in a viewport 360 pixels wide, and at twice the zoom, every window can be reached and used', async () => {
  for (const viewport of [{ width: 360, height: 640, deviceScaleFactor: 2 }, { width: 640, height: 400, deviceScaleFactor: 2 }]) {
    await open(viewport);
    for (const step of tour) {
      await step.go();
      const place = await page.$eval(`.window[data-name=${step.window}]`, (window) => {
        const box = window.getBoundingClientRect();
        return { left: box.left + scrollX, top: box.top + scrollY, right: box.right + scrollX, bottom: box.bottom + scrollY, pageWidth: document.documentElement.scrollWidth, pageHeight: document.documentElement.scrollHeight };
      });
      const where = `${step.window} in ${viewport.width} x ${viewport.height}`;
      assert.ok(place.left >= 0 && place.top >= 0, `${where} starts on the page: ${JSON.stringify(place)}`);
      assert.ok(place.right <= place.pageWidth && place.bottom <= place.pageHeight, `${where} ends where scrolling reaches`);
    }
    // The question's No, reached by scrolling and clicked, gives back the calculator.
    await click(control('Form4', 'Command1'));
    assert.deepEqual(await shown(), ['Form3']);
    if (shots) {
      await mkdir(shots, { recursive: true });
      await page.screenshot({ path: join(shots, `calculator-${viewport.width}x${viewport.height}@2x.png`) });
    }
  }
});

// Typing into it is the contract's.
test('a result box\'s text can be selected with the mouse', { skip: notInFirefox('a double click sent over WebDriver BiDi selects no word in Firefox, not even in a plain input') }, async () => {
  await open();
  await click(control('Form1', 'Command2'));
  for (const bar of ['VScroll1', 'VScroll2', 'VScroll3']) {
    for (let i = 0; i < 12; ++i) await click(`${control('Form3', bar)} .arrow.up`);
  }
  const volume = control('Form3', 'Text4');
  const box = await (await page.$(volume)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { clickCount: 2 });
  const selected = await page.$eval(volume, (input) => [input.value, input.value.slice(input.selectionStart, input.selectionEnd), document.activeElement === input]);
  assert.deepEqual(selected, ['1.728', '1.728', true]);
});

// A frame's or a window's content reaching past it is clipped, as on the desktop; a script, the
// browser's find-in-page or a focus move must not scroll it (a scrolled RESULTS frame cuts its
// caption and shifts its boxes).
test('what a frame or a window clips never scrolls, whichever control is scrolled into view', async () => {
  await open();
  for (const step of tour) {
    await step.go();
    const scrolled = await page.$eval(`.window[data-name=${step.window}]`, (window) => {
      const found = [];
      for (const each of window.querySelectorAll('[data-name]')) {
        each.scrollIntoView({ block: 'end', inline: 'end' });
        each.scrollIntoView({ block: 'start', inline: 'start' });
        for (const clip of window.querySelectorAll('.client, .frame, .image')) {
          if (clip.scrollTop !== 0 || clip.scrollLeft !== 0) {
            found.push(`${clip.dataset.name ?? clip.className} scrolled to ${clip.scrollLeft},${clip.scrollTop} by ${each.dataset.name}`);
            clip.scrollTo(0, 0);
          }
        }
      }
      return found;
    });
    assert.deepEqual(scrolled, [], step.window);
  }
});
