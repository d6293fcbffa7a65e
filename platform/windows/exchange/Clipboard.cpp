#include "platform/windows/exchange/Clipboard.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/window/UserStrings.h"
#include "platform/windows/window/WindowTree.h"

namespace vxwin {
namespace {

struct Entry {
  UINT format = 0;
  HANDLE data = 0;
};

// A text known again by its length and hash, without a copy of it.
struct TextMark {
  std::size_t length = 0;
  std::size_t hash = 0;
  bool operator==(const TextMark&) const = default;
};

TextMark MarkOf(std::u16string_view text) { return {text.size(), std::hash<std::u16string_view>{}(text)}; }

struct ClipboardState {
  bool open = false;
  // Set while open: the desktop is told when the clipboard closes.
  bool changed = false;
  HWND openedBy = 0;
  HWND owner = 0;
  // The text last given to (or taken from) the desktop, in its line ends.
  std::optional<TextMark> desktopText;
  std::vector<Entry> entries;
  std::vector<std::u16string> registeredNames;  // format 0xC000 + index
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

constexpr UINT kFirstRegistered = 0xC000;

// The reverse of the 8-bit code page; '?' for what it cannot hold.
char NarrowTo1252(char16_t c) {
  unsigned char code = '?';
  WideCharToAnsi(c, code);
  return static_cast<char>(code);
}

Entry* FindEntry(UINT format) {
  auto& entries = State().entries;
  const auto it =
      std::find_if(entries.begin(), entries.end(), [format](const Entry& e) { return e.format == format; });
  return it == entries.end() ? nullptr : &*it;
}

// Text up to the first terminator or the block's end.
template <typename Char>
std::basic_string<Char> BlockText(HANDLE block) {
  const SIZE_T count = GlobalSize(block) / sizeof(Char);
  const Char* p = static_cast<const Char*>(GlobalLock(block));
  if (!p) return {};
  std::basic_string<Char> text(p, std::find(p, p + count, Char(0)));
  GlobalUnlock(block);
  return text;
}

template <typename Char>
HANDLE TextBlock(const std::basic_string<Char>& text) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(Char));
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, text.data(), text.size() * sizeof(Char));
    GlobalUnlock(block);
  }
  return block;
}

HANDLE Synthesize(UINT format) {
  if (format == CF_UNICODETEXT) {
    const Entry* narrow = FindEntry(CF_TEXT);
    if (!narrow) return 0;
    std::u16string wide;
    for (char c : BlockText<char>(narrow->data)) wide += AnsiCharToWide(static_cast<unsigned char>(c));
    return TextBlock(wide);
  }
  if (format == CF_TEXT) {
    const Entry* wide = FindEntry(CF_UNICODETEXT);
    if (!wide) return 0;
    std::string narrow;
    for (char16_t c : BlockText<char16_t>(wide->data)) narrow += NarrowTo1252(c);
    return TextBlock(narrow);
  }
  return 0;
}

bool CanSynthesize(UINT format) {
  return (format == CF_UNICODETEXT && FindEntry(CF_TEXT)) || (format == CF_TEXT && FindEntry(CF_UNICODETEXT));
}

void FreeEntries() {
  for (const Entry& e : State().entries) GlobalFree(e.data);
  State().entries.clear();
}

// The desktop's line ends (LF) from the program's (CR LF), in one pass.
std::u16string WithDesktopLineEnds(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != u'\r' || i + 1 == text.size() || text[i + 1] != u'\n') out += text[i];
  return out;
}

// The program's line ends from the desktop's: every LF, with or without the
// CR before it, becomes CR LF; put(c) takes each character in turn.
template <typename Put>
void WithProgramLineEnds(std::u16string_view text, Put&& put) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (text[i] == u'\n') put(u'\r');
    put(text[i]);
  }
}

// A block of the text in the program's line ends, measured first and then
// written in place: the block is the text's only copy.
HANDLE ProgramTextBlock(std::u16string_view text) {
  std::size_t length = 0;
  WithProgramLineEnds(text, [&](char16_t) { ++length; });
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (length + 1) * sizeof(char16_t));
  if (auto* p = static_cast<char16_t*>(GlobalLock(block))) {
    WithProgramLineEnds(text, [&](char16_t c) { *p++ = c; });
    GlobalUnlock(block);
  }
  return block;
}

// The clipboard's text as the desktop takes it: lines end in LF.
std::u16string TextForDesktop() {
  std::u16string text;
  if (const Entry* wide = FindEntry(CF_UNICODETEXT)) {
    text = BlockText<char16_t>(wide->data);
  } else if (const Entry* narrow = FindEntry(CF_TEXT)) {
    for (char c : BlockText<char>(narrow->data)) text += AnsiCharToWide(static_cast<unsigned char>(c));
  }
  return WithDesktopLineEnds(text);
}

void Publish() {
  ClipboardState& s = State();
  const std::u16string text = TextForDesktop();
  s.desktopText = MarkOf(text);
  CurrentBackEnd().PublishClipboardText(text);
}

// Text another program put on the desktop's clipboard since the process
// last gave or took some becomes the clipboard, with the lines the
// program's text has; its owner hears that it lost it. The desktop's text
// is fetched and converted only after the back end saw the desktop's
// clipboard change, so asking what the clipboard holds costs nothing. The
// text fetched and its block are the only copies it ever has at once.
void AdoptDesktopText() {
  ClipboardState& s = State();
  if (s.open || !CurrentBackEnd().DesktopClipboardChanged()) return;
  const std::optional<std::u16string> text = CurrentBackEnd().DesktopClipboardText();
  if (!text || text->empty()) return;
  const TextMark mark = MarkOf(*text);
  if (mark == s.desktopText) return;
  s.desktopText = mark;
  if (s.owner && IsWindow(s.owner)) SendMessageW(s.owner, WM_DESTROYCLIPBOARD, 0, 0);
  FreeEntries();
  s.owner = 0;
  s.entries.push_back({CF_UNICODETEXT, ProgramTextBlock(*text)});
}

}  // namespace

void ForgetClipboardWindow(HWND hwnd) {
  ClipboardState& s = State();
  if (s.owner == hwnd) s.owner = 0;
  if (s.open && s.openedBy == hwnd) s.openedBy = 0;
}

}  // namespace vxwin

using vxwin::State;

BOOL OpenClipboard(HWND owner) {
  auto& s = State();
  if (owner && !IsWindow(owner)) return FALSE;
  if (s.open && s.openedBy != owner) return FALSE;
  vxwin::AdoptDesktopText();
  s.open = true;
  s.openedBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  auto& s = State();
  if (!s.open) return FALSE;
  s.open = false;
  s.openedBy = 0;
  if (s.changed) vxwin::Publish();
  s.changed = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  auto& s = State();
  if (!s.open) return FALSE;
  if (s.owner && IsWindow(s.owner)) SendMessageW(s.owner, WM_DESTROYCLIPBOARD, 0, 0);
  vxwin::FreeEntries();
  s.owner = s.openedBy;
  s.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  auto& s = State();
  if (!s.open || !data || !format || !GlobalSize(data)) return 0;
  s.changed = true;
  if (vxwin::Entry* e = vxwin::FindEntry(format)) {
    if (e->data != data) GlobalFree(e->data);
    e->data = data;
  } else {
    s.entries.push_back({format, data});
  }
  return data;
}

HANDLE GetClipboardData(UINT format) {
  if (!State().open) return 0;
  if (const vxwin::Entry* e = vxwin::FindEntry(format)) return e->data;
  const HANDLE made = vxwin::Synthesize(format);
  if (made) State().entries.push_back({format, made});
  return made;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  vxwin::AdoptDesktopText();
  return vxwin::FindEntry(format) || vxwin::CanSynthesize(format) ? TRUE : FALSE;
}

int CountClipboardFormats() {
  vxwin::AdoptDesktopText();
  int count = static_cast<int>(State().entries.size());
  for (UINT f : {CF_TEXT, CF_UNICODETEXT})
    if (!vxwin::FindEntry(f) && vxwin::CanSynthesize(f)) ++count;
  return count;
}

UINT EnumClipboardFormats(UINT format) {
  const auto& entries = State().entries;
  if (!State().open) return 0;
  auto it = entries.begin();
  if (format) {
    it = std::find_if(entries.begin(), entries.end(),
                      [format](const vxwin::Entry& e) { return e.format == format; });
    if (it == entries.end()) return 0;
    ++it;
  }
  return it == entries.end() ? 0 : it->format;
}

HWND GetClipboardOwner() { return State().owner; }

HWND GetOpenClipboardWindow() { return State().open ? State().openedBy : 0; }

UINT RegisterClipboardFormatW(LPCWSTR name) {
  const std::u16string wanted = vxwin::FromWide(name);
  if (wanted.empty()) return 0;
  auto& names = State().registeredNames;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (vxwin::EqualNoCase(names[i], wanted)) return vxwin::kFirstRegistered + static_cast<UINT>(i);
  if (names.size() >= 0x3FFF) return 0;
  names.push_back(wanted);
  return vxwin::kFirstRegistered + static_cast<UINT>(names.size() - 1);
}

int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int capacity) {
  const auto& names = State().registeredNames;
  if (format < vxwin::kFirstRegistered || format - vxwin::kFirstRegistered >= names.size()) return 0;
  return vxwin::CopyToBuffer(names[format - vxwin::kFirstRegistered], buffer, capacity);
}
