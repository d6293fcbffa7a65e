// Where a line of text stands in a field of fixed height: every mark of
// its letters inside the field, and the field's own place kept where they
// fit there.
#include "platform/text/TextInField.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/TestFont.h"

namespace {

constexpr int kMargin = 40;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The rows of ink a text drawn with its cell's top at `top` of a field
// `height` rows tall leaves above the field and below it.
struct Outside {
  int above = 0;
  int below = 0;
};

Outside InkOutside(HDC dc, const DibCanvas& canvas, std::u16string_view text, int top, int height) {
  TextOutW(dc, 4, kMargin + top, text.data(), int(text.size()));
  Outside outside;
  for (int y = 0; y < 2 * kMargin + height; ++y) {
    bool ink = false;
    for (int x = 0; x < 300 && !ink; ++x) ink = canvas.At(x, y) != kWhite;
    if (ink && y < kMargin) ++outside.above;
    if (ink && y >= kMargin + height) ++outside.below;
  }
  return outside;
}

struct FieldCase {
  const char16_t* face;
  LONG em;  // negative: pixels an em
  LONG weight;
  int height;
  int usual;
  const char16_t* text;
};

// The answer fields' stand-in face at the course's 14 points in its 23-
// and 25-pixel fields, at 12 points in a field as tall as its cell, and
// the bold sans-serif of the look-up tables' 18-pixel search field.
const FieldCase kCases[] = {
    {u"Palatino Linotype", -19, FW_NORMAL, 23, -3, u"Ế Ề Ể Ễ"},
    {u"Palatino Linotype", -19, FW_NORMAL, 23, -3, u"Ấ Ẩ Ỗ"},
    {u"Palatino Linotype", -19, FW_NORMAL, 23, -3, u"Ặ"},
    {u"Palatino Linotype", -19, FW_NORMAL, 23, -3, u"gypsy"},
    {u"Palatino Linotype", -19, FW_NORMAL, 23, -3, u"Tiếng Việt"},
    {u"Palatino Linotype", -19, FW_NORMAL, 25, -1, u"Ể"},
    {u"Palatino Linotype", -19, FW_NORMAL, 25, -1, u"Ỷ quậy"},
    {u"Palatino Linotype", -16, FW_NORMAL, 22, 0, u"Ế Ề Ể Ễ Ặ Ớ Ừ Ỷ"},
    {u"Palatino Linotype", -16, FW_NORMAL, 22, 0, u"Ể Ặ ạ"},
    {u"Palatino Linotype", -16, FW_BOLD, 22, 0, u"Ể Ặ ạ"},
    {u"Arial", -11, FW_BOLD, 18, 0, u"É È Ê Ë Å"},
    {u"Arial", -11, FW_BOLD, 18, 0, u"Égypte"},
};

TEST(TextInField, EveryMarkOfTheLettersStaysInsideTheField) {
  for (const FieldCase& c : kCases) {
    SCOPED_TRACE(
        testing::Message() << std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)) << " "
                           << c.em << " in " << c.height << " rows, case " << &c - kCases);
    DibCanvas canvas(300, 2 * kMargin + c.height);
    ScopedFont font(canvas.dc(), c.face, c.em, 0, c.weight);
    SetBkMode(canvas.dc(), TRANSPARENT);
    const std::u16string_view text = c.text;
    const int top = LineTopInField(canvas.dc(), text, c.usual, c.height);
    const Outside outside = InkOutside(canvas.dc(), canvas, text, top, c.height);
    EXPECT_EQ(outside.above, 0);
    EXPECT_EQ(outside.below, 0);
  }
}

// Text whose ink fits where the field puts it stays there: English in the
// course's fields, and a field the letters all fit in.
TEST(TextInField, TextThatFitsWhereTheFieldPutsItStaysThere) {
  const FieldCase cases[] = {
      {u"Palatino Linotype", -19, FW_NORMAL, 23, -3, u"went to the zoo"},
      {u"Palatino Linotype", -19, FW_NORMAL, 23, -3, u"gypsy"},
      {u"Palatino Linotype", -19, FW_NORMAL, 40, 7, u"Ể gypsy ỵ"},
      {u"Arial", -11, FW_BOLD, 18, 3, u"É È Ê Ë Å"},
      {kTestFaceName, -16, FW_NORMAL, 16, 0, u"ABC"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    DibCanvas canvas(300, 2 * kMargin + c.height);
    ScopedFont font(canvas.dc(), c.face, c.em, 0, c.weight);
    SetBkMode(canvas.dc(), TRANSPARENT);
    const Outside outside = InkOutside(canvas.dc(), canvas, c.text, c.usual, c.height);
    ASSERT_EQ(outside.above + outside.below, 0) << "the case's text fits where the field puts it";
    EXPECT_EQ(LineTopInField(canvas.dc(), c.text, c.usual, c.height), c.usual);
  }
}

// A field too low for the letters shows the marks above the line: the
// tallest capital's marks outrank a tail below.
TEST(TextInField, AFieldTooLowForTheTextShowsTheMarksAboveTheLine) {
  const FieldCase cases[] = {
      {u"Palatino Linotype", -19, FW_NORMAL, 16, 0, u"Ể gypsy"},
      {u"Palatino Linotype", -16, FW_NORMAL, 22, 0, u"Ể gypsy"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    DibCanvas canvas(300, 2 * kMargin + c.height);
    ScopedFont font(canvas.dc(), c.face, c.em, 0, c.weight);
    SetBkMode(canvas.dc(), TRANSPARENT);
    const int top = LineTopInField(canvas.dc(), c.text, c.usual, c.height);
    const Outside outside = InkOutside(canvas.dc(), canvas, c.text, top, c.height);
    EXPECT_EQ(outside.above, 0);
    EXPECT_GT(outside.below, 0);
  }
}

TEST(TextInField, WithoutADeviceContextTheFieldsPlaceStays) { EXPECT_EQ(LineTopInField(0, u"Ể", 5, 10), 5); }

}  // namespace
