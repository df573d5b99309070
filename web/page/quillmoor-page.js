// The page around the game: hands the address's query to it as options, shows its state until it
// runs, and offers window.quillmoor for automation and tests:
//   await quillmoor.ready;            // resolves once the game's first scene is loaded
//   quillmoor.command("inspect GameManager")   // what the desktop prints for the command
// "shot NAME.png" answers with the picture as a data: URL.
"use strict";

(function () {
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const query = new URLSearchParams(window.location.search);

  // ?seed=N, ?safe-area=X,Y,W,H, ?screen=WxH and ?automation=1, as the desktop's options.
  const args = [];
  for (const name of ["seed", "safe-area", "screen"]) {
    if (query.has(name))
      args.push("--" + name, query.get(name));
  }
  if (query.get("automation") === "1")
    args.push("--automation");

  let started;
  let failed;
  const ready = new Promise((resolve, reject) => {
    started = resolve;
    failed = reject;
  });

  function fail(text) {
    status.textContent = text;
    status.className = "failed";
    failed(new Error(text));
  }

  function dataUrl(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return "data:image/png;base64," + btoa(text);
  }

  window.Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    quillmoorStarted() {
      status.className = "hidden";
      started();
    },
    quillmoorFailed: (text) => fail(text.trim()),
    onAbort: (what) => fail("Quillmoor stopped: " + what),
  };

  window.quillmoor = {
    ready,
    command(line) {
      const answer = Module.ccall("quillmoor_command", "string", ["string"], [line]);
      const shot = /^\s*shot\s+(\S+)/.exec(line);
      if (!shot || answer.startsWith("quillmoor:"))
        return answer;
      const file = shot[1];
      const picture = dataUrl(FS.readFile(file));
      FS.unlink(file);
      return picture;
    },
  };

  // The game takes the keyboard only while its canvas has the focus the page gives it.
  canvas.addEventListener("pointerdown", () => canvas.focus());
  window.addEventListener("load", () => canvas.focus());
})();
