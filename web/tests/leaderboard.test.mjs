// The leaderboard from the page: the game posts a new best to the service on the page's origin,
// the service lists it, and the game's Leaders panel shows it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { readKey, serviceAndBrowser, toMenu } from "./harness.mjs";

const shared = serviceAndBrowser({ before, after });

const shown = (group) => group.alpha === 1 && group.interactable;

test("a new best is posted under the saved name, listed by the service and the Leaders panel", async () => {
  const game = await shared.open({ seed: 1, automation: 1 });
  try {
    await game.run([
      ...toMenu,
      // A blank in the name goes through the address's escaping both ways.
      'invoke CharacterController2D.data.SetUsername "Red Fox"',
      "click Canvas/Menu/Elements/Play",
      "frames 40",
      "key Space",
      "frames 20",
      "key Space",
      "frames 10",
      "key J",
      "frames 60",
      "key Space",
    ]);
    const over = await game.until("GameManager", (f) => shown(f.gameOverCanvas), {
      step: ["frames 30"],
    });
    const best = over.highScore;
    assert.ok(best > 0);

    // The request runs on the page's event loop, between the commands.
    const url = `${shared.service.origin}/lb/${readKey}/pipe/0/10`;
    let list = "";
    for (const end = Date.now() + 5000; !list && Date.now() < end; await game.page.waitForTimeout(50)) {
      await game.command("frames 1");
      list = await (await fetch(url)).text();
    }
    assert.equal(list, `Red+Fox|${best}\n`);
    const { log } = shared.service;
    assert.ok(log.some((l) => l.includes(`/add/Red+Fox/${best} 200`)), log.join("\n"));

    await game.run([
      "click Canvas/GameOver/Panel/Menu",
      "frames 2",
      "click Canvas/Menu/Elements/Leaderboard",
    ]);
    const panel = await game.until("GameManager", (f) => shown(f.leaderboardCanvas), {
      step: ["frames 1"],
    });
    assert.equal(`${panel.usernameTexts[0]} ${panel.highScoresTexts[0]}`, `1. Red Fox ${best}m`);
    assert.equal(panel.usernameTexts[1], "2. ---");
    assert.notEqual(panel.warningText, "Check internet connection!");
    await game.shot("leaders");
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});
