// The title window before the module: first-paint.test.mjs SITE. With zelvor.wasm held back, the
// page already shows the title window, OK focused, from its HTML and style alone; once the module
// runs, the program has taken over those very elements, in the same places and with the same
// pixels, with no layout shift; and what the user did to the waiting window (a click, Enter, Tab,
// Space) reaches the program.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { siteInBrowser, watchProblems } from './chromium.mjs';

const site = process.argv[2];
assert.ok(site, 'usage: first-paint.test.mjs SITE');

let opened;
before(async () => {
  opened = await siteInBrowser(site);
});
after(() => opened?.close());

// A first visit whose module arrives only when release() is called, sent as wasmType if given.
async function heldBack({ wasmType = null } = {}) {
  const context = await opened.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 600 });
  const problems = watchProblems(page);
  await page.evaluateOnNewDocument(() => {
    window.shifts = [];
    new PerformanceObserver((list) => window.shifts.push(...list.getEntries().map((entry) => entry.value))).observe({ type: 'layout-shift', buffered: true });
  });
  let release;
  const arrived = new Promise((resolve) => (release = resolve));
  await page.setRequestInterception(true);
  page.on('request', async (request) => {
    if (request.url().endsWith('.wasm')) {
      await arrived;
      if (wasmType) {
        const body = Buffer.from(await (await fetch(request.url())).arrayBuffer());
        return request.respond({ status: 200, contentType: wasmType, body });
      }
    }
    await request.continue();
  });
  await page.goto(opened.url, { waitUntil: 'load' });
  // As the user first sees it: the browser gives the autofocus at its first rendering.
  await page.waitForFunction(() => document.activeElement?.dataset.name === 'Command2');
  const running = () => page.waitForFunction(() => performance.getEntriesByName('zelvor-ready').length > 0);
  return { page, problems, release, running, close: () => context.close() };
}

// Each element of the title window: what it is, where it is, and what a screen reader reads of it.
const elementsOf = (page) =>
  page.$$eval('#zelvor .window, #zelvor .window *', (elements) =>
    elements.map((element) => {
      const attributes = [...element.attributes]
        .filter(({ name }) => !['style', 'data-title', 'autofocus'].includes(name))
        .map(({ name, value }) => `${name}=${value}`)
        .sort();
      const box = element.getBoundingClientRect();
      return `${element.tagName} ${attributes.join(' ')} "${element.childElementCount ? '' : element.textContent}" ${box.x},${box.y} ${box.width}x${box.height}`;
    }),
  );
const focused = (page) => page.evaluate(() => `${document.activeElement.closest('.window')?.dataset.name}.${document.activeElement.dataset.name}`);

test('before the module the title window is there, OK focused; the module takes it over without a change or a shift', async () => {
  const { page, problems, release, running, close } = await heldBack();
  try {
    assert.equal(await page.$eval('#zelvor .window', (window) => window.dataset.title), '0', 'the window from the HTML');
    assert.equal(await focused(page), 'Form1.Command2');
    const before = await elementsOf(page);
    const picture = await page.screenshot();
    await page.evaluate(() => (window.fromHtml = [...document.querySelectorAll('#zelvor .window, #zelvor .window *')]));
    release();
    await running();
    assert.equal(await page.$('#zelvor [data-title]'), null, 'the build\'s marks have gone');
    assert.ok(
      await page.evaluate(() => {
        const now = [...document.querySelectorAll('#zelvor .window, #zelvor .window *')];
        return now.length === window.fromHtml.length && now.every((element, at) => element === window.fromHtml[at]);
      }),
      'the program took over the elements of the HTML, none made anew',
    );
    assert.deepEqual(await elementsOf(page), before);
    assert.equal(await focused(page), 'Form1.Command2');
    assert.ok(picture.equals(await page.screenshot()), 'the page looks the same before and after');
    assert.deepEqual(await page.evaluate(() => window.shifts), []);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

// Taken over, the HTML's window would hide a difference from the program's own: made by the
// program alone, the window is the same.
test('the title window of the HTML is the one the program makes by itself', async () => {
  const { page, problems, release, running, close } = await heldBack();
  try {
    const before = await elementsOf(page);
    const picture = await page.screenshot();
    await page.$eval('#zelvor .window', (window) => window.remove());
    release();
    await running();
    assert.deepEqual(await elementsOf(page), before);
    assert.equal(await focused(page), 'Form1.Command2');
    assert.ok(picture.equals(await page.screenshot()), 'the program\'s window looks as the HTML\'s did');
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

const ok = '[data-name=Command2]';
const about = '[data-name=Command1]';
const early = [
  { name: 'a click on OK', act: (page) => clickOn(page, ok), shown: ['Form3'] },
  { name: 'a click on About', act: (page) => clickOn(page, about), shown: ['Form1', 'Form2'] },
  { name: 'Enter', act: (page) => page.keyboard.press('Enter'), shown: ['Form3'] },
  { name: 'Space', act: (page) => page.keyboard.press(' '), shown: ['Form3'] },
  {
    name: 'Tab, in the window\'s order, then Enter',
    act: async (page) => {
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
    },
    shown: ['Form1', 'Form2'],
  },
  // The title window's close box is its Quit.
  { name: 'the close box', act: (page) => clickOn(page, '.close'), shown: [] },
];
async function clickOn(page, selector) {
  const box = await (await page.$(`#zelvor .window ${selector}`)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

for (const { name, act, shown } of early) {
  test(`${name} on the title window before the module has arrived reaches the program`, async () => {
    const { page, problems, release, running, close } = await heldBack();
    try {
      await act(page);
      assert.deepEqual(await page.$$eval('.window', (windows) => windows.map((window) => window.dataset.title)), ['0'], 'still waiting');
      release();
      await running();
      const windows = await page.$$eval('.window:not([hidden])', (all) => all.map((window) => window.dataset.name));
      assert.deepEqual(windows.sort(), shown);
      assert.deepEqual(problems, []);
    } finally {
      await close();
    }
  });
}

// The page compiles the module as it streams in, which takes it only as application/wasm; from a
// server that sends another type, the module is compiled from its bytes instead.
test('a module sent as application/octet-stream starts all the same', async () => {
  const { page, problems, release, running, close } = await heldBack({ wasmType: 'application/octet-stream' });
  try {
    release();
    await running();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.window[data-name=Form3]')?.checkVisibility());
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

// The program starts after the page's first frame, and a page that is not shown has no frames: a
// page opened behind another tab starts at once, so that it is running when it comes to the front.
// (Firefox gives a headless tab behind another its frames all the same.)
test('a page loaded behind another tab starts before it is shown', async (t) => {
  const context = await opened.browser.createBrowserContext();
  try {
    const behind = await context.newPage();
    const problems = watchProblems(behind);
    await (await context.newPage()).bringToFront();
    if ((await behind.evaluate(() => document.visibilityState)) !== 'hidden') {
      t.skip('this engine shows every tab of a headless browser');
      return;
    }
    await behind.goto(opened.url, { waitUntil: 'load' });
    await behind.waitForFunction(() => performance.getEntriesByName('zelvor-ready').length > 0);
    assert.equal(await behind.evaluate(() => document.visibilityState), 'hidden');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
