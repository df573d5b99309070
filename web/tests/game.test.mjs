// The game in a desktop browser: the page's start, a run from the menu to its end and a restart,
// and the store, each checked on the game's own objects through window.quillmoor.command.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";
import { serviceAndBrowser, shotDir, toMenu } from "./harness.mjs";

const shared = serviceAndBrowser({ before, after });

const shown = (group) => group.alpha === 1 && group.interactable && group.blocksRaycasts;
const hidden = (group) => group.alpha === 0 && !group.interactable && !group.blocksRaycasts;

test("the page starts on the loading picture, then shows the menu, without a problem", async () => {
  // Real time: the loading scene hands over after its 3 s wait, as a player sees it.
  const game = await shared.open({ seed: 1 });
  try {
    const picture = await game.fields("LoadingPicture", "SpriteRenderer");
    assert.equal(picture?.sprite, "loading-picture");
    assert.equal(await game.page.locator("#status").getAttribute("class"), "hidden");
    // A browser asks for the site's icon: the page names one, and it is there.
    const icons = await game.page.$$eval('link[rel~="icon"]', (links) => links.map((l) => l.href));
    assert.ok(icons.length > 0, "the page names no icon, so browsers ask for /favicon.ico");
    for (const icon of icons) {
      const answer = await fetch(icon);
      assert.equal(answer.status, 200, icon);
      assert.equal(answer.headers.get("content-type"), "image/png", icon);
    }
    await game.shot("loading");

    const menu = await game.until("GameManager", (f) => shown(f.pregameCanvas), { timeout: 8000 });
    assert.ok(shown(menu.pregameElementCanvas), "the menu's buttons take input");
    assert.deepEqual(await game.inspect("LoadingScreenAnimController"), [], "the loading scene is gone");
    // The canvas fills the window at its size, and the page shows the game's frame: a page of
    // one colour packs into a few kilobytes.
    const size = await game.page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return [canvas.width, canvas.height];
    });
    assert.deepEqual(size, [1280, 720]);
    await game.shot("menu");
    const seen = await game.page.screenshot({ path: path.join(shotDir, "menu-page.png") });
    assert.ok(seen.length > 50000, `the page shows a blank frame (${seen.length} bytes)`);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test("a run: the name, jumps and the hook, a fall to the game-over screen, a restart", async (t) => {
  const game = await shared.open({ seed: 1, automation: 1 });
  await game.run(toMenu);
  t.after(() => game.close());

  await t.test("Play without a name shows the name panel", async () => {
    await game.run(["click Canvas/Menu/Elements/Play", "frames 5"]);
    const gm = await game.fields("GameManager");
    assert.ok(shown(gm.usernameCanvas));
    assert.ok(hidden(gm.pregameElementCanvas));
    assert.equal(gm.pregameCanvas.alpha, 1, "no fade before a name is given");
    await game.shot("name-panel");
  });

  await t.test("a name starts the run and the menu fades out", async () => {
    await game.run([
      "type Canvas/Menu/Username/Panel/Field Ann",
      "click Canvas/Menu/Username/Panel/Continue",
      "frames 40",
    ]);
    const gm = await game.fields("GameManager");
    assert.ok(hidden(gm.pregameCanvas));
    assert.equal((await game.fields("CharacterController2D")).data.username, "Ann");
  });

  await t.test("jumps and the hook carry the player on, and the distance rises", async () => {
    const [start] = await game.inspect("Player");
    await game.run(["key Space", "frames 20", "key Space", "frames 10", "key J", "frames 60"]);
    const player = await game.inspect("Player");
    const joint = player.find((e) => e.type === "DistanceJoint2D").fields;
    const hook = player.find((e) => e.type === "GrapplingHook").fields;
    assert.ok(joint.enabled && hook.hit.collider, "the hook holds on the ceiling");
    const [from, to] = [start.position, player[0].position];
    assert.ok(to[0] > from[0] + 1, `moved from ${from} to ${to}`);
    const gm = await game.fields("GameManager");
    assert.ok(gm.score > 1, `score ${gm.score}`);
    assert.equal(gm.scoreText, `${Math.round(gm.score)}m`);
    await game.shot("run");
  });

  await t.test("letting go and falling out of view ends the run on the game-over screen", async () => {
    await game.command("key Space");
    const gm = await game.until("GameManager", (f) => shown(f.gameOverCanvas), { step: ["frames 30"] });
    assert.ok(gm.highScore > 0);
    assert.equal(gm.highScore, Math.floor(gm.score), "the run's distance is the new best");
    assert.equal((await game.fields("CharacterController2D")).isOver, true);
    await game.shot("game-over");
  });

  await t.test("Restart starts a new run at once, the menu hidden", async () => {
    await game.run(["click Canvas/GameOver/Panel/Restart", "frames 2"]);
    const gm = await game.fields("GameManager");
    assert.ok(hidden(gm.gameOverCanvas));
    assert.ok(hidden(gm.pregameCanvas));
    assert.equal(gm.isFirst, true);
    assert.equal(gm.score, 0);
    const player = (await game.inspect("Player")).find((e) => e.type === "CharacterController2D");
    assert.equal(player.active, true);
    assert.equal(player.fields.isOver, false);
    await game.shot("restart");
  });
  assert.deepEqual(game.problems, []);
});

test("the store opens, and a wing upgrade takes its price in gems", async () => {
  const game = await shared.open({ seed: 1, automation: 1 });
  try {
    const reward = "invoke CharacterController2D.GrabSomeGem";
    await game.run([...toMenu, reward, reward]);
    assert.equal((await game.fields("GameManager")).gemText, "x1000");
    await game.command("click Canvas/Menu/Elements/Store");
    const gm = await game.fields("GameManager");
    assert.ok(shown(gm.storeCanvas));
    assert.ok(hidden(gm.pregameElementCanvas));
    const { wingUpgradePrice, wingIndex } = await game.fields("UpgradeManager");
    await game.shot("store");

    await game.run(["click Canvas/Menu/Store/Panel/Upgrades/Wings/Upgrade", "frames 1"]);
    const left = 1000 - Number(wingUpgradePrice);
    assert.equal((await game.fields("CharacterController2D")).gemCount, left);
    assert.equal((await game.fields("GameManager")).gemText, `x${left}`);
    assert.equal((await game.fields("UpgradeManager")).wingIndex, wingIndex + 1);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});
