#!/usr/bin/env node
// ZELVOR's pages in Chromium against plain HTML pages that do the same, in one browser, visits
// interleaved in an order that rotates from round to round:
//   node bench/web-pages.mjs build/web/site [ROUNDS]
// For each page: the bytes a first visit transfers (the files the server sends, the service
// worker's copies for offline use included), raw and as gzip -9 and brotli would send them; the
// time from navigation to the first contentful paint, each visit in a fresh browser profile (a
// first visit: no HTTP cache, no service worker); and, where the page has one, the time of one
// change, from setting an input to the page's text laid out anew (paint not included), the mean
// of 50 changes in a row per visit. Each time is the median with its quartiles over the rounds.
//
// The yardsticks are plain pages of the same title window (bench/web/plain-title.html) and of a
// number input beside a read-only box (bench/web/plain-change.html).
import { readFileSync } from 'node:fs';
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
  {
    // Until the toolkit exists the site holds a stand-in; its change is a click that a box counts.
    name: 'ZELVOR stand-in',
    path: '/',
    ready: '#zelvor input',
    change: () => document.querySelector('#zelvor button').click(),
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
const server = await serve({ '/': site, '/plain/': join(here, 'web') }, { onServed: (_, file) => served.push(file) });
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
    const paint = await tab.evaluate(async () => {
      for (const deadline = performance.now() + 5000; performance.now() < deadline; ) {
        const [entry] = performance.getEntriesByName('first-contentful-paint');
        if (entry) return entry.startTime;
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
    return { paint, files, change };
  } finally {
    await context.close();
  }
}

const results = new Map(pages.map((page) => [page, { paints: [], changes: [], files: null }]));
for (let round = 0; round < rounds; ++round) {
  for (let i = 0; i < pages.length; ++i) {
    const page = pages[(round + i) % pages.length];
    const { paint, files, change } = await visit(page);
    const result = results.get(page);
    result.paints.push(paint);
    if (change !== null) result.changes.push(change);
    result.files ??= files;
  }
}
await chromium.close();
await server.close();

const quartiles = (values) => {
  if (!values.length) return '-';
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const ms = (value) => value.toFixed(value < 1 ? 3 : 1);
  return `${ms(at(0.5))} ms (${ms(at(0.25))}-${ms(at(0.75))})`;
};
console.log(`Chromium, ${rounds} rounds, each visit a first one in a fresh profile\n`);
console.log(['page', 'requests', 'bytes', 'gzip -9', 'brotli', 'first contentful paint', 'one change'].join(' | '));
for (const [page, result] of results) {
  const bytes = result.files.map((file) => readFileSync(file));
  const sum = (f) => bytes.reduce((total, content) => total + f(content), 0);
  console.log(
    [page.name, bytes.length, sum((b) => b.length), sum(gzipped), sum(brotlied), quartiles(result.paints), quartiles(result.changes)].join(' | '),
  );
}
