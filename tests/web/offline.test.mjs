// The site as a real deployment serves it, below a folder, one version after another:
// offline.test.mjs SITE SOURCE=PLACE... (the build's site and the sources it was made from).
// A first visit downloads each file once and keeps every file of its version; with the network
// cut, a reload and a new tab still start the program. A version B put up while a page of version A
// is open: the page never asks for a file of B, it says that a new version is ready, and its
// Reload brings B; a page of A still open meanwhile goes on with A's files; afterwards B runs
// offline. All of that with the site's own headers, with a server that says no-cache for every
// file and with one that lets every file be kept for an hour. And the page runs under the site's
// Content-Security-Policy with no violation.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtemp, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { cacheControl, contentSecurityPolicy, serve } from '../../scripts/serve-site.mjs';
import { launch, watchProblems } from './chromium.mjs';

const [site, ...sourceEntries] = process.argv.slice(2);
assert.ok(site && sourceEntries.length, 'usage: offline.test.mjs SITE SOURCE=PLACE...');
const base = '/tools/zelvor/';
const assembler = join(dirname(fileURLToPath(import.meta.url)), '../../resources/web/assemble-site.mjs');
const worker = join(dirname(assembler), 'sw.js.in');

async function siteFiles(folder) {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  return entries
    .filter((entry) => entry.isFile())
    .map((entry) => relative(folder, join(entry.parentPath ?? entry.path, entry.name)))
    .sort();
}
const versionOf = async (folder) => (await readFile(join(folder, 'sw.js'), 'utf8')).match(/const version = '([0-9a-f]+)'/)[1];

let work;
let chromium;

// Builds the site into folder as the build does; changed maps a place to other bytes.
async function publish(folder, changed = {}) {
  const entries = [];
  for (const entry of sourceEntries) {
    const place = entry.slice(entry.lastIndexOf('=') + 1);
    if (!changed[place]) {
      entries.push(entry);
      continue;
    }
    const source = join(work, place.replaceAll('/', '-'));
    await writeFile(source, changed[place]);
    entries.push(`${source}=${place}`);
  }
  execFileSync(process.execPath, [assembler, folder, worker, ...entries]);
  return versionOf(folder);
}

// A version B of the site: another module (the same program with a custom section of its own)
// and another picture of the cylinder, which only the disclaimer shows.
async function changesOfB() {
  const place = (name) => sourceEntries.find((entry) => entry.endsWith(`=${name}`)).split('=')[0];
  const wasm = await readFile(place('zelvor.wasm'));
  const name = Buffer.from('version-b');
  const section = Buffer.concat([Buffer.from([0, name.length + 1, name.length]), name]);
  const svg = await readFile(place('pictures/cylinder.svg'), 'utf8');
  return { 'zelvor.wasm': Buffer.concat([wasm, section]), 'pictures/cylinder.svg': `${svg}<!-- B -->\n` };
}

// Opens the site and waits until its service worker has kept it and controls the page.
async function visit(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('zelvor-ready').length > 0);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
}

async function clickOn(page, selector) {
  const box = await (await page.waitForSelector(selector, { visible: true })).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}
const shown = (page) => page.$$eval('.window:not([hidden])', (windows) => windows.map((window) => window.dataset.name));

// The program runs: its title window is there, and a real click on OK goes through the module to
// the calculator.
async function assertRuns(page) {
  await page.waitForFunction(() => performance.getEntriesByName('zelvor-ready').length > 0, { timeout: 10000 });
  await clickOn(page, '.window[data-name=Form1] [data-name=Command2]');
  assert.deepEqual(await shown(page), ['Form3']);
}

// The disclaimer's picture, which the page asks for only when About is pressed: its address, and
// whether it arrived.
async function disclaimerPicture(page) {
  await clickOn(page, '.window[data-name=Form1] [data-name=Command1]');
  const picture = await page.waitForSelector('.window[data-name=Form2] img[src*=cylinder]');
  const found = await picture.evaluate(async (image) => {
    await image.decode().catch(() => {});
    return { src: image.getAttribute('src'), loaded: image.naturalWidth > 0 };
  });
  await clickOn(page, '.window[data-name=Form2] [data-name=Command1]');
  return found;
}

const keptFiles = (page) =>
  page.evaluate(async () => {
    const kept = {};
    for (const name of await caches.keys()) {
      kept[name] = (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname).sort();
    }
    return kept;
  });

before(async () => {
  work = await mkdtemp(join(tmpdir(), 'zelvor-site-'));
  chromium = await launch();
});

after(async () => {
  await chromium?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

const servers = [
  { name: "the site's own headers", cache: cacheControl },
  { name: 'no-cache for every file', cache: () => 'no-cache' },
  { name: 'every file kept for an hour', cache: () => 'public, max-age=3600' },
];

for (const { name, cache } of servers) {
  describe(`served with ${name}`, () => {
    let folder;
    let server;
    let context;
    let served;
    const start = async (port = 0) => {
      server = await serve({ [base]: folder }, { port, cache, onServed: (_, file) => served.push(relative(folder, file)) });
    };
    before(async () => {
      folder = await mkdtemp(join(work, 'site-'));
      await publish(folder);
      served = [];
      await start();
      context = await chromium.browser.createBrowserContext();
    });
    after(async () => {
      await context?.close();
      await server?.close();
    });

    test('a first visit downloads each file once and keeps every file in one cache of its version', async () => {
      const page = await context.newPage();
      const problems = watchProblems(page);
      await visit(page, server.url);
      const files = await siteFiles(folder);
      const version = await versionOf(folder);
      assert.deepEqual(await keptFiles(page), {
        [`zelvor ${server.url} ${version}`]: files.filter((path) => path !== 'sw.js').map((path) => base + path),
      });
      const sizes = Object.fromEntries(await Promise.all(files.map(async (path) => [path, (await stat(join(folder, path))).size])));
      const downloaded = served.reduce((total, path) => total + sizes[path], 0);
      const size = Object.values(sizes).reduce((total, bytes) => total + bytes, 0);
      console.log(`first visit (${name}): ${downloaded} bytes for a site of ${size}: ${(downloaded / size).toFixed(3)}`);
      assert.ok(downloaded <= 1.05 * size, `a first visit downloaded ${downloaded} bytes for a site of ${size}: ${served.join(' ')}`);
      assert.deepEqual(problems, []);
      await page.close();
    });

    test('with the network cut, a reload and a new tab still start the program from every kept file', async () => {
      const page = await context.newPage();
      await visit(page, server.url);
      await server.close();
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await assertRuns(page);
      const files = (await siteFiles(folder)).filter((path) => path !== 'sw.js');
      const answers = await page.evaluate((paths) => Promise.all(paths.map(async (path) => [path, (await fetch(path)).status])), files);
      assert.deepEqual(answers, files.map((path) => [path, 200]));

      const tab = await context.newPage();
      await tab.setOfflineMode(true);
      await tab.goto(server.url, { waitUntil: 'load' });
      await assertRuns(tab);
      await tab.goto(new URL('index.html', server.url).href, { waitUntil: 'load' });
      await assertRuns(tab);
      await tab.close();
      await page.close();
      await start(Number(new URL(server.url).port));
    });

    test('version B put up while A is open: A never gets a file of B, offers B, and its Reload brings B', async () => {
      const page = await context.newPage();
      await visit(page, server.url);
      const filesA = await siteFiles(folder);
      const pictureA = await disclaimerPicture(page);
      assert.ok(pictureA.loaded);
      const asked = [];
      page.on('request', (request) => asked.push(new URL(request.url()).pathname.slice(base.length)));

      // The folder's files are replaced, as a real deployment replaces them.
      const versionA = await versionOf(folder);
      const versionB = await publish(folder, await changesOfB());
      assert.notEqual(versionB, versionA);
      const filesB = await siteFiles(folder);
      const onlyB = filesB.filter((path) => !filesA.includes(path));
      assert.ok(onlyB.some((path) => path.endsWith('.wasm')) && onlyB.some((path) => path.includes('cylinder')), onlyB.join(' '));

      // The page looks for a new version when it is shown again; here it is asked to at once.
      await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
      const line = await page.waitForSelector('.new-version', { visible: true, timeout: 20000 });
      assert.equal(await line.evaluate((element) => element.textContent), 'A new version is ready' + 'Reload');
      assert.deepEqual(await shown(page), ['Form1'], 'the line interrupts nothing');
      assert.deepEqual(await disclaimerPicture(page), pictureA, 'A still shows its own picture, which only its cache has now');
      // A new tab while a page of A is open is A too, and is offered B as well.
      const other = await context.newPage();
      await other.goto(server.url, { waitUntil: 'load' });
      await assertRuns(other);
      await other.waitForSelector('.new-version', { visible: true });
      assert.deepEqual(asked.filter((path) => onlyB.includes(path)), [], 'the open page asked for files of B');

      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), clickOn(page, '.new-version button')]);
      await page.waitForFunction(() => performance.getEntriesByName('zelvor-ready').length > 0);
      const pictureB = await disclaimerPicture(page);
      assert.ok(pictureB.loaded && onlyB.includes(pictureB.src), `after Reload the page is B: ${pictureB.src}`);
      assert.equal(await page.$('.new-version'), null);
      const module = await page.evaluate(() => performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('.wasm')).name);
      assert.ok(onlyB.includes(new URL(module).pathname.slice(base.length)), `B's module: ${module}`);
      // The tab of A still running goes on with A's files.
      await clickOn(other, '.window[data-name=Form3] [data-name=Command1]');
      assert.deepEqual(await disclaimerPicture(other), pictureA);
      // Its own Reload, B being the site's already, brings B there too.
      await other.bringToFront();
      await Promise.all([other.waitForNavigation({ waitUntil: 'load' }), clickOn(other, '.new-version button')]);
      await other.waitForFunction(() => performance.getEntriesByName('zelvor-ready').length > 0);
      assert.deepEqual(await disclaimerPicture(other), pictureB);
      await other.close();
      await page.bringToFront();

      // Offline after both: B starts without the network.
      await server.close();
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await assertRuns(page);
      const reloaded = await page.evaluate(() => [...document.querySelectorAll('img')].map((image) => image.getAttribute('src')));
      assert.ok(reloaded.every((src) => filesB.includes(src)), reloaded.join(' '));
      await page.setOfflineMode(false);
      await page.close();
      await start(Number(new URL(server.url).port));
    });
  });
}

test("the site's own server sends the headers the page is built for, and the page keeps to its policy", async () => {
  const folder = await mkdtemp(join(work, 'policy-'));
  await publish(folder);
  const server = await serve({ [base]: folder });
  const page = await chromium.browser.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (event) => window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
    });
    const problems = watchProblems(page);
    await visit(page, server.url);
    // Every window, and a room calculated.
    await disclaimerPicture(page);
    await clickOn(page, '.window[data-name=Form1] [data-name=Command2]');
    for (const bar of ['VScroll1', 'VScroll2', 'VScroll3']) await clickOn(page, `.window[data-name=Form3] [data-name=${bar}] .arrow.up`);
    await clickOn(page, '.window[data-name=Form3] [data-name=Command2]');
    assert.deepEqual(await shown(page), ['Form3', 'Form4']);
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(problems, []);

    // The server's policy names the page's script by the hash of what the page holds now.
    const script = (await readFile(join(folder, 'index.html'), 'utf8')).match(/<script>([^]*?)<\/script>/)[1];
    assert.ok(contentSecurityPolicy.includes(`'sha256-${createHash('sha256').update(script).digest('base64')}'`), 'the policy has the hash of the page\'s script');
    for (const path of await siteFiles(folder)) {
      const response = await fetch(new URL(path, server.url));
      const hashed = /\.[0-9a-f]{12}\.[a-z]+$/.test(path);
      assert.equal(response.headers.get('cache-control'), hashed ? 'public, max-age=31536000, immutable' : 'no-cache', path);
      assert.match(response.headers.get('content-security-policy'), /script-src 'self' 'wasm-unsafe-eval'/, path);
      if (path.endsWith('.wasm')) assert.equal(response.headers.get('content-type'), 'application/wasm');
      await response.arrayBuffer();
    }
  } finally {
    await page.close();
    await server.close();
  }
});
