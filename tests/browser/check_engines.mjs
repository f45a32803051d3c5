// SPDX-License-Identifier: MIT
// The node at hand, and the oldest one the browser tests are for (Debian 12's nodejs,
// package.json's "engines"), against what every package of package-lock.json needs:
// a lock that needs a newer node than the oldest fails here, on any machine, before a
// machine with that old node finds out. Run by tests/browser/prepare before npm ci.
import { readFileSync } from "node:fs";
import { enginesProblems } from "./support/node_engines.mjs";

const read = (name) => JSON.parse(readFileSync(new URL(name, import.meta.url), "utf8"));
const problems = enginesProblems(read("package.json"), read("package-lock.json"), process.version);
for (const problem of problems) console.error(`tests/browser: ${problem} (package.json "engines")`);
process.exit(problems.length === 0 ? 0 : 1);
