// The three browser engines the web app promises (docs/web.md), each from Debian's packages, behind
// one small driver: Chromium and Firefox ESR through puppeteer-core (Firefox over WebDriver BiDi),
// WebKitGTK through WebKitWebDriver and MiniBrowser over W3C WebDriver's HTTP protocol. The engine
// is named by PELWORTH_ENGINE (chromium when unset), so that CTest runs one file once per engine
// and a failure names the engine it happened in.
//
// The common driver is what every engine can do: open an address at a width and a zoom, run a
// script in the page, wait for a condition, press and type keys, click and focus by selector, read
// an attribute. Console errors and requests outside the app gather in `tab.problems` where the
// engine's driver reports them; `lacks` gives, per engine, the reason a check it cannot make is
// skipped. Puppeteer's own page stays at hand as `tab.puppeteer` for Chromium and Firefox.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const engine = process.env.PELWORTH_ENGINE || 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(engine)) throw new Error(`PELWORTH_ENGINE: no engine '${engine}' (chromium, firefox or webkit)`);

const CHROMIUM = process.env.PELWORTH_CHROMIUM || '/usr/bin/chromium';
const FIREFOX = process.env.PELWORTH_FIREFOX || '/usr/bin/firefox-esr';
const WEBDRIVER = process.env.PELWORTH_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
// Debian installs MiniBrowser beside the library, not on the PATH.
const MINIBROWSER = process.env.PELWORTH_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// What an engine cannot do through its driver, as the reason a check is skipped there.
export const lacks = {
  chromium: {},
  firefox: {},
  webkit: {
    console: "WebKit's classic WebDriver does not report console messages",
    requests: "WebKit's classic WebDriver does not report requests",
    narrow: "MiniBrowser's window is at least 447 px wide (its toolbar), so no 360 px viewport",
    downloads: "WebKit's classic WebDriver sets no download folder (the bytes the page hands over are checked)",
  },
}[engine];

/** Starts the puppeteer browser of the engine (chromium or firefox), for the suites written
 * against puppeteer; `options` are puppeteer.launch's, merged over the engine's own. */
export async function launchPuppeteer(options = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  if (engine === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      // No updates, telemetry or connectivity checks beside the tests' own requests.
      extraPrefsFirefox: {
        'app.update.enabled': false,
        'browser.shell.checkDefaultBrowser': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.enabled': false,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'extensions.getAddons.cache.enabled': false,
        'browser.safebrowsing.downloads.remote.enabled': false,
      },
      ...options,
    });
  }
  if (engine !== 'chromium') throw new Error(`${engine} has no puppeteer driver`);
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    ...options,
  });
}

/** Starts the engine; `browser.open(url, { width, height, zoom, downloads })` gives a tab in a
 * context of its own (nothing stored from another tab), saving downloads into the folder
 * `downloads` where the engine can. */
export async function launch() {
  if (engine === 'webkit') return new WebKitBrowser();
  return new PuppeteerBrowser(await launchPuppeteer());
}

// Source of a function called with its arguments, or of a script run for what it defines (such as
// axe-core's), as one expression.
const call = (fn, args) => (typeof fn === 'function' ? `(${fn})(...${JSON.stringify(args)})` : `(() => {\n${fn}\n})()`);

class Tab {
  constructor() {
    /** Console errors, page errors and requests outside the app's origin, where the engine tells. */
    this.problems = [];
  }

  /** Polls `fn` (a function run in the page, or a selector that must match) until it gives a
   * truthy value, and returns that value. */
  async waitFor(fn, ...args) {
    const probe = typeof fn === 'string' ? (selector) => document.querySelector(selector) !== null : fn;
    const probeArgs = typeof fn === 'string' ? [fn] : args;
    let last;
    for (let wait = 0; wait < 600; wait++) {
      try {
        last = await this.evaluate(probe, ...probeArgs);
        if (last) return last;
      } catch (error) {
        // A page between two documents has no script to run yet.
        last = error;
      }
      await new Promise((done) => setTimeout(done, 100));
    }
    throw new Error(`waited a minute for ${typeof fn === 'string' ? fn : fn.toString().slice(0, 200)}: ${last}`);
  }

  focus(selector) {
    return this.evaluate((selector) => document.querySelector(selector).focus(), selector);
  }

  attribute(selector, name) {
    return this.evaluate((selector, name) => document.querySelector(selector)?.getAttribute(name) ?? null, selector, name);
  }
}

class PuppeteerBrowser {
  constructor(browser) {
    this.browser = browser;
  }

  async open(url, { width = 1024, height = 800, zoom = 1, downloads } = {}) {
    const context = await this.browser.createBrowserContext(downloads ? { downloadBehavior: { policy: 'allow', downloadPath: downloads } } : {});
    const page = await context.newPage();
    const tab = new PuppeteerTab(page, context);
    const origin = new URL(url).origin;
    page.on('console', (message) => message.type() === 'error' && tab.problems.push(`console: ${message.text()}`));
    page.on('pageerror', (error) => tab.problems.push(`page: ${error.message}`));
    page.on('request', (request) => {
      const target = new URL(request.url());
      const allowed = ['data:', 'blob:'].includes(target.protocol) || (url.startsWith('file:') ? target.protocol === 'file:' : target.origin === origin);
      if (!allowed) tab.problems.push(`request: ${request.url()}`);
    });
    // A zoom of 2 is a window `width` device pixels wide showing `width / 2` CSS pixels.
    await page.setViewport({ width: Math.round(width / zoom), height: Math.round(height / zoom), deviceScaleFactor: zoom });
    await tab.goto(url);
    return tab;
  }

  close() {
    return this.browser.close();
  }
}

class PuppeteerTab extends Tab {
  constructor(page, context) {
    super();
    this.puppeteer = page;
    this.context = context;
  }

  goto(url) {
    return this.puppeteer.goto(url, { waitUntil: 'load' });
  }

  reload() {
    return this.puppeteer.reload({ waitUntil: 'load' });
  }

  evaluate(fn, ...args) {
    return this.puppeteer.evaluate(fn, ...args);
  }

  press(key) {
    return this.puppeteer.keyboard.press(key);
  }

  type(text) {
    return this.puppeteer.keyboard.type(text);
  }

  click(selector) {
    return this.puppeteer.click(selector);
  }

  close() {
    return this.context.close();
  }
}

// WebDriver's codes for the keys puppeteer names.
const KEYS = {
  Enter: '\uE007',
  Tab: '\uE004',
  Space: ' ',
  Backspace: '\uE003',
  Escape: '\uE00C',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
  Home: '\uE011',
  End: '\uE010',
  Control: '\uE009',
  Shift: '\uE008',
};
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecc';

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The drivers still running, ended with the tests however they end (a driver left behind keeps
// its MiniBrowser).
const drivers = new Set();
process.on('exit', () => drivers.forEach((driver) => driver.kill()));

// WebKitWebDriver holds one session, and a session is one MiniBrowser with storage of its own: a
// tab is a driver of its own. MiniBrowser draws into the X display of DISPLAY (the suite's Xvfb).
class WebKitBrowser {
  constructor() {
    this.tabs = new Set();
  }

  async open(url, { width = 1024, height = 800, zoom = 1 } = {}) {
    if (!process.env.DISPLAY) throw new Error('WebKit needs an X display: run under Xvfb');
    const tab = new WebKitTab(this);
    this.tabs.add(tab);
    await tab.start(zoom);
    await tab.resize(Math.round(width / zoom), Math.round(height / zoom));
    await tab.goto(url);
    return tab;
  }

  async close() {
    await Promise.all([...this.tabs].map((tab) => tab.close()));
  }
}

class WebKitTab extends Tab {
  constructor(browser) {
    super();
    this.browser = browser;
  }

  async start(zoom) {
    this.port = await freePort();
    // MiniBrowser keeps its data under HOME and XDG's folders: a scratch one per tab. GDK_SCALE
    // gives the page two device pixels to each CSS pixel, as a zoom of 200 % does.
    this.home = mkdtempSync(join(tmpdir(), 'pelworth-webkit-'));
    const env = { ...process.env, HOME: this.home, XDG_CONFIG_HOME: `${this.home}/config`, XDG_DATA_HOME: `${this.home}/data`, XDG_CACHE_HOME: `${this.home}/cache` };
    if (zoom !== 1) env.GDK_SCALE = String(zoom);
    // Mesa's shader cache is written from threads that outlive the window: none.
    env.MESA_SHADER_CACHE_DISABLE = 'true';
    this.driver = spawn(WEBDRIVER, [`--port=${this.port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    drivers.add(this.driver);
    this.log = '';
    this.driver.stderr.on('data', (chunk) => (this.log = (this.log + chunk).slice(-4000)));
    this.exited = new Promise((done) => this.driver.on('exit', done));
    this.base = `http://127.0.0.1:${this.port}`;
    for (let wait = 0; ; wait++) {
      try {
        const status = await (await fetch(`${this.base}/status`)).json();
        if (status.value) break;
      } catch (error) {
        if (wait > 100) throw new Error(`WebKitWebDriver did not start: ${error.message} ${this.log}`);
      }
      await new Promise((done) => setTimeout(done, 100));
    }
    const session = await this.send('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] }, timeouts: { script: 120000 } } },
    });
    this.session = `/session/${session.sessionId}`;
  }

  async send(method, path, body) {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value?.error}: ${value?.message}`);
    return value;
  }

  command(method, path, body) {
    return this.send(method, `${this.session}${path}`, body);
  }

  // The window's size that gives the page a viewport of width × height CSS pixels: the window
  // holds MiniBrowser's toolbar too.
  async resize(width, height) {
    let rect = { width, height };
    for (let tries = 0; tries < 3; tries++) {
      await this.command('POST', '/window/rect', rect);
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      const now = await this.command('GET', '/window/rect');
      rect = { width: now.width + width - inner[0], height: now.height + height - inner[1] };
    }
  }

  goto(url) {
    return this.command('POST', '/url', { url });
  }

  reload() {
    return this.command('POST', '/refresh', {});
  }

  // The page's policy forbids eval, and a driver's script is not bound by it: the call is
  // written into the script itself.
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => { return ${call(fn, args)}\n; })
        .then((value) => done({ value }), (error) => done({ error: String(error) + '\\n' + (error && error.stack) }));`;
    const result = await this.command('POST', '/execute/async', { script, args: [] });
    if (result && 'error' in result) throw new Error(result.error);
    return result?.value;
  }

  keys(actions) {
    return this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  press(key) {
    const parts = key.split('+').map((part) => KEYS[part] ?? part);
    return this.keys([...parts.map((value) => ({ type: 'keyDown', value })), ...parts.reverse().map((value) => ({ type: 'keyUp', value }))]);
  }

  type(text) {
    return this.keys([...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]));
  }

  async click(selector) {
    const element = await this.command('POST', '/element', { using: 'css selector', value: selector });
    await this.command('POST', `/element/${element[ELEMENT] ?? Object.values(element)[0]}/click`, {});
  }

  async close() {
    if (!this.browser.tabs.delete(this)) return;
    try {
      if (this.session) await this.command('DELETE', '');
    } finally {
      this.driver.kill();
      await this.exited;
      drivers.delete(this.driver);
      // MiniBrowser's helper processes may still be writing their data as they end.
      for (let tries = 0; ; tries++) {
        try {
          rmSync(this.home, { recursive: true, force: true });
          break;
        } catch (error) {
          if (tries === 50) throw error;
          await new Promise((done) => setTimeout(done, 200));
        }
      }
    }
  }
}
