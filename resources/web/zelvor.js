// The page's side of ZELVOR. The program is zelvor.wasm; what it shows are DOM elements it makes
// through the few functions below, which it imports as module "zelvor". The user's actions come
// back through the functions it exports: zelvor_event(handle, code) for an event it listens to.
// Its C library's system calls (WASI preview 1) are answered here too: output goes to the
// console, and there are no files, arguments or environment.

const twipsPerPixel = 15; // 1440 twips to the inch, 96 CSS pixels to the inch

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
class Elements {
  constructor(root) {
    this.list = [root];
  }
  get(handle) {
    const element = this.list[handle];
    if (!element) throw new Error(`zelvor.wasm used the unknown element handle ${handle}`);
    return element;
  }
  add(element) {
    this.list.push(element);
    return this.list.length - 1;
  }
}

// The functions the program makes the page with, for a module whose memory and exports are
// instance() once it is instantiated. Texts are UTF-8, passed as address and length.
function pageFunctions(root, instance) {
  const elements = new Elements(root);
  const decoder = new TextDecoder();
  const text = (address, length) => decoder.decode(new Uint8Array(instance().exports.memory.buffer, address, length));
  let ended = false;
  return {
    create(tag, tagLength, parent) {
      const element = document.createElement(text(tag, tagLength));
      elements.get(parent).append(element);
      return elements.add(element);
    },
    set_text(handle, address, length) {
      const element = elements.get(handle);
      if (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) element.value = text(address, length);
      else element.textContent = text(address, length);
    },
    set_attribute(handle, name, nameLength, value, valueLength) {
      elements.get(handle).setAttribute(text(name, nameLength), text(value, valueLength));
    },
    remove_attribute(handle, name, nameLength) {
      elements.get(handle).removeAttribute(text(name, nameLength));
    },
    set_style(handle, name, nameLength, value, valueLength) {
      elements.get(handle).style.setProperty(text(name, nameLength), text(value, valueLength));
    },
    // Positions and sizes come in twips, relative to the parent element.
    place(handle, left, top, width, height) {
      const { style } = elements.get(handle);
      style.position = 'absolute';
      style.left = `${left / twipsPerPixel}px`;
      style.top = `${top / twipsPerPixel}px`;
      style.width = `${width / twipsPerPixel}px`;
      style.height = `${height / twipsPerPixel}px`;
    },
    // Each event of the type on the element calls zelvor_event(handle, code); code is the
    // program's own name for it.
    listen(handle, type, typeLength, code) {
      elements.get(handle).addEventListener(text(type, typeLength), () => {
        if (!ended) instance().exports.zelvor_event(handle, code);
      });
    },
    focus(handle) {
      elements.get(handle).focus();
    },
    // The program has ended: its elements go, and no event reaches it any more.
    end() {
      ended = true;
      root.replaceChildren();
      root.dispatchEvent(new CustomEvent('zelvor-end', { bubbles: true }));
    },
  };
}

// Loads zelvor.wasm next to this module and starts the program in root. Resolves to the
// instance once the program has made its first window.
export async function start(root = document.getElementById('zelvor')) {
  let instance;
  const module = await compile(new URL('zelvor.wasm', import.meta.url));
  instance = await WebAssembly.instantiate(
    module,
    importsFor(module, {
      wasi_snapshot_preview1: systemCalls(() => instance.exports.memory),
      zelvor: pageFunctions(root, () => instance),
    }),
  );
  instance.exports._initialize();
  instance.exports.zelvor_start();
  return instance;
}

// Keeps the site for offline use; the worker lives next to this module, and serves the folder
// it is in, wherever the site is put.
export function keepOffline() {
  if (!('serviceWorker' in navigator)) return Promise.resolve(null);
  return navigator.serviceWorker.register(new URL('sw.js', import.meta.url)).catch((error) => {
    // Without it the program still runs; it just needs the network next time too.
    console.warn('ZELVOR is not kept for offline use:', error);
    return null;
  });
}
