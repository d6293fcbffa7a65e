// Special text built from an editor window. The editor here is a window
// that answers the editor's queries from a table of characters, attribute
// bytes, character formats and objects.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "equations/exports/EqExports.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"
#include "ui/editwire/EditorMessages.h"

namespace vxeq {
namespace {

using Format = std::array<BYTE, vxedit::charformat::kRecordSize>;

// The signed values are stored as 16-bit patterns: a vertical position of -1 goes in as 0xFFFF and
// is read back as -1. The zeroed record ends the face name even when it is cut to fit.
Format MakeFormat(const char* face, BYTE style = 0, std::int16_t vertPos = 0, std::int16_t underline = 0) {
  Format format{};
  std::strncpy(reinterpret_cast<char*>(format.data()), face, vxedit::charformat::kFaceSize - 1);
  format[vxedit::charformat::kStyleAt] = style;
  le::Put16(&format[vxedit::charformat::kVertPosAt], std::uint16_t(vertPos));
  le::Put16(&format[vxedit::charformat::kUnderlineAt], std::uint16_t(underline));
  return format;
}

struct EditorObject {
  std::array<BYTE, vxedit::objectinfo::kRecordSize> header{};
  DWORD data = 0;
};

struct FakeEditor {
  std::u16string text;
  std::vector<BYTE> attrs;
  std::vector<Format> fonts;
  std::map<BYTE, EditorObject> objects;
};

// The window procedure reaches the table through this pointer alone and follows it for each
// message, also those sent while the window is made and destroyed, so it is set before the one and
// cleared after the other.
FakeEditor* g_editor = nullptr;

LRESULT EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  FakeEditor& e = *g_editor;
  switch (message) {
    case vxedit::FEM_GETTEXTPTR:
      return reinterpret_cast<LRESULT>(e.text.c_str());
    case vxedit::FEM_GETATTRPTR:
      return reinterpret_cast<LRESULT>(e.attrs.data());
    case vxedit::FEM_GETFONTCOUNT:
      return LRESULT(e.fonts.size());
    case vxedit::FEM_GETFONT:
      // at() throws for an index past the table, so a query for an unknown font would show up
      // here.
      std::memcpy(reinterpret_cast<BYTE*>(lParam), e.fonts.at(wParam).data(),
                  vxedit::charformat::kRecordSize);
      return 0;
    case vxedit::FEM_GETOBJECTRECORDBYID: {
      const auto found = e.objects.find(BYTE(wParam));
      return found == e.objects.end() ? 0 : reinterpret_cast<LRESULT>(found->second.header.data());
    }
    case vxedit::FEM_GETOBJECTDATABYID: {
      const auto found = e.objects.find(BYTE(wParam));
      return found == e.objects.end() ? 0 : LRESULT(found->second.data);
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

class EquationCode : public testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    WNDCLASSW wc{};
    wc.lpfnWndProc = EditorProc;
    wc.lpszClassName = u"VxFakeFormattedEditor";
    RegisterClassW(&wc);
    g_editor = &editor;
    window = CreateWindowExW(0, wc.lpszClassName, u"", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // The cases below refer to these by index: 0 plain, 1 bold, 2 italic, 3 lowered, 4 raised, 5
    // the symbol face, in lower case to show that case does not matter, 6 underlined, 7 a vertical
    // position of 2.
    editor.fonts = {MakeFormat("Arial"),          MakeFormat("Arial", 1),    MakeFormat("Arial", 2),
                    MakeFormat("Arial", 0, -1),   MakeFormat("Arial", 0, 1), MakeFormat("symbol"),
                    MakeFormat("Arial", 0, 0, 1), MakeFormat("Arial", 0, 2)};
  }
  void TearDown() override {
    DestroyWindow(window);
    UnregisterClassW(u"VxFakeFormattedEditor", 0);
    g_editor = nullptr;
  }

  // Each character with the font index (or object id) beside it.
  void Hold(std::u16string text, std::vector<BYTE> attrs) {
    editor.text = std::move(text);
    editor.attrs = std::move(attrs);
  }

  void AddObject(BYTE id, WORD kind, DWORD data) {
    EditorObject object;
    le::Put16(&object.header[vxedit::objectinfo::kKindAt], kind);
    object.header[vxedit::objectinfo::kIdAt] = id;
    object.data = data;
    editor.objects[id] = object;
  }

  std::u16string Code() {
    // The returned block belongs to the caller, who locks it to read and then frees it. Its size
    // covers the text and a 16-bit terminator: the six characters of a~Bb~b take 14 bytes.
    const HGLOBAL block = GetEquationCode(window);
    if (block == 0) return u"<none>";
    EXPECT_EQ(GlobalSize(block) % 2, 0u);
    const auto* data = static_cast<const char16_t*>(GlobalLock(block));
    std::u16string code(data);
    EXPECT_EQ(GlobalSize(block), (code.size() + 1) * 2);
    GlobalUnlock(block);
    GlobalFree(block);
    return code;
  }

  FakeEditor editor;
  HWND window = 0;
};

TEST_F(EquationCode, CodesMarkEachChangeAndCloseWhatIsStillOn) {
  struct Case {
    std::u16string text;
    std::vector<BYTE> attrs;
    std::u16string code;
  };
  const Case cases[] = {
      {u"ab", {0, 1}, u"a~Bb~b"},
      {u"ab", {0, 2}, u"a~Ib~i"},
      {u"abc", {1, 0, 1}, u"~Ba~Bb~Bc~b"},
      {u"H2O", {0, 3, 0}, u"H\\_2\\0O"},
      {u"x2", {0, 4}, u"x\\-2"},
      {u"ab", {5, 0}, u"~Ya~Yb"},
      {u"ab", {6, 2}, u"~Ua~I~Ub~i"},
      {u"ab", {1, 0x80 | 1}, u"~Bab~b"},         // the mark bit is no part of the index
      {u"ab", {3, 9}, u"\\_ab"},                 // an unknown index keeps the format before
      {u"ab", {9, 1}, u"a~Bb~b"},                // and counts as plain at the start
      {u"a\r\nb", {1, 0, 0, 1}, u"~Ba\r\nb~b"},  // line ends keep no format
      {u"x2", {0, 7}, u"x\\2"},                  // a position that is no script position
      {u"ab", {5, 1}, u"~Ya~B~Yb~b"},
  };
  for (const Case& c : cases) {
    Hold(c.text, c.attrs);
    EXPECT_EQ(Code(), c.code) << std::string(c.code.begin(), c.code.end());
  }
}

TEST_F(EquationCode, AnEmptyEditorGivesNoBlock) {
  Hold(u"", {});
  EXPECT_EQ(GetEquationCode(window), HGLOBAL(0));
  EXPECT_EQ(GetEquationCode(0), HGLOBAL(0));
}

TEST_F(EquationCode, OnlyEquationObjectsWithALiveEquationAddTheirTextForm) {
  const EqHandle eq = eqCreateEquation();
  std::int32_t pos = 1;
  eqImportFrom(eq,
               "0011"
               "0011"
               "0010"
               "0010"
               "001x",
               &pos);
  // The assignment inside the call sets pos back to 1 and hands over its address, once for the
  // sizing call and again for the writing one.
  std::vector<char> form(std::size_t(eqExportTo(eq, nullptr, &(pos = 1))) + 1);
  eqExportTo(eq, form.data(), &(pos = 1));
  const std::string text(form.data());

  // The ids 4, 5 and 6 are the attribute bytes beside the three placeholders in the text.
  AddObject(4, 257, eq);
  AddObject(5, 257, 0xDEAD);  // no equation of this library
  AddObject(6, 1, eq);        // a picture whose data happens to be a live handle
  // The literal is split because a hex escape takes in every hex digit that follows: \x01b would
  // be the one character 0x1B.
  Hold(
      u"a\x01\x01\x01"
      u"b",
      {0, 4, 5, 6, 0});
  EXPECT_EQ(Code(), u"a\\E" + std::u16string(text.begin(), text.end()) + u"\\eb");
  eqFreeEquation(eq);
  // The object is still in the editor, but its handle is stale now and adds nothing.
  EXPECT_EQ(Code(), u"ab");
}

}  // namespace
}  // namespace vxeq
