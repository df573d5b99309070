// Makes the page's bundle from the browser build's output: every file but the page itself is
// renamed with a hash of its content, so that one version's page only ever loads that version's
// files; the page, the web app manifest and the service worker name them.
//   node web/bundle/bundle.mjs BUILD_OUTPUT ICONS_DIR OUT_DIR
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [built, icons, out] = process.argv.slice(2);
if (!built || !icons || !out) {
  console.error("usage: node web/bundle/bundle.mjs BUILD_OUTPUT ICONS_DIR OUT_DIR");
  process.exit(2);
}
const here = new URL(".", import.meta.url).pathname;

function hashed(name, bytes) {
  const digest = createHash("sha256").update(bytes).digest("hex").slice(0, 12);
  const dot = name.lastIndexOf(".");
  return `${name.slice(0, dot)}-${digest}${name.slice(dot)}`;
}

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

// name in the build -> name in the bundle
const names = {};
const add = (dir, name) => {
  const bytes = readFileSync(join(dir, name));
  names[name] = hashed(name, bytes);
  writeFileSync(join(out, names[name]), bytes);
};
for (const name of ["quillmoor.js", "quillmoor.wasm", "quillmoor.data", "quillmoor-page.js", "quillmoor.css"])
  add(built, name);
const iconSizes = [192, 512];
for (const size of iconSizes)
  add(icons, `icon-${size}.png`);

const manifest = {
  name: "Quillmoor",
  short_name: "Quillmoor",
  description: "Swing on your grappling hook under an endless ceiling, dodge traps and bats, and keep your gems.",
  start_url: "./",
  scope: "./",
  display: "fullscreen",
  orientation: "landscape",
  background_color: "#141a2e",
  theme_color: "#141a2e",
  icons: iconSizes.map((size) => ({
    src: names[`icon-${size}.png`],
    sizes: `${size}x${size}`,
    type: "image/png",
    purpose: "any",
  })),
};
const manifestText = JSON.stringify(manifest, null, 2) + "\n";
names["manifest.webmanifest"] = hashed("manifest.webmanifest", manifestText);
writeFileSync(join(out, names["manifest.webmanifest"]), manifestText);

let page = readFileSync(join(built, "index.html"), "utf8");
for (const [from, to] of Object.entries(names))
  page = page.replaceAll(`"${from}"`, `"${to}"`);
// The game's script finds its .wasm and .data by their build names.
const located = JSON.stringify({ "quillmoor.wasm": names["quillmoor.wasm"], "quillmoor.data": names["quillmoor.data"] });
page = page.replace("<!-- bundle -->", `<script>window.quillmoorFiles = ${located};</script>`);
writeFileSync(join(out, "index.html"), page);

// The version is every file's hash together: a new build of any file is a new version.
const version = createHash("sha256").update(page).update(JSON.stringify(names)).digest("hex").slice(0, 16);
const files = ["./", ...Object.values(names)];
const worker = readFileSync(join(here, "service-worker.js"), "utf8")
  .replace('"@VERSION@"', JSON.stringify(version))
  .replace('["@FILES@"]', JSON.stringify(files));
writeFileSync(join(out, "service-worker.js"), worker);
console.log(`bundle: ${files.length} files, version ${version}, in ${out}`);
for (const name of readdirSync(out).sort())
  console.log(`  ${name}`);
