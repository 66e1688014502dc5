// Reads barcode images with zxing-wasm (zxing-cpp built as WebAssembly) and prints, one line per
// image, the format and the content bytes in hexadecimal, or "none".
// Usage: node zxing-wasm-read.mjs <folder holding node_modules/zxing-wasm> <format> <png>...
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [prefix, format, ...images] = process.argv.slice(2);
const require = createRequire(path.join(prefix, "package.json"));
const reader = await import(require.resolve("zxing-wasm/reader"));
// The WebAssembly binary is read from disk: nothing is fetched at run time.
reader.prepareZXingModule({ overrides: { wasmBinary: readFileSync(require.resolve("zxing-wasm/reader/zxing_reader.wasm")) } });

for (const image of images) {
    const results = await reader.readBarcodes(new Uint8Array(readFileSync(image)), { formats: [format], tryHarder: true });
    const found = results.find((r) => r.isValid);
    console.log(found ? `${found.format} ${Buffer.from(found.bytes).toString("hex")}` : "none");
}
