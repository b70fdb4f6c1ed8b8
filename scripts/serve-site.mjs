#!/usr/bin/env node
// A static file server for the web build, on 127.0.0.1 only: serve-site.mjs FOLDER [--port N]
// [--base /sub/folder/]. It prints the address and serves until it is stopped. Any static web
// server will do for the site; this one needs nothing but Node, picks a free port unless told one,
// and can put the site below a folder, as a real server would. The tests use it as a module.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/vnd.microsoft.icon',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// What a path below a mount names: a file, a folder, or nothing.
async function lookUp(path) {
  try {
    const found = await stat(path);
    return found.isDirectory() ? 'folder' : found.isFile() ? 'file' : null;
  } catch {
    return null;
  }
}

// What the site's files may be kept for: a name with its content's hash (zelvor.0123456789ab.js)
// for good, the page and the service worker only as long as the server says they are unchanged.
export const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;
export const cacheControl = (path) => (hashedName.test(path) ? 'public, max-age=31536000, immutable' : 'no-cache');

// What the page may do: its own scripts and pictures, compile WebAssembly, and run the one script
// of its own text (index.html's, by its hash), nothing from elsewhere. Its style is in the page,
// whose own policy allows it by its hash, which changes with every change of the style.
export const contentSecurityPolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval' 'sha256-t0wYR+1v0UPKuN0BdT6nyG6YqTW/+gP7T7/G9sBd6pQ='",
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

// Serves mounts, an object from URL prefix to folder or file ({'/': 'build/web/site'}); the longest
// prefix that fits a request serves it. Resolves to {url, close()} once it listens; url is the
// address of the first mount. onServed(path, file) hears of every file sent (the benchmark counts
// what a visit transfers). cache(path) gives a file's Cache-Control (the tests try other servers');
// policy false leaves out the Content-Security-Policy, for the tests' own pages; extra are more
// headers for every file.
export async function serve(mounts, { port = 0, onServed = null, cache = cacheControl, policy = true, extra = {} } = {}) {
  const prefixes = Object.keys(mounts).sort((a, b) => b.length - a.length);
  const server = createServer(async (request, response) => {
    const send = (status, text, headers = {}) => {
      response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
      response.end(request.method === 'HEAD' ? undefined : text);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'Method not allowed\n', { Allow: 'GET, HEAD' });
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch {
      return send(400, 'Bad request\n');
    }
    const prefix = prefixes.find((candidate) => pathname === candidate || pathname.startsWith(candidate.endsWith('/') ? candidate : candidate + '/'));
    if (prefix === undefined) {
      if (prefixes.includes(pathname + '/')) return send(301, 'Moved\n', { Location: pathname + '/' });
      return send(404, 'Not found\n');
    }
    const rest = normalize(pathname.slice(prefix.length));
    if (rest.split(sep).includes('..')) return send(404, 'Not found\n');
    let path = join(mounts[prefix], rest);
    let kind = await lookUp(path);
    if (kind === 'folder') {
      // Relative addresses in a page resolve against its folder only when the address ends in /.
      if (!pathname.endsWith('/')) return send(301, 'Moved\n', { Location: pathname + '/' });
      path = join(path, 'index.html');
      kind = await lookUp(path);
    }
    if (kind !== 'file') return send(404, 'Not found\n');
    const { size, mtimeMs } = await stat(path);
    // As common servers do, so that a file asked for again, unchanged, is not sent again.
    const tag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}"`;
    const headers = {
      'Cache-Control': cache(path),
      ETag: tag,
      'X-Content-Type-Options': 'nosniff',
      ...(policy ? { 'Content-Security-Policy': contentSecurityPolicy } : {}),
      ...extra,
    };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers);
      return response.end();
    }
    response.writeHead(200, {
      'Content-Type': types[extname(path)] ?? 'application/octet-stream',
      'Content-Length': size,
      ...headers,
    });
    if (request.method === 'HEAD') return response.end();
    onServed?.(pathname, path);
    createReadStream(path).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  const first = Object.keys(mounts)[0];
  return {
    url: `http://127.0.0.1:${server.address().port}${first.endsWith('/') ? first : first + '/'}`,
    // Cuts every open connection too: a closed server is a network that is gone.
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        for (const socket of sockets) socket.destroy();
      }),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let folder;
  let port = 0;
  let base = '/';
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--base') base = args[++i];
    else if (folder === undefined) folder = args[i];
    else folder = null;
  }
  if (!folder || !Number.isInteger(port) || !base.startsWith('/')) {
    console.error('usage: serve-site.mjs FOLDER [--port N] [--base /sub/folder/]');
    process.exit(2);
  }
  if (!base.endsWith('/')) base += '/';
  let url;
  try {
    ({ url } = await serve({ [base]: folder }, { port }));
  } catch (error) {
    // One line that says what is wrong, not the stack of the server's insides.
    const why = error.code === 'EADDRINUSE' ? `port ${port} on 127.0.0.1 is in use by another program`
      : error.code === 'EACCES' ? `port ${port} on 127.0.0.1 may not be used by this user`
        : error.message;
    console.error(`serve-site.mjs: cannot serve ${folder}: ${why}`);
    process.exit(1);
  }
  console.log(`Serving ${folder} at ${url} (Ctrl+C stops)`);
}
