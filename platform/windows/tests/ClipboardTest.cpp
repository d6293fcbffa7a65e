/*
 * Exercises the clipboard first within the process, then against a fake desktop clipboard that
 * another program can write to. Data goes in as global memory blocks and is read back as bytes or
 * UTF-16 text, which shows the conversions between text formats. In the desktop tests the back
 * end's fields record what was published and how often the desktop was asked. Setting and getting
 * data need an open clipboard, and the window that opened it becomes the owner when it empties it.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/base/GlobalMemory.h"
#include "platform/windows/backend/BackEnd.h"
#include "testsupport/HeapInUse.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace {

class ClipboardTest : public WindowTest {
 protected:
  // The clipboard outlives a test's windows, so it is emptied here, before the base class cleans
  // up, and the next test starts with nothing on it.
  void TearDown() override {
    if (OpenClipboard(0)) {
      EmptyClipboard();
      CloseClipboard();
    }
    WindowTest::TearDown();
  }
  // Copies exactly `size` bytes, so callers passing text must count its terminator. The clipboard
  // owns the block once SetClipboardData accepts it.
  static HGLOBAL Block(const void* data, std::size_t size) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    std::memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
    return h;
  }
  static std::string Bytes(HANDLE h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    // The length comes from the block and not from a terminator, so zeros inside the data and the
    // final zero take part in the comparison.
    std::string out(p, GlobalSize(h));
    GlobalUnlock(h);
    return out;
  }
};

TEST_F(ClipboardTest, UnicodeTextRoundTripsAndReadsAsWindows1252Text) {
  const HWND editor = Make(WS_POPUP, {0, 0, 10, 10});
  const std::u16string text = u"Tiéng \u20ac1";
  ASSERT_TRUE(OpenClipboard(editor));
  ASSERT_TRUE(EmptyClipboard());
  // Eight characters and a terminator at two bytes each make 18 bytes.
  const HGLOBAL block = Block(text.c_str(), (text.size() + 1) * 2);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  // Only Unicode text was set; the 8-bit format is offered because it can be converted from it.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(GetClipboardOwner(), editor);
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))), text);
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  // The literal is split because "\x801" would be read as one long hex escape. The length 9 is
  // eight characters and the terminator.
  EXPECT_EQ(Bytes(GetClipboardData(CF_TEXT)), std::string("Ti\xe9ng \x80"
                                                          "1\0",
                                                          9));
  CloseClipboard();
}

TEST_F(ClipboardTest, EightBitTextReadsAsUnicode) {
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  // 0x93 and 0x94 are the curly double quotes in Windows-1252; the fifth byte is the terminator.
  SetClipboardData(CF_TEXT, Block("a\x93q\x94", 5));
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))),
            u"a\u201cq\u201d");
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  CloseClipboard();
}

TEST_F(ClipboardTest, PrivateAndRegisteredFormatsKeepTheirBytes) {
  const UINT format = RegisterClipboardFormatW(u"Tarvelix Document");
  // Registered formats start at 0xC000, clear of the predefined and private ones.
  EXPECT_GE(format, 0xC000u);
  // Names are compared without regard to case, so both spellings share one format.
  EXPECT_EQ(RegisterClipboardFormatW(u"TARVELIX DOCUMENT"), format);
  EXPECT_NE(RegisterClipboardFormatW(u"Other"), format);
  WCHAR name[32];
  // The result counts characters without the terminator: 8 + 1 + 8 = 17. Predefined formats have
  // no registered name and give 0.
  EXPECT_EQ(GetClipboardFormatNameW(format, name, 32), 17);
  EXPECT_EQ(GetClipboardFormatNameW(CF_TEXT, name, 32), 0);
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  SetClipboardData(CF_PRIVATEFIRST, Block("\x01\x02\x00\x03", 4));
  SetClipboardData(format, Block("doc", 3));
  SetClipboardData(CF_DIB, Block("BMINFO", 6));
  EXPECT_EQ(CountClipboardFormats(), 3);
  // Enumeration follows the order in which the formats were set: 0 asks for the first, and the
  // last one is followed by 0.
  EXPECT_EQ(EnumClipboardFormats(0), CF_PRIVATEFIRST);
  EXPECT_EQ(EnumClipboardFormats(CF_PRIVATEFIRST), format);
  EXPECT_EQ(EnumClipboardFormats(CF_DIB), 0u);
  EXPECT_EQ(Bytes(GetClipboardData(CF_PRIVATEFIRST)), std::string("\x01\x02\x00\x03", 4));
  EXPECT_EQ(Bytes(GetClipboardData(CF_DIB)), "BMINFO");
  CloseClipboard();
}

TEST_F(ClipboardTest, OpenClipboardIsExclusiveAndEmptyingTellsTheOldOwner) {
  const HWND a = Make(WS_POPUP, {0, 0, 10, 10});
  const HWND b = Make(WS_POPUP, {0, 0, 10, 10});
  EXPECT_EQ(SetClipboardData(CF_TEXT, Block("x", 2)), 0u) << "not open";
  ASSERT_TRUE(OpenClipboard(a));
  // Emptying makes `a` the owner, which is why `a` is told when `b` empties the clipboard later.
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Block("x", 2));
  EXPECT_FALSE(OpenClipboard(b));
  EXPECT_EQ(GetOpenClipboardWindow(), a);
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u) << "not open";
  ASSERT_TRUE(OpenClipboard(b));
  // Clearing the log here leaves only what the next call causes. No messages are pumped, so
  // WM_DESTROYCLIPBOARD has to be sent directly.
  Log().clear();
  EmptyClipboard();
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], (LoggedMessage{a, WM_DESTROYCLIPBOARD}));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardOwner(), b);
  CloseClipboard();
}

// A desktop clipboard another program may write to.
class DesktopBackEnd final : public vxwin::BackEnd {
 public:
  // Goes through Copy, so the process's own text raises `changed` too, and the platform has to
  // recognize that text as its own.
  void PublishClipboardText(const std::u16string& text) override {
    Copy(text);
    ++published;
  }
  // Reading the flag clears it, so one change is reported once.
  bool DesktopClipboardChanged() override { return std::exchange(changed, false); }
  std::optional<std::u16string> DesktopClipboardText() override {
    ++asked;
    return desktop;
  }
  // What another program (or the process itself) copies.
  void Copy(const std::u16string& text) {
    desktop = text;
    changed = true;
  }
  std::optional<std::u16string> desktop;
  bool changed = false;
  int published = 0;
  int asked = 0;
};

class DesktopClipboardTest : public ClipboardTest {
 protected:
  void SetUp() override {
    ClipboardTest::SetUp();
    vxwin::SetBackEnd(&desktop_);
  }
  void TearDown() override {
    // The base class empties the clipboard while desktop_ is still the back end. The headless one
    // must be installed before this object dies, or the platform would keep a pointer to a
    // destroyed member.
    ClipboardTest::TearDown();
    vxheadless::Install();
  }

  // Replaces the whole clipboard with a single format. A failed ASSERT leaves only this helper and
  // not the test that called it.
  static void Put(HWND owner, UINT format, HGLOBAL block) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(format, block);
    CloseClipboard();
  }
  // Pastes as a program would and copies the text out before unlocking. The bracketed results tell
  // a clipboard that would not open from one without text.
  static std::u16string WideText() {
    if (!OpenClipboard(0)) return u"(not open)";
    const HANDLE h = GetClipboardData(CF_UNICODETEXT);
    std::u16string text = h ? std::u16string(static_cast<const char16_t*>(GlobalLock(h))) : u"(none)";
    if (h) GlobalUnlock(h);
    CloseClipboard();
    return text;
  }

  DesktopBackEnd desktop_;
};

TEST_F(DesktopClipboardTest, TextTheProgramSetsReachesTheDesktopWithItsLineEnds) {
  const HWND editor = Make(WS_POPUP, {0, 0, 10, 10});
  const std::u16string vietnamese = u"Tài liệu đã thay đổi.\r\nLưu lại không?";
  Put(editor, CF_UNICODETEXT, Block(vietnamese.c_str(), (vietnamese.size() + 1) * 2));
  EXPECT_EQ(desktop_.desktop, std::u16string(u"Tài liệu đã thay đổi.\nLưu lại không?"));
  Put(editor, CF_TEXT, Block("caf\xe9", 5));
  EXPECT_EQ(desktop_.desktop, std::u16string(u"café")) << "8-bit text as the platform converts it";
  const UINT own = RegisterClipboardFormatW(u"Velmorax Rich Text");
  Put(editor, own, Block("{rich}", 6));
  // The new contents have no text format, so the desktop receives an empty string in place of
  // "café".
  EXPECT_EQ(desktop_.desktop, std::u16string()) << "no text: the desktop's old text is not left for others";
  ASSERT_TRUE(OpenClipboard(editor));
  EXPECT_EQ(Bytes(GetClipboardData(own)), std::string("{rich}")) << "the private format stays in the process";
  CloseClipboard();
  const int before = desktop_.published;
  WideText();
  EXPECT_EQ(desktop_.published, before) << "reading sets nothing";
}

TEST_F(DesktopClipboardTest, TextAnotherProgramPutThereIsPastedAndItsOwnerLetGo) {
  const HWND editor = Make(WS_POPUP, {0, 0, 10, 10});
  const UINT own = RegisterClipboardFormatW(u"Velmorax Rich Text");
  const std::u16string mine = u"mine";
  ASSERT_TRUE(OpenClipboard(editor));
  EmptyClipboard();
  SetClipboardData(own, Block("{rich}", 6));
  SetClipboardData(CF_UNICODETEXT, Block(mine.c_str(), (mine.size() + 1) * 2));
  CloseClipboard();
  // Publishing raised `changed`, yet the desktop's text equals the process's own, so the private
  // format beside it survives.
  EXPECT_TRUE(IsClipboardFormatAvailable(own)) << "the desktop holds the process's own text: nothing changes";
  Log().clear();
  desktop_.Copy(u"phiếu học tập\nhai");
  // This query notices the change and adopts the new text, which drops the process's formats,
  // leaves no owner and tells the old one exactly once.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(own));
  EXPECT_EQ(GetClipboardOwner(), HWND(0));
  EXPECT_EQ(std::count_if(Log().begin(), Log().end(),
                          [](const LoggedMessage& m) { return m.message == WM_DESTROYCLIPBOARD; }),
            1);
  EXPECT_EQ(WideText(), u"phiếu học tập\r\nhai");
  ASSERT_TRUE(OpenClipboard(0));
  // Windows-1252 lacks three of the letters, and each becomes a question mark. The length is 13 +
  // 2 + 3 characters and the terminator, 19 in all.
  EXPECT_EQ(Bytes(GetClipboardData(CF_TEXT)), std::string("phi?u h?c t?p\r\nhai", 19))
      << "with its terminator";
  CloseClipboard();
  desktop_.Copy(u"");
  EXPECT_EQ(WideText(), u"phiếu học tập\r\nhai") << "an empty desktop clipboard takes nothing away";
}

TEST_F(DesktopClipboardTest, TheDesktopsLineEndsBecomeTheProgramsAndBack) {
  struct Case {
    std::u16string_view desktop;
    std::u16string_view program;
  };
  // A line feed gains a carriage return unless one already stands before it, and a lone carriage
  // return stays as it is. So "\n\n" becomes two full line ends while "a\r\r\nb" is left alone.
  const Case cases[] = {
      {u"a\nb", u"a\r\nb"},       {u"a\r\nb", u"a\r\nb"}, {u"\n\n", u"\r\n\r\n"},     {u"a\rb", u"a\rb"},
      {u"a\r\r\nb", u"a\r\r\nb"}, {u"end\r", u"end\r"},   {u"\nstart", u"\r\nstart"},
  };
  for (const Case& c : cases) {
    desktop_.Copy(std::u16string(c.desktop));
    EXPECT_EQ(WideText(), c.program);
  }
  const HWND editor = Make(WS_POPUP, {0, 0, 10, 10});
  const std::u16string lines = u"a\r\n\r\nb\rc\r\n";
  Put(editor, CF_UNICODETEXT, Block(lines.c_str(), (lines.size() + 1) * 2));
  // On the way out each CR LF pair shrinks to a line feed, and the lone carriage return before "c"
  // is kept.
  EXPECT_EQ(desktop_.desktop, std::u16string(u"a\n\nb\rc\n"));
}

// A large text on the desktop is fetched and converted once, when it
// arrives; the queries a program makes at every turn cost nothing.
TEST_F(DesktopClipboardTest, QueriesAskTheDesktopOnlyAfterItChanged) {
  std::u16string large;
  for (int line = 0; line < 240000; ++line) large += u"line line\n";
  desktop_.Copy(large);
  for (int query = 0; query < 100; ++query) {
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // The adopted Unicode text and the 8-bit text converted from it.
    EXPECT_EQ(CountClipboardFormats(), 2);
  }
  EXPECT_EQ(desktop_.asked, 1);
  const std::u16string pasted = WideText();
  // Each of the 240000 lines gains one carriage return, so 2400000 characters become 2640000.
  EXPECT_EQ(pasted.size(), large.size() + 240000);
  EXPECT_EQ(pasted.substr(0, 22), u"line line\r\nline line\r\n");
  EXPECT_EQ(desktop_.asked, 1) << "opening the clipboard asks no more";
  desktop_.Copy(u"new");
  EXPECT_EQ(WideText(), u"new");
  EXPECT_EQ(desktop_.asked, 2);
}

// A large text another program copied is held once, in its clipboard
// block: no copy of it stays behind to know it again.
TEST_F(DesktopClipboardTest, AnAdoptedTextIsHeldOnlyInItsBlock) {
  const std::u16string large(std::size_t(1) << 20, u'x');
  desktop_.Copy(large);
  // Measured after Copy, so the fake desktop's own string is not counted against the platform.
  const std::size_t before = vxtest::HeapBytesInUse();
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  const std::size_t block = (large.size() + 1) * sizeof(char16_t);
  // The block takes 2097154 bytes and 64 KiB is allowed for everything else. A second copy of
  // about 2 MiB would break the limit.
  EXPECT_LE(vxtest::HeapBytesInUse() - before, block + (std::size_t(64) << 10));
  EXPECT_EQ(WideText(), large);
  desktop_.Copy(large);
  EXPECT_EQ(WideText(), large) << "the same text again changes nothing";
}

}  // namespace
