/*
 * Builds special text from a formatted-editor window in one pass over its characters.
 * EquationCodeOf asks the window for its text and attribute arrays, fetches the font record behind
 * each attribute byte and passes it to AppendFormatChanges, which compares it with CodeState and
 * writes codes just for the differences. Placeholder characters go to AppendObject instead, which
 * has eqExportTo write the equation as text. What is still switched on at the end is closed there.
 */
#include "equations/exports/EquationCode.h"

#include <array>
#include <cstring>
#include <vector>

#include "equations/exports/EqExports.h"
#include "equations/specialtext/SpecialText.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/messages/MessageQueue.h"
#include "ui/editwire/EditorMessages.h"

namespace vxeq {

namespace {

// The kind of the host's equation objects in an editor's object headers.
constexpr WORD kEquationObjectKind = 257;
// The attribute byte's top bit marks text; the rest is the font index.
constexpr BYTE kFontIndexMask = 0x7F;
constexpr char16_t kObjectPlaceholder = 1;

using CharFormat = std::array<BYTE, vxedit::charformat::kRecordSize>;

// What is switched on at the current character.
struct CodeState {
  int vertPos = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool symbol = false;
};

LRESULT Ask(HWND editor, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(editor, message, wParam, lParam);
}

bool IsSymbolFace(const CharFormat& format) {
  // The face name starts the record; strnlen bounds the read even when the name fills its field
  // with no terminator.
  const char* face = reinterpret_cast<const char*>(format.data());
  return SameText(std::string_view(face, strnlen(face, vxedit::charformat::kFaceSize)), "Symbol");
}

std::u16string_view VertPosCode(int vertPos) {
  switch (vertPos) {
    case -1:
      return ST_SUBSCRIPT;
    case 0:
      return ST_NORMAL;
    case 1:
      return ST_SUPERSCRIPT;
    default:
      return u"\\";
  }
}

// The same code switches on and off, so state has to mirror what out already holds: with bold on,
// off, on over "abc" this gives ~Ba~Bb~Bc.
void Switch(std::u16string& out, bool& state, bool wanted, std::u16string_view code) {
  if (state == wanted) return;
  state = wanted;
  out += code;
}

void AppendFormatChanges(std::u16string& out, CodeState& state, const CharFormat& format, bool takeVertPos) {
  using namespace vxedit::charformat;
  const int vertPos = le::GetI16(&format[kVertPosAt]);
  if (takeVertPos && vertPos != state.vertPos) {
    state.vertPos = vertPos;
    out += VertPosCode(vertPos);
  }
  Switch(out, state.bold, (format[kStyleAt] & 1) != 0, ST_BOLD);
  Switch(out, state.italic, (format[kStyleAt] & 2) != 0, ST_ITALIC);
  Switch(out, state.underline, le::GetI16(&format[kUnderlineAt]) != 0, ST_UNDERLINE);
  Switch(out, state.symbol, IsSymbolFace(format), ST_SYMBOL);
}

// An embedded equation of the editor, in its text form between the
// equation codes; objects of other kinds, and handles that are no live
// equation, add nothing.
void AppendObject(std::u16string& out, HWND editor, BYTE id) {
  const auto* header = reinterpret_cast<const BYTE*>(Ask(editor, vxedit::FEM_GETOBJECTRECORDBYID, id));
  if (header == nullptr || le::Get16(header + vxedit::objectinfo::kKindAt) != kEquationObjectKind) return;
  const auto handle = EqHandle(Ask(editor, vxedit::FEM_GETOBJECTDATABYID, id));
  std::int32_t pos = 1;
  const std::int32_t length = eqExportTo(handle, nullptr, &pos);
  if (length <= 0) return;
  std::vector<char> form(std::size_t(length) + 1, 0);
  // The sizing call has moved pos on, so it goes back to 1 before the writing call.
  pos = 1;
  eqExportTo(handle, form.data(), &pos);
  out += ST_EQUATION_OPEN;
  for (int i = 0; i < length; ++i) out += AnsiCharToWide(static_cast<unsigned char>(form[std::size_t(i)]));
  out += ST_EQUATION_CLOSE;
}

}  // namespace

std::u16string EquationCodeOf(HWND editor) {
  const auto* text = reinterpret_cast<const char16_t*>(Ask(editor, vxedit::FEM_GETTEXTPTR));
  const auto* attrs = reinterpret_cast<const BYTE*>(Ask(editor, vxedit::FEM_GETATTRPTR));
  if (text == nullptr || attrs == nullptr || text[0] == 0) return {};
  const LRESULT fontCount = Ask(editor, vxedit::FEM_GETFONTCOUNT);
  std::u16string out;
  CodeState state;
  // Kept across characters: an index past the font table leaves the last fetched record in force,
  // or at the start the zeroed one, which counts as plain.
  CharFormat format{};
  for (std::size_t i = 0; text[i] != 0; ++i) {
    const char16_t c = text[i];
    if (c == kObjectPlaceholder) {
      // For a placeholder the whole attribute byte is the object's id, so it is not masked.
      AppendObject(out, editor, attrs[i]);
      continue;
    }
    // Line ends carry no format; taking theirs would add needless switches around a break.
    if (c != u'\n' && c != u'\r') {
      const BYTE index = attrs[i] & kFontIndexMask;
      const bool known = index < fontCount;
      if (known) Ask(editor, vxedit::FEM_GETFONT, index, reinterpret_cast<LPARAM>(format.data()));
      AppendFormatChanges(out, state, format, known);
    }
    out += c;
  }
  // The script position gets no closing code: "x" and a raised "2" end as x\-2.
  if (state.symbol) out += u"~y";
  if (state.bold) out += u"~b";
  if (state.italic) out += u"~i";
  if (state.underline) out += u"~u";
  return out;
}

}  // namespace vxeq
