// The browser build, played in headless Chromium at a phone's size:
//  1. the page loads, the autopilot plays two runs (?bot=1&runs=2&seed=1,
//     buying the cheapest upgrades) and its reports on the console match the
//     desktop's headless reports for the same seed;
//  2. a reload after those purchases continues from the save: a third run's
//     report matches the desktop's third run on the same save;
//  3. screenshots of the start screen, the race and the end card are written
//     for a person to look at, and the page still opens with the network gone
//     (the offline copy), showing the upgrades bought.
//
//   node page_test.mjs --desktop DRAGRACE --page BUILD/WEB --shots FOLDER
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no browser on this machine).
import {spawn, spawnSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const options = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, word, i, all) => (i % 2 ? pairs : [...pairs, [word.replace(/^--/, ''), all[i + 1]]]), []));
const viewport = {width: 412, height: 915};
const seed = 1;
// Every frame advances 1/60 s of game time, as on the desktop's headless clock,
// so both sides play the same frames.
const query = `bot=1&seed=${seed}&buy=cheapest&fps=60`;

// wasm and x86-64 differ in the last bits of float maths (the C library's
// sin/cos/pow, Bullet's SSE paths on the desktop): the race is the same one,
// but a long chain of physics steps can end a hair apart: a distance in the
// second decimal, and the frame on which the flung driver counts as at rest
// (a speed threshold) by some frames; the crash's slow-motion beat stretches
// that tumble, and a bounce that goes the other way on one side ends it more
// than half a second apart. Every discrete fact of a run must be equal; times
// up to the throw may move by up to 0.25 s, the tumble's end (the Finished
// stage, the run's game seconds and frames) by 1 s, lengths and speeds by 1%.
const tolerance = {seconds: 0.25, tumbleSeconds: 1.0, relative: 0.01};

const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
  return ok;
};

function findBrowser() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).stdout.trim();
    if (found) return found;
  }
  return null;
}

function desktopReports(dataDir, runs) {
  const run = spawnSync(options.desktop, [
    '--headless', '--data-dir', dataDir, '--bot', '1', '--runs', String(runs), '--seed', String(seed),
    '--buy', 'cheapest', '--report', '-'], {encoding: 'utf8'});
  if (run.status !== 0) throw new Error(`desktop run failed (${run.status}): ${run.stderr}`);
  return run.stdout.trim().split('\n').map((line) => JSON.parse(line));
}

// Compares one report field by field: numbers by tolerance, everything else exactly.
function compareReports(browser, desktop, path = 'report') {
  if (typeof desktop === 'number' && typeof browser === 'number') {
    const tumbleEnd = /(^|\.)(game_seconds|Finished)$/.test(path);
    const seconds = /(^|\.)(t|Launch|Car|Driver)$/.test(path);
    const frames = /\.frames$/.test(path);
    const limit = tumbleEnd ? tolerance.tumbleSeconds : seconds ? tolerance.seconds
      : frames ? tolerance.tumbleSeconds * 60 : Math.max(0.02, Math.abs(desktop) * tolerance.relative);
    return check(Math.abs(browser - desktop) <= limit + 1e-9, `${path}: browser ${browser}, desktop ${desktop}`);
  }
  if (Array.isArray(desktop) || (desktop && typeof desktop === 'object')) {
    const keys = new Set([...Object.keys(desktop), ...Object.keys(browser || {})]);
    if (!check(browser && typeof browser === 'object' && Array.isArray(browser) === Array.isArray(desktop),
      `${path}: browser ${JSON.stringify(browser)}, desktop ${JSON.stringify(desktop)}`)) return false;
    let same = true;
    for (const key of keys) same = compareReports(browser[key], desktop[key], `${path}.${key}`) && same;
    return same;
  }
  return check(browser === desktop, `${path}: browser ${JSON.stringify(browser)}, desktop ${JSON.stringify(desktop)}`);
}

// --- A small DevTools-protocol client over the browser's web socket.
async function connect(url) {
  const WebSocket = createRequire(import.meta.url)('ws');
  const socket = new WebSocket(url, {perMessageDeflate: false, maxPayload: 256 * 1024 * 1024});
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('error', reject);
  });
  let next = 1;
  const pending = new Map();
  const listeners = new Map();
  socket.on('message', (data) => {
    const message = JSON.parse(data.toString());
    if (message.id && pending.has(message.id)) {
      const {resolve, reject} = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error)));
      else resolve(message.result);
    } else if (message.method) {
      for (const listener of listeners.get(message.method) || []) listener(message.params);
    }
  });
  return {
    send: (method, params = {}) => new Promise((resolve, reject) => {
      const id = next++;
      pending.set(id, {resolve, reject});
      socket.send(JSON.stringify({id, method, params}));
    }),
    on: (method, listener) => listeners.set(method, [...(listeners.get(method) || []), listener]),
    close: () => socket.close(),
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const browserPath = findBrowser();
  if (!browserPath) {
    console.log('page test skipped: no Chromium on this machine');
    return 77;
  }
  const work = mkdtempSync(join(tmpdir(), 'dragrace-page-'));
  mkdirSync(options.shots, {recursive: true});
  const children = [];
  try {
    // The desktop's side: two runs, then a third on the same save.
    const desktopSave = join(work, 'desktop');
    const desktop = [...desktopReports(desktopSave, 2), ...desktopReports(desktopSave, 1)];

    const server = spawn(process.execPath, [join(here, '../../../app/web/serve.mjs'), options.page, '0', '127.0.0.1']);
    children.push(server);
    const origin = await new Promise((resolve, reject) => {
      server.stdout.on('data', (data) => {
        const found = /http:\/\/127\.0\.0\.1:\d+/.exec(data.toString());
        if (found) resolve(found[0]);
      });
      server.once('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
    });

    const browser = spawn(browserPath, [
      '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${join(work, 'profile')}`,
      `--window-size=${viewport.width},${viewport.height}`, '--remote-debugging-port=0', 'about:blank'],
    {stdio: ['ignore', 'ignore', 'pipe']});
    children.push(browser);
    const endpoint = await new Promise((resolve, reject) => {
      let seen = '';
      browser.stderr.on('data', (data) => {
        seen += data.toString();
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
        if (found) resolve(found[1]);
      });
      browser.once('exit', (code) => reject(new Error(`Chromium stopped (${code}): ${seen}`)));
    });
    const port = new URL(endpoint).port;
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = await connect(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);

    const reports = [];
    const problems = [];
    let onReport = () => {};
    page.on('Runtime.consoleAPICalled', ({type, args}) => {
      const text = args.map((a) => a.value ?? a.description ?? '').join(' ');
      if (type === 'log' && text.startsWith('{')) {
        reports.push(JSON.parse(text));
        onReport();
      } else if (type === 'error' || /stopped|Aborted/.test(text)) {
        problems.push(text);
      }
    });
    page.on('Runtime.exceptionThrown', ({exceptionDetails}) =>
      problems.push(exceptionDetails.exception?.description ?? exceptionDetails.text));
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
      {...viewport, deviceScaleFactor: 1, mobile: true, screenOrientation: {type: 'portraitPrimary', angle: 0}});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});

    const evaluate = async (expression) =>
      (await page.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true})).result.value;
    const frame = () => evaluate('typeof Browser === "undefined" ? -1 : Browser.mainLoop.currentFrameNumber');
    // Holds the game still at a frame, takes the picture, and lets it go on.
    const shootAt = async (target, name) => {
      while ((await frame()) < target) await sleep(15);
      await evaluate('Browser.mainLoop.pause()');
      const {data} = await page.send('Page.captureScreenshot', {format: 'png'});
      writeFileSync(join(options.shots, name), Buffer.from(data, 'base64'));
      await evaluate('Browser.mainLoop.resume()');
    };
    const reportsArrive = (count, seconds) => new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(
        `${reports.length} of ${count} reports after ${seconds} s; the page said: ${problems.join(' | ')}`)), seconds * 1000);
      const done = () => {
        if (reports.length >= count) {
          clearTimeout(timer);
          resolve();
        }
      };
      onReport = done;
      done();
    });
    const saveStored = async () => {
      // The last purchase reaches the browser's storage before the page goes.
      for (let i = 0; i < 200 && !(await evaluate('FS.syncFSRequests === 0')); ++i) await sleep(25);
    };

    // 1. Two runs. The frames are the same on every load, so the first run's
    // report tells on which frame a run starts.
    const started = Date.now();
    await page.send('Page.navigate', {url: `${origin}/index.html?${query}&runs=2`});
    await shootAt(50, 'start.png');
    await reportsArrive(1, 600);
    const runStart = (await frame()) - desktop[0].frames;
    await reportsArrive(2, 600);
    const playSeconds = (Date.now() - started) / 1000;
    await saveStored();

    // 2. A reload: the third run starts from what the first two bought. Its
    // pictures: the race 1.5 s after the start signal, and the end card, which
    // is up for the last second before the report.
    await page.send('Page.navigate', {url: `${origin}/index.html?${query}&runs=1`});
    const third = desktop[2];
    await shootAt(runStart + Math.round((third.stage_times.Car + 1.5) * 60), 'race.png');
    await shootAt(runStart + third.frames - 20, 'end.png');
    await reportsArrive(3, 600);
    await saveStored();

    check(reports.length === desktop.length, `${reports.length} browser reports, ${desktop.length} desktop ones`);
    reports.forEach((report, i) => compareReports(report, desktop[i], `run ${i + 1}`));
    check(desktop[1].upgrades.length > 0, 'the reference bought nothing: the reload proves nothing');

    // 3. The offline copy: with the network gone, the page still starts (a person plays: no bot).
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    server.kill();
    await page.send('Page.navigate', {url: `${origin}/index.html`});
    const offlineStart = Date.now();
    while ((await frame().catch(() => -1)) < 60 && Date.now() - offlineStart < 60000) await sleep(50);
    check((await frame()) >= 60, 'the page does not start offline');
    await shootAt((await frame()) + 1, 'start-after-reload.png');

    check(problems.length === 0, `the page reported problems: ${problems.join(' | ')}`);
    console.log(`page test: ${reports.length} runs compared; two runs played in ${playSeconds.toFixed(1)} s; ` +
      `pictures in ${options.shots}`);
    for (const report of reports) console.log(`  browser: ${JSON.stringify(report)}`);
    for (const report of desktop) console.log(`  desktop: ${JSON.stringify(report)}`);
    page.close();
  } finally {
    await Promise.all(children.map((child) => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.once('exit', resolve);
      child.kill('SIGKILL');
    })));
    rmSync(work, {recursive: true, force: true, maxRetries: 5});
  }
  for (const failure of failures) console.log(`FAILED: ${failure}`);
  return failures.length ? 1 : 0;
}

if (!options.desktop || !options.page || !options.shots || !existsSync(options.desktop)) {
  console.error('usage: node page_test.mjs --desktop DRAGRACE --page BUILD/WEB --shots FOLDER');
  process.exit(2);
}
main().then((code) => process.exit(code), (error) => {
  console.log(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
