// The page's side of ZELVOR. The program is zelvor.wasm; what it shows are DOM elements it makes
// through the few functions below, which it imports as module "zelvor". The user's actions come
// back through the function it exports as zelvor_event, for each event it listens to.
// Its C library's system calls (WASI preview 1) are answered here too: output goes to the
// console, and there are no files, arguments or environment.


// WASI's error numbers that the answers below use.
const success = 0;
const badDescriptor = 8;
const invalid = 28;
const notSupported = 52;

// proc_exit unwinds out of the module with this.
export class ProgramExit extends Error {
  constructor(status) {
    super(`the program ended with status ${status}`);
    this.status = status;
  }
}

// The system calls a module built for wasm32-wasi makes, for a module whose memory is
// memory() once it is instantiated. write(descriptor, text) takes the program's standard output
// (1) and error (2), a line or more at a time.
export function systemCalls(memory, write = (descriptor, text) => (descriptor === 2 ? console.error : console.log)(text.replace(/\n$/, ''))) {
  const view = () => new DataView(memory().buffer);
  const decoders = new Map();
  return {
    fd_write(descriptor, iovecs, count, written) {
      if (descriptor !== 1 && descriptor !== 2) return badDescriptor;
      if (!decoders.has(descriptor)) decoders.set(descriptor, new TextDecoder());
      let bytes = 0;
      let text = '';
      for (let i = 0; i < count; ++i) {
        const start = view().getUint32(iovecs + 8 * i, true);
        const length = view().getUint32(iovecs + 8 * i + 4, true);
        text += decoders.get(descriptor).decode(new Uint8Array(memory().buffer, start, length), { stream: true });
        bytes += length;
      }
      if (text) write(descriptor, text);
      view().setUint32(written, bytes, true);
      return success;
    },
    fd_close: (descriptor) => (descriptor <= 2 ? success : badDescriptor),
    fd_seek: () => notSupported,
    fd_fdstat_get(descriptor, stat) {
      if (descriptor > 2) return badDescriptor;
      // A character device with no flags and every right.
      view().setUint8(stat, 2);
      view().setUint16(stat + 2, 0, true);
      view().setBigUint64(stat + 8, 0xffffffffffffffffn, true);
      view().setBigUint64(stat + 16, 0xffffffffffffffffn, true);
      return success;
    },
    fd_prestat_get: () => badDescriptor, // no folders are opened for the program
    fd_prestat_dir_name: () => badDescriptor,
    environ_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return success;
    },
    environ_get: () => success,
    args_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return success;
    },
    args_get: () => success,
    clock_time_get(clock, precision, time) {
      const nanoseconds = clock === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
      view().setBigUint64(time, nanoseconds, true);
      return success;
    },
    random_get(buffer, length) {
      crypto.getRandomValues(new Uint8Array(memory().buffer, buffer, length));
      return success;
    },
    sched_yield: () => success,
    proc_exit(status) {
      throw new ProgramExit(status);
    },
  };
}

// Every import a module asks for: the given ones, and for any other system call an answer that
// it is not supported, so that a module linking one more C library function still starts.
export function importsFor(module, given) {
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    imports[from] ??= {};
    const fn = given[from]?.[name];
    if (fn) imports[from][name] = fn;
    else if (kind === 'function' && from === 'wasi_snapshot_preview1') imports[from][name] = () => notSupported;
    else throw new Error(`zelvor.wasm needs ${from}.${name}, which this page does not have`);
  }
  return imports;
}

// Compiles a module while it downloads where the server says application/wasm, and after it
// has downloaded where a server says something else.
export async function compile(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  if (WebAssembly.compileStreaming && response.headers.get('Content-Type')?.startsWith('application/wasm')) {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

// The elements the program has made, by the handles it holds; handle 0 is the page's root.
export class Elements {
  constructor(root) {
    this.list = [root];
    this.handles = new Map([[root, 0]]);
  }
  get(handle) {
    const element = this.list[handle];
    if (!element) throw new Error(`zelvor.wasm used the unknown element handle ${handle}`);
    return element;
  }
  add(element) {
    this.list.push(element);
    this.handles.set(element, this.list.length - 1);
    return this.list.length - 1;
  }
  remove(handle) {
    const element = this.get(handle);
    element.remove();
    this.handles.delete(element);
    this.list[handle] = null;
  }
  // The handle of the element, or of the nearest one around it that the program made; -1 for none.
  of(node) {
    for (let at = node; at; at = at.parentNode) {
      const handle = this.handles.get(at);
      if (handle !== undefined) return handle;
    }
    return -1;
  }
}

// The wheel in 120ths of a notch, up positive, as the desktops count it, from what it scrolls: a
// notch is 100 pixels in Chromium, 3 lines where a browser counts lines. (Chromium's wheelDeltaY
// says 120 for every event, however small, which would make a touchpad's every touch a notch.)
function wheelTurned(event) {
  const perNotch = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? 3 : event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? 1 : 100;
  return Math.round((-event.deltaY * 120) / perNotch);
}

// The site's files by the names the program gives them; the build gives each file a name of its
// content (pictures/logo.svg is pictures/logo.0123456789ab.svg in the site) and writes them here.
const siteFiles = {};

// A press held on an arrow repeats after this delay, at this interval, as desktop scroll bars do.
const repeatDelay = 500;
const repeatInterval = 50;

// Chromium hands the page's changes on to screen readers once a frame. Orca says nothing of a
// focus that comes, in the same update, out of a part of the page that has just gone from its
// view: a change that must reach the reader after the focus waits until the focus has gone over.
const afterFocusIsHandedOn = (then) => requestAnimationFrame(() => requestAnimationFrame(then));

// The functions the program makes the page with, for a module whose memory and exports are
// instance() once it is instantiated. Texts are UTF-8, passed as address and length. Also
// returns the elements, for a test page that reads them back, and whether a focus is on its way.
export function pageFunctions(root, instance) {
  const elements = new Elements(root);
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  const memory = () => instance().exports.memory.buffer;
  const text = (address, length) => decoder.decode(new Uint8Array(memory(), address, length));
  // The program's answer to an event: 1 when it took the event, which the browser then leaves alone.
  const deliver = (code, event, detail) => {
    if (instance().exports.zelvor_event(code, elements.of(event.target), detail)) event.preventDefault();
  };
  let endScreen = null;
  // The text the program is copying, which the copy event it raises puts on the clipboard.
  let copying = null;
  const putCopying = (event) => {
    if (copying === null) return;
    event.clipboardData.setData('text/plain', copying);
    event.preventDefault();
  };
  let announcements = null;
  let record = null;
  const hiddenFromReaders = new WeakMap();
  const focusLater = new Map();
  let focusedBefore = false;
  const measuring = document.createElement('canvas').getContext('2d');
  // Read while the page's style is settled, before the program makes anything.
  const typeface = globalThis.getComputedStyle?.(root).fontFamily;
  // Elements on the page already, which the program takes over as it makes the same ones: each
  // element's children not yet taken, in their order, and those taken, whose text and attributes
  // are not written again where they are the same, so that nothing is laid out anew.
  const adoptable = new Map();
  let adopted = new WeakSet();
  const functions = {
    create(tag, tagLength, parent) {
      const name = text(tag, tagLength);
      const into = elements.get(parent);
      const waiting = adoptable.get(into);
      // A child that a new text of its parent, taken over, has taken away meanwhile (as a caption
      // found to wrap is made anew as two lines) is put back; a window no longer on the page is not.
      const candidate = waiting?.[0];
      if (candidate?.localName === name && (candidate.parentNode === into || adopted.has(into))) {
        const element = waiting.shift();
        if (element.parentNode !== into) into.append(element);
        adoptable.set(element, [...element.children]);
        adopted.add(element);
        return elements.add(element);
      }
      const element = document.createElement(name);
      into.append(element);
      return elements.add(element);
    },
    destroy(handle) {
      elements.remove(handle);
    },
    set_text(handle, address, length) {
      const element = elements.get(handle);
      const given = text(address, length);
      if (element instanceof HTMLInputElement) {
        element.value = given;
        // A new value leaves the caret after its last character, where Chromium tells a reader
        // the line is empty: Orca's where-am-I reads the line at the caret, and would say nothing
        // of the value. Before the first character the line is the value.
        element.setSelectionRange(0, 0);
      } else if (!adopted.has(element) || element.childElementCount > 0 || element.textContent !== given) element.textContent = given;
    },
    set_attribute(handle, name, nameLength, value, valueLength) {
      const element = elements.get(handle);
      const named = text(name, nameLength);
      const given = text(value, valueLength);
      const wanted = named === 'src' ? (siteFiles[given] ?? given) : given;
      if (!adopted.has(element) || element.getAttribute(named) !== wanted) element.setAttribute(named, wanted);
    },
    remove_attribute(handle, name, nameLength) {
      elements.get(handle).removeAttribute(text(name, nameLength));
    },
    set_style(handle, name, nameLength, value, valueLength) {
      elements.get(handle).style.setProperty(text(name, nameLength), text(value, valueLength));
    },
    // Positions and sizes in CSS pixels, relative to the parent element.
    place(handle, left, top, width, height) {
      const { style } = elements.get(handle);
      style.left = `${left}px`;
      style.top = `${top}px`;
      style.width = `${width}px`;
      style.height = `${height}px`;
    },
    // What the program needs to know of the page, in CSS pixels: 1 and 2 the width and height of
    // the viewport, 3 and 4 how far the page is scrolled.
    measure(handle, what) {
      const { clientWidth, clientHeight } = document.documentElement;
      return Math.round([clientWidth, clientHeight, scrollX, scrollY][what - 1]);
    },
    // The width of a text on one line in the page's typeface at a size in hundredths of a point,
    // bold or not, in CSS pixels: apart from the layout, which a window not shown yet does not
    // have, and from the font the program gives rather than an element's computed style, which
    // would have the browser work out the style of the window being made at every caption.
    text_width(address, length, hundredths, bold) {
      measuring.font = `${bold ? 700 : 400} ${hundredths / 100}pt ${typeface}`;
      return Math.ceil(measuring.measureText(text(address, length)).width);
    },
    // Each event of the type on the element or inside it calls zelvor_event(code, target, detail):
    // target is the handle of the element it happened to; detail, for a focus event, is 1 when the
    // focus moves within the element, else 0.
    listen(handle, type, typeLength, code) {
      const element = elements.get(handle);
      const name = text(type, typeLength);
      const detailOf = name === 'wheel'
        ? wheelTurned
        : name.startsWith('focus')
          ? (event) => (event.relatedTarget && element.contains(event.relatedTarget) ? 1 : 0)
          : () => 0;
      element.addEventListener(name, (event) => deliver(code, event, detailOf(event)), name === 'wheel' ? { passive: false } : undefined);
    },
    // Each key pressed on the element or inside it calls zelvor_event(code, target, detail): for a
    // character typed without Control, Alt or Meta, detail is minus its code point; otherwise it
    // is 1 + the place of the key's name among the names, which spaces separate, or 0 for another
    // key; plus 256 while Shift is held and 512 while Control, Alt or Meta is. What a key does is
    // the program's to say.
    listen_keys(handle, names, namesLength, code) {
      const places = new Map(text(names, namesLength).split(' ').map((name, at) => [name, at + 1]));
      elements.get(handle).addEventListener('keydown', (event) => {
        const other = event.altKey || event.ctrlKey || event.metaKey;
        const { selectionStart, selectionEnd } = event.target;
        if (other && selectionStart !== undefined && selectionStart !== selectionEnd) {
          deliver(code, event, 0); // a box's selection: the browser's editing keys act on it
          return;
        }
        if (!other && [...event.key].length === 1) {
          deliver(code, event, -event.key.codePointAt(0));
          return;
        }
        deliver(code, event, (places.get(event.key) ?? 0) | (event.shiftKey ? 256 : 0) | (other ? 512 : 0));
      });
    },
    // A press of the main button on the element calls zelvor_event(code, element, 0) at once, and
    // again after a moment and then often while the button is held there. It stops when the button
    // is let go, and for good when the element is disabled or hidden.
    repeat_press(handle, code) {
      const element = elements.get(handle);
      element.addEventListener('pointerdown', (event) => {
        if (event.button !== 0) return;
        element.setPointerCapture?.(event.pointerId);
        let over = true;
        let timer = 0;
        const alive = () => element.isConnected && element.checkVisibility() && !element.closest('[aria-disabled="true"]');
        const step = () => {
          if (!alive()) return stop();
          if (over) deliver(code, event, 0);
          timer = setTimeout(step, repeatInterval);
        };
        const track = (move) => {
          const box = element.getBoundingClientRect();
          over = move.clientX >= box.left && move.clientX < box.right && move.clientY >= box.top && move.clientY < box.bottom;
        };
        const stop = () => {
          clearTimeout(timer);
          element.removeEventListener('pointermove', track);
          element.removeEventListener('pointerup', stop);
          element.removeEventListener('pointercancel', stop);
          element.removeEventListener('lostpointercapture', stop);
        };
        element.addEventListener('pointermove', track);
        element.addEventListener('pointerup', stop);
        element.addEventListener('pointercancel', stop);
        element.addEventListener('lostpointercapture', stop);
        deliver(code, event, 0);
        timer = setTimeout(step, repeatDelay);
      });
    },
    // The element and all in it, gone for screen readers (hidden 1) or back (0); gone only once
    // the focus that left it has reached the reader.
    hide_from_readers(handle, hidden) {
      const element = elements.get(handle);
      hiddenFromReaders.set(element, hidden !== 0);
      if (hidden === 0) element.removeAttribute('aria-hidden');
      else afterFocusIsHandedOn(() => hiddenFromReaders.get(element) && element.setAttribute('aria-hidden', 'true'));
    },
    // The focus to the element, in the window `windowHandle`. Orca's web script says a new focus,
    // and names the window and group around it, only from a place it still has on the page (its
    // caret context): from a control of a window just hidden, or from none, it moves there without
    // a word, or says the control alone. So coming from a window that has gone, the window's own
    // element takes the focus first, which gives Orca a place inside the page, and the control
    // once that has reached the reader; a focus asked for meanwhile (as the window, focused, asks
    // for its control) waits with it.
    focus(handle, windowHandle) {
      const element = elements.get(handle);
      const window = elements.get(windowHandle);
      if (focusLater.has(window)) {
        focusLater.set(window, element);
        return;
      }
      // Not the first focus of all, which goes straight to its control, where the waiting page had
      // it; nor a focus from a window still there (a dialog's owner), which Orca has alive.
      const from = document.activeElement;
      const fromGone = focusedBefore && element !== window && !window.contains(from) && (from === document.body || !from?.checkVisibility());
      focusedBefore = true;
      if (!fromGone) {
        element.focus({ preventScroll: false });
        return;
      }
      focusLater.set(window, element);
      window.focus({ preventScroll: false });
      afterFocusIsHandedOn(() => {
        const target = focusLater.get(window);
        focusLater.delete(window);
        // Not when the user or the program has moved the focus on, or hidden the window.
        if (document.activeElement === window && window.checkVisibility()) target.focus({ preventScroll: false });
      });
    },
    // The text on the clipboard, from the key press that asked for it; the announcement to a
    // screen reader through a live region, emptied first so that the same words are said again.
    copy_text(address, length, announcement, announcementLength) {
      copying = text(address, length);
      document.removeEventListener('copy', putCopying); // listening once
      document.addEventListener('copy', putCopying);
      try {
        document.execCommand('copy');
      } finally {
        copying = null;
      }
      if (!announcements) {
        announcements = document.createElement('div');
        announcements.className = 'announcement';
        announcements.setAttribute('role', 'status');
        root.append(announcements);
      }
      announcements.textContent = '';
      const words = text(announcement, announcementLength);
      requestAnimationFrame(() => (announcements.textContent = words));
    },
    // The page's address carries the calculator's room in its fragment; a longer one than the
    // program's buffer is no room of its own, and is cut short so that it does not parse as one.
    address_fragment(address, capacity) {
      let fragment = '';
      try {
        // No address where the site is put together, which starts the program to draw its title window.
        fragment = decodeURIComponent(globalThis.location?.hash.slice(1) ?? '');
      } catch {
        // a broken escape: no room
      }
      const bytes = encoder.encode(fragment);
      new Uint8Array(memory(), address, capacity).set(bytes.subarray(0, capacity));
      return bytes.length > capacity ? 0 : bytes.length;
    },
    replace_fragment(address, length) {
      history.replaceState(history.state, '', `#${text(address, length)}`);
    },
    // Printed while the calculator is open, in its place (zelvor.css).
    show_record(address, length) {
      if (!record) {
        record = document.createElement('pre');
        record.className = 'record';
        record.setAttribute('aria-hidden', 'true'); // the calculator says it all on the screen
        root.append(record);
      }
      record.textContent = text(address, length);
    },
    // The decimal separator of the browser's language.
    decimal_separator(address, capacity) {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const bytes = encoder.encode(parts.find((part) => part.type === 'decimal')?.value ?? '.');
      new Uint8Array(memory(), address, capacity).set(bytes.subarray(0, capacity));
      return Math.min(bytes.length, capacity);
    },
    // The program has ended, its windows hidden. A page cannot close itself: it says so, and
    // offers to start the program again.
    end() {
      endScreen = document.createElement('div');
      endScreen.className = 'ended';
      const line = document.createElement('p');
      // Said as it appears: Orca says nothing of the windows going, nor of the focus coming out
      // of them to Start again.
      line.setAttribute('role', 'alert');
      line.textContent = 'ZELVOR has ended.';
      const again = document.createElement('button');
      again.type = 'button';
      again.className = 'button';
      again.textContent = 'Start again';
      again.addEventListener('click', () => instance().exports.zelvor_start());
      endScreen.append(line, again);
      endScreen.tabIndex = -1;
      root.append(endScreen);
      // Orca says a focus only while the place it reads from is alive: out of the windows just
      // hidden, or from the page itself (where the browser puts the focus of a hidden button), it
      // would say nothing of Start again. So the line's block takes the focus at once, which
      // gives Orca its place there, and Start again once that has reached it.
      endScreen.focus();
      afterFocusIsHandedOn(() => document.activeElement === endScreen && again.focus());
    },
    // The program starts again: the line and the button go.
    begin() {
      // Out of sight at once, and gone once the focus that leaves it has reached the reader:
      // Orca names the title window around its OK only when the focus comes from something it
      // still has (hidden, the line and its button would be gone for it already).
      const ended = endScreen;
      endScreen = null;
      ended?.classList.add('leaving');
      if (ended) afterFocusIsHandedOn(() => ended.remove());
    },
  };
  // For a test page: whether the focus is on its way through this window's element to a control.
  const focusComing = (element) => focusLater.has(element);
  // The element, on the page already, for the program to take over as it makes its first window.
  const adopt = (element) => adoptable.set(root, [element]);
  // Once the program has made its first window: what it did not take over goes, and what it took
  // is its own from now on; the build's marks go, and their rules in the style with them.
  const adoptionDone = () => {
    for (const left of adoptable.values()) for (const element of left) element.remove();
    adoptable.clear();
    adopted = new WeakSet();
    for (const element of root.querySelectorAll('[data-title]')) element.removeAttribute('data-title');
    root.querySelector('[autofocus]')?.removeAttribute('autofocus');
  };
  return { functions, elements, focusComing, adopt, adoptionDone };
}

// Loads zelvor.wasm next to this module and starts the program in root. Resolves to the
// instance once the program has made its first window; it waits for after once the module has
// compiled, and beforeStart runs just before it makes the window. adopt is that window as the page
// shows it already, for the program to take over; compiling, the page's own compilation of
// zelvor.wasm, if any, resolving to the module or to null.
export async function start(root = document.getElementById('zelvor'), { after = null, beforeStart = () => {}, adopt = null, compiling = null } = {}) {
  let instance;
  const module = (await compiling) ?? (await compile(new URL('zelvor.wasm', import.meta.url)));
  await after;
  const page = pageFunctions(root, () => instance);
  // At once, not in a task of its own: the window is wanted in the task after the first frame.
  instance = new WebAssembly.Instance(
    module,
    importsFor(module, {
      wasi_snapshot_preview1: systemCalls(() => instance.exports.memory),
      zelvor: page.functions,
    }),
  );
  instance.exports._initialize();
  beforeStart();
  if (adopt) page.adopt(adopt);
  instance.exports.zelvor_start();
  page.adoptionDone();
  return instance;
}
