// The page's start. The title window is on the screen already, from the page's HTML and style
// (written by the build from what the program makes); once its module has run and the page's
// first frame is out, the program takes over those very elements as it makes its own, the same
// ones in the same places, so that nothing is made or laid out anew. What the user did to the
// waiting window meanwhile (kept by the page's own script) is handed on to the program, so that
// nothing that looks ready ignores a click. Then the site is kept for offline use, one version at
// a time.
import { start } from './zelvor.js';

const root = document.getElementById('zelvor');
const waiting = root.querySelector('.window');
const { kept = [], firstFrame, compiling, focused: focusedOnWaiting = () => null, stop = () => {} } = window.zelvorWaiting ?? {};

let focused = null;
// The page's first frame is not held up by the program taking its windows over: it is the HTML's.
// A page opened behind others has no frames until it is shown, and does not wait for one.
const painted =
  document.visibilityState === 'visible' ? (firstFrame ?? new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)))) : null;
start(root, {
  after: painted,
  adopt: waiting,
  compiling,
  beforeStart() {
    focused = focusedOnWaiting();
    stop();
  },
}).then(
  () => {
    const title = root.querySelector(`.window[data-name=${waiting?.dataset.name ?? 'Form1'}]`);
    if (focused && title) title.querySelector(focused)?.focus();
    for (const action of kept) {
      if (action.click) title?.querySelector(action.click)?.click();
      else document.activeElement?.dispatchEvent(new KeyboardEvent('keydown', { ...action, bubbles: true, cancelable: true }));
    }
    performance.mark('zelvor-ready');
    // Once the title window works: keeping the site's files must not hold it up.
    requestAnimationFrame(() => setTimeout(keepOffline, 0));
  },
  (error) => {
    root.textContent = `ZELVOR could not start: ${error.message}`;
    root.classList.add('failed');
    console.error(error);
  },
);

// A page runs the version it started with to its end. A new version, once the worker has kept all
// of it, is offered in a line at the foot of the page, whose button reloads the page in it; it
// takes over by itself only when no page of the site is open any more.
async function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  let registration;
  try {
    registration = await navigator.serviceWorker.register(new URL('sw.js', import.meta.url));
  } catch (error) {
    // Without it the program still runs; it just needs the network next time too.
    console.warn('ZELVOR is not kept for offline use:', error);
    return;
  }
  const offer = () => {
    if (registration.waiting && navigator.serviceWorker.controller) offerNewVersion(registration);
  };
  offer();
  registration.addEventListener('updatefound', () => registration.installing?.addEventListener('statechange', offer));
  // The browser looks for a new version at each visit; a page that stays open looks when it is
  // shown again.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') registration.update().catch(() => {});
  });
}

let line = null;
function offerNewVersion(registration) {
  if (line) return;
  line = document.createElement('div');
  line.className = 'new-version';
  line.setAttribute('role', 'status');
  const text = document.createElement('span');
  text.textContent = 'A new version is ready';
  const reload = document.createElement('button');
  reload.type = 'button';
  reload.textContent = 'Reload';
  reload.addEventListener('click', () => {
    // The newest version kept, should another have come since the line appeared; if another tab's
    // Reload has made it the site's already, the page only needs loading again.
    const waiting = registration.waiting;
    if (!waiting) return location.reload();
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    waiting.postMessage('take over');
  });
  line.append(text, reload);
  document.body.append(line);
}
