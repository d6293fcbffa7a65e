// Prints a small document as runs and formats, as a reader of the model
// sees it.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "editor/model/DocumentModel.h"
#include "platform/base/TextEncodings.h"

namespace vxedit {
namespace {

std::string Runs(const TDocumentModel& doc) {
  std::ostringstream out;
  const TEditorBuffer& buffer = doc.Buffer;
  DWORD start = 0;
  // The end position is included, because the terminator there closes the last paragraph just as a
  // CR closes the others.
  for (DWORD p = 0; p <= buffer.TextLength(); ++p) {
    const WCHAR c = buffer.Text[p];
    if (c == kCR || c == 0) {
      // At a paragraph end the attributes are no fonts: the byte at the CR or terminator is the
      // paragraph format index, and the next one holds the alignment.
      out << "paragraph " << start << ".." << p << " format " << int(buffer.Attr[p]) << " align "
          << int(buffer.Attr[p + 1] & kAlignmentBits) << "\n";
      DWORD run = start;
      for (DWORD q = start; q <= p; ++q) {
        // `q == p` is tested first, so the paragraph's format index is never compared as a font.
        // An empty paragraph has `q` equal to `run` and prints no font line.
        if (q == p || buffer.Attr[q] != buffer.Attr[run]) {
          if (q > run) {
            out << "  font " << int(buffer.Attr[run] & kFontBits) << ": \""
                << Utf16ToUtf8(std::u16string(buffer.Text + run, buffer.Text + q)) << "\"\n";
          }
          run = q;
        }
      }
      // Steps over the CR and the LF.
      start = p + 2;
    }
  }
  for (int i = 0; i < doc.Fonts.Count; ++i) {
    const TCharFormat& f = doc.Fonts.GetItem(i)->Format;
    out << "font " << i << ": " << f.FaceName << " " << f.Size << " pt style " << int(f.Style) << "\n";
  }
  for (int i = 0; i < doc.Paragraphs.Count; ++i) {
    const TParagraphFormat& f = doc.Paragraphs.GetItem(i)->Format;
    out << "paragraph format " << i << ": left " << f.LeftIndent << " in, user tabs "
        << UserTabStopCount(f.Tabs) << "\n";
  }
  return out.str();
}

TEST(DocumentViewer, PrintsRunsAndFormats) {
  TDocumentModel doc;
  TCharFormat bold;
  bold.SetFace("Arial");
  bold.Size = 14;
  bold.Style = kStyleBold;
  const int heading = doc.Fonts.Add(bold);
  TParagraphFormat indented;
  indented.LeftIndent = 0.5;
  // A default stop already stands at 2.0 inches; setting a user stop there must still count as
  // one.
  AddTabStop(indented.Tabs, 0, 1, 2.0);
  const int body = doc.Paragraphs.Add(indented);
  const std::u16string text = u"Bài 1\r\nHello, world";
  doc.Buffer.InsertText(text.data(), BYTE(heading), 0, DWORD(text.size()));
  TTextSelection selection;
  selection.PlaceCaret(7);
  doc.Context.ReadSelectionFrom(selection);
  // "Hello" starts at 7, behind five characters, CR and LF. The insertion moves it to 12 and the
  // text end from 19 to 24.
  doc.Buffer.InsertText(u"Say: ", doc.Buffer.FontAt(7), 7, 5);
  doc.Buffer.Attr[5] = BYTE(body);
  doc.Paragraphs.SetAlignment(0, 1);
  doc.Paragraphs.SetFormatIndex(doc.Buffer.TextLength(), BYTE(body));
  // Positions 12 to 16 are "Hello" after the insertion; setting them to font 0 splits the second
  // paragraph into three runs.
  for (DWORD p = 12; p < 17; ++p) doc.Buffer.Attr[p] = 0;

  const std::string view = Runs(doc);
  std::cout << view;
  EXPECT_EQ(view,
            "paragraph 0..5 format 1 align 1\n"
            "  font 1: \"Bài 1\"\n"
            "paragraph 7..24 format 1 align 0\n"
            "  font 1: \"Say: \"\n"
            "  font 0: \"Hello\"\n"
            "  font 1: \", world\"\n"
            "font 0: Times New Roman 11 pt style 0\n"
            "font 1: Arial 14 pt style 1\n"
            "paragraph format 0: left 0 in, user tabs 0\n"
            "paragraph format 1: left 0.5 in, user tabs 1\n");
}

}  // namespace
}  // namespace vxedit
