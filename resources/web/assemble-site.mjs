#!/usr/bin/env node
// Makes the site folder afresh: assemble-site.mjs SITE WORKER SOURCE=PLACE...
//
// Every file but the page and the service worker gets its content's hash in its name
// (pictures/logo.svg becomes pictures/logo.0123456789ab.svg), and the files that name others
// are written with the hashed names: a name then stands for one content for good, so that a page
// never gets a file of another version, and the browser's HTTP cache may keep any file forever.
// The title window is written into the page and its style, as the program makes it, so that it
// is on the screen before the module has arrived. The service worker comes last, with the
// version, made from every byte of the site, and each file's SHA-256, which it checks its copies
// against.
import { createHash } from 'node:crypto';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { dirname, extname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { titleWindow } from './title-window.mjs';

const [site, worker, ...entries] = process.argv.slice(2);
if (!site || !worker || !entries.length) {
  console.error('usage: assemble-site.mjs SITE WORKER SOURCE=PLACE...');
  process.exit(2);
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const sources = new Map(entries.map((entry) => {
  const at = entry.lastIndexOf('=');
  return [entry.slice(at + 1), entry.slice(0, at)];
}));

// Those that name other files, in the order that lets each name only files already renamed.
const naming = ['manifest.webmanifest', 'zelvor.js', 'zelvor.css', 'main.js', 'index.html'];
const unhashed = new Set(['index.html']);
const renamed = new Map();
const written = new Map();

function hashedName(place, bytes) {
  const extension = extname(place);
  return `${place.slice(0, place.length - extension.length)}.${sha256(bytes).slice(0, 12)}${extension}`;
}

// A file's mentions of the renamed files, within quotes, brackets or after ./, take their new
// names.
function withNewNames(text) {
  for (const [place, name] of renamed) {
    const escaped = place.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    text = text.replace(new RegExp(`(?<=['"(]|['"(]\\./)${escaped}(?=['")])`, 'g'), name);
  }
  return text;
}

async function put(place, bytes) {
  const name = unhashed.has(place) ? place : hashedName(place, bytes);
  await mkdir(dirname(join(site, name)), { recursive: true });
  await writeFile(join(site, name), bytes);
  renamed.set(place, name);
  written.set(name, bytes);
}

await rm(site, { recursive: true, force: true });
await mkdir(site, { recursive: true });
for (const place of [...sources.keys()].filter((place) => !naming.includes(place)).sort()) {
  await put(place, await readFile(sources.get(place)));
}

let title = null;
let style = '';
for (const place of naming.filter((place) => sources.has(place))) {
  let text = withNewNames(await readFile(sources.get(place), 'utf8'));
  if (place === 'zelvor.js') {
    // The module names its pictures as the sources do; the page gives them their new names.
    const pictures = Object.fromEntries([...renamed].filter(([from]) => /\.(svg|png)$/.test(from)));
    text = text.replace('const siteFiles = {};', `const siteFiles = ${JSON.stringify(pictures)};`);
  }
  if (place === 'zelvor.css') {
    // Into the page, which then paints from its own bytes alone.
    title = await titleWindow(pathToFileURL(join(site, renamed.get('zelvor.js'))).href, join(site, renamed.get('zelvor.wasm')));
    style = `${text}\n/* The title window as the page first shows it, before the program takes it over: written by\n   the build, from what the program makes. */\n${title.css}`;
    continue;
  }
  if (place === 'index.html') {
    text = text
      .replace('<link rel="stylesheet" href="zelvor.css">', `<style>\n${style}</style>`)
      .replace('<main id="zelvor"></main>', `<main id="zelvor">${title.html}</main>`);
    // The page's policy names its own style and script, by their hashes; the server's allows
    // these scripts and any style, so that both together allow this style and the site's own
    // style sheets alone.
    const hashes = (tag) => [...text.matchAll(new RegExp(`<${tag}>([^]*?)</${tag}>`, 'g'))].map(([, body]) => `'sha256-${createHash('sha256').update(body).digest('base64')}'`);
    const policy = `script-src 'self' 'wasm-unsafe-eval' ${hashes('script').join(' ')}; style-src 'self' ${hashes('style').join(' ')}`;
    text = text.replace('<meta charset="utf-8">', `<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="${policy}">`);
  }
  await put(place, Buffer.from(text));
}

const digests = Object.fromEntries([...written].map(([name, bytes]) => [name, sha256(bytes)]).sort(([a], [b]) => (a < b ? -1 : 1)));
const version = sha256(JSON.stringify(digests)).slice(0, 16);
const script = (await readFile(worker, 'utf8'))
  .replace('@SITE_VERSION@', version)
  .replace('@SITE_FILES@', JSON.stringify(digests, null, 2));
await writeFile(join(site, 'sw.js'), script);
