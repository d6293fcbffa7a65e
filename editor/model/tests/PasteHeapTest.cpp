// A paste reads the clipboard's block where it lies and converts it straight
// into the document's text blocks, which are global memory: operator new,
// which every other copy would come from, is asked for a few bytes however
// long the text (every operator new of this executable is counted,
// CountedHeap.h). So at most the clipboard's block and the document's text
// hold the pasted text at once.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/DocumentModel.h"
#include "testsupport/CountedHeap.h"
#include "testsupport/editor/RecordingOutside.h"

namespace vxedit {
namespace {

constexpr std::size_t kLength = std::size_t(1) << 20;
constexpr std::size_t kSlack = std::size_t(16) << 10;

// The clipboard as another program or a copy from a document leaves it.
void PutUnicode(testing::RecordingOutside& outside) {
  const std::u16string text(kLength, u'x');
  outside.SetClipboard(TClipFormat::UnicodeText, text.c_str(), 2 * (text.size() + 1));
}

void PutAnsi(testing::RecordingOutside& outside) {
  const std::string text(kLength, '\xe9');
  outside.SetClipboard(TClipFormat::AnsiText, text.c_str(), text.size() + 1);
}

void PutFormatted(testing::RecordingOutside& outside) {
  TDocumentModel source{outside};
  const std::u16string text(kLength, u'x');
  source.Buffer.InsertText(text.data(), 0, 0, DWORD(text.size()));
  TTextSelection all;
  all.Set(0, DWORD(text.size()));
  source.Context.ReadSelectionFrom(all);
  source.Buffer.Copy();
  outside.Clipboard.resize(1);  // the formatted block alone
}

TEST(ClipboardPaste, ALargeTextIsConvertedStraightIntoTheDocument) {
  const struct {
    const char* name;
    void (*put)(testing::RecordingOutside&);
    char16_t last;
  } cases[] = {{"Unicode text", PutUnicode, u'x'},
               {"ANSI text", PutAnsi, u'é'},
               {"formatted text", PutFormatted, u'x'}};
  for (const auto& c : cases) {
    testing::RecordingOutside outside;
    c.put(outside);
    TDocumentModel target{outside};
    const std::size_t before = vxtest::HeapRequests().Bytes;
    EXPECT_EQ(target.Buffer.Paste().Count, kLength) << c.name;
    EXPECT_LE(vxtest::HeapRequests().Bytes - before, kSlack) << c.name;
    EXPECT_EQ(target.Buffer.CharAt(DWORD(kLength - 1)), c.last) << c.name;
  }
}

}  // namespace
}  // namespace vxedit
