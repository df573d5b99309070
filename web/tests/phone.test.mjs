// The game as a phone plays it: Chromium's mobile emulation (touch, 844x390 CSS pixels in
// landscape at three device pixels each), with fingers through the browser's own touch events.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";
import { phoneScreen, serviceAndBrowser, shotDir, toMenu } from "./harness.mjs";

const landscape = phoneScreen.viewport;
const portrait = { width: landscape.height, height: landscape.width };
const scale = phoneScreen.deviceScaleFactor;
// Where a page keeps its save: the desktop's default data folder under the page's home.
const saveFile = "/home/web_user/.local/share/quillmoor/storage/Android/data/quillmoor/files/rchr.rrw";

const shared = serviceAndBrowser({ before, after });
const openPhone = (query) => shared.open(query, phoneScreen);

// Where a UI element's centre is, in CSS pixels from the page's top-left.
async function spot(game, objectPath) {
  const [entry] = await game.inspect(objectPath);
  const height = await game.page.evaluate(() => window.innerHeight);
  return { x: entry.position[0] / scale, y: height - entry.position[1] / scale };
}

// Whether the player hangs on the rope: the hook's joint is on.
async function ropeHolds(game) {
  const player = await game.inspect("Player");
  return player.find((e) => e.type === "DistanceJoint2D").fields.enabled;
}

// Fingers through the browser's touch events, as a phone's screen sends them.
class Fingers {
  constructor(game) {
    this.game = game;
    this.down = new Map();
  }
  async session() {
    this.cdp ??= await this.game.context.newCDPSession(this.game.page);
    return this.cdp;
  }
  async send(type) {
    const touchPoints = [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y }));
    await (await this.session()).send("Input.dispatchTouchEvent", { type, touchPoints });
  }
  async press(id, at) {
    this.down.set(id, at);
    await this.send("touchStart");
  }
  async lift(id) {
    this.down.delete(id);
    await this.send("touchEnd");
  }
}

test("two fingers at once: one holds the hook while the other taps jump", async () => {
  const game = await openPhone({ seed: 3, automation: 1 });
  try {
    await game.run([...toMenu, "invoke CharacterController2D.SetUsername Ann"]);
    const fingers = new Fingers(game);
    await fingers.press(0, await spot(game, "Canvas/Menu/Elements/Play"));
    await game.run(["frames 2"]);
    await fingers.lift(0);
    await game.run(["seconds 1.5"]);
    const jump = await spot(game, "Canvas/Controls/Jump");
    const hook = await spot(game, "Canvas/Controls/Hook");

    await fingers.press(1, jump);
    await game.run(["frames 2"]);
    await fingers.lift(1);
    await game.run(["frames 15"]);
    await fingers.press(1, hook);
    await game.run(["frames 3"]);
    assert.equal(await ropeHolds(game), true, "the held finger's hook holds");

    await game.command("sounds");
    await fingers.press(2, jump);
    await game.run(["frames 2"]);
    await fingers.lift(2);
    await game.run(["frames 2"]);
    const played = JSON.parse(await game.command("sounds")).map((s) => s.clip);
    assert.ok(played.includes("jump"), `the second finger's tap jumps: ${played}`);
    assert.equal(await ropeHolds(game), false, "and lets go of the rope");
    await fingers.lift(1);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test("upright, the turn-the-screen picture covers the paused game; turned back it goes on", async () => {
  const game = await openPhone({ seed: 5, automation: 1 });
  try {
    await game.run([...toMenu, "invoke CharacterController2D.SetUsername Ann",
      "click Canvas/Menu/Elements/Play", "seconds 2", "key Space", "frames 3"]);
    await game.page.screenshot({ path: path.join(shotDir, "phone-landscape-run.png") });
    const position = async () => (await game.inspect("Player"))[0].position;

    // In the air after the launch: every frame of play moves the player.
    // The page hears of a new size at its next event: wait for it before the frame that sees it.
    const turn = async (size) => {
      await game.page.setViewportSize(size);
      await game.page.waitForFunction((w) => window.innerWidth === w, size.width);
      await game.page.waitForTimeout(100);
    };
    await turn(portrait);
    await game.run(["frames 1"]);
    const stood = await position();
    await game.run(["frames 20"]);
    assert.deepEqual(await position(), stood, "nothing moves while the screen is upright");
    await game.page.screenshot({ path: path.join(shotDir, "phone-portrait.png") });

    await turn(landscape);
    await game.run(["frames 2"]);
    assert.notDeepEqual(await position(), stood, "turned back, play goes on");
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test("?safe-area= keeps the interface inside it", async () => {
  // A notch on the left: the safe area starts 150 device pixels in.
  const inset = 150;
  const area = `${inset},0,${landscape.width * scale - inset},${landscape.height * scale}`;
  const plain = await openPhone({ seed: 1, automation: 1 });
  const notched = await openPhone({ seed: 1, automation: 1, "safe-area": area });
  try {
    await plain.run(toMenu);
    await notched.run(toMenu);
    // The gem counter sits in the top-left corner: the notch pushes it right by its width.
    const counter = async (game) => (await game.inspect("Canvas/Gems/Count"))[0].position[0];
    const [from, to] = [await counter(plain), await counter(notched)];
    assert.ok(to >= from + inset * 0.9, `the counter moved from ${from} to ${to}`);
    await notched.page.screenshot({ path: path.join(shotDir, "phone-safe-area.png") });
  } finally {
    await plain.close();
    await notched.close();
  }
});

test("a hidden page pauses the run, mutes, and saves at once", async () => {
  const game = await openPhone({ seed: 2, automation: 1 });
  try {
    await game.run([...toMenu, "invoke CharacterController2D.SetUsername Ann",
      "click Canvas/Menu/Elements/Play", "seconds 2", "key Space", "frames 10",
      "invoke CharacterController2D.GrabSomeGem"]);
    const before = await game.page.evaluate((file) => {
      try {
        return FS.stat(file).mtime.getTime();
      } catch {
        return 0;
      }
    }, saveFile);
    await game.page.evaluate(() => {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    const pause = await game.fields("PauseMenu");
    assert.equal(pause.isPaused, true);
    assert.equal(pause.mutedByFocus, true);
    const savedAt = await game.page.evaluate((file) => FS.stat(file).mtime.getTime(), saveFile);
    assert.ok(savedAt > before, "saved when hidden");
    // The save reaches IndexedDB: a new page reads the gem back.
    await game.page.waitForTimeout(500);
    await game.reload();
    await game.run(toMenu);
    assert.equal((await game.fields("CharacterController2D")).gemCount, 500);
  } finally {
    await game.close();
  }
});

test("after one visit the game starts and plays offline; the leaderboard says why it cannot", async () => {
  const game = await openPhone({ seed: 4, automation: 1 });
  try {
    await game.page.evaluate(() => window.quillmoor.offlineReady());
    await game.context.setOffline(true);
    await game.reload();
    await game.run([...toMenu, "invoke CharacterController2D.SetUsername Ann",
      "click Canvas/Menu/Elements/Play", "seconds 2"]);
    const [standing] = await game.inspect("Player");
    await game.run(["key Space", "frames 10"]);
    const [leaping] = await game.inspect("Player");
    assert.ok(leaping.position[1] > standing.position[1] + 0.5, "the run goes on offline: a jump");
    await game.run(["invoke GameManager.ReturnMenu", "frames 3", ...toMenu,
      "click Canvas/Menu/Elements/Leaderboard"]);
    const warned = await game.until("GameManager", (f) => f.warningText === "Check internet connection!",
      { step: ["frames 2"] });
    assert.equal(warned.leaderboardCanvas.alpha, 0);
    await game.context.setOffline(false);
  } finally {
    await game.close();
  }
});

test("the name is typed through the phone keyboard's text entry", async () => {
  const game = await openPhone({ seed: 1, automation: 1 });
  try {
    await game.run(toMenu);
    await game.page.touchscreen.tap(...Object.values(await spot(game, "Canvas/Menu/Elements/Play")));
    await game.run(["frames 5"]);
    await game.page.touchscreen.tap(...Object.values(await spot(game, "Canvas/Menu/Username/Panel/Field")));
    await game.run(["frames 2"]);
    assert.equal(await game.page.evaluate(() => document.activeElement.id), "text-entry",
      "the field's text entry has the focus, so a phone shows its keyboard");
    await game.page.keyboard.type("Mara7");
    await game.page.keyboard.press("Backspace");
    await game.run(["frames 1"]);
    assert.equal((await game.fields("Canvas/Menu/Username/Panel/Field", "InputField")).text, "Mara");
    await game.page.screenshot({ path: path.join(shotDir, "phone-name.png") });
  } finally {
    await game.close();
  }
});
