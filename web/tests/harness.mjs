// What the browser tests share: the local leaderboard service serving build/web on one origin,
// Debian's chromium driven by playwright-core, a page with the game and the problems it shows,
// and the desktop build run headless to compare with.
import { execFile, spawn } from "node:child_process";
import { accessSync, constants, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webRoot = process.env.QUILL_WEB_ROOT ?? path.join(root, "build/web");
// scripts/test builds the desktop into build/ci before it runs these tests.
const desktopBuild = process.env.QUILL_DESKTOP_BUILD ?? path.join(root, "build/ci");
const desktopGame = path.join(desktopBuild, "src/app/quillmoor");
const serviceBinary = path.join(desktopBuild, "tools/leaderboard-server/leaderboard-server");
export const shotDir = path.join(root, "build/web-test-shots");

// The service's default read key, which the game's default settings carry too.
export const readKey = "a3f19c0e7b2d48e65c1f0a97";

// Without these Chromium keeps trying to reach its vendor's services, which a closed network
// refuses many times a second.
export const chromiumFlags = [
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--no-first-run",
  "--disable-sync",
];

export function chromiumPath() {
  if (process.env.QUILL_CHROMIUM)
    return process.env.QUILL_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error("no chromium on PATH: install Debian's chromium or set QUILL_CHROMIUM");
}

export function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumFlags });
}

// A promise that fails with `what` after `ms`, so a page that never answers fails its test
// instead of holding the run.
export function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

function tempDir(prefix) {
  return mkdtempSync(path.join(os.tmpdir(), prefix));
}

// The leaderboard service on a free loopback port (the kernel picks it), with a new database,
// serving the page from webRoot. `log` collects its request lines.
export async function startService() {
  const dir = tempDir("quill-web-service-");
  const child = spawn(
    serviceBinary,
    ["--listen", "127.0.0.1:0", "--db", path.join(dir, "scores.db"), "--web-root", webRoot],
    { stdio: ["ignore", "pipe", "pipe"] },
  );
  const log = [];
  let stderr = "";
  child.stderr.on("data", (d) => (stderr += d));
  // Not left behind by a test process that ends without its teardown.
  const orphan = () => child.kill("SIGTERM");
  process.once("exit", orphan);
  const origin = await new Promise((resolve, reject) => {
    let buffered = "";
    child.stdout.on("data", (d) => {
      buffered += d;
      const lines = buffered.split("\n");
      buffered = lines.pop();
      for (const line of lines) {
        const listening = /listening on (\S+):(\d+),/.exec(line);
        if (listening)
          resolve(`http://${listening[1]}:${listening[2]}`);
        else
          log.push(line);
      }
    });
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error(`leaderboard-server exited ${code}: ${stderr}`)));
  });
  return {
    origin,
    log,
    async stop() {
      process.off("exit", orphan);
      if (child.exitCode === null) {
        const exited = new Promise((resolve) => child.once("exit", resolve));
        child.kill("SIGTERM");
        await exited;
      }
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

export const desktopScreen = { viewport: { width: 1280, height: 720 } };
// A phone held in landscape, as Chromium's mobile emulation makes it: touch, 844x390 CSS pixels
// at three device pixels each.
export const phoneScreen = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// One page with the game in its own browser context (its own IndexedDB), on a desktop's
// 1280x720 unless `screen` names other context options. `problems` collects what a player's
// console would show as wrong: errors, uncaught exceptions, failed requests and answers of 400
// and above.
export async function openGame(browser, origin, query = {}, screen = desktopScreen) {
  const context = await browser.newContext(screen);
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => {
    if (m.type() === "error")
      problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`uncaught: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on("response", (r) => {
    if (r.status() >= 400)
      problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  const game = new Game(context, page, problems);
  await game.load(`${origin}/?${new URLSearchParams(query)}`);
  return game;
}

// One service and one browser for the tests of a file, started before them and stopped after
// by the caller's node:test hooks (so that bench/web, which only borrows the service and the
// browser, loads this file without the test runner); `open(query)` opens a page with the game.
export function serviceAndBrowser({ before, after }) {
  const shared = {};
  before(async () => {
    [shared.service, shared.browser] = await Promise.all([startService(), launchBrowser()]);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.service?.stop();
  });
  shared.open = (query, screen) => openGame(shared.browser, shared.service.origin, query, screen);
  return shared;
}

export class Game {
  constructor(context, page, problems) {
    Object.assign(this, { context, page, problems });
  }

  async load(url) {
    await this.page.goto(url);
    await this.ready();
  }

  ready() {
    return within(this.page.evaluate(() => window.quillmoor.ready), 20000, "the game's start");
  }

  async reload() {
    await this.page.reload();
    await this.ready();
  }

  // One automation command; an error line throws, so a broken step names itself.
  async command(line) {
    const answer = await this.page.evaluate((l) => window.quillmoor.command(l), line);
    if (answer.startsWith("quillmoor:"))
      throw new Error(`${line}: ${answer.trim()}`);
    return answer;
  }

  async run(lines) {
    for (const line of lines)
      await this.command(line);
  }

  async inspect(target) {
    return JSON.parse(await this.command(`inspect ${target}`));
  }

  // The fields of the first component of a type (or on a path, of that type).
  async fields(target, type = target) {
    const entry = (await this.inspect(target)).find((e) => e.type === type);
    return entry?.fields;
  }

  // The frame a player would see, from the game's own shot, kept for people to look at.
  async shot(name) {
    const url = await this.command(`shot ${name}.png`);
    mkdirSync(shotDir, { recursive: true });
    writeFileSync(path.join(shotDir, `${name}.png`), Buffer.from(url.split(",")[1], "base64"));
    return url;
  }

  // Waits, in real time, until `check` of the fields of `target` holds; its last fields.
  async until(target, check, { timeout = 10000, step = [] } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      await this.run(step);
      const fields = await this.fields(target).catch(() => undefined);
      if (fields && check(fields))
        return fields;
      if (Date.now() > end)
        throw new Error(`${target} did not come to the state awaited: ${JSON.stringify(fields)}`);
      await this.page.waitForTimeout(50);
    }
  }

  close() {
    return this.context.close();
  }
}

// The commands that take a new page's game (?automation=1) from its loading scene, through the
// 3 s wait, to the menu.
export const toMenu = ["seconds 3.05"];

// The desktop build, headless, on the same commands: each printed line and the data folder.
export async function runDesktop(lines, { seed = 1, screen = "1280x720" } = {}) {
  const dir = tempDir("quill-web-desktop-");
  const script = path.join(dir, "script.txt");
  const dataDir = path.join(dir, "data");
  writeFileSync(script, lines.join("\n") + "\n");
  const args = ["--headless", "--data-dir", dataDir, "--seed", String(seed), "--screen", screen];
  const { stdout } = await promisify(execFile)(desktopGame, [...args, "--script", script], {
    maxBuffer: 64 << 20,
  });
  return {
    out: stdout.split("\n").filter((l) => l),
    dataDir,
    remove: () => rmSync(dir, { recursive: true, force: true }),
  };
}
