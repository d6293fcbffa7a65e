/*
 * Checks which character a typed code turns into and where the word before a typed break ends.
 * Both functions work on a bare text buffer and a position, so no view or editor is needed. Each
 * table row loads its own text and passes the text's length as the caret position.
 */
#include "editor/editing/TypedChars.h"

#include <gtest/gtest.h>

#include "editor/model/DocumentModel.h"

namespace vxedit {
namespace {

// The rows share one document, so the old text must go before the new one is put in at 0.
void SetText(TDocumentModel& document, const std::u16string& text) {
  document.Buffer.Clear();
  document.Buffer.InsertText(text.data(), 0, 0, DWORD(text.size()));
}

TEST(TypedChars, SubstitutionTable) {
  TDocumentModel document;
  constexpr BYTE kNone = 0, kShiftCtrl = kShiftKey | kCtrlKey;
  // A quote opens at the start of the text or after white space and closes after a letter. Code 31
  // gives a long dash with Shift and Ctrl, a shorter one with Alt, and stays 31 with Ctrl alone.
  const struct {
    std::u16string before;
    WCHAR code;
    BYTE keys;
    WCHAR typed;
  } cases[] = {
      {u"", 34, kNone, 0x201C},       {u"a", 34, kNone, 0x201D},   {u"a\t", 34, kNone, 0x201C},
      {u"a\r\n", 34, kNone, 0x201C},  {u"a\r", 34, kNone, 0x201C}, {u"a ", 34, kNone, 0x201C},
      {u"a,", 34, kNone, 0x201C},     {u"a.", 34, kNone, 0x201C},  {u"a:", 34, kNone, 0x201C},
      {u"[", 34, kNone, 0x201C},      {u"]", 34, kNone, 0x201C},   {u"{", 34, kNone, 0x201C},
      {u"}", 34, kNone, 0x201C},      {u"(", 34, kNone, 0x201D},   {u"!", 34, kNone, 0x201D},
      {u"", 39, kNone, 0x2018},       {u"don", 39, kNone, 0x2019}, {u"x ", 39, kNone, 0x2018},
      {u"x", 31, kShiftCtrl, 0x2014}, {u"x", 31, kAltKey, 0x2013}, {u"x", 31, kCtrlKey, 31},
      {u"x", 15, kShiftCtrl, 0x00B0}, {u"x", 15, kCtrlKey, 15},    {u"x", u'a', kNone, u'a'},
  };
  for (const auto& c : cases) {
    SetText(document, c.before);
    EXPECT_EQ(SubstituteTyped(c.code, c.keys, document.Buffer, DWORD(c.before.size())), c.typed)
        << int(c.code) << " after \"" << std::string(c.before.begin(), c.before.end()) << "\"";
  }
}

// The text as it stands after the break was typed, the caret behind it.
TEST(TypedChars, BreakCharPositions) {
  TDocumentModel document;
  // The result is the last letter before the break: "one, " gives 2, skipping the comma. Without a
  // letter, as in "12 ", it is 0.
  const struct {
    std::u16string text;
    WCHAR code;
    LONG position;
  } cases[] = {
      {u"one\t", 9, 2},       {u"one two ", 32, 6}, {u"one, ", 32, 2}, {u"one\r\n", 13, 2},
      {u"word. \r\n", 13, 3}, {u" ", 32, 0},        {u"\r\n", 13, 0},  {u"12 ", 32, 0},
  };
  for (const auto& c : cases) {
    SetText(document, c.text);
    EXPECT_EQ(BreakCharPosition(document.Buffer, DWORD(c.text.size()), c.code), c.position)
        << std::string(c.text.begin(), c.text.end());
  }
}

}  // namespace
}  // namespace vxedit
