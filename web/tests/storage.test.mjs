// The page's progress: kept in IndexedDB across a reload, in the desktop's own file format.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { runDesktop, serviceAndBrowser, toMenu, within } from "./harness.mjs";

const shared = serviceAndBrowser({ before, after });

// Runs `lines` and resolves once the files they wrote have reached IndexedDB.
async function runAndStore(game, lines) {
  await game.page.evaluate(() => {
    window.stored = new Promise((resolve) => (Module.quillmoorStored = resolve));
  });
  await game.run(lines);
  await within(game.page.evaluate(() => window.stored), 5000, "the save's copy to IndexedDB");
}

const reward = "invoke CharacterController2D.GrabSomeGem";
const twoRewards = [reward, reward];

async function gemsAfterReload(game) {
  await game.reload();
  await game.run(toMenu);
  const { gemCount } = await game.fields("CharacterController2D");
  return [gemCount, (await game.fields("GameManager")).gemText];
}

test("progress the game has saved survives a reload: the game starts from it", async () => {
  const game = await shared.open({ seed: 1, automation: 1 });
  try {
    await game.run([...toMenu, ...twoRewards]);
    // Back to the menu is one of the game's save points.
    await runAndStore(game, ["invoke GameManager.ReturnMenu", "frames 2"]);
    assert.deepEqual(await gemsAfterReload(game), [1000, "x1000"]);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.close();
  }
});

test("progress not saved yet survives a reload: the page saves as it goes away", async () => {
  const game = await shared.open({ seed: 1, automation: 1 });
  try {
    await game.run([...toMenu, ...twoRewards]);
    assert.deepEqual(await gemsAfterReload(game), [1000, "x1000"]);
  } finally {
    await game.close();
  }
});

test("a save written in the page is the desktop's file for the same record, byte for byte", async () => {
  // Text with a blank, a 64-bit tick count past a double's exact range, a float and a list.
  const record = [
    ...toMenu,
    'invoke CharacterController2D.data.SetUsername "Red Fox"',
    "invoke CharacterController2D.data.SetGem 1234",
    "invoke CharacterController2D.data.SetScore 57",
    "invoke CharacterController2D.data.SetRemainingTime 12.7",
    "invoke CharacterController2D.data.SetDateTime 630822816000000001 2",
    "invoke CharacterController2D.data.SignPurchasedWeapon true false true",
    "invoke SaveLoadInternal.Save CharacterController2D.data",
  ];
  const [desktop, game] = await Promise.all([
    runDesktop(record),
    shared.open({ seed: 1, automation: 1 }),
  ]);
  try {
    await runAndStore(game, record);
    // Every file of that name in the page's file system: exactly one, in the data folder.
    const files = await game.page.evaluate(() => {
      const found = [];
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          const at = (dir === "/" ? "" : dir) + "/" + name;
          if (name === "." || name === ".." || ["/dev", "/proc"].includes(at))
            continue;
          if (FS.isDir(FS.stat(at).mode))
            walk(at);
          else if (name === "rchr.rrw")
            found.push({ at, bytes: Array.from(FS.readFile(at)) });
        }
      };
      walk("/");
      return found;
    });
    assert.equal(files.length, 1, `save files: ${files.map((f) => f.at)}`);
    assert.match(files[0].at, /\/Android\/data\/quillmoor\/files\/rchr\.rrw$/);
    const wanted = readFileSync(path.join(desktop.dataDir, "rchr.rrw"));
    assert.ok(Buffer.from(files[0].bytes).equals(wanted), "the page's bytes differ from the desktop's");
    assert.deepEqual(game.problems, []);
  } finally {
    desktop.remove();
    await game.close();
  }
});
