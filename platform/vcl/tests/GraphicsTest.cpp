/*
 * Checks colours, pens, brushes and fonts as values and as the system objects made from them. A
 * setter raises OnChange only when something really changes. Handle then supplies an object that
 * matches the current properties, and the tests read it back with GetObjectW to compare the two
 * sides.
 */
#include "platform/vcl/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/vcl/graphics/ColorNames.h"

#include "platform/text/Text.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/painting/SystemMetrics.h"

namespace {

TEST(ColorTest, SystemColoursAreLookedUp) {
  // A system colour carries 0xFF in its top byte and the system's index in the low one:
  // COLOR_BTNFACE is 15, hence 0x0F.
  EXPECT_EQ(clBtnFace, TColor(0xFF00000F));
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clBtnHighlight), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
  // Values that are not system colours pass through unchanged, including their top byte.
  EXPECT_EQ(ColorToRGB(TColor(PALETTERGB(1, 2, 3))), PALETTERGB(1, 2, 3));
}

TEST(ColorTest, EveryNamedColourHasOneNameAndOneValue) {
  std::set<TColor> values;
  std::set<std::string> names;
  for (const TColorName& n : ColorNames()) {
    // insert reports false for an element already present, so a repeated value or name fails with
    // the entry's name.
    EXPECT_TRUE(values.insert(n.Value).second) << n.Name;
    EXPECT_TRUE(names.insert(n.Name).second) << n.Name;
  }
  EXPECT_EQ(ColorNames().size(), 16u + 25u) << "the standard and the system colours";
  // The order of the table is fixed too: the tenth entry is red.
  EXPECT_STREQ(ColorNames()[9].Name, "clRed");
  EXPECT_EQ(ColorNames()[9].Value, TColor(0x0000FF));
}

TEST(PenTest, ChangesAndHandle) {
  TPen pen;
  int changes = 0;
  pen.OnChange = [&](TPersistent* sender) {
    EXPECT_EQ(sender, &pen);
    ++changes;
  };
  pen.SetColor(clBlack);  // no change
  // Width, style, colour and mode each differ from the defaults and count once, which makes 4 with
  // the black above left out.
  pen.SetWidth(2);
  pen.SetStyle(psDash);
  pen.SetColor(clBtnShadow);
  pen.SetMode(pmXor);
  EXPECT_EQ(changes, 4);
  LOGPEN logPen;
  HPEN handle = pen.Handle();
  // GetObjectW returns the number of bytes written. The structure is not initialised, so its
  // fields are read only after this holds.
  ASSERT_EQ(GetObjectW(handle, sizeof logPen, &logPen), int(sizeof logPen));
  EXPECT_EQ(logPen.lopnStyle, PS_DASH);
  EXPECT_EQ(logPen.lopnWidth.x, 2);
  EXPECT_EQ(logPen.lopnColor, GetSysColor(COLOR_BTNSHADOW));
  // Without a change in between, the same handle is returned and no new one is made.
  EXPECT_EQ(pen.Handle(), handle);
  pen.SetWidth(3);  // the old handle goes
  EXPECT_EQ(GetObjectType(handle), 0u);
  EXPECT_EQ(PenModeRop2(pmXor), R2_XORPEN);
  EXPECT_EQ(PenModeRop2(pmNotCopy), R2_NOTCOPYPEN);
}

TEST(BrushTest, StylesAndColour) {
  TBrush brush;
  brush.SetStyle(bsClear);
  brush.SetColor(clWhite);  // a colour makes it solid again
  EXPECT_EQ(brush.Style(), bsSolid);
  brush.SetColor(clInfoBk);
  LOGBRUSH logBrush;
  ASSERT_EQ(GetObjectW(brush.Handle(), sizeof logBrush, &logBrush), int(sizeof logBrush));
  EXPECT_EQ(logBrush.lbStyle, BS_SOLID);
  EXPECT_EQ(logBrush.lbColor, GetSysColor(COLOR_INFOBK));
  brush.SetStyle(bsClear);
  // The handle is asked for again because the one read before belonged to the solid brush.
  ASSERT_EQ(GetObjectW(brush.Handle(), sizeof logBrush, &logBrush), int(sizeof logBrush));
  EXPECT_EQ(logBrush.lbStyle, BS_NULL);
}

TEST(FontTest, DefaultsSizeAndHeight) {
  TFont font;
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.PixelsPerInch(), 96);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  struct Case {
    int height;
    int size;
  };
  // Points are -height * 72 / 96, rounded: 13 gives 9.75, so 10, and 11 gives 8.25, so 8. A
  // positive height gives a negative size.
  const Case cases[] = {{-13, 10}, {-12, 9}, {-16, 12}, {-11, 8}, {13, -10}, {0, 0}};
  for (const Case& c : cases) {
    font.SetHeight(c.height);
    EXPECT_EQ(font.Size(), c.size) << c.height;
  }
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -13);
  font.SetSize(11);
  // 11 * 96 / 72 is 14.67, rounded to 15 and stored as a negative height.
  EXPECT_EQ(font.Height(), -15);
}

TEST(FontTest, AssignAndHandle) {
  TFont source;
  source.SetName("Tahoma");
  source.SetHeight(-13);
  source.SetStyle({fsBold, fsUnderline});
  source.SetColor(clWhite);
  source.SetCharset(VIETNAMESE_CHARSET);
  TFont target;
  int changes = 0;
  target.OnChange = [&](TPersistent*) { ++changes; };
  target.Assign(&source);
  // Five properties differ, but an assignment reports them as one change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target.Name(), "Tahoma");
  EXPECT_EQ(target.Style(), (TFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(target.Color(), clWhite);
  target.Assign(&source);
  EXPECT_EQ(changes, 1);  // nothing new

  LOGFONTW logFont;
  ASSERT_EQ(GetObjectW(target.Handle(), sizeof logFont, &logFont), int(sizeof logFont));
  EXPECT_EQ(logFont.lfHeight, -13);
  EXPECT_EQ(logFont.lfWeight, FW_BOLD);
  EXPECT_EQ(logFont.lfUnderline, 1);
  EXPECT_EQ(logFont.lfItalic, 0);
  EXPECT_EQ(logFont.lfCharSet, VIETNAMESE_CHARSET);
  EXPECT_EQ(std::u16string(logFont.lfFaceName), u"Tahoma");

  // A font of another resolution keeps the points.
  TFont printer;
  // The points are carried over and the height is worked out afresh: 10 * 192 / 72 is 26.67, so
  // -27, where doubling -13 would give -26.
  printer.SetPixelsPerInch(192);
  printer.Assign(&source);
  EXPECT_EQ(printer.Size(), 10);
  EXPECT_EQ(printer.Height(), -27);
}

TEST(GraphicsObjectTest, AssignRefusesOtherClasses) {
  TPen pen;
  TBrush brush;
  try {
    pen.Assign(&brush);
    FAIL();
  } catch (const EConvertError& e) {
    // The message names the source class first and the target second.
    EXPECT_EQ(e.Message(), "Cannot assign a TBrush to a TPen");
  }
}

}  // namespace
