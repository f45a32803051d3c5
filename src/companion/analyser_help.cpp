// SPDX-License-Identifier: MIT
// One page, written as the game's help pages are: a title, paragraphs indented by five
// columns, and the key that leaves it on the last row.
#include "companion/analyser_help.hpp"

namespace morvelis {

namespace {

constexpr HelpLine help_lines[] = {
    {1, 30, "PvS DIABaZETAI H OUoNH"},
    {2, 6, "Sth sthlH 40 stEkoyn oi ariumoI, Enas se kAue grammH. AristerA toys"},
    {3, 1, "\"1 <- 3\" eInai kalH kInhsh: to 3 gInetai 1. DejiA toys \"4 ->  6\" shmaInei Oti"},
    {4, 1, "gia Nim-Auroisma 0 to 4 ua Eprepe na gInei 6, megalYtero: apO to 4 kamIa kalH"},
    {5, 1, "kInhsh. O ariumOs poy anabosbHnei: h teleytaIa kInhsh ths grammHs."},
    {6, 6, "Sta dejiA kAue ariumOs sto dyadikO, kAtv apO tis ajIes tvn uEsevn"},
    {7, 1, "(64 32 16 8 4 2 1). To Nim-Auroisma Exei 1 Opoy h sthlH Exei perittO plHuos"},
    {8, 1, "monAdvn. H sthlH poy apofasIzei, se antIstrofa xrVmata, eInai to anVtero 1 toy."},
    {9, 1, "H kalH kInhsh pAei se ariumO me 1 s' aytH th sthlH kai ton allAzei Opoy to"},
    {10, 1, "Nim-Auroisma Exei 1. H nEa toy timH stEkei dIpla (\"0 0 1 <- 0 1 1\"): me aytH"},
    {11, 1, "kAue sthlH Exei zygO plHuos monAdvn kai to Nim-Auroisma gInetai 0."},
    {13, 6, "GiatI xAnei aytOs poy brIskei Nim-Auroisma 0: kAue kInhsh allAzei Enan"},
    {14, 1, "ariumO, Ara toylAxiston mIa sthlH, kai to afHnei Oxi 0. ApO Oxi 0 ypArxei pAnta"},
    {15, 1, "kInhsh poy to janakAnei 0. Etsi o antIpalos to fErnei pAnta pIsv sto 0, mExri"},
    {16, 1, "na meInoyn mOno mhdenikA me dikH toy teleytaIa antikatAstash."},
    {18, 6, "ParallagH KERDiZEI (o teleytaIos kerdIzei): apofasIzei pAnta to"},
    {19, 1, "Nim-Auroisma. ParallagH XaNEI (o teleytaIos xAnei): to Idio, Oso dyo ariumoI"},
    {20, 1, "toylAxiston eInai megalYteroi toy 1. Otan meInei Enas to polY, metrAne oi"},
    {21, 1, "monAdes: kerdIzei aytOs poy afHnei perittO plHuos monAdvn kai tIpota Allo."},
    {22, 6, "Se kAue erVthsh Esc h'ENTER se kenH grammH: pIsv sto menoY, Ola Opvs Htan."},
    {24, 23, "Gia epistrofH patHste Ena koympI."},
};

}  // namespace

std::span<const HelpLine> analyser_help_lines() { return help_lines; }

void show_analyser_help(Console& console) {
    console.set_colour(7, 0);
    console.clear_screen();
    for (const HelpLine& line : help_lines) {
        console.locate(line.row, line.column);
        console.print_text(line.text);
    }
    while (console.poll_key().empty()) {
        console.block_until_key();
    }
}

}  // namespace morvelis
