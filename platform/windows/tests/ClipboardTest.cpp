#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "testsupport/WindowTestSupport.h"

namespace {

class ClipboardTest : public WindowTest {
 protected:
  void TearDown() override {
    if (OpenClipboard(0)) {
      EmptyClipboard();
      CloseClipboard();
    }
    WindowTest::TearDown();
  }
  static HGLOBAL Block(const void* data, std::size_t size) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    std::memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
    return h;
  }
  static std::string Bytes(HANDLE h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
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
  const HGLOBAL block = Block(text.c_str(), (text.size() + 1) * 2);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(GetClipboardOwner(), editor);
  ASSERT_TRUE(OpenClipboard(0));
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))), text);
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  EXPECT_EQ(Bytes(GetClipboardData(CF_TEXT)), std::string("Ti\xe9ng \x80" "1\0", 9));
  CloseClipboard();
}

TEST_F(ClipboardTest, EightBitTextReadsAsUnicode) {
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Block("a\x93q\x94", 5));
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))),
            u"a\u201cq\u201d");
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  CloseClipboard();
}

TEST_F(ClipboardTest, PrivateAndRegisteredFormatsKeepTheirBytes) {
  const UINT format = RegisterClipboardFormatW(u"Tarvelix Document");
  EXPECT_GE(format, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatW(u"TARVELIX DOCUMENT"), format);
  EXPECT_NE(RegisterClipboardFormatW(u"Other"), format);
  WCHAR name[32];
  EXPECT_EQ(GetClipboardFormatNameW(format, name, 32), 17);
  EXPECT_EQ(GetClipboardFormatNameW(CF_TEXT, name, 32), 0);
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  SetClipboardData(CF_PRIVATEFIRST, Block("\x01\x02\x00\x03", 4));
  SetClipboardData(format, Block("doc", 3));
  SetClipboardData(CF_DIB, Block("BMINFO", 6));
  EXPECT_EQ(CountClipboardFormats(), 3);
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
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Block("x", 2));
  EXPECT_FALSE(OpenClipboard(b));
  EXPECT_EQ(GetOpenClipboardWindow(), a);
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u) << "not open";
  ASSERT_TRUE(OpenClipboard(b));
  Log().clear();
  EmptyClipboard();
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0], (LoggedMessage{a, WM_DESTROYCLIPBOARD}));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardOwner(), b);
  CloseClipboard();
}

}  // namespace
