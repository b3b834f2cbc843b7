// What lets a phone put the series on its home screen: the web app manifest and its icons, a
// title card in small drawn with the double rules of the series' own box-drawing glyphs, as SVG
// and as PNG at 192 and 512 pixels. The PNGs are written here with zlib alone, so that every
// build makes them byte for byte the same.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

// The icon on a grid of 64x64 units, each rectangle [x, y, width, height, colour] in the
// text-mode palette: a blue card, a double rule round it, three lines of text.
const grid = 64;
const background = "#000000";
const rectangles = [
  [6, 10, 52, 44, "#0000aa"],
  // the outer rule of the double frame, then the inner one
  [8, 12, 48, 2, "#ffffff"], [8, 50, 48, 2, "#ffffff"],
  [8, 12, 2, 40, "#ffffff"], [54, 12, 2, 40, "#ffffff"],
  [12, 16, 40, 2, "#ffffff"], [12, 46, 40, 2, "#ffffff"],
  [12, 16, 2, 32, "#ffffff"], [50, 16, 2, 32, "#ffffff"],
  [18, 22, 28, 4, "#ffff55"],
  [18, 30, 22, 3, "#55ffff"],
  [18, 37, 26, 3, "#aaaaaa"],
];

function svgIcon() {
  const shapes = rectangles.map(([x, y, width, height, colour]) =>
    `<rect x="${x}" y="${y}" width="${width}" height="${height}" fill="${colour}"/>`);
  const frame = `viewBox="0 0 ${grid} ${grid}" shape-rendering="crispEdges"`;
  const ground = `<rect width="${grid}" height="${grid}" fill="${background}"/>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" ${frame}>${ground}${shapes.join("")}</svg>\n`;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let bit = 0; bit < 8; bit++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// The icon at `size` pixels (a multiple of the grid's 64 units), as an 8-bit RGB PNG.
function pngIcon(size) {
  const scale = size / grid;
  const rgb = (colour) => [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16));
  const stride = 1 + size * 3;
  const pixels = Buffer.alloc(stride * size);
  const fill = (x, y, width, height, colour) => {
    const [r, g, b] = rgb(colour);
    for (let row = y * scale; row < (y + height) * scale; row++) {
      for (let column = x * scale; column < (x + width) * scale; column++) {
        pixels.set([r, g, b], row * stride + 1 + column * 3);
      }
    }
  };
  fill(0, 0, grid, grid, background);
  for (const rectangle of rectangles) fill(...rectangle);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8); // 8 bits, RGB, deflate, no filter, not interlaced
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(pixels, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const manifest = {
  name: "Chronic headaches: a text-mode health-information series",
  short_name: "Headaches",
  description: "General health information about chronic headaches, in three text-mode chapters.",
  start_url: "./",
  scope: "./",
  display: "fullscreen",
  orientation: "landscape",
  theme_color: "#000000",
  background_color: "#000000",
  icons: [
    { src: "icon.svg", sizes: "any", type: "image/svg+xml" },
    { src: "icon-192.png", sizes: "192x192", type: "image/png" },
    { src: "icon-512.png", sizes: "512x512", type: "image/png" },
  ],
};

// Writes the manifest and its icons into the site's folder; returns the page's links to them.
export function writeInstallFiles(site) {
  writeFileSync(join(site, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");
  writeFileSync(join(site, "icon.svg"), svgIcon());
  writeFileSync(join(site, "icon-192.png"), pngIcon(192));
  writeFileSync(join(site, "icon-512.png"), pngIcon(512));
  return '<link rel="manifest" href="manifest.webmanifest">\n' +
    '<link rel="icon" href="icon.svg" type="image/svg+xml">\n' +
    '<link rel="apple-touch-icon" href="icon-192.png">';
}
