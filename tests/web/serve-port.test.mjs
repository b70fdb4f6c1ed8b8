// The site's server given a port another program holds: one line on the standard error that says
// the port is in use, status 1, no stack trace.
//
// Usage: node serve-port.test.mjs SITE_FOLDER

import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';

const [folder] = process.argv.slice(2);
const server = fileURLToPath(new URL('../../scripts/serve-site.mjs', import.meta.url));

const holder = createServer();
await new Promise((resolve) => holder.listen(0, '127.0.0.1', resolve));
const { port } = holder.address();

const run = spawn(process.execPath, [server, folder, '--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
let stderr = '';
let stdout = '';
run.stderr.on('data', (data) => (stderr += data));
run.stdout.on('data', (data) => (stdout += data));
const status = await new Promise((resolve) => run.on('close', resolve));
holder.close();

const lines = stderr.split('\n').filter((line) => line !== '');
const problems = [];
if (status !== 1) problems.push(`status ${status}, expected 1`);
if (lines.length !== 1) problems.push(`${lines.length} lines on the standard error, expected one`);
if (!stderr.includes(`port ${port}`) || !stderr.includes('in use')) problems.push(`it does not say that port ${port} is in use`);
if (/^\s+at /m.test(stderr)) problems.push('a stack trace');
if (stdout.includes('Serving')) problems.push('it says it serves');
if (problems.length) {
  console.log(`FAIL: ${problems.join('; ')}\n--- standard error:\n${stderr}---`);
  process.exitCode = 1;
} else {
  console.log(`ok: port ${port} in use: status 1, "${lines[0]}"`);
}
