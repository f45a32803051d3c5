// SPDX-License-Identifier: MIT
// A player who cannot see, in Debian's chromium: a listener that knows only what the live
// region says (never the rows, never the canvas) plays the example match to its end and
// the replay menu, choosing each move from the board it heard, and hears the analyser's
// verdict and good moves of a position.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { useSite } from "./support/site.mjs";

const { open } = useSite();

// What the live region has said, heard in order: `next(pattern)` waits for the next
// announcement (after those already heard) that matches, and returns its text; with
// `{ first: true }` it must be the very next one, nothing said before it.
function listenTo(game) {
  let heard = 0;
  return {
    async next(pattern, { first = false } = {}) {
      const what = String(pattern);
      const end = Date.now() + 10000;
      for (;;) {
        const spoken = await game.page.evaluate(() => window.morvelisRecord.spoken);
        const at = spoken.slice(heard).findIndex((said) => pattern.test(said));
        if (at > 0 && first) assert.fail(`heard before ${what}:\n${spoken.slice(heard, heard + at).join("\n---\n")}`);
        if (at >= 0) {
          heard += at + 1;
          return spoken[heard - 1];
        }
        if (Date.now() > end) throw new Error(`never heard ${what}; heard:\n${spoken.slice(heard).join("\n---\n")}\nbefore:\n${spoken.slice(0, heard).slice(-6).join("\n---\n")}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    },
    // Everything said after the last announcement taken.
    async rest() {
      return (await game.page.evaluate(() => window.morvelisRecord.spoken)).slice(heard);
    },
  };
}

// The numbers of the board, as "AriumoI / Numbers: 3, 4, 5." says them.
function boardHeard(said) {
  const found = /AriumoI \/ Numbers: ([\d, ]*)\./.exec(said);
  assert.ok(found, `no board in "${said}"`);
  return found[1].split(", ").map(Number);
}

describe("a match by the announcements alone", () => {
  test("the example match, a refused answer included, to the end and the replay menu", async () => {
    const game = await open();
    const ear = listenTo(game);
    await ear.next(/Gia eIsodo sto paixnIdi patHste Allo koympI/);
    await game.press("x");
    await ear.next(/PatHste ENTER gia to paixnIdi/);
    await game.press("Enter");
    await ear.next(/NA KERDiZEI, PAThSTE 2/);
    await game.press("2");
    await ear.next(/Gia ychlH, patHste 3/);
    // "4" is no strength: said as refused, with the question again, and once.
    await game.press("4");
    const refusal = await ear.next(/Den gInetai dektO/);
    assert.match(refusal, /Den gInetai dektO\. \/ Not accepted\.\nGia xamhlH stAumh, patHste 1/);
    await game.page.waitForFunction(() => window.morvelisRecord.tones.length === 1);
    await game.press("3");
    await ear.next(/ApO 2 mExri 18\?/);
    await game.typeLine("3");
    await ear.next(/AlliVs patHste 2/);
    await game.press("2");
    for (const [number, value] of [[1, "3"], [2, "4"], [3, "5"]]) {
      await ear.next(new RegExp(`AriumOs ${number} \\( ApO 0 mExri 99 \\) \\?`));
      await game.typeLine(value);
    }
    const start = await ear.next(/Gia na paIjei prVtos o paIkths patHste 1/);
    assert.match(start, /O paIkths poy ua paIjei teleytaIos KERDiZEI/, "the banner's variant");
    assert.deepEqual(boardHeard(start), [3, 4, 5]);
    await game.press("1");

    // The first move question: the analysis, heard as its meaning.
    let said = await ear.next(/DVste ton ariumO poy uElete na antikatastHsete \?/);
    assert.deepEqual(boardHeard(said), [3, 4, 5]);
    await game.typeLine("A");
    said = await ear.next(/AnAlysh:/);
    assert.match(said, /AnAlysh: EPITREPTeS KINhSEIS: 3 se 1\. APAGOREYMeNES KINhSEIS: 4, 5\./);
    assert.doesNotMatch(said, /O paIkths poy ua paIjei/, "the banner is said once a match");

    // The moves, each chosen from the board just heard: the example's 5 -> 1 first, then
    // the largest number emptied, until the match ends.
    let board = boardHeard(said);
    let first = true;
    let ending = null;
    for (let turn = 0; turn < 20 && ending === null; ++turn) {
      const value = first ? 5 : Math.max(...board);
      const replacement = first ? 1 : 0;
      await game.typeLine(String(value));
      // A 1 can only become 0: the game asks nothing more.
      if (value > 1) {
        const question = await ear.next(/antikauistA ton/);
        assert.match(question, new RegExp(`antikauistA ton ${value} kai poy prEpei na eInai\\napO 0 mExri kai ${value - 1} \\?`));
        await game.typeLine(String(replacement));
      }
      // Nothing is said while the slides run: the next announcement is the next question.
      said = await ear.next(/DVste ton ariumO poy uElete|KerdIsate|LypoYmai/, { first: true });
      const index = board.indexOf(value) + 1;
      assert.match(said, new RegExp(`EseIs / You: ${value} se ${replacement} \\(ariumOs ${index}\\)\\.`));
      if (/KerdIsate|LypoYmai/.test(said)) ending = said;
      const before = board;
      board = boardHeard(said);
      const computer = /O ypologistHs \/ The computer: (\d+) se (\d+) \(ariumOs (\d+)\)\./.exec(said);
      if (computer && ending === null) {
        // What the board says agrees with the two moves heard.
        const expected = [...before];
        expected[index - 1] = replacement;
        expected[Number(computer[3]) - 1] = Number(computer[2]);
        assert.deepEqual(board, expected, said);
      }
      if (first) {
        assert.match(said, /O ypologistHs \/ The computer: 4 se 2 \(ariumOs 2\)\./, "the example's answer");
        assert.deepEqual(board, [3, 2, 1]);
        // A number no slot holds: refused, said once, with the question again.
        await game.typeLine("9");
        const refused = await ear.next(/Den gInetai dektO/);
        assert.match(refused, /DVste ton ariumO poy uElete na antikatastHsete \?/);
        assert.doesNotMatch(refused, /AriumoI/, "the unchanged board is not said again");
      }
      first = false;
    }
    assert.ok(ending, "the match came to its end");
    assert.match(ending, /LypoYmai\. Den prosEjate polY\.|KerdIsate\. PlHuos kinHsevn poy kAmate: \d+/);
    assert.match(ending, /PatHste Ena koympI gia synExish\./);
    await game.press("x");
    await ear.next(/An uElete n'arxIsome apO thn Idia afethrIa patHste 1/);
    const spoken = await game.page.evaluate(() => window.morvelisRecord.spoken);
    assert.equal(spoken.filter((said) => said.includes("Den gInetai dektO")).length, 2, "one for each refusal");
    await game.close();
  });

  test("the analyser's verdict and good moves of 3, 4, 5", async () => {
    const game = await open({ fragment: "#volkara&variant=k&numbers=3,4,5" });
    const ear = listenTo(game);
    const said = await ear.next(/AnAlysh:/);
    assert.match(said, /ANaLYSH OPOIASDhPOTE UeSHS - O teleytaIos paIkths KERDiZEI/);
    assert.doesNotMatch(said, /KERDiZEI 4 2 1/, "the place values are no part of the banner");
    assert.deepEqual(boardHeard(said), [3, 4, 5]);
    assert.match(said, /SeirA Exei o prVtos/);
    assert.match(said, /EPITREPTeS KINhSEIS: 3 se 1\. APAGOREYMeNES KINhSEIS: 4, 5\./);
    assert.match(said, /O prVtos to afHnei 0 kai kerdIzei\./);
    // A move played in the analyser: 5 to 1, and the new position's verdict.
    await game.press("4");
    await ear.next(/DVste ton ariumO poy uElete na antikatastHsete \?/);
    await game.typeLine("5");
    await ear.next(/antikauistA ton 5/);
    await game.typeLine("1");
    const after = await ear.next(/AnAlysh:/);
    assert.deepEqual(boardHeard(after), [3, 4, 1]);
    assert.match(after, /TeleytaIa kInhsh: 1 <- 5\./);
    assert.doesNotMatch(after, /EseIs/, "the analyser's move is its own line's, not a player's");
    assert.match(after, /EPITREPTeS KINhSEIS: 4 se 2\. APAGOREYMeNES KINhSEIS: 3, 1\./);
    assert.match(after, /O deYteros to afHnei 0 kai kerdIzei\./);
    await game.close();
  });
});
