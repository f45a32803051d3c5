// SPDX-License-Identifier: MIT
// What the browser tests wait for and compare: the game's screen texts as the rows show
// them, and the page's own lines under the screen.
export const TITLE_PROMPT = "Gia eIsodo sto paixnIdi patHste Allo koympI.";
export const MENU_OFFER = "h'1 ENTER gia to prOgramma anAlyshs";
export const VARIANT_QUESTION = "NA KERDiZEI, PAThSTE 2";
export const STRENGTH_QUESTION = "Gia ychlH,         patHste 3";
export const COUNT_QUESTION = "ApO 2 mExri 18?";
export const START_QUESTION = "AlliVs patHste 2";
export const NUMBER_QUESTION = "( ApO 0 mExri 99 ) ?";
export const WHO_FIRST = "Gia na paIjei prVtos o paIkths patHste 1";
export const MOVE_QUESTION = "DVste ton ariumO poy uElete na antikatastHsete ?";
export const REPLACEMENT_QUESTION = "DVste ton ariumO, o opoIos antikauistA ton";
export const REPLAY_MENU = "Gia nEa afethrIa patHste 2";
export const ANALYSER_BANNER = "ANaLYSH OPOIASDhPOTE UeSHS";

export const ENDED_LINE = "To prOgramma teleIvse. AnaneVste th selIda gia na janarxIsei. / " +
  "The program has ended. Reload the page to start it again.";
export const MALFORMED_LINK_LINE =
  "O sYndesmos den onomAzei uEsh gia ton analytH (k H x, apO 2 mExri 18 ariumoI apO 0 mExri 99). / " +
  "This link names no position the analyser can open (variant k or x, 2 to 18 numbers from 0 to 99).";
