// The page's game is the desktop's: with the same seed and the same commands, automation sees the
// same scene and the same values in the page (?automation=1) as in the desktop's headless build.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { runDesktop, serviceAndBrowser, toMenu } from "./harness.mjs";

const shared = serviceAndBrowser({ before, after });

// The scene's objects and, for each component, its type and field names: values aside.
function shape(dump) {
  return dump.map((o) => ({
    path: o.path,
    components: o.components.map((c) => `${c.type}(${Object.keys(c.fields).sort()})`),
  }));
}

const moments = [
  { at: "the menu", commands: toMenu },
  {
    at: "a run with jumps and the hook",
    commands: [
      "click Canvas/Menu/Elements/Play",
      "frames 5",
      "type Canvas/Menu/Username/Panel/Field Ann",
      "click Canvas/Menu/Username/Panel/Continue",
      "frames 40",
      "key Space",
      "frames 20",
      "key Space",
      "frames 10",
      "key J",
      "frames 90",
    ],
  },
];
const types = ["GameManager", "CharacterController2D", "GrapplingHook", "TileSpawner", "CameraFollow"];

test("the page's game scene matches the desktop's at the same frames", async (t) => {
  const inspections = types.map((type) => `inspect ${type}`);
  const script = moments.flatMap((m) => [...m.commands, "dump", ...inspections]);
  const [desktop, game] = await Promise.all([
    runDesktop(script),
    shared.open({ seed: 1, automation: 1, screen: "1280x720" }),
  ]);
  t.after(async () => {
    desktop.remove();
    await game.close();
  });
  const printed = desktop.out.values();
  for (const moment of moments) {
    await game.run(moment.commands);
    await t.test(`at ${moment.at}`, async () => {
      const pageDump = JSON.parse(await game.command("dump"));
      const desktopDump = JSON.parse(printed.next().value);
      assert.deepEqual(shape(pageDump), shape(desktopDump), "objects, components or fields differ");
      for (const type of types) {
        const page = JSON.parse(await game.command(`inspect ${type}`));
        assert.deepEqual(page, JSON.parse(printed.next().value), type);
      }
    });
  }
});
