// Starts a headless Chromium of the machine's own for a test, with a profile of its own that is
// removed again, driven over the DevTools protocol by puppeteer-core (which brings no browser).
// The browser is ZELVOR_CHROMIUM if set, else the first of chromium, chromium-browser,
// google-chrome on PATH. With ZELVOR_BROWSER=firefox it is Debian's Firefox ESR instead (or
// ZELVOR_FIREFOX), driven over WebDriver BiDi: the second engine the page's tests run in.
import { accessSync, constants, readdirSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { delimiter, join, relative } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/serve-site.mjs';

export function findChromium() {
  if (process.env.ZELVOR_CHROMIUM) return process.env.ZELVOR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
      const path = join(folder || '.', name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not here
      }
    }
  }
  throw new Error('No Chromium found: install Debian\'s chromium, or set ZELVOR_CHROMIUM to the browser');
}

// Resolves to {browser, close()}; extra arguments go to Chromium as they are. language (e.g.
// 'de-DE') is the browser's language, navigator.language (headless, Chromium takes it from
// --accept-lang alone).
export const engine = process.env.ZELVOR_BROWSER === 'firefox' ? 'firefox' : 'chromium';

// A browser started for a test, and its close, which removes its profile too.
function launched(browser, profile) {
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      await rm(profile, { recursive: true, force: true, maxRetries: 5 });
    },
  };
}

async function launchFirefox(language) {
  const profile = await mkdtemp(join(tmpdir(), 'zelvor-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.ZELVOR_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
    timeout: 60000,
    extraPrefsFirefox: {
      ...(language ? { 'intl.accept_languages': language, 'intl.locale.requested': language } : {}),
      // Firefox otherwise reaches out to its vendor's services, as Chromium would.
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'extensions.getAddons.cache.enabled': false,
      // Service workers in a test's private profile.
      'dom.serviceWorkers.testing.enabled': true,
    },
  }).catch(async (error) => {
    await rm(profile, { recursive: true, force: true });
    throw error;
  });
  return launched(browser, profile);
}

export async function launch(extraArgs = [], { language = null } = {}) {
  if (engine === 'firefox') return launchFirefox(language);
  const profile = await mkdtemp(join(tmpdir(), 'zelvor-chromium-'));
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--no-first-run',
    '--no-default-browser-check',
    // Chromium otherwise reaches out to its vendor's services at every start, which a machine
    // without a network answers by refusing, many connections at a time.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    ...(language ? [`--lang=${language}`, `--accept-lang=${language}`] : []),
    ...extraArgs,
  ];
  // Chromium does not start as root with its sandbox; users are not root, and keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: findChromium(),
      headless: true,
      userDataDir: profile,
      args,
      timeout: 60000,
    });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  return launched(browser, profile);
}

// Collects what goes wrong on a page: uncaught errors, console errors and warnings, failed
// requests and answers of 400 and above. A test expects it to stay empty.
export function watchProblems(page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return problems;
}

// The site served at the root of a local address, and a browser launched beside it: for a test file
// whose cases all visit the site. close() ends both.
export async function siteInBrowser(site) {
  const server = await serve({ '/': site });
  const opened = await launch().catch(async (error) => {
    await server.close();
    throw error;
  });
  return {
    url: server.url,
    browser: opened.browser,
    async close() {
      await opened.close();
      await server.close();
    },
  };
}

// The site's files by their names in the sources ('/zelvor.js', '/pictures/logo.svg'), for the
// tests' own pages, which name them so: the build gives each file its content's hash in its name.
export function sourceNames(site) {
  const mounts = {};
  for (const entry of readdirSync(site, { recursive: true, withFileTypes: true })) {
    const path = join(entry.parentPath ?? entry.path, entry.name);
    const name = relative(site, path).replace(/\.[0-9a-f]{12}(\.[a-z]+)$/, '$1');
    if (entry.isFile() && name !== relative(site, path)) mounts[`/${name}`] = path;
  }
  return mounts;
}
