// The title window as HTML and CSS, made at build time by the program itself: zelvor.wasm runs
// under Node through the site's own zelvor.js, on a few stand-in DOM elements that remember what
// the program made of them. The page shows the result at once, from its HTML and style alone, and
// the program takes those elements over as it makes the same ones once it runs; so it cannot drift
// from the window's description, nor from what the program shows to screen readers.
import { readFile } from 'node:fs/promises';

const kebab = (name) => name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);

class Element {
  constructor(tag) {
    this.tagName = tag;
    this.attributes = new Map();
    this.properties = new Map();
    this.children = [];
    this.parent = null;
    this.text = '';
    const properties = this.properties;
    this.style = new Proxy(
      { setProperty: (name, value) => properties.set(name, value), getPropertyValue: (name) => properties.get(name) ?? '' },
      {
        get: (target, name) => target[name] ?? properties.get(kebab(name)),
        set: (_, name, value) => (properties.set(kebab(name), value), true),
      },
    );
  }
  append(...nodes) {
    for (const node of nodes) {
      node.parent = this;
      this.children.push(node);
    }
  }
  remove() {
    this.parent?.children.splice(this.parent.children.indexOf(this), 1);
    this.parent = null;
  }
  setAttribute(name, value) {
    this.attributes.set(name, String(value));
  }
  removeAttribute(name) {
    this.attributes.delete(name);
  }
  set textContent(text) {
    this.children = [];
    this.text = text;
  }
  get textContent() {
    return this.text + this.children.map((child) => child.textContent).join('');
  }
  addEventListener() {}
  focus() {
    focused = this;
  }
  getContext() {
    return { measureText: () => ({ width: 0 }) };
  }
}
class InputElement extends Element {
  set value(text) {
    this.setAttribute('value', text);
  }
}
let focused = null;

// Arial's letters are about 0.55 of its size wide on average. The program asks only whether a
// caption fits its box or spills over it; the title window's are well inside theirs, or (the one
// that wraps) well past, and the first-paint test compares every element's place with the program's
// in the browser.
const textWidth = (length, points) => Math.ceil(length * points * (96 / 72) * 0.55);

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const voidTags = new Set(['img', 'input']);

// The window's elements as HTML, each with a number that its rule in the style finds it by: the
// page's policy allows no style in the HTML itself.
function serialise(window) {
  const rules = [];
  const html = (element) => {
    const number = rules.length;
    const properties = new Map(element.properties);
    if (element === window) {
      // Centred in the page as the program centres it: half the room left, in whole pixels,
      // from the top-left corner when the page is too small.
      for (const [side, size] of [['left', 'width'], ['top', 'height']]) {
        properties.set(side, `max(0px, round(down, (100% - ${properties.get(size)}) / 2, 1px))`);
      }
    }
    const styled = properties.size > 0;
    if (styled) rules.push(`[data-title="${number}"] { ${[...properties].map(([name, value]) => `${name}: ${value};`).join(' ')} }`);
    const attributes = [...element.attributes, ...(styled ? [['data-title', String(number)]] : []), ...(element === focused ? [['autofocus', '']] : [])];
    const opening = `<${element.tagName}${attributes.map(([name, value]) => (value === '' ? ` ${name}` : ` ${name}="${escape(value)}"`)).join('')}>`;
    if (voidTags.has(element.tagName)) return opening;
    return `${opening}${escape(element.text)}${element.children.map(html).join('')}</${element.tagName}>`;
  };
  const markup = html(window);
  return { html: markup, css: rules.map((rule) => `#zelvor ${rule}`).join('\n') + '\n' };
}

// {html, css} of the window the program shows first, for the site whose zelvor.js and zelvor.wasm
// these are.
export async function titleWindow(moduleUrl, wasmPath) {
  globalThis.document = { createElement: (tag) => (tag === 'input' ? new InputElement(tag) : new Element(tag)) };
  globalThis.HTMLInputElement = InputElement;
  const { importsFor, pageFunctions, systemCalls } = await import(moduleUrl);
  const root = new Element('main');
  let instance;
  const { functions } = pageFunctions(root, () => instance);
  // No viewport: the style centres the window.
  functions.measure = () => 0;
  functions.text_width = (address, length, hundredths) =>
    textWidth(new TextDecoder().decode(new Uint8Array(instance.exports.memory.buffer, address, length)).length, hundredths / 100);
  const module = await WebAssembly.compile(await readFile(wasmPath));
  instance = await WebAssembly.instantiate(
    module,
    importsFor(module, { wasi_snapshot_preview1: systemCalls(() => instance.exports.memory), zelvor: functions }),
  );
  instance.exports._initialize();
  instance.exports.zelvor_start();
  const shown = root.children.filter((child) => !child.attributes.has('hidden'));
  if (shown.length !== 1) throw new Error(`the program shows ${shown.length} windows at its start, not one`);
  delete globalThis.document;
  delete globalThis.HTMLInputElement;
  return serialise(shown[0]);
}
