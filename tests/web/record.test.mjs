// The record of the calculation in the page: record.test.mjs SITE [--pdf FILE]. The address carries
// the calculator's room and follows its bars without a history entry per step; a link to a room
// opens the calculator on it after OK; a fragment that is not a room leaves the program as it
// always starts; and printing the open calculator prints its record on a white page.
//
// --pdf FILE prints the page with a room to FILE, to be looked at.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { siteInBrowser, watchProblems } from './chromium.mjs';

const args = process.argv.slice(2);
const site = args[0];
const pdf = args.includes('--pdf') ? args[args.indexOf('--pdf') + 1] : null;
assert.ok(site, 'usage: record.test.mjs SITE [--pdf FILE]');

let opened;
before(async () => {
  opened = await siteInBrowser(site);
});
after(() => opened?.close());

const control = (window, name) => `.window[data-name=${window}] [data-name=${name}]`;
const boxes = ['Text1', 'Text2', 'Text3', 'Text4', 'Text5', 'Text6', 'Text7'];

// A new page of its own, at the address with the fragment, the title window on the screen.
async function open(fragment = '') {
  const page = await opened.browser.newPage();
  const problems = watchProblems(page);
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(new URL(fragment, opened.url).href, { waitUntil: 'load' });
  await page.waitForSelector('.window[data-name=Form1]:not([hidden])');
  return { page, problems };
}
async function click(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}
async function toCalculator(page) {
  await click(page, control('Form1', 'Command2'));
  await page.waitForSelector('.window[data-name=Form3]:not([hidden])');
}
const texts = (page) => Promise.all(boxes.map((name) => page.$eval(control('Form3', name), (box) => box.value)));

test('the address follows the bars, replacing its fragment rather than adding to the history', async () => {
  const { page, problems } = await open();
  await toCalculator(page);
  const entries = await page.evaluate(() => history.length);
  for (const bar of ['VScroll1', 'VScroll1', 'VScroll2', 'VScroll3']) {
    await click(page, `${control('Form3', bar)} .arrow.up`);
  }
  await page.waitForFunction(() => location.hash === '#room=0.2,0.1,0.1');
  assert.equal(await page.evaluate(() => history.length), entries);
  await click(page, control('Form3', 'Command1')); // Back empties the room
  await page.waitForFunction(() => location.hash === '#room=0,0,0');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a link to a room starts at the title window, and OK opens the calculator on that room', async () => {
  const { page, problems } = await open('#room=12.3,4.5,2.7');
  assert.deepEqual(await page.$$eval('.window:not([hidden])', (windows) => windows.map((w) => w.dataset.name)), ['Form1']);
  await toCalculator(page);
  assert.deepEqual(await texts(page), ['12.3', '4.5', '2.7', '149.445', '198.7619', '5', '225']);
  assert.equal(await page.$eval(control('Form3', 'Command2'), (quit) => quit.disabled), false);
  // The address's own room, moved on, opens as moved.
  await click(page, `${control('Form3', 'VScroll3')} .arrow.up`);
  await page.waitForFunction(() => location.hash === '#room=12.3,4.5,2.8');
  const moved = await page.evaluate(() => location.href);
  const { page: again } = await open(new URL(moved).hash);
  await toCalculator(again);
  assert.deepEqual((await texts(again)).slice(0, 3), ['12.3', '4.5', '2.8']);
  assert.deepEqual(problems, []);
  await again.close();
  await page.close();
});

test('a fragment that is not a room is ignored: the calculator opens empty, nothing breaks', async () => {
  const fragments = {
    'two values': '#room=12.3,4.5',
    'four values': '#room=1,2,3,4',
    'above 100 m': '#room=100.1,1,1',
    hundredths: '#room=12.34,4.5,2.7',
    'comma decimals': '#room=12,3,4,5,2,7',
    negative: '#room=-1,1,1',
    'an empty value': '#room=1,,1',
    'a trailing comma': '#room=1,1,1,',
    'a blank': '#room=1,%201,1',
    exponent: '#room=1e1,1,1',
    'not a number': '#room=a,b,c',
    'another key': '#rooms=1,1,1',
    'no key': '#1,1,1',
    'a broken escape': '#room=%E0%A4%A',
    'very long': `#room=${'1'.repeat(5000)},1,1`,
  };
  for (const [name, fragment] of Object.entries(fragments)) {
    const { page, problems } = await open(fragment);
    await toCalculator(page);
    assert.deepEqual(await texts(page), ['0', '0', '0', '0', '0', '0', '0'], name);
    assert.equal(await page.$eval(control('Form3', 'Command2'), (quit) => quit.disabled), true, name);
    assert.deepEqual(problems, [], name);
    await page.close();
  }
});

test('the open calculator prints as its record, black on a white page, without the windows', async () => {
  const { page, problems } = await open('#room=12.3,4.5,2.7');
  // On the screen the record is not shown, if there is one yet.
  assert.equal(await page.evaluate(() => document.querySelector('.record')?.checkVisibility() ?? false), false);
  await toCalculator(page);
  await page.emulateMediaType('print');
  const printed = await page.evaluate(() => {
    const record = document.querySelector('.record');
    const style = getComputedStyle(record);
    return {
      text: record.innerText,
      shown: record.checkVisibility(),
      colour: style.color,
      background: getComputedStyle(document.documentElement).backgroundColor,
      windows: [...document.querySelectorAll('.window')].filter((window) => window.checkVisibility()).length,
    };
  });
  assert.deepEqual(printed, {
    text:
      'ZELVOR 1.0 - CO2 Calculation Program\n' +
      'Room: 12.3 m x 4.5 m x 2.7 m\n' +
      'Volume: 149.445 m³\n' +
      'Quantity of CO2 required: 198.7619 kg (1.33 kg per m³ above 71.874 m³)\n' +
      '45 kg cylinders required: 5\n' +
      'Total quantity of CO2 required: 225 kg\n' +
      'The figures are estimates for planning. Have the design checked by a qualified engineer.\n',
    shown: true,
    colour: 'rgb(0, 0, 0)',
    background: 'rgb(255, 255, 255)',
    windows: 0,
  });
  if (pdf) await page.pdf({ path: pdf, format: 'A4' });
  // Printed from the title window, the page is the window as it stands.
  await page.emulateMediaType('screen');
  await click(page, control('Form3', 'Command1'));
  await page.waitForSelector('.window[data-name=Form1]:not([hidden])');
  await page.emulateMediaType('print');
  assert.equal(await page.$eval('.window[data-name=Form1]', (window) => window.checkVisibility()), true);
  assert.equal(await page.$eval('.record', (record) => record.checkVisibility()), false);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a screen reader hears that the record was copied, from a live region, and again at the next copy', async () => {
  const { page, problems } = await open('#room=12.3,4.5,2.7');
  await toCalculator(page);
  const copy = async () => {
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
  };
  await copy();
  await page.waitForFunction(() => document.querySelector('[role=status]')?.textContent === 'Calculation copied to the clipboard');
  const said = async () => {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const statuses = [];
    const walk = (node) => {
      if (node.role === 'status') statuses.push(node);
      node.children?.forEach(walk);
    };
    walk(tree);
    return statuses;
  };
  assert.equal((await said()).length, 1);
  // Emptied and filled again, so that the same words are said once more.
  await page.evaluate(() => {
    const status = document.querySelector('[role=status]');
    window.zelvorChanges = [];
    new MutationObserver(() => window.zelvorChanges.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
  });
  await copy();
  await page.waitForFunction(() => window.zelvorChanges.at(-1) === 'Calculation copied to the clipboard');
  assert.deepEqual(await page.evaluate(() => window.zelvorChanges), ['', 'Calculation copied to the clipboard']);
  assert.deepEqual(problems, []);
  await page.close();
});
