// SPDX-License-Identifier: MIT
// The node that runs the browser tests, and the oldest one they are meant for (Debian
// 12's nodejs, named in package.json's "engines"), against what every locked package
// says it needs: a lock that needs a newer node than the oldest fails here, on any
// machine, before a machine with that old node finds out.
import { readFileSync } from "node:fs";

const here = new URL("./", import.meta.url);
const ownPackage = JSON.parse(readFileSync(new URL("package.json", here), "utf8"));
const lock = JSON.parse(readFileSync(new URL("package-lock.json", here), "utf8"));

const version = (text) => text.replace(/^[v=]/, "").split(".").map((part) => Number.parseInt(part, 10) || 0);
const compare = (a, b) => {
  for (let i = 0; i < 3; ++i) if ((a[i] ?? 0) !== (b[i] ?? 0)) return (a[i] ?? 0) - (b[i] ?? 0);
  return 0;
};

// A range of npm's engines fields: alternatives joined by ||, each a list of
// comparators (>=, >, <=, <, =, ^, ~, x-ranges such as 18 or 18.x).
function admits(range, wanted) {
  const v = version(wanted);
  return range.split("||").some((alternative) =>
    alternative.trim().split(/\s+/).filter(Boolean).every((comparator) => {
      const [, op, rest] = comparator.match(/^(>=|<=|>|<|=|\^|~)?(.*)$/);
      const parts = rest.replace(/\.[x*]/g, "").split(".");
      const bound = version(rest);
      const order = compare(v, bound);
      switch (op) {
        case ">=": return order >= 0;
        case ">": return order > 0;
        case "<=": return order <= 0;
        case "<": return order < 0;
        case "^": return order >= 0 && v[0] === bound[0];
        case "~": return order >= 0 && v[0] === bound[0] && (parts.length < 2 || v[1] === bound[1]);
        default: return parts.every((part, i) => part === "*" || part === "x" || Number(part) === v[i]);
      }
    }));
}

const oldest = ownPackage.engines.node.replace(/^>=\s*/, "");
const problems = [];
if (!admits(ownPackage.engines.node, process.version)) {
  problems.push(`this node is ${process.version}; the browser tests need node ${ownPackage.engines.node}`);
}
for (const [path, entry] of Object.entries(lock.packages)) {
  const needs = entry.engines?.node;
  if (!path || !needs) continue;
  const name = `${path.replace(/^.*node_modules\//, "")} ${entry.version}`;
  if (!admits(needs, oldest)) problems.push(`${name} needs node ${needs}, but the tests are for node ${oldest} too`);
  if (!admits(needs, process.version)) problems.push(`${name} needs node ${needs}; this node is ${process.version}`);
}
for (const problem of problems) console.error(`tests/browser: ${problem} (package.json "engines")`);
process.exit(problems.length === 0 ? 0 : 1);
