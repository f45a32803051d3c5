// SPDX-License-Identifier: MIT
// npm's "engines" ranges of node versions, and what a lock file's packages need of the
// node that runs them: the browser tests' own package names the oldest node they are
// for (Debian 12's), and every locked package must run on that one and on this one.

const version = (text) => text.trim().replace(/^[v=]/, "").split(".").map((part) => Number.parseInt(part, 10) || 0);

function compare(a, b) {
  for (let i = 0; i < 3; ++i) if ((a[i] ?? 0) !== (b[i] ?? 0)) return (a[i] ?? 0) - (b[i] ?? 0);
  return 0;
}

function satisfies(comparator, v) {
  const [, op, rest] = comparator.match(/^(>=|<=|>|<|=|\^|~)?(.*)$/);
  const parts = rest.split(".").filter((part) => part !== "x" && part !== "*" && part !== "");
  const bound = version(rest);
  const order = compare(v, bound);
  switch (op) {
    case ">=": return order >= 0;
    case ">": return order > 0;
    case "<=": return order <= 0;
    case "<": return order < 0;
    case "^": return order >= 0 && v[0] === bound[0];
    case "~": return order >= 0 && v[0] === bound[0] && (parts.length < 2 || v[1] === bound[1]);
    default: return parts.every((part, i) => Number(part) === v[i]); // 18, 18.x, 18.20.4
  }
}

// Whether `range` (alternatives joined by ||, each comparators joined by spaces: >=, >,
// <=, <, =, ^, ~ and partial versions such as 18 or 18.x) admits node `wanted`.
export function admits(range, wanted) {
  const v = version(wanted);
  return range.split("||").some((alternative) =>
    alternative.trim().split(/\s+/).filter(Boolean).every((comparator) => satisfies(comparator, v)));
}

// What is wrong with running the packages of `lock` on node `running`, given the
// package's own `engines` (its lower bound is the oldest node meant): one line each.
export function enginesProblems(ownPackage, lock, running) {
  const range = ownPackage.engines.node;
  const oldest = range.replace(/^>=\s*/, "");
  const problems = [];
  if (!admits(range, running)) problems.push(`this node is ${running}; the browser tests need node ${range}`);
  for (const [path, entry] of Object.entries(lock.packages)) {
    const needs = entry.engines?.node;
    if (!path || !needs) continue;
    const name = `${path.replace(/^.*node_modules\//, "")} ${entry.version}`;
    if (!admits(needs, oldest)) problems.push(`${name} needs node ${needs}, but the tests are for node ${oldest} too`);
    if (!admits(needs, running)) problems.push(`${name} needs node ${needs}; this node is ${running}`);
  }
  return problems;
}
