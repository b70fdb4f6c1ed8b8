#!/usr/bin/env node
// ZELVOR's pages in Chromium against plain HTML pages that do the same, in one browser, visits
// interleaved in an order that rotates from round to round:
//   node bench/web-pages.mjs build/web/site [ROUNDS]
// For each page: the bytes a first visit transfers (the files the server sends, the service
// worker's copies for offline use included), raw and as gzip -9 and brotli would send them; the
// time from navigation to the first contentful paint, each visit in a fresh browser profile (a
// first visit: no HTTP cache, no service worker), and to the title window's being usable (ZELVOR's
// program running it; a plain page's at its first paint); and, where the page has one, the time of one
// change, from setting an input to the page's text laid out anew (paint not included), the mean
// of 50 changes in a row per visit. Each time is the median with its quartiles over the rounds.
//
// The yardsticks are plain pages of the same title window (bench/web/plain-title.html, with the
// same pictures, unhashed) and of a number input beside a read-only box
// (bench/web/plain-change.html). Every page is served cross-origin isolated: Chromium then gives
// its paint times to a fraction of a millisecond, rather than in steps of 4 ms as to other pages,
// which would be most of the difference to be measured.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { serve } from '../scripts/serve-site.mjs';
import { launch } from '../tests/web/chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, roundsText = '20'] = process.argv.slice(2);
const rounds = Number(roundsText);
if (!site || !Number.isInteger(rounds) || rounds < 1) {
  console.error('usage: node bench/web-pages.mjs SITE [ROUNDS]');
  process.exit(2);
}

// A change is a function evaluated in the page with the change's number; it returns nothing,
// and the harness then asks for the layout of the page's text.
const pages = [
  { name: 'ZELVOR title window', path: '/', ready: '.window[data-name=Form1]:not([hidden])' },
  {
    // One step of the width's bar from the keyboard: the module's whole change, from the key to
    // the five boxes and Quit.
    name: 'ZELVOR calculator',
    path: '/',
    ready: '.window[data-name=Form1]:not([hidden])',
    prepare: () => {
      document.querySelector('.window[data-name=Form1] [data-name=Command2]').click();
      document.querySelector('.window[data-name=Form3] [data-name=VScroll1]').focus();
    },
    change: () => {
      const bar = document.querySelector('.window[data-name=Form3] [data-name=VScroll1]');
      bar.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowUp', bubbles: true, cancelable: true }));
    },
  },
  { name: 'plain title window', path: '/plain/plain-title.html', ready: 'main img' },
  {
    name: 'plain number and box',
    path: '/plain/plain-change.html',
    ready: '#volume',
    change: (i) => {
      const metres = document.getElementById('metres');
      metres.value = String((i % 1000) / 10);
      metres.dispatchEvent(new Event('input'));
    },
  },
];

let served = [];
const isolated = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
const server = await serve(
  { '/': site, '/plain/': join(here, 'web'), '/plain/pictures/': join(here, '..', 'resources', 'svg') },
  { onServed: (_, file) => served.push(file), extra: isolated },
);
const chromium = await launch();

const gzipped = (bytes) => gzipSync(bytes, { level: 9 }).length;
const brotlied = (bytes) =>
  brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length;

async function visit(page) {
  const context = await chromium.browser.createBrowserContext();
  try {
    const tab = await context.newPage();
    served = [];
    await tab.goto(new URL(page.path.slice(1), server.url).href, { waitUntil: 'load' });
    await tab.waitForSelector(page.ready);
    // A yardstick without its pictures, or a page with its paint clock in steps, measures nothing.
    const fault = await tab.evaluate(() =>
      !crossOriginIsolated ? 'not cross-origin isolated' : [...document.images].filter((image) => image.complete && !image.naturalWidth).map((image) => `${image.src} missing`).join(', '),
    );
    if (fault) throw new Error(`${page.name}: ${fault}`);
    // The first contentful paint, and when the title window works: for ZELVOR when the program
    // has taken it over (the page marks it), for the plain page at once.
    const [paint, usable] = await tab.evaluate(async () => {
      for (const deadline = performance.now() + 5000; performance.now() < deadline; ) {
        const [entry] = performance.getEntriesByName('first-contentful-paint');
        const ready = document.querySelector('#zelvor') ? performance.getEntriesByName('zelvor-ready')[0]?.startTime : 0;
        if (entry && ready !== undefined) return [entry.startTime, Math.max(entry.startTime, ready)];
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      throw new Error('no contentful paint');
    });
    // The service worker's copies belong to the first visit too.
    await tab.evaluate(async () => {
      const registration = await navigator.serviceWorker?.getRegistration();
      if (registration) await navigator.serviceWorker.ready;
      while (registration && registration.active?.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 20));
    });
    const files = [...served];
    let change = null;
    if (page.prepare) await tab.evaluate(`(${page.prepare.toString()})()`);
    if (page.change) {
      change = await tab.evaluate(async (source) => {
        // The page's clock ticks in tenths of a millisecond: 50 changes are timed together.
        const apply = (0, eval)(`(${source})`);
        apply(0);
        await new Promise((resolve) => requestAnimationFrame(resolve));
        const started = performance.now();
        for (let i = 1; i <= 50; ++i) {
          apply(i);
          document.body.getBoundingClientRect();
        }
        return (performance.now() - started) / 50;
      }, page.change.toString());
    }
    return { paint, usable, files, change };
  } finally {
    await context.close();
  }
}

const results = new Map(pages.map((page) => [page, { paints: [], usables: [], changes: [], files: null }]));
for (let round = 0; round < rounds; ++round) {
  for (let i = 0; i < pages.length; ++i) {
    const page = pages[(round + i) % pages.length];
    const { paint, usable, files, change } = await visit(page);
    const result = results.get(page);
    result.paints.push(paint);
    result.usables.push(usable);
    if (change !== null) result.changes.push(change);
    result.files ??= files;
  }
}
await chromium.close();
await server.close();

const at = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const quartiles = (values, unit = ' ms') => {
  if (!values.length) return '-';
  const sorted = [...values].sort((a, b) => a - b);
  const text = (value) => value.toFixed(unit ? (value < 1 ? 3 : 1) : 2);
  return `${text(at(sorted, 0.5))}${unit} (${text(at(sorted, 0.25))}-${text(at(sorted, 0.75))})`;
};
const siteBytes = readdirSync(site, { recursive: true, withFileTypes: true })
  .filter((entry) => entry.isFile())
  .reduce((total, entry) => total + readFileSync(join(entry.parentPath ?? entry.path, entry.name)).length, 0);
console.log(`Chromium, ${rounds} rounds, each visit a first one in a fresh profile; the site is ${siteBytes} bytes\n`);
console.log(['page', 'requests', 'bytes', 'gzip -9', 'brotli', 'first contentful paint', 'title window usable', 'one change'].join(' | '));
for (const [page, result] of results) {
  const bytes = result.files.map((file) => readFileSync(file));
  const sum = (f) => bytes.reduce((total, content) => total + f(content), 0);
  console.log(
    [page.name, bytes.length, sum((b) => b.length), sum(gzipped), sum(brotlied), quartiles(result.paints), quartiles(result.usables), quartiles(result.changes)].join(' | '),
  );
}

// The goals: the first paint at most 1.1 times the plain page's, the title window usable within
// 1.3 times the plain page's first paint, one change at most 1.2 times the plain page's, a first
// visit at most 1.05 times the site's bytes. Ratios of the medians, the quartiles of the
// ratios of the visits of one round, which ran side by side, and the ratio of the means: a first
// frame is shown at the display's next refresh, so a paint comes in steps of a refresh (16.7 ms)
// and its times gather round two values, between which a median may jump from run to run, where
// the mean moves by the share of visits that missed a refresh.
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mean = (values) => values.reduce((total, value) => total + value, 0) / values.length;
const named = (name) => [...results].find(([page]) => page.name === name)[1];
const perRound = (a, b) => a.map((value, i) => value / b[i]);
const title = named('ZELVOR title window');
const plain = named('plain title window');
const visitBytes = title.files.reduce((total, file) => total + readFileSync(file).length, 0);
const changeRatio = median(named('ZELVOR calculator').changes) / median(named('plain number and box').changes);
console.log(`\nfirst contentful paint, ZELVOR / plain title window: ${(median(title.paints) / median(plain.paints)).toFixed(2)}, per round ${quartiles(perRound(title.paints, plain.paints), '')}, of the means ${(mean(title.paints) / mean(plain.paints)).toFixed(2)} (goal 1.1)`);
console.log(`title window usable, ZELVOR / plain first paint: ${(median(title.usables) / median(plain.paints)).toFixed(2)}, per round ${quartiles(perRound(title.usables, plain.paints), '')}, of the means ${(mean(title.usables) / mean(plain.paints)).toFixed(2)} (goal 1.3)`);
console.log(`one change, ZELVOR / plain number and box: ${changeRatio.toFixed(2)} (goal 1.2)`);
console.log(`a first visit's bytes / the site's: ${(visitBytes / siteBytes).toFixed(3)} (goal 1.05)`);
