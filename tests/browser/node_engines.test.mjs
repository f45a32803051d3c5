// SPDX-License-Identifier: MIT
// The check of the lock's node versions (support/node_engines.mjs): npm's ranges read
// as npm reads them, and a lock whose driver needs a newer node than Debian 12's found
// on a machine whose own node is newer.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { admits, enginesProblems } from "./support/node_engines.mjs";

describe("node versions of npm's engines ranges", () => {
  test("each range admits the versions inside it and no other", () => {
    const cases = [
      [">=18", "v18.20.4", true], [">=18", "v17.9.1", false], [">=20", "v18.20.4", false],
      [">=20", "v20.19.2", true], [">= 18.20", "18.20.0", true], [">=18.20", "18.19.1", false],
      [">18", "18.0.0", false], ["<20", "v18.20.4", true], ["<=18.20.4", "18.20.5", false],
      ["^18.17.0 || >=20", "v18.20.4", true], ["^18.17.0 || >=20", "v19.0.0", false],
      ["^18.17.0 || >=20", "v22.1.0", true], ["~18.19.0", "18.19.9", true], ["~18.19.0", "18.20.4", false],
      ["~18", "18.20.4", true], ["18", "v18.20.4", true], ["18.x", "v20.1.0", false],
      [">=16 <19", "v18.20.4", true], [">=16 <19", "v20.19.2", false], ["=18.20.4", "v18.20.4", true],
    ];
    for (const [range, version, expected] of cases) assert.equal(admits(range, version), expected, `${range} ${version}`);
  });
});

describe("the lock against the oldest node and the one at hand", () => {
  const ownPackage = { engines: { node: ">=18.20" } };
  const lockOf = (version, node) => ({
    packages: {
      "": { name: "morvelis-browser-tests", engines: { node: ">=18.20" } },
      "node_modules/playwright-core": { version, engines: { node } },
    },
  });

  test("a driver that needs node 20 is refused on node 20 too, naming the package", () => {
    assert.deepEqual(enginesProblems(ownPackage, lockOf("1.66.1", ">=20"), "v20.19.2"), [
      "playwright-core 1.66.1 needs node >=20, but the tests are for node 18.20 too",
    ]);
  });

  test("one that runs on node 18 passes on Debian 12's node and on newer ones", () => {
    for (const node of ["v18.20.4", "v20.19.2", "v22.1.0"]) {
      assert.deepEqual(enginesProblems(ownPackage, lockOf("1.61.1", ">=18"), node), [], node);
    }
  });

  test("a node older than the tests are for is named", () => {
    assert.deepEqual(enginesProblems(ownPackage, lockOf("1.61.1", ">=18"), "v18.19.0"), [
      "this node is v18.19.0; the browser tests need node >=18.20",
    ]);
  });
});
