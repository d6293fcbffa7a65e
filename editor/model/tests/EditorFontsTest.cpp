/*
 * Pins down the document's font table, which turns character formats into GDI fonts and is indexed
 * by the buffer's attribute bytes. Adding a format first looks for an equal entry and returns its
 * index; placing one overwrites an entry only when no text outside the selection uses it. The
 * table holds at most 128 entries. The recording outside counts measuring contexts and change
 * notices, so the tests can tell when fonts are measured and when the outside hears of a change.
 */
#include "editor/model/EditorFonts.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/model/DocumentModel.h"
#include "platform/gdi/Gdi.h"
#include "testsupport/editor/RecordingOutside.h"
#include "testsupport/platform/DibCanvas.h"

namespace vxedit {
namespace {

TCharFormat Format(const char* face, SHORT size) {
  TCharFormat f;
  f.SetFace(face);
  f.Size = size;
  return f;
}

class FontsTest : public ::testing::Test {
 protected:
  testing::RecordingOutside outside;
  TDocumentModel doc{outside};
  TEditorFonts& fonts = doc.Fonts;

  // Reads the values back from the created font handle, so the checks see what GDI was given and
  // not just the stored format.
  LOGFONTA FontOf(int index) const {
    LOGFONTA lf{};
    GetObjectA(fonts.GetItem(index)->Font, sizeof lf, &lf);
    return lf;
  }
};

TEST_F(FontsTest, DefaultEntryIsTimesNewRomanAt15Pixels) {
  ASSERT_EQ(fonts.Count, 1);
  const TFontItem& item = *fonts.GetItem(0);
  EXPECT_STREQ(item.Format.FaceName, "Times New Roman");
  EXPECT_EQ(item.Format.Size, 11);
  EXPECT_EQ(item.Format.Scale, 100);
  EXPECT_EQ(item.Format.ShadowColor, kDefaultShadowColor);
  // 11 points at 96 dpi are 11 x 96 / 72 = 14.67, rounded to 15. The minus sign asks GDI for
  // character height, not cell height.
  EXPECT_EQ(FontOf(0).lfHeight, -15);
  TExLogFont font{};
  item.GetLogFont(font);
  EXPECT_EQ(font.LogFont.lfHeight, -15);
  EXPECT_EQ(font.LogFont.lfWeight, FW_NORMAL);
}

TEST_F(FontsTest, FontHeightFromSizeAndPosition) {
  // The height is rounded first, and a raised or lowered position then takes two thirds of it and
  // rounds again: 10 pt at 600 dpi give 83, and 83 x 2 / 3 = 55.3 gives 55. Rounding once at the
  // end would give 56.
  const struct {
    SHORT size;
    SHORT position;
    int dpi;
    LONG height;
  } cases[] = {{12, 0, 96, -16}, {12, -1, 96, -11}, {12, 1, 96, -11}, {11, 0, 96, -15},
               {9, 0, 96, -12},  {10, 0, 600, -83}, {10, 2, 600, -55}};
  for (const auto& c : cases) {
    // The resolution has to be set before SetFormat, which builds the font from it.
    doc.Context.LayoutDpiY = c.dpi;
    TCharFormat f = Format("Arial", c.size);
    f.VertPos = c.position;
    fonts.GetItem(0)->SetFormat(f);
    EXPECT_EQ(FontOf(0).lfHeight, c.height) << c.size << " pt at " << c.dpi;
  }
}

TEST_F(FontsTest, SubscriptIsDrawnAQuarterOfItsHeightLower) {
  TCharFormat f = Format("Arial", 12);
  f.VertPos = -1;
  TFontItem& item = *fonts.GetItem(0);
  item.SetFormat(f);
  // A positive shift lies further down the page: position -1 lowers the text and 1 raises it.
  EXPECT_GT(item.BaseShift, 0);
  EXPECT_LE(item.BaseShift, item.LineHeight / 4);
  f.VertPos = 1;
  item.SetFormat(f);
  EXPECT_LT(item.BaseShift, 0);
}

TEST_F(FontsTest, DrawTextPutsTheShadowUnderTheText) {
  TCharFormat f = Format("Arial", 20);
  f.Color = RGB(0, 0, 255);
  f.ShadowOffset = 3;
  f.ShadowColor = RGB(255, 0, 0);
  TFontItem& item = *fonts.GetItem(0);
  item.SetFormat(f);
  EXPECT_EQ(item.SampleHeight(), item.LineHeight + 7);
  const DibCanvas canvas(80, 50);
  const HDC dc = canvas.dc();
  // An opaque background would fill the cells behind the letters and could cover the shadow.
  SetBkMode(dc, TRANSPARENT);
  item.DrawText(dc, 2, 2, u"HH", 2);
  int text = 0;
  int shadow = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 80; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // Blue counts as text and red as shadow; blended edge pixels count as neither. The limits
      // below are low because exact counts depend on font rendering.
      text += GetBValue(c) > 200 && GetRValue(c) < 60;
      shadow += GetRValue(c) > 200 && GetBValue(c) < 60;
    }
  }
  EXPECT_GT(text, 20);
  EXPECT_GT(shadow, 5);
}

TEST_F(FontsTest, FontsAreMeasuredOnTheOutsidesContextUnlessOneIsGiven) {
  EXPECT_EQ(outside.MeasuringTaken, 1) << "the default entry";
  fonts.Add(Format("Arial", 12));
  fonts.GetItem(1)->ChangeSize(2);
  EXPECT_EQ(outside.MeasuringTaken, 3);
  const DibCanvas canvas(1, 1);
  // A context passed in serves all entries. The count stays at 3: the default entry, Add and
  // ChangeSize.
  fonts.UpdateAll(canvas.dc());
  EXPECT_EQ(outside.MeasuringTaken, 3);
  EXPECT_EQ(outside.MeasuringOut, 0) << "every context is given back";
}

TEST_F(FontsTest, ExtraFlagIsDroppedOnAddWithoutMakingDuplicates) {
  TCharFormat f = Format("Arial", 12);
  // Flag and reserved value have to be cleared before the search. Compared as given they would
  // miss the stored entry, and each call would add another.
  f.Style = kStyleExtra;
  f.Reserved = 9;
  const int index = fonts.Add(f);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(fonts.GetItem(1)->Format.Style, 0);
  EXPECT_EQ(fonts.GetItem(1)->Format.Reserved, 0u);
  EXPECT_EQ(fonts.FindOrAdd(f), 1) << "the same format again finds the stored entry";
  EXPECT_EQ(fonts.Add(f), 1);
  EXPECT_EQ(fonts.Count, 2);
}

TEST_F(FontsTest, AFullTableRefusesNewFormats) {
  // Entry 0 exists already, so size n lands at index n, up to 127. The loop ends only because each
  // size is a new format and so a new entry.
  for (SHORT size = 1; fonts.Count < 128; ++size) fonts.Add(Format("Arial", size));
  ASSERT_EQ(fonts.Count, 128);
  EXPECT_EQ(fonts.Add(Format("Courier New", 10)), kTableFull);
  EXPECT_EQ(fonts.Count, 128);
  // The a keeps entry 0 in use and nothing is selected, so PlaceFormat needs a new entry, which
  // the full table cannot give.
  doc.Buffer.InsertText(u"ab", 0, 0, 2);
  doc.Buffer.Attr[1] = 5;
  EXPECT_EQ(fonts.PlaceFormat(0, Format("Courier New", 10)), kTableFull) << "entry 0 is used";
  EXPECT_STREQ(fonts.GetItem(0)->Format.FaceName, "Times New Roman");
  EXPECT_EQ(fonts.Find(Format("Arial", 3)), 3);
}

TEST_F(FontsTest, PlaceFormatOverwritesOnlyAnUnusedEntry) {
  // c and d at 4 and 5 will be the selection. CR and LF at 2 and 3 get 0 as paragraph bytes, which
  // must not count as use of font 0.
  doc.Buffer.InsertText(u"ab\r\ncd", 1, 0, 6);
  // Unless the mark bit is masked off before comparing, b does not count as a user of entry 0.
  doc.Buffer.Attr[1] = kMarkBit;  // a marked character of entry 0
  doc.Buffer.Attr[4] = doc.Buffer.Attr[5] = 0;
  TTextSelection selection;
  // The ends are given in reverse order; the selection still covers 4 and 5.
  selection.Set(6, 4);
  doc.Context.ReadSelectionFrom(selection);
  EXPECT_TRUE(fonts.IsUsedElsewhere(0)) << "the marked character outside the selection";
  doc.Buffer.Attr[1] = 1;
  EXPECT_FALSE(fonts.IsUsedElsewhere(0)) << "only the selection and paragraph ends hold 0";
  EXPECT_EQ(fonts.PlaceFormat(0, Format("Arial", 20)), 0);
  EXPECT_STREQ(fonts.GetItem(0)->Format.FaceName, "Arial");

  doc.Context.DocType = DOC_USETEMPLATE;
  EXPECT_EQ(fonts.PlaceFormat(0, Format("Tahoma", 9)), 0) << "the last index; nothing changes";
  EXPECT_EQ(fonts.Count, 1);
  EXPECT_STREQ(fonts.GetItem(0)->Format.FaceName, "Arial");
}

TEST_F(FontsTest, TableOperations) {
  fonts.Add(Format("Arial", 12));
  TFaceReplaceRec rec;
  // The face is found although its case differs from the stored name.
  rec.OldFace = "ARIAL";
  rec.NewFace = "Tahoma";
  rec.Italic = 1;
  rec.Size = 14;
  TCharFormat bold = Format("Arial", 10);
  bold.Style = kStyleBold;
  fonts.Add(bold);
  fonts.ReplaceFace(rec);
  EXPECT_STREQ(fonts.GetItem(1)->Format.FaceName, "Tahoma");
  EXPECT_EQ(fonts.GetItem(1)->Format.Style, kStyleItalic);
  EXPECT_EQ(fonts.GetItem(2)->Format.Style, kStyleBold | kStyleItalic) << "bold -1 keeps";
  EXPECT_EQ(fonts.GetItem(2)->Format.Size, 14);
  // Entry 0 goes from 11 to 13, entries 1 and 2 from 14 to 16, the size replaced next.
  fonts.ChangeSizes(2);
  EXPECT_EQ(fonts.GetItem(0)->Format.Size, 13);
  fonts.ReplaceSize(16, 8);
  EXPECT_EQ(fonts.GetItem(1)->Format.Size, 8);
  fonts.SetColor(1, 0x808080);
  // Index 9 is beyond the 3 entries. GetItem would hand out entry 0 for it, so the setter has to
  // check the index itself; entry 0 still being black below shows that it does.
  fonts.SetColor(9, 0x808080);
  EXPECT_EQ(fonts.GetColor(1), 0x808080u);
  EXPECT_EQ(fonts.GetColor(9), 0u);
  fonts.MakeMonochrome();
  EXPECT_EQ(fonts.GetColor(1), 0xFFFFFFu);
  EXPECT_EQ(fonts.GetColor(0), 0u);
  EXPECT_EQ(fonts.GetItem(50), fonts.GetItem(0));
  EXPECT_EQ(fonts.GetItem(-1), fonts.GetItem(0));
}

TEST_F(FontsTest, TablesWriteAndReadBack) {
  fonts.Add(Format("Arial", 12));
  // The 3 bytes in front check that writing and reading keep to the offset. WriteTable returns the
  // offset behind the table.
  std::vector<BYTE> image(fonts.TableSize() + 3);
  EXPECT_EQ(fonts.WriteTable(image.data(), 3), image.size());
  TDocumentModel other;
  other.Fonts.Clear();
  std::size_t offset = 3;
  ASSERT_TRUE(other.Fonts.ReadTable84(image.data(), image.size(), offset, 2));
  EXPECT_EQ(offset, image.size());
  EXPECT_STREQ(other.Fonts.GetItem(1)->Format.FaceName, "Arial");
  // The first cut, 0, lies below the offset 3, so size minus offset must not wrap around. A failed
  // read leaves the offset and the two entries as they were.
  for (std::size_t cut = 0; cut < image.size(); cut += 41) {
    offset = 3;
    EXPECT_FALSE(other.Fonts.ReadTable84(image.data(), cut, offset, 2)) << cut;
    EXPECT_FALSE(other.Fonts.ReadTable72(image.data(), cut, offset, 3)) << cut;
    EXPECT_FALSE(other.Fonts.ReadTable58(image.data(), cut, offset, 4)) << cut;
    EXPECT_EQ(offset, 3u);
  }
  EXPECT_EQ(other.Fonts.Count, 2);
  offset = 0;
  // This count times the entry size does not fit in 32 bits and still has to be refused.
  EXPECT_FALSE(other.Fonts.ReadTable84(image.data(), image.size(), offset, 0xFFFFFFFF));
}

}  // namespace
}  // namespace vxedit

namespace vxedit {
namespace {

TEST(NotifyTest, TableChangesTellTheOutside) {
  testing::RecordingOutside outside;
  TDocumentModel doc(outside);
  const auto formatChanges = [&] { return outside.Count("FormatChanged"); };
  EXPECT_EQ(formatChanges(), 0) << "default entries are quiet";
  doc.Fonts.Add(Format("Arial", 12));
  EXPECT_EQ(formatChanges(), 1);
  doc.Fonts.Add(Format("Arial", 12));
  doc.Fonts.MakeMonochrome();
  doc.Fonts.UpdateAll(0);
  EXPECT_EQ(formatChanges(), 1) << "found entries, colours by rule and new fonts are quiet";
  doc.Fonts.SetColor(1, 0xFF);
  // No text uses entry 1, so it is overwritten in place. This call and its two neighbours give one
  // notice each, 1 + 3 = 4.
  doc.Fonts.PlaceFormat(1, Format("Arial", 13));
  doc.Fonts.ChangeSizes(1);
  EXPECT_EQ(formatChanges(), 4);
  TParagraphFormat indented;
  indented.LeftIndent = 1;
  doc.Paragraphs.Add(indented);
  EXPECT_EQ(formatChanges(), 5);
  // The notice comes although no paragraph has format 3.
  doc.Buffer.DeleteParagraphsOfFormat(3);
  EXPECT_EQ(formatChanges(), 6);
}

}  // namespace
}  // namespace vxedit
