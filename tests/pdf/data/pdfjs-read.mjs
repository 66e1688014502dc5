// What Mozilla's pdf.js reads in a PDF, as JSON: the document information, each form field's
// value and options, the outline's titles, the document's JavaScript actions, the addresses of its links
// and the text of each page.
// Usage: node pdfjs-read.mjs <folder holding node_modules/pdfjs-dist> <pdf> [password]
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

const [prefix, file, password] = process.argv.slice(2);
// pdf.js reports on the console what it lacks for rendering in node, which reading does not need.
console.log = () => {};
const require = createRequire(path.join(prefix, "package.json"));
const pdfjs = await import(require.resolve("pdfjs-dist/legacy/build/pdf.mjs"));
const document = await pdfjs.getDocument({
    data: new Uint8Array(readFileSync(file)),
    password,
    isEvalSupported: false,
    verbosity: 0,
}).promise;

const fields = {};
for (const [name, objects] of Object.entries((await document.getFieldObjects()) ?? {}))
    fields[name] = objects.map((o) => ({ value: o.value, items: o.items }));
const titles = [];
const walk = (items) => {
    for (const item of items ?? []) {
        titles.push(item.title);
        walk(item.items);
    }
};
walk(await document.getOutline());
const pages = [];
const links = [];
for (let n = 1; n <= document.numPages; ++n) {
    const page = await document.getPage(n);
    pages.push((await page.getTextContent()).items.map((item) => item.str).join(""));
    for (const annotation of await page.getAnnotations())
        if (annotation.url)
            links.push(annotation.url);
}
process.stdout.write(JSON.stringify({
    info: (await document.getMetadata()).info,
    fields,
    titles,
    javascript: (await document.getJSActions()) ?? {},
    pages,
    links,
}) + "\n");
