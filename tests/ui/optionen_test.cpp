// The two option words: bit map, defaults and round trips.
#include "app/Optionen.h"

#include <gtest/gtest.h>

// Unpacking the default word and packing it again must give the same number. 47118 is 0xB80E, so
// bits 1, 2, 3, 11, 12, 13 and 15 are set; through the bit map in the next test these become flags
// 3, 2, 1, 10, 11, 13 and 15.
TEST(Optionen, DefaultsRoundTrip) {
  Optionen o;
  unpackOptionenWort(o, OPTIONEN_VORGABE);
  EXPECT_EQ(packOptionenWort(o), uint32_t(OPTIONEN_VORGABE));
  // 47118 switches on the flags 1, 2, 3, 10, 11, 13 and 15
  const uint8_t erwartet[16] = {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(o.flag[i], erwartet[i]) << "flag " << i;
  Optionen2 o2;
  unpackOptionen2Wort(o2, OPTIONEN2_VORGABE);
  EXPECT_EQ(packOptionen2Wort(o2), uint32_t(OPTIONEN2_VORGABE));
  EXPECT_EQ(o2.flag[OPT2_XML_MIT_COVER], 1);
  EXPECT_EQ(o2.flag[OPT2_XML_UNTEROBJEKTE], 1);
}

TEST(Optionen, EachBitTurnsOnExactlyOneFlag) {
  // bit -> flag, the inverse of the word's layout
  const int flagVonBit[16] = {12, 3, 2, 1, 0, 5, 6, 4, 7, 8, 9, 10, 11, 13, 14, 15};
  for (int bit = 0; bit < 16; ++bit) {
    // A new object starts with flags 4 to 9 on, so the expected zeros also prove that unpacking
    // clears flags whose bit is missing.
    Optionen o;
    unpackOptionenWort(o, 1u << bit);
    for (int f = 0; f < 16; ++f)
      EXPECT_EQ(o.flag[f], f == flagVonBit[bit] ? 1 : 0) << "bit " << bit << " flag " << f;
    EXPECT_EQ(packOptionenWort(o), 1u << bit);
  }
  // bits above 15 carry nothing
  Optionen o;
  unpackOptionenWort(o, 0xFFFF0000u);
  EXPECT_EQ(packOptionenWort(o), 0u);
}

TEST(Optionen, ConstructorValuesDifferFromRegistryDefaults) {
  Optionen o;
  EXPECT_EQ(o.lFilmTitelSuche, 7);
  EXPECT_EQ(o.lFilter, -1);
  EXPECT_EQ(o.lXmlFilter, -1);
  EXPECT_EQ(o.lMaxFilmeAufklappen, 10);
  // Flags 4 to 9 are on here, none of which the default word switches on.
  const uint8_t erwartet[16] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(o.flag[i], erwartet[i]) << "flag " << i;
  Optionen2 o2;
  EXPECT_EQ(packOptionen2Wort(o2), 8u);
}
