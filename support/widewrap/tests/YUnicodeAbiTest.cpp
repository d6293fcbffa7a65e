// The forwarders, loaded as the wide-text layer loads them and called by
// name: each answers as the layer's own function does.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/WideStrings.h"
#include "platform/modules/Modules.h"
#include "platform/text/Text.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace {

// Loads the module afresh for each test, with a visible window and its device context to work on,
// and compares what an export returns or changes with the layer's direct call or a known value. Y
// turns a function and its name into a typed pointer to the matching export, and the Y_ macro
// supplies both from one word. The last test checks the numbering instead of behaviour.
class YUnicode : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A failed load ends SetUp here, and the test body is then skipped.
    module_ = LoadLibraryA(YUNICODE_PATH);
    ASSERT_NE(module_, 0u);
    window_ = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    dc_ = GetDC(window_);
  }
  void TearDown() override {
    // The device context goes back while its window is still there, and the base class, set up
    // first, is torn down last.
    ReleaseDC(window_, dc_);
    FreeLibrary(module_);
    WindowTest::TearDown();
  }

  // The export named "Y" + the function's name, with the function's type.
  template <typename Function>
  Function* Y(Function*, const char* name) {
    // The unnamed first parameter serves only to deduce the type: for lstrlenW the lookup is
    // "YlstrlenW" and the result is cast to lstrlenW's own type.
    FARPROC address = GetProcAddress(module_, (std::string("Y") + name).c_str());
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<Function*>(address);
  }

  HMODULE module_ = 0;
  HWND window_ = 0;
  HDC dc_ = 0;
};

// One argument gives both the address and the spelled name, so the type and the export looked up
// cannot disagree.
#define Y_(function) Y(&function, #function)

TEST_F(YUnicode, StringFunctions) {
  WCHAR buffer[16];
  EXPECT_EQ(Y_(lstrcpyW)(buffer, u"ab"), buffer);
  EXPECT_EQ(Y_(lstrcatW)(buffer, u"cd"), buffer);
  EXPECT_EQ(Y_(lstrlenW)(buffer), 4);
  // The count of 3 includes the terminator, so only "xy" is copied over the earlier "abcd".
  EXPECT_EQ(Y_(lstrcpynW)(buffer, u"xyz", 3), buffer);
  EXPECT_EQ(std::u16string(buffer), u"xy");
  EXPECT_LT(Y_(lstrcmpW)(u"A", u"a"), 0);
  EXPECT_EQ(Y_(lstrcmpiW)(u"A", u"a"), 0);
  EXPECT_EQ(Y_(CompareStringW)(LOCALE_USER_DEFAULT, NORM_IGNORECASE, u"A", -1, u"a", -1), CSTR_EQUAL);
  EXPECT_EQ(Y_(CharNextW)(buffer), buffer + 1);
  EXPECT_EQ(Y_(CharPrevW)(buffer, buffer + 1), buffer);
}

TEST_F(YUnicode, TextFunctions) {
  RECT direct{0, 0, 100, 0};
  // Both rectangles start out equal because DT_CALCRECT writes the measured size back into them.
  RECT forwarded = direct;
  EXPECT_EQ(Y_(DrawTextW)(dc_, u"Abc", -1, &forwarded, DT_CALCRECT),
            DrawTextW(dc_, u"Abc", -1, &direct, DT_CALCRECT));
  EXPECT_EQ(forwarded.right, direct.right);
  // DrawTextExW takes a writable string, so a literal will not do.
  WCHAR text[] = u"Abc";
  EXPECT_EQ(Y_(DrawTextExW)(dc_, text, -1, &forwarded, DT_CALCRECT, nullptr),
            DrawTextExW(dc_, text, -1, &direct, DT_CALCRECT, nullptr));

  SIZE a, b;
  EXPECT_TRUE(Y_(GetTextExtentPoint32W)(dc_, u"Abc", 3, &a));
  GetTextExtentPoint32W(dc_, u"Abc", 3, &b);
  EXPECT_EQ(a.cx, b.cx);
  EXPECT_TRUE(Y_(GetTextExtentPointW)(dc_, u"Abc", 3, &a));
  // b still holds the direct GetTextExtentPoint32W result, which the older function is expected to
  // match in height.
  EXPECT_EQ(a.cy, b.cy);
  EXPECT_EQ(Y_(GetTabbedTextExtentW)(dc_, u"a\tb", 3, 0, nullptr),
            GetTabbedTextExtentW(dc_, u"a\tb", 3, 0, nullptr));
  EXPECT_EQ(Y_(TabbedTextOutW)(dc_, 0, 0, u"a\tb", 3, 0, nullptr, 0),
            TabbedTextOutW(dc_, 0, 0, u"a\tb", 3, 0, nullptr, 0));
  EXPECT_TRUE(Y_(TextOutW)(dc_, 1, 1, u"Abc", 3));
  EXPECT_TRUE(Y_(ExtTextOutW)(dc_, 1, 1, 0, nullptr, u"Abc", 3, nullptr));
  // With no output callback, GrayStringW takes the LPARAM as a pointer to the text itself.
  EXPECT_EQ(Y_(GrayStringW)(dc_, 0, nullptr, reinterpret_cast<LPARAM>(u"Abc"), 3, 0, 0, 0, 0),
            GrayStringW(dc_, 0, nullptr, reinterpret_cast<LPARAM>(u"Abc"), 3, 0, 0, 0, 0));

  GLYPHMETRICS forwardedGlyph, directGlyph;
  // Each pair is a fraction followed by a whole number, so {0, 1} is 1.0 and the glyph is not
  // transformed.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  EXPECT_EQ(Y_(GetGlyphOutlineW)(dc_, u'A', GGO_METRICS, &forwardedGlyph, 0, nullptr, &identity),
            GetGlyphOutlineW(dc_, u'A', GGO_METRICS, &directGlyph, 0, nullptr, &identity));
  EXPECT_EQ(forwardedGlyph.gmCellIncX, directGlyph.gmCellIncX);
}

// The caller's counter travels through the enumeration's last argument; returning TRUE keeps the
// enumeration going.
BOOL CountProperty(HWND, LPWSTR, HANDLE, ULONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST_F(YUnicode, WindowTextAndProperties) {
  EXPECT_TRUE(Y_(SetWindowTextW)(window_, u"Việt"));
  WCHAR text[16];
  EXPECT_EQ(Y_(GetWindowTextW)(window_, text, 16), GetWindowTextW(window_, text, 16));
  EXPECT_EQ(std::u16string(text), u"Việt");
  // The accented letter is a single UTF-16 unit, hence 4.
  EXPECT_EQ(Y_(GetWindowTextLengthW)(window_), 4);
  EXPECT_EQ(Y_(SendMessageW)(window_, WM_GETTEXTLENGTH, 0, 0), 4);

  EXPECT_TRUE(Y_(SetPropW)(window_, u"EDOBJ", 42));
  EXPECT_EQ(Y_(GetPropW)(window_, u"EDOBJ"), 42u);
  int count = 0;
  Y_(EnumPropsExW)(window_, CountProperty, reinterpret_cast<LPARAM>(&count));
  // A count of 1 also relies on the new window having no other properties.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Y_(RemovePropW)(window_, u"EDOBJ"), 42u);
  // Read through the layer directly, to show that the export removed the property from the window
  // itself.
  EXPECT_EQ(GetPropW(window_, u"EDOBJ"), 0u);
}

TEST_F(YUnicode, ClassesAndWindows) {
  WNDCLASSW wc;
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = u"YTestClass";
  EXPECT_NE(Y_(RegisterClassW)(&wc), 0);
  WNDCLASSEXW wcx;
  wcx.cbSize = sizeof wcx;
  wcx.lpfnWndProc = RecordingProc;
  wcx.lpszClassName = u"YTestClassEx";
  EXPECT_NE(Y_(RegisterClassExW)(&wcx), 0);
  WNDCLASSW info;
  // A class registered through the Ex structure is read back through the plain one.
  EXPECT_TRUE(Y_(GetClassInfoW)(0, u"YTestClassEx", &info));
  EXPECT_EQ(info.lpfnWndProc, &RecordingProc);

  const HWND byEx = Y_(CreateWindowExW)(0, u"YTestClass", u"one", WS_POPUP, 1, 2, 30, 40, 0, 0, 0, nullptr);
  using CreateWindowW = HWND(LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, void*);
  // Looked up without Y_, using the function type written out above. That type lacks the leading
  // extended style that CreateWindowExW takes.
  auto* create = reinterpret_cast<CreateWindowW*>(GetProcAddress(module_, "YCreateWindowW"));
  ASSERT_NE(create, nullptr);
  const HWND plain = create(u"YTestClass", u"two", WS_POPUP, 1, 2, 30, 40, 0, 0, 0, nullptr);
  ASSERT_NE(byEx, 0u);
  ASSERT_NE(plain, 0u);
  // The Ex call passed an extended style of 0 and otherwise the same style, position and size, so
  // the two windows must agree.
  EXPECT_EQ(GetWindowLongW(plain, GWL_STYLE), GetWindowLongW(byEx, GWL_STYLE));
  EXPECT_EQ(GetWindowLongW(plain, GWL_EXSTYLE), GetWindowLongW(byEx, GWL_EXSTYLE));
  RECT a, b;
  GetWindowRect(plain, &a);
  GetWindowRect(byEx, &b);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_EQ(Y_(GetWindowLongW)(plain, GWL_STYLE), GetWindowLongW(plain, GWL_STYLE));
  EXPECT_EQ(Y_(FindWindowW)(u"YTestClass", u"two"), plain);

  EXPECT_EQ(Y_(GetClassLongW)(plain, GCL_STYLE), GetClassLongW(plain, GCL_STYLE));
  // The style is set through the export and read back directly, which proves the change reached
  // the layer's class.
  Y_(SetClassLongW)(plain, GCL_STYLE, CS_DBLCLKS);
  EXPECT_EQ(GetClassLongW(plain, GCL_STYLE), DWORD(CS_DBLCLKS));

  // Creating the windows may already have logged messages, so the log is emptied to leave only
  // what the next call adds.
  Log().clear();
  Y_(CallWindowProcW)(RecordingProc, plain, WM_USER + 7, 1, 2);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().back().message, WM_USER + 7);

  // A class cannot be unregistered while windows of it exist, so both go first.
  DestroyWindow(byEx);
  DestroyWindow(plain);
  EXPECT_TRUE(Y_(UnregisterClassW)(u"YTestClass", 0));
  EXPECT_TRUE(Y_(UnregisterClassW)(u"YTestClassEx", 0));
}

TEST_F(YUnicode, MessageBox) {
  // The answer is queued before the box is shown, and the call then returns it without a user.
  vxheadless::QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(Y_(MessageBoxW)(window_, u"Text", u"Caption", MB_OKCANCEL), IDCANCEL);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].caption, u"Caption");
}

TEST_F(YUnicode, EveryOrdinalNamesItsExport) {
  // The order matters: a name's place in this list is the ordinal it is checked against, so
  // "YCreateWindowW", the 27th, must be export 27.
  const char* names[] = {"YlstrcatW",
                         "YlstrcmpW",
                         "YlstrcmpiW",
                         "YlstrcpyW",
                         "YlstrcpynW",
                         "YlstrlenW",
                         "YCharNextW",
                         "YCharPrevW",
                         "YDrawTextW",
                         "YDrawTextExW",
                         "YGrayStringW",
                         "YTabbedTextOutW",
                         "YGetTabbedTextExtentW",
                         "YSetPropW",
                         "YGetPropW",
                         "YRemovePropW",
                         "YEnumPropsExW",
                         "YTextOutW",
                         "YExtTextOutW",
                         "YSetWindowTextW",
                         "YGetWindowTextW",
                         "YGetWindowTextLengthW",
                         "YGetClassLongW",
                         "YSetClassLongW",
                         "YFindWindowW",
                         "YCreateWindowExW",
                         "YCreateWindowW",
                         "YCompareStringW",
                         "YGetClassInfoW",
                         "YSendMessageW",
                         "YGetGlyphOutlineW",
                         "YGetTextExtentPointW",
                         "YGetTextExtentPoint32W",
                         "YMessageBoxW",
                         "YRegisterClassW",
                         "YUnregisterClassW",
                         "YRegisterClassExW",
                         "YGetWindowLongW",
                         "YCallWindowProcW"};
  WORD ordinal = 1;
  for (const char* name : names) {
    // Checked first because two failed lookups would compare equal below.
    EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
    // MAKEINTRESOURCEA passes the number in place of a name pointer; the ordinal moves on once per
    // name.
    EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal++)), GetProcAddress(module_, name)) << name;
  }
}

}  // namespace
