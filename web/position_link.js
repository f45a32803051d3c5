// SPDX-License-Identifier: MIT
// A link that opens the analyser at a position: the site's address with the fragment
//
//   #volkara&variant=k&numbers=3,4,5
//
// variant "k" (the last to move wins) or "x" (the last to move loses), and 2 to 18
// numbers from 0 to 99, written in decimal without leading zeros and separated by
// commas. The two fields come in either order, each once, and nothing else: any other
// fragment starting with "volkara" is a malformed link, and the page starts the game as
// usual. Each part is read as its percent-decoded text (some messaging apps rewrite
// "variant=k" as "variant=%6B"). The position reaches the analyser only as the keys a
// player would type to its position entry; nothing of the address is ever written into
// the page.

export const LINK_NAME = "volkara";
export const FEWEST_NUMBERS = 2;
export const MOST_NUMBERS = 18;
export const LARGEST_VALUE = 99;

const VALUE = /^(0|[1-9][0-9]?)$/;

// What a fragment ("#..." or "") asks for: null when it names no analyser position at
// all, { malformed: true } for a position link that cannot be read, or the position.
export function readPositionLink(fragment) {
  const text = fragment.startsWith("#") ? fragment.slice(1) : fragment;
  const [name, ...fields] = text.split("&").map(decoded);
  if (name !== LINK_NAME) return null;
  const malformed = { malformed: true };
  const values = new Map();
  for (const field of fields) {
    if (field === null) return malformed;
    const equals = field.indexOf("=");
    if (equals < 0) return malformed;
    const key = field.slice(0, equals);
    if ((key !== "variant" && key !== "numbers") || values.has(key)) return malformed;
    values.set(key, field.slice(equals + 1));
  }
  const variant = values.get("variant");
  if (variant !== "k" && variant !== "x") return malformed;
  const written = values.get("numbers")?.split(",") ?? [];
  if (written.length < FEWEST_NUMBERS || written.length > MOST_NUMBERS) return malformed;
  if (!written.every((number) => VALUE.test(number))) return malformed;
  return { variant, numbers: written.map(Number) };
}

// A part of the fragment as the text it encodes, or null when its escapes are broken.
function decoded(part) {
  try {
    return decodeURIComponent(part);
  } catch {
    return null;
  }
}

// The keys that enter the position at the analyser's questions: the variant (1: the last
// to move loses, 2: it wins), the count of numbers and each number, a line each.
export function positionKeys({ variant, numbers }) {
  const line = (text) => [...text].map((c) => c.charCodeAt(0)).concat(13);
  return [(variant === "x" ? "1" : "2").charCodeAt(0), ...line(String(numbers.length)),
    ...numbers.flatMap((n) => line(String(n)))];
}
