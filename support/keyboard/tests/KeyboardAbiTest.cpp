// Both builds of the keyboard library, loaded as other libraries load them
// and called only through their exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/modules/Modules.h"
#include "platform/modules/Resources.h"
#include "support/keyboard/KeyboardHook.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace {

// What differs between the builds: the file to load, the name in its version information, the
// suffix of the test names and the face colour of the main icon.
struct Build {
  const char* path;
  const char16_t* internalName;
  const char* testName;
  COLORREF mainIconFace;
};

// GoogleTest finds this by its argument type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const Build& build, std::ostream* out) { *out << build.testName; }

using CharFunction = BYTE (*)(BYTE);
using StringFunction = char* (*)(char*);
using ComposeFunction = BYTE (*)(BYTE, BYTE);
using FlagFunction = void (*)(DWORD);

// Loads the build under test before each test and frees it after, so no hook of one test is left
// for the next.
class KeyboardLibrary : public WindowTest, public testing::WithParamInterface<Build> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    module_ = LoadLibraryA(GetParam().path);
    ASSERT_NE(module_, 0u) << GetParam().path;
  }
  void TearDown() override {
    // Zero means that loading failed or that the test has freed the library itself; there is then
    // nothing to call or free.
    if (module_ != 0) {
      // Typing goes off while the library is still loaded, which removes its keyboard hook.
      Export<FlagFunction>("SetVietnameseKey")(0);
      FreeLibrary(module_);
    }
    WindowTest::TearDown();
  }

  template <typename Function>
  Function Export(const char* name) {
    // The caller states the function type and nothing checks it against the export. A missing name
    // fails the test but still gives back null.
    FARPROC address = GetProcAddress(module_, name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<Function>(address);
  }

  HMODULE module_ = 0;
};

TEST_P(KeyboardLibrary, CallsEachCharacterExportByName) {
  EXPECT_EQ(Export<CharFunction>("VUpcase")(0xbe), 0x5f);
  EXPECT_EQ(Export<CharFunction>("VLowcase")(0x23), 0xbd);
  EXPECT_EQ(Export<CharFunction>("IUpCase")(0xe9), 0xc9);
  EXPECT_EQ(Export<CharFunction>("ILowCase")(0xc9), 0xe9);
  EXPECT_EQ(Export<ComposeFunction>("VChar")(6, 0x61), 0xdd);
  EXPECT_EQ(Export<ComposeFunction>("IntChar")(9, 0x44), 0xd0);
  EXPECT_EQ(Export<WCHAR (*)(BYTE)>("VietUnicode")(0xbd), 0x0111);

  // A writable array, since the string functions change the text in place; each call works on what
  // the one before left.
  char text[] = "ab";
  EXPECT_STREQ(Export<StringFunction>("StrVUpper")(text), "AB");
  EXPECT_STREQ(Export<StringFunction>("StrVLower")(text), "ab");
  EXPECT_STREQ(Export<StringFunction>("StrIUpper")(text), "AB");
  EXPECT_STREQ(Export<StringFunction>("StrILower")(text), "ab");

  // Changes what VChar answers for 9 from here on, so it stays the last step.
  Export<void (*)(DWORD, const char*, const char*)>("SetVietCharOfNumber")(9, "x", "y");
  EXPECT_EQ(Export<ComposeFunction>("VChar")(9, 'x'), 'y');
}

TEST_P(KeyboardLibrary, CallsEachKeyboardExportByName) {
  Export<FlagFunction>("SetVietnameseKey")(1);
  // A code below 0 must go to the next hook. With typing on, the procedure would otherwise take
  // the '5' and return 1.
  EXPECT_EQ(Export<HOOKPROC>("KeyboardProc")(-1, '5', 0), 0);
  const HWND window = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  Export<void (*)(HWND)>("PlaybackCopy")(window);
  EVENTMSG event;
  // PlaybackCopy starts at the first event, Ctrl down, and HC_GETNEXT does not move on; only
  // HC_SKIP does.
  EXPECT_EQ(Export<HOOKPROC>("JournalPlaybackProc")(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event)), 0);
  EXPECT_EQ(event.paramL, 0x1D11u);
}

TEST_P(KeyboardLibrary, OrdinalsMatchTheNames) {
  const std::pair<WORD, const char*> exports[] = {{1, "SetVietnameseKey"},
                                                  {2, "PlaybackCopy"},
                                                  {3, "LoadSystemIcon"},
                                                  {4, "VUpcase"},
                                                  {5, "VLowcase"},
                                                  {6, "VChar"},
                                                  {7, "IntChar"},
                                                  {8, "StrVLower"},
                                                  {9, "StrVUpper"},
                                                  {10, "ILowCase"},
                                                  {11, "IUpCase"},
                                                  {12, "StrILower"},
                                                  {13, "StrIUpper"},
                                                  {14, "VietUnicode"},
                                                  {15, "SetVietCharOfNumber"},
                                                  {16, "JournalPlaybackProc"},
                                                  {17, "KeyboardProc"}};
  for (const auto& [ordinal, name] : exports) {
    // Without this, a name and an ordinal both missing would compare as equal nulls.
    EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal)), GetProcAddress(module_, name)) << name;
  }
}

TEST_P(KeyboardLibrary, CarriesItsOwnVersionInformation) {
  const HRSRC version = FindResourceW(module_, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));
  ASSERT_NE(version, 0u);
  const auto* text = static_cast<const char16_t*>(LockResource(LoadResource(module_, version)));
  ASSERT_NE(text, nullptr);
  // The text ends at its first NUL, so just the first of the version strings is compared.
  EXPECT_EQ(std::u16string(text), u"InternalName=" + std::u16string(GetParam().internalName));
}

// The colour of the icon's face, drawn at the top left of a white canvas.
COLORREF FaceColour(HICON icon) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 32, 32, WHITENESS);
  DrawIcon(dc, 0, 0, icon);
  // The corner lies outside the face and must stay white, which shows that the icon is drawn with
  // its mask. The point (16, 4) is on the face, above the letter.
  const COLORREF outside = GetPixel(dc, 0, 0), face = GetPixel(dc, 16, 4);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // CLR_INVALID equals none of the expected faces, so a painted corner fails the caller's
  // comparison.
  return outside == RGB(255, 255, 255) ? face : CLR_INVALID;
}

TEST_P(KeyboardLibrary, LoadsItsFiveIconsByName) {
  using IconFunction = HICON (*)(const char*);
  const auto load = Export<IconFunction>("LoadSystemIcon");
  const struct {
    const char* name;
    COLORREF face;
  } icons[] = {{"ICOEXCLAM", RGB(255, 255, 0)},
               {"ICOINFO", RGB(0, 0, 255)},
               {"ICOQUESTION", RGB(0, 128, 0)},
               {"ICOSTOP", RGB(255, 0, 0)},
               {"MAINICON", GetParam().mainIconFace}};
  for (const auto& icon : icons) {
    const HICON handle = load(icon.name);
    ASSERT_NE(handle, 0u) << icon.name;
    EXPECT_EQ(FaceColour(handle), icon.face) << icon.name;
  }
  // Names are matched without regard to case, and the same icon gives the same handle.
  EXPECT_EQ(load("ICOINFO"), load("icoinfo"));
  EXPECT_EQ(load("ICONOTHERE"), 0u);
  EXPECT_EQ(load(""), 0u);
  // A null name is turned away before LoadIconA sees it.
  EXPECT_EQ(load(nullptr), 0u);
}

// A window that composes as the 8-bit edits do: a marked digit turns the
// letter before it into the accented letter.
std::string gTyped;
// Points into the loaded library, so it is set before the first key and must not be called once
// the library is freed.
ComposeFunction gVChar = nullptr;

// Gives nullopt for messages it does not handle. A character is stored and answered with 0.
std::optional<LRESULT> ComposingEdit(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CHAR) return std::nullopt;
  // Only a digit marked by the hook composes, and only after a letter. VChar gives 0 when the two
  // do not combine, and the digit is then typed as itself.
  const BYTE composed =
      lParam == VIET_KEY_LPARAM && !gTyped.empty() ? gVChar(BYTE(wParam - '0'), BYTE(gTyped.back())) : 0;
  if (composed != 0) {
    gTyped.back() = char(composed);
  } else {
    gTyped += char(wParam);
  }
  return 0;
}

TEST_P(KeyboardLibrary, TypingDigitsAfterLettersComposesVietnamese) {
  gTyped.clear();
  gVChar = Export<ComposeFunction>("VChar");
  Handler() = ComposingEdit;
  const HWND edit = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 20});
  // The hook sends its character to the focused window, so without the focus here no digit would
  // reach the edit.
  SetFocus(edit);
  Export<FlagFunction>("SetVietnameseKey")(1);

  // A digit also works on a letter already composed: E, 6, 1 gives e, then ê, then ế (0xe4), and
  // E, 6, 5 ends as ệ (0xe8). The four digits add no byte, so 14 keys leave 10.
  const int keys[] = {'T', 'I', 'E', '6', '1', 'N', 'G', VK_SPACE, 'V', 'I', 'E', '6', '5', 'T'};
  for (int vk : keys) vxheadless::PressKey(vk);
  // The keys wait in the queue until here; the hook sees each as it is taken out.
  vxheadless::PumpMessages();

  EXPECT_EQ(gTyped, "ti\xe4ng vi\xe8t");
  std::u16string unicode;
  for (char c : gTyped) unicode += Export<WCHAR (*)(BYTE)>("VietUnicode")(BYTE(c));
  EXPECT_EQ(unicode, u"tiếng việt");
}

TEST_P(KeyboardLibrary, UnloadingRemovesTheHook) {
  Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  Export<FlagFunction>("SetVietnameseKey")(1);
  ASSERT_EQ(FreeLibrary(module_), TRUE);
  // Keeps TearDown from calling into the library or freeing it again.
  module_ = 0;
  vxheadless::PressKey('5');
  vxheadless::PumpMessages();
  int digits = 0;
  for (const LoggedMessage& m : Log())
    digits += m.message == WM_CHAR && m.wParam == '5' && m.lParam != VIET_KEY_LPARAM;
  // Exactly one plain '5': a hook still in place would have swallowed the key and sent a marked
  // one instead.
  EXPECT_EQ(digits, 1);
}

TEST_P(KeyboardLibrary, UnloadingEndsARunningPlayback) {
  const HWND window = Make(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  SetFocus(window);
  // Drops what creating and focusing the window logged, so that only later messages count.
  Log().clear();
  Export<void (*)(HWND)>("PlaybackCopy")(window);
  ASSERT_EQ(FreeLibrary(module_), TRUE);
  module_ = 0;
  // A running journal playback holds real input back, so the Q arrives only if unloading has ended
  // it.
  vxheadless::PressKey('Q');
  vxheadless::PumpMessages();
  std::vector<WPARAM> keys;
  for (const LoggedMessage& m : Log())
    if (m.message == WM_KEYDOWN) keys.push_back(m.wParam);
  // No Ctrl or C before the Q: none of the playback's own keys got through.
  EXPECT_EQ(keys, std::vector<WPARAM>{'Q'});
  // The done message is posted when the last event is skipped; unloading just removes the hook.
  for (const LoggedMessage& m : Log()) EXPECT_NE(m.message, WM_PLAYBACK_DONE);
}

// Runs each test above once for each build. The names become part of the test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothBuilds, KeyboardLibrary,
                         testing::Values(Build{QXSYSTEM_PATH, u"QXSystem", "QXSystem", RGB(0, 0, 128)},
                                         Build{KRSYSTEM_PATH, u"KRSystem", "KRSystem", RGB(128, 0, 0)}),
                         [](const testing::TestParamInfo<Build>& info) { return info.param.testName; });

}  // namespace
