// The site kept for offline use: offline.test.mjs SITE [--cmake CMAKE]. Served from a folder below
// the server's root, as a real deployment may be, the first visit keeps every file of the site;
// with the network then cut (the browser offline and the server gone), a reload and a new tab
// still start the program, and a new build of the site, once published, replaces the kept one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/serve-site.mjs';
import { launch, watchProblems } from './chromium.mjs';

const args = process.argv.slice(2);
const site = args[0];
const cmake = args.includes('--cmake') ? args[args.indexOf('--cmake') + 1] : 'cmake';
assert.ok(site, 'usage: offline.test.mjs SITE [--cmake CMAKE]');
const base = '/tools/zelvor/';
const siteSources = join(dirname(fileURLToPath(import.meta.url)), '../../resources/web');

async function siteFiles(folder) {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  return entries
    .filter((entry) => entry.isFile())
    .map((entry) => relative(folder, join(entry.parentPath ?? entry.path, entry.name)))
    .filter((path) => path !== 'sw.js')
    .sort();
}

// Opens the site and waits until its service worker has kept it and controls the page.
async function visit(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#zelvor > *');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
}

// The program runs: its first window is there and a click goes through the module.
async function assertRuns(page) {
  await page.waitForSelector('#zelvor button', { timeout: 10000 });
  const before = await page.$eval('#zelvor input', (input) => Number(input.value));
  await page.click('#zelvor button');
  assert.equal(await page.$eval('#zelvor input', (input) => Number(input.value)), before + 1);
}

const keptFiles = (page) =>
  page.evaluate(async () => {
    const names = await caches.keys();
    const kept = {};
    for (const name of names) {
      const requests = await (await caches.open(name)).keys();
      kept[name] = requests.map((request) => new URL(request.url).pathname).sort();
    }
    return kept;
  });

let work;
let sources;
let copy;
let server;
let chromium;

// Builds the site from sources into copy as the build does, service worker and version included.
async function publish() {
  const files = (await siteFiles(sources)).map((path) => `${join(sources, path)}=${path}`);
  execFileSync(cmake, [
    `-DSITE=${copy}`,
    `-DFILES=${files.join('|')}`,
    `-DWORKER=${join(siteSources, 'sw.js.in')}`,
    '-P',
    join(siteSources, 'assemble-site.cmake'),
  ]);
  return (await readFile(join(copy, 'sw.js'), 'utf8')).match(/const version = '([0-9a-f]+)'/)[1];
}

before(async () => {
  // The build's site as the sources of a copy, so that publishing a new build leaves it alone.
  work = await mkdtemp(join(tmpdir(), 'zelvor-site-'));
  sources = join(work, 'sources');
  copy = join(work, 'site');
  await cp(site, sources, { recursive: true });
  await rm(join(sources, 'sw.js'));
  await publish();
  server = await serve({ [base]: copy });
  chromium = await launch();
});

after(async () => {
  await chromium?.close();
  await server?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

test('the first visit keeps every file of the site, in one cache of its version', async () => {
  const page = await chromium.browser.newPage();
  const problems = watchProblems(page);
  await visit(page, server.url);
  const version = (await readFile(join(copy, 'sw.js'), 'utf8')).match(/const version = '([0-9a-f]+)'/)[1];
  const expected = (await siteFiles(copy)).map((path) => base + path);
  assert.deepEqual(await keptFiles(page), { [`zelvor ${server.url} ${version}`]: expected });
  assert.deepEqual(problems, []);
  await page.close();
});

test('with the network cut, a reload and a new tab still start the program from every kept file', async () => {
  const page = await chromium.browser.newPage();
  await visit(page, server.url);
  await server.close();
  await page.setOfflineMode(true);

  await page.reload({ waitUntil: 'load' });
  await assertRuns(page);
  const files = await siteFiles(copy);
  const answers = await page.evaluate(
    (paths) => Promise.all(paths.map(async (path) => [path, (await fetch(path)).status])),
    files,
  );
  assert.deepEqual(answers, files.map((path) => [path, 200]));

  const tab = await chromium.browser.newPage();
  await tab.setOfflineMode(true);
  await tab.goto(server.url, { waitUntil: 'load' });
  await assertRuns(tab);
  await tab.goto(new URL('index.html', server.url).href, { waitUntil: 'load' });
  await assertRuns(tab);
  await tab.close();
  await page.close();

  // Back on the network for the next test.
  server = await serve({ [base]: copy }, { port: Number(new URL(server.url).port) });
});

test('a new build of the site replaces the kept one at the next visits', async () => {
  const page = await chromium.browser.newPage();
  await visit(page, server.url);
  const old = (await readFile(join(copy, 'sw.js'), 'utf8')).match(/const version = '([0-9a-f]+)'/)[1];
  // A new build that changes one file.
  await writeFile(join(sources, 'zelvor.css'), (await readFile(join(sources, 'zelvor.css'), 'utf8')) + '\nhtml { background: #008080; }\n');
  const version = await publish();
  assert.notEqual(version, old, 'a changed file makes a new version');

  // The browser looks for a new worker at each navigation; once it has taken over, the page
  // comes from the new cache alone.
  await page.reload({ waitUntil: 'load' });
  await page.evaluate(async (version) => {
    const registration = await navigator.serviceWorker.ready;
    await registration.update();
    // The new worker, once active, has dropped the old cache.
    for (const deadline = Date.now() + 20000; ; ) {
      const names = await caches.keys();
      if (names.length === 1 && names[0].endsWith(` ${version}`) && registration.active?.state === 'activated') break;
      if (Date.now() > deadline) throw new Error(`after 20 s the caches are ${names.join(', ')}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }, version);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await assertRuns(page);
  const background = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
  assert.equal(background, 'rgb(0, 128, 128)');
  await page.close();
});
