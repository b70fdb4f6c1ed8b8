#!/usr/bin/env node
// Runs the contract suite in a page in Chromium: contract.mjs SITE CONTRACT_TEST.wasm [ARGS...].
// The suite's output and exit status pass through; ARGS go to doctest. The suite's user asks for
// real input, which comes from here over the DevTools protocol, as a person's mouse and keys would.
// ZELVOR_LANGUAGE sets the browser's language (e.g. de-DE), ZELVOR_DEVICE_SCALE its device pixels
// to the CSS pixel (e.g. 2); the other ZELVOR_ variables reach the suite's environment.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/serve-site.mjs';
import { engine, launch, sourceNames } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, wasm, ...args] = process.argv.slice(2);
if (!site || !wasm) {
  console.error('usage: contract.mjs SITE CONTRACT_TEST.wasm [ARGS...]');
  process.exit(2);
}
const env = Object.fromEntries(Object.entries(process.env).filter(([name]) => name.startsWith('ZELVOR_')));
const language = process.env.ZELVOR_LANGUAGE;

const server = await serve({
  '/': site,
  ...sourceNames(site),
  // The site has its style in its page.
  '/zelvor.css': join(here, '../../resources/web/zelvor.css'),
  // Beside the site's page, so that the pictures' and the icon's addresses are the same.
  '/contract.html': join(here, 'contract.html'),
  '/contract_test.wasm': wasm,
}, { policy: false }); // the suite's page has its script inline
const chromium = await launch([], { language });
let status = 1;
try {
  const page = await chromium.browser.newPage();
  // The user's driver reads the clipboard as a program would, which a page may only with leave.
  if (engine === 'chromium') {
    await chromium.browser.defaultBrowserContext().overridePermissions(new URL(server.url).origin, ['clipboard-read', 'clipboard-write']);
  }
  if (language) await page.setExtraHTTPHeaders({ 'Accept-Language': language });
  // ZELVOR_DEVICE_SCALE: the screen's device pixels to the CSS pixel.
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: Number(process.env.ZELVOR_DEVICE_SCALE ?? 1) });
  if (process.env.ZELVOR_DEBUG) page.on('console', (message) => console.error('console', message.text()));
  page.on('pageerror', (error) => console.error(`uncaught in the page: ${error.stack ?? error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') console.error(`console ${message.type()}: ${message.text()}`);
  });
  let done;
  const finished = new Promise((resolve) => (done = resolve));
  page.on('error', (error) => {
    console.error(`the page crashed: ${error.message}`);
    done(70);
  });
  await page.exposeFunction('zelvorOutput', (descriptor, text) => (descriptor === 2 ? process.stderr : process.stdout).write(text));
  // The clipboard as another program would paste it: the browser's, not the page's.
  await page.exposeFunction('zelvorClipboard', async () => {
    const cdp = await page.createCDPSession();
    try {
      const { result } = await cdp.send('Runtime.evaluate', {
        expression: 'navigator.clipboard.readText()', awaitPromise: true, userGesture: true,
      });
      return typeof result.value === 'string' ? result.value : '';
    } finally {
      await cdp.detach();
    }
  });
  await page.exposeFunction('zelvorDone', (code) => done(code));
  await page.exposeFunction('zelvorInput', async (kind, what, shift, delta) => {
    // The space bar by its character, which both engines' drivers know.
    if (what === 'Space') what = ' ';
    if (kind === 'click') {
      await page.mouse.click(what, shift);
    } else if (kind === 'wheel') {
      // delta in 120ths of a notch, up positive; the protocol's wheel scrolls pixels, down positive,
      // 100 to a notch, as zelvor.js counts them.
      await page.mouse.move(what, shift);
      await page.mouse.wheel({ deltaY: Math.round((-delta * 100) / 120) }); // whole pixels, as WebDriver BiDi takes them
    } else if (kind === 'down') {
      await page.mouse.move(what, shift);
      await page.mouse.down();
    } else if (kind === 'up') {
      await page.mouse.up();
    } else if (kind === 'type') {
      await page.keyboard.type(what);
    } else if (shift) {
      const modifier = shift === 2 ? 'Control' : 'Shift';
      await page.keyboard.down(modifier);
      await page.keyboard.press(what);
      await page.keyboard.up(modifier);
    } else {
      await page.keyboard.press(what);
    }
  });
  // The accessibility tree's node for the one element that matches, as a reader is handed it.
  await page.exposeFunction('zelvorTold', async (selector) => {
    const element = await page.$(selector);
    const node = element ? await page.accessibility.snapshot({ root: element, interestingOnly: false }) : null;
    const text = (field) => (field === undefined || field === null ? '' : String(field));
    // A caption's element is a plain one; a reader meets the text inside it.
    const texts = (at) => (at.role === 'StaticText' ? [at.name] : (at.children ?? []).flatMap(texts));
    if (node && (node.role === 'generic' || node.role === 'none') && texts(node).length) {
      return { role: 'StaticText', name: texts(node).join(''), value: '', description: '', readonly: false };
    }
    return node
      ? { role: node.role, name: text(node.name), value: text(node.value), description: text(node.description), readonly: Boolean(node.readonly) }
      : { role: 'none', name: '', value: '', description: '', readonly: false };
  });
  const address = new URL('contract.html', server.url);
  address.hash = encodeURIComponent(JSON.stringify({ args, env }));
  await page.goto(address.href);
  status = await finished;
} finally {
  await chromium.close();
  await server.close();
}
process.exitCode = status;
