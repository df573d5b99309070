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

  function base64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  const files = window.quillmoorFiles || {};
  window.Module = {
    canvas,
    arguments: args,
    locateFile: (name) => files[name] || name,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    quillmoorStarted() {
      status.className = "hidden";
      sendInsets();
      started();
    },
    quillmoorTextEntry: (field) => showTextEntry(field),
    quillmoorFailed: (text) => fail(text.trim()),
    onAbort: (what) => fail("Quillmoor stopped: " + what),
  };

  window.quillmoor = {
    ready,
    // The service worker that keeps the game for offline play, once it holds this version.
    offlineReady: () => navigator.serviceWorker ? navigator.serviceWorker.ready : Promise.reject(new Error("no service worker")),
    command(line) {
      const answer = Module.ccall("quillmoor_command", "string", ["string"], [line]);
      const shot = /^\s*shot\s+(\S+)/.exec(line);
      if (!shot || answer.startsWith("quillmoor:"))
        return answer;
      const file = shot[1];
      const picture = "data:image/png;base64," + base64(FS.readFile(file));
      FS.unlink(file);
      return picture;
    },
  };

  const call = (name, types, values) => {
    if (Module.calledRun)
      Module.ccall(name, null, types, values);
  };

  // The safe area: the insets the browser gives notches and home indicators, in screen pixels.
  const probe = document.getElementById("safe-area-probe");
  function sendInsets() {
    const style = getComputedStyle(probe);
    const ratio = window.devicePixelRatio || 1;
    const inset = (side) => (parseFloat(style["padding" + side]) || 0) * ratio;
    call("quillmoor_set_insets", ["number", "number", "number", "number"],
      [inset("Left"), inset("Top"), inset("Right"), inset("Bottom")]);
  }
  window.addEventListener("resize", sendInsets);
  window.addEventListener("orientationchange", sendInsets);

  // A hidden page pauses the run, mutes and saves at once, as the desktop does when its window
  // goes to the background; pagehide also covers a page that goes away for good.
  const pageEvent = (what) => call("quillmoor_page_event", ["number"], [what]);
  const goingAway = () => {
    pageEvent(0);
    writeJournal();
  };
  document.addEventListener("visibilitychange", () => (document.hidden ? goingAway() : pageEvent(1)));
  window.addEventListener("pagehide", goingAway);

  // The game's files are copied to IndexedDB after each write, but a page that goes away cuts
  // that copy off: what it saved on the way out is also written, at once, to a journal in
  // localStorage, which the next start puts back before the game reads its files.
  const journalKey = "quillmoor-journal";
  function filesUnder(dir, out = {}) {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..")
        continue;
      const at = dir + "/" + name;
      const stat = FS.stat(at);
      if (FS.isDir(stat.mode))
        filesUnder(at, out);
      else
        out[at] = { mtime: stat.mtime.getTime(), data: base64(FS.readFile(at)) };
    }
    return out;
  }
  function writeJournal() {
    const root = Module.quillmoorStorageRoot;
    if (!root || !Module.calledRun)
      return;
    try {
      localStorage.setItem(journalKey, JSON.stringify(filesUnder(root)));
    } catch (error) {
      console.warn("quillmoor: the journal of the last save could not be written: " + error);
    }
  }
  Module.quillmoorRestoreJournal = (root) => {
    let files;
    try {
      files = JSON.parse(localStorage.getItem(journalKey) || "null");
    } catch {
      files = null;
    }
    if (!files)
      return;
    let restored = false;
    for (const [at, file] of Object.entries(files)) {
      if (!at.startsWith(root + "/"))
        continue;
      let kept = 0;
      try {
        kept = FS.stat(at).mtime.getTime();
      } catch {}
      if (file.mtime <= kept)
        continue;
      FS.mkdirTree(at.slice(0, at.lastIndexOf("/")));
      FS.writeFile(at, Uint8Array.from(atob(file.data), (c) => c.charCodeAt(0)));
      restored = true;
    }
    const forget = () => localStorage.removeItem(journalKey);
    if (!restored)
      return forget();
    // Kept until IndexedDB holds the restored files too, copied by the game's own flush so that
    // it never races the copies of the game's first writes.
    Module.quillmoorStored = () => {
      Module.quillmoorStored = null;
      forget();
    };
    Module.ccall("quillmoor_persist", null, [], []);
  };

  // On a phone the first touch asks for full screen, held in landscape where the browser lets a
  // page lock it; leaving full screen in the middle of a run pauses it.
  const phone = window.matchMedia("(pointer: coarse)").matches;
  let askedForFullScreen = false;
  function askForFullScreen() {
    if (askedForFullScreen || !phone || !document.documentElement.requestFullscreen)
      return;
    askedForFullScreen = true;
    document.documentElement.requestFullscreen({ navigationUI: "hide" })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
      .catch(() => {});
  }
  canvas.addEventListener("pointerup", askForFullScreen);
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement)
      pageEvent(2);
  });

  // The text entry under a focused field of the game: typing there (a phone's keyboard, or a
  // desktop's) reaches the field; Enter and Escape still go to the game, which submits or closes.
  const entry = document.getElementById("text-entry");
  let shown = "";
  let typing = false;
  function showTextEntry(field) {
    typing = !!field;
    if (!field) {
      entry.blur();
      canvas.focus();
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    Object.assign(entry.style, {
      left: field.x / ratio + "px",
      top: field.y / ratio + "px",
      width: field.w / ratio + "px",
      height: field.h / ratio + "px",
    });
    entry.value = shown = field.text;
    entry.focus({ preventScroll: true });
  }
  entry.addEventListener("input", () => {
    const before = [...shown], after = [...entry.value];
    let same = 0;
    while (same < before.length && same < after.length && before[same] === after[same])
      same++;
    call("quillmoor_text_typed", ["number", "string"], [before.length - same, after.slice(same).join("")]);
    shown = entry.value;
  });
  const passesToTheGame = (event) => event.key === "Enter" || event.key === "Escape";
  for (const type of ["keydown", "keyup"])
    entry.addEventListener(type, (event) => {
      if (!passesToTheGame(event))
        event.stopPropagation();
    });
  entry.addEventListener("keypress", (event) => event.stopPropagation());

  // No page scroll, zoom, double-tap zoom, long-press menu or selection while playing.
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart", "dblclick", "contextmenu"])
    canvas.addEventListener(type, (event) => event.preventDefault(), { passive: false });

  // The game takes the keyboard while its canvas has the focus the page gives it.
  // While a field is focused, a touch on the canvas keeps the phone's keyboard up.
  canvas.addEventListener("pointerdown", () => (typing ? entry : canvas).focus({ preventScroll: true }));
  window.addEventListener("load", () => canvas.focus());

  // Offline play: the service worker keeps this version of the game once it has been loaded.
  if ("serviceWorker" in navigator && window.isSecureContext)
    navigator.serviceWorker.register("service-worker.js").catch((error) =>
      console.warn("quillmoor: offline play is not available: " + error));
})();
