/*
 * Checks the conversion between COLORREF and hue, lightness and saturation, each on a scale of 0
 * to 255. One table drives a parameterised test that converts a colour, compares the three parts
 * and converts them back. Separate tests feed HLStoRGB with values chosen directly.
 */
#include <gtest/gtest.h>

#include "graphics/device/ColorModel.h"

namespace {

struct RoundTrip {
  const char* name;
  COLORREF color;
  INT h, l, s;
  // Kept apart from color because rounding can change the result: NearBlack goes in as (1, 2, 3)
  // and comes back as (0, 2, 4).
  COLORREF back;
  friend void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }
};

class ColorModelRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(ColorModelRoundTrip, ConvertsToHlsAndBack) {
  const RoundTrip& c = GetParam();
  // Starts at -1, which no row expects, so a part left unset fails.
  INT h = -1, l = -1, s = -1;
  RGBtoHLS(c.color, h, l, s);
  EXPECT_EQ(h, c.h);
  EXPECT_EQ(l, c.l);
  EXPECT_EQ(s, c.s);
  EXPECT_EQ(HLStoRGB(h, l, s), c.back);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, ColorModelRoundTrip,
    testing::Values(RoundTrip{"Red", RGB(255, 0, 0), 0, 128, 255, RGB(255, 0, 0)},
                    RoundTrip{"Green", RGB(0, 255, 0), 85, 128, 255, RGB(0, 255, 0)},
                    RoundTrip{"Blue", RGB(0, 0, 255), 170, 128, 255, RGB(0, 0, 255)},
                    RoundTrip{"MidGrey", RGB(128, 128, 128), 170, 128, 0, RGB(128, 128, 128)},
                    RoundTrip{"Black", RGB(0, 0, 0), 170, 0, 0, RGB(0, 0, 0)},
                    RoundTrip{"White", RGB(255, 255, 255), 170, 255, 0, RGB(255, 255, 255)},
                    RoundTrip{"SteelBlue", RGB(100, 150, 200), 149, 150, 122, RGB(100, 150, 200)},
                    // Half units added by the model move yellow's red down by one.
                    RoundTrip{"Yellow", RGB(255, 255, 0), 43, 128, 255, RGB(254, 255, 0)},
                    RoundTrip{"NearBlack", RGB(1, 2, 3), 149, 2, 128, RGB(0, 2, 4)},
                    // The top byte of a COLORREF carries no colour.
                    RoundTrip{"TopByteIgnored", 0x02000000 | RGB(255, 0, 0), 0, 128, 255, RGB(255, 0, 0)}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(ColorModel, SaturationZeroIsGreyOnlyWithoutHue) {
  // Greys carry hue 170 as the mark for no hue. With saturation 0, hue 0 gives black instead of a
  // grey.
  EXPECT_EQ(HLStoRGB(0, 128, 0), RGB(0, 0, 0));
  EXPECT_EQ(HLStoRGB(170, 128, 0), RGB(128, 128, 128));
}

// Full saturation puts the strongest channel at twice the lightness, 2 x 100 = 200, and the others
// at 0.
TEST(ColorModel, SaturatedGreenAtLowLightness) { EXPECT_EQ(HLStoRGB(85, 100, 255), RGB(0, 200, 0)); }

}  // namespace
