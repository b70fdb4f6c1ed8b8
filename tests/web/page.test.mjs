// The site as a browser opens it: page.test.mjs SITE [--shots FOLDER]. The page loads without an
// error or a failed request, its icon, manifest and pictures are what an installing browser and a
// screen at any zoom need, the module's elements stand where their twips put them, in Arial or its
// metric twin, and a real click goes into the module and its answer comes back into the page.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../../scripts/serve-site.mjs';
import { launch, watchProblems } from './chromium.mjs';

const args = process.argv.slice(2);
const site = args[0];
const shots = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : null;
assert.ok(site, 'usage: page.test.mjs SITE [--shots FOLDER]');

let server;
let chromium;
let page;
let problems;

before(async () => {
  server = await serve({ '/': site });
  chromium = await launch();
  page = await chromium.browser.newPage();
  problems = watchProblems(page);
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForSelector('#zelvor > *');
});

after(async () => {
  // For a person to look at: the page at twice the pixels, where every picture and text must be crisp.
  if (shots && page) {
    await mkdir(shots, { recursive: true });
    await page.setViewport({ width: 400, height: 140, deviceScaleFactor: 2 });
    await page.screenshot({ path: join(shots, 'page@2x.png') });
  }
  await chromium?.close();
  await server?.close();
});

test('the page starts the module without an error or a failed request', async () => {
  assert.equal(await page.title(), 'ZELVOR 1.0');
  assert.equal(await page.$eval('#zelvor', (root) => root.classList.contains('failed')), false);
  assert.deepEqual(problems, []);
});

test('the icon and the manifest are what an installing browser reads', async () => {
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
  assert.equal(new URL(parsed.start_url, manifest.url).href, server.url);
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
  const pictures = { 'pictures/logo.svg': [140, 80], 'pictures/emblem.svg': [120, 120], 'zelvor.svg': [48, 48] };
  for (const [path, size] of Object.entries(pictures)) {
    const found = await page.evaluate(async (url) => {
      const response = await fetch(url);
      const image = new Image();
      image.src = url;
      await image.decode();
      return { type: response.headers.get('Content-Type'), size: [image.naturalWidth, image.naturalHeight] };
    }, new URL(path, server.url).href);
    assert.deepEqual(found, { type: 'image/svg+xml', size }, path);
  }
});

test('elements stand where their twips put them, 15 twips to the CSS pixel', async () => {
  const places = await page.evaluate(() => {
    const root = document.getElementById('zelvor').getBoundingClientRect();
    return [...document.querySelectorAll('#zelvor > div, #zelvor > div > *')].map((element) => {
      const box = element.getBoundingClientRect();
      return [element.tagName, box.left - root.left, box.top - root.top, box.width, box.height];
    });
  });
  // The panel at 180, 180 in 5370 x 1365 twips; its children relative to it.
  assert.deepEqual(places, [
    ['DIV', 12, 12, 358, 91],
    ['H1', 18, 36, 358, 28],
    ['BUTTON', 99, 72, 61, 19],
    ['INPUT', 168, 72, 61, 19],
  ]);
});

test('text is set in Arial, or in Liberation Sans where Arial is missing, at its points', async () => {
  const session = await page.createCDPSession();
  await session.send('DOM.enable');
  await session.send('CSS.enable');
  const { root } = await session.send('DOM.getDocument');
  const fontOf = async (selector) => {
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    const style = await page.$eval(selector, (element) => {
      const computed = getComputedStyle(element);
      return { family: computed.fontFamily, size: computed.fontSize };
    });
    return { ...style, used: fonts.map((font) => font.familyName) };
  };
  // 12 pt is 16 CSS pixels, as 12 points are 16 pixels at 96 dots per inch.
  const title = await fontOf('#zelvor h1');
  assert.equal(title.family, 'Arial, "Liberation Sans", sans-serif');
  assert.equal(title.size, '16px');
  assert.ok(title.used.length > 0 && title.used.every((name) => ['Arial', 'Liberation Sans'].includes(name)), `drawn in ${title.used}`);
  assert.equal((await fontOf('body')).size, '11px', '8.25 pt');
  await session.detach();
});

test('a real click reaches the module and its answer comes back into the page', async () => {
  const button = await page.$('#zelvor button');
  const box = await button.boundingBox();
  for (const expected of ['1', '2']) {
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await page.$eval('#zelvor input', (input) => input.value), expected);
  }
  assert.deepEqual(problems, []);
});
