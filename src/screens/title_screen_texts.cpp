// SPDX-License-Identifier: MIT
// The title screen: the letter correspondence of the Greek written in Latin letters,
// the title in a double-lined box, the credit line and the two ways on.
#include "game/credit_line.hpp"
#include "screens/front_screen_texts.hpp"

namespace morvelis {

namespace {

// Code page 737 box drawing, double lines.
#define MORVELIS_DOUBLE_LINE_36                                                \
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD" \
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"

constexpr ScreenText title_screen[] = {
    {1, 1, "GREEK LANGUAGE"},
    {3, 16, "ELLHNIKo ALFaBHTO:  abgdezhuiklmnjoprstyfxcv"},
    {4, 36, "ABGDEZHUIKLMNJOPRSTYFXCV"},
    {7, 20, "\xC9" MORVELIS_DOUBLE_LINE_36 "\xBB"},
    {8, 20, "\xBA              MORVELIS              \xBA"},
    {9, 20, "\xC8" MORVELIS_DOUBLE_LINE_36 "\xBC"},
    {15, 1, credit_line},
    {20, 25, "Gia odhgIes patHste <ENTER>."},
    {22, 17, "Gia eIsodo sto paixnIdi patHste Allo koympI."},
};

#undef MORVELIS_DOUBLE_LINE_36

}  // namespace

std::span<const ScreenText> title_screen_texts() { return title_screen; }

}  // namespace morvelis
