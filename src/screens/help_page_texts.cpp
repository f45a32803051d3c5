// SPDX-License-Identifier: MIT
// The four help pages: the rules with a worked example, what the program offers, the
// history of the game beside a figure of matches, and advice on learning to play.
#include <stdexcept>

#include "screens/front_screen_texts.hpp"

namespace morvelis {

namespace {

// One match of the figure on page 3: a light vertical line of code page 737.
constexpr std::string_view match = "\xB3";

// Lines are broken by hand, as draw_text_screen does not wrap; a new paragraph starts in column 6.
// The worked example runs from 1,2,3 to 1,2,1, then 1,1,1, then 0,1,1, then 0,0,1, in the variant
// where the last move loses. The second player's change of 2 to 1 decides it: three ones are left,
// an odd count, so the first player is forced to play the last one. Row 12 is not listed and so
// stays empty.
constexpr ScreenText page_1[] = {
    {1, 67, "SelIda  1/4"},
    {2, 28, "PerigrafH toy paixnidioY"},
    {3, 6, "To paixnIdi paIzetai apO 2 paIktes, se 2 parallagEs."},
    {4, 1, "AfethrIa toy paixnidioY eInai mia syllogH fysikVn ariumVn apO toys opoIoys"},
    {5, 1, "dyo toylAxiston prEpei na eInai mh mhdenikoI."},
    {6, 6, "Oi paIktes paIzoyn enallAj. O paIkths poy Exei seirA na paIjei diVxnei"},
    {7, 1, "Enan apO toys ariumoYs ths syllogHs kai sth uEsh toy bAzei Ena mikrOterO toy"},
    {8, 1, "fysikO ariumO."},
    {9, 6, "O deYteros paIkths metA paIzei parOmoia. To paixnIdi synexIzetai"},
    {10, 1, "mExris Otoy Oloi oi ariumoI gInoyn 0. O paIkths poy ua paIjei teleytaIos"},
    {11, 1, "sth mia parallagH toy paixnidioY xAnei, sthn Allh parallagH kerdIzei."},
    {13, 6, "ParAdeigma: JekinoYme apO th syllogH tvn ariumVn 1,2,3."},
    {14, 1, "O prVtos paIkths apofasIzei na diVjei ton ariumO 3 kai sth uEsh toy na topo-"},
    {15, 1, "uetHsei ton ariumO 1. TOte h syllogH tvn ariumVn ginetai 1,2,1."},
    {16, 1, "As ypouEsome akOmh Oti paIzetai h parallagH poy o teleytaIos paIkths xAnei."},
    {17, 6, "TVra seirA Exei na paIjei o deYteros paIkths o opoIos antikauistA ton"},
    {18, 1, "ariumO 2 me ton ariumO 1. H syllogH gInetai 1,1,1."},
    {19, 1, "O prVtos paIkths antikauistA to 1 me to 0. H syllogH tVra eInai: 0,1,1."},
    {20, 1, "O deYteros paIkths antikauistA thn mia apO tis dyo monAdes me 0"},
    {21, 1, "kai h syllogH gInetai 0,0,1. O prVtos paIkths Exase diOti ypoxreVuhke na"},
    {22, 1, "paIjei teleytaIos."},
    {23, 19, "Gia thn epOmenh selIda patHste Ena koympI."},
};

// The limits quoted here, 2 to 18 starting numbers of at most 99 and levels 1 to 3, are words in
// the text and not taken from a constant, so a change to those rules has to be repeated in these
// rows. The footer offers "-" as well, because from this page on show_help_pages accepts it to go
// back.
constexpr ScreenText page_2[] = {
    {1, 67, "SelIda  2/4"},
    {3, 26, "PERIGRAFh TOY PROGRaMMATOS"},
    {4, 6, "To prOgramma kAnei ton ypologistH polY dynatO antIpalo sto paixnIdi poy"},
    {5, 1, "perigrAfhke. O ypologistHs paIzei kai tis 2 parallagEs toy paixnidioY."},
    {6, 6, "H syllogh afethrIas mporeI na orisueI apO ton paIkth h'na orisueI (tyxaIa)"},
    {7, 1, "apO ton ypologistH. To plHuos tvn ariumVn afethrIas mporeI na eInai apO 2 mE-"},
    {8, 1, "xri kai 18. KAue ariumOs mporeI na eInai mExri kai 99."},
    {9, 6, "To prOgramma parExei epIshs th dynatOthta na ryumIzei o paIkths th"},
    {10, 1, "stAumh paixnidioY. DIdontas san stAumh 1 o ypologistHs paIzei Ena Oxi polY"},
    {11, 1, "sklhrO paixnIdi. DIdontas san stAumh to 2 o ypologistHs paIzei dynatOtera."},
    {12, 1, "OrIzontas Omvs san stAumh to 3 o ypologistHs paIzei to TeLEIO paixnIdi."},
    {13, 6, "To poios ua paIjei prVtos eInai epIshs kAti poy to kauorIzei o paIkths."},
    {14, 6, "KAti akOmh poy prEpei na poYme: AnejArthta apO th stAumh poy Exei"},
    {15, 1, "kauorisueI na paIzei o ypologistHs, Otan Exei seirA na paIjei"},
    {16, 1, "o paIkths, mporeI na zhtHsei apO ton ypologistH anAlysh ths uEshs."},
    {17, 6, "O ypologistHs ua toy dVsei Oles tis kalEs kinHseis ths uEshs."},
    {19, 1, "Den ua poYme perissOtera gia to prOgramma giatI katA th gnVmh moy eInai aplO"},
    {20, 1, "sth xrHsh toy."},
    {22, 19, "Gia thn prohgoYmenh selIda         patHste -"},
    {23, 19, "Gia thn epOmenh selIda patHste Allo koympI."},
};

// The figure stands in rows 7, 9, 11 and 13 with 1, 3, 5 and 7 matches, each row centred on column
// 7 with its matches two columns apart. In a shared row the matches must precede the prose, since
// draw_text_screen only appends: row 9 has matches in columns 5, 7 and 9, is then 9 characters
// long, gets 9 blanks and continues in column 19. A match listed after the prose would land behind
// it.
constexpr ScreenText page_3[] = {
    {1, 67, "SelIda  3/4"},
    {3, 17, "LiGA LoGIA GIA THN ISTORiA TOY PAIXNIDIOy"},
    {7, 7, match},
    {7, 27, "GYrv sto 1963 se mia Gallikh tainIa"},
    {8, 19, "(L' ANNEE DERNIERE A MARIENBAD) poy paIxthke sthn AuHna"},
    {9, 5, match},
    {9, 7, match},
    {9, 9, match},
    {9, 19, "o prvtagvnistHs Epaize Ena paixnIdi me spIrta,"},
    {10, 19, "ta opoIa diatAssontan Opvs sto parapleYrvs sxHma. To paixnIdi"},
    {11, 3, match},
    {11, 5, match},
    {11, 7, match},
    {11, 9, match},
    {11, 11, match},
    {11, 19, "paizOtan apO 2 paIktes. O kAue paIkths Otan eIxe seirA na"},
    {12, 19, "paIjei Epairne Osa spIrta Huele, apO Opoia seirA Huele."},
    {13, 1, match},
    {13, 3, match},
    {13, 5, match},
    {13, 7, match},
    {13, 9, match},
    {13, 11, match},
    {13, 13, match},
    {13, 19, "(AkOmh kai Ola ta spIrta ths seirAs). O paIkths poy ua"},
    {14, 19, "Epairne to teleytaIo spIrto Exane. ApoteleI prOklhsh"},
    {15, 19, "na xAnei kaneIs synexVs s' aytO to paixnIdi."},
    {16, 19, "To paixnIdi ths tainIas kai to paixnIdi poy paIzetai"},
    {17, 19, "m' aytO to prOgramma den diafEroyn oysiastikA se tIpota."},
    {22, 19, "Gia thn prohgoYmenh selIda         patHste -"},
    {23, 19, "Gia thn epOmenh selIda patHste Allo koympI."},
};

// The footer sits in rows 21 and 22, one higher than on pages 2 and 3. Its second line offers the
// game instead of a next page, since show_help_pages goes from here to the start menu.
constexpr ScreenText page_4[] = {
    {1, 67, "SelIda  4/4"},
    {3, 31, "MERIKeS SYMBOYLeS"},
    {4, 6, "An uElete na mAuete na paIzete svstA prEpei na doylEcete"},
    {5, 1, "meuodikA. NomIzv Oti Enas svstOs trOpos ergasIas ua Htan o ejHs:"},
    {6, 6, "PAntote me stAumh 3 arxIste me 2 ariumoYs."},
    {7, 6, "Mhn proxvrHsete se syllogH me 3 ariumoYs prin mAuete na paIzete svstA"},
    {8, 1, "s' Oles tis periptVseis me 2 ariumoYs. MetA proxvrHste se syllogH 3 ari-"},
    {9, 1, "umVn k.l.p."},
    {10, 6, "Mhn xrhsimopoieIte thn anAlysh gia na kerdIsete ton ypologistH"},
    {11, 1, "allA gia na mporEsete (blEpontas tis svstEs antikatastAseis) na ana-"},
    {12, 1, "kalYcete to svstO trOpo paijImatos."},
    {13, 53, "KALh DIASKeDASH."},
    {14, 53, "FebroyArios 1989"},
    {21, 19, "Gia thn prohgoYmenh selIda          patHste -"},
    {22, 19, "Gia eIsodo sto paixnIdi patHste Allo koympI."},
};
}  // namespace

// The arrays differ in length, 22 entries for page 1 and 15 for page 4, and the span carries the
// length along. They have static storage, so the span stays valid after the return. The cases must
// cover 1 to help_page_count: with that constant at 5 and no fifth case, turning forward from page
// 4 would reach the throw.
std::span<const ScreenText> help_page_texts(int page) {
    switch (page) {
        case 1: return page_1;
        case 2: return page_2;
        case 3: return page_3;
        case 4: return page_4;
        default: throw std::out_of_range("no such help page");
    }
}

}  // namespace morvelis
