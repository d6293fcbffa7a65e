/*
 * Converts shortcut codes to text and back, with KeyName as the one source of key names for both
 * directions. Parsing strips the modifier prefixes, then searches the key codes for one whose name
 * matches the rest.
 */
#include "platform/vcl/controls/base/ShortCuts.h"

#include <cctype>
#include <utility>

#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/UserStrings.h"

namespace {

// Names of the keys that are neither letters, digits nor function keys.
constexpr std::pair<WORD, const char*> kKeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},      {VK_HOME, "Home"},  {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

// Table order sets the order in the text: 0x6041 gives "Shift+Ctrl+A".
constexpr std::pair<TShortCut, const char*> kModifiers[] = {
    {scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

std::string KeyName(WORD key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  if (key >= VK_F1 && key <= VK_F1 + 11) return std::string(1, 'F') += std::to_string(key - VK_F1 + 1);
  for (const auto& [code, name] : kKeyNames)
    if (code == key) return name;
  return "";
}

// Ignores case; the casts keep negative char values away from toupper, where they are undefined.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  const std::string name = KeyName(shortCut & 0xFF);
  if (name.empty()) return "";
  std::string text;
  for (const auto& [flag, prefix] : kModifiers)
    if (shortCut & flag) text += prefix;
  return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
  TShortCut flags = 0;
  std::string rest = text;
  // Repeats until a pass strips nothing, so modifiers may come in any order: "Ctrl+Shift+A" loses
  // Ctrl+ in the first pass and Shift+ in the second, leaving "A" and 0x6041.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [flag, prefix] : kModifiers) {
      const std::string p = prefix;
      // The strict comparison leaves at least one character for the key, so "Ctrl+" alone stays
      // whole, matches no key and gives 0.
      if (rest.size() > p.size() && SameText(rest.substr(0, p.size()), p)) {
        flags |= flag;
        rest.erase(0, p.size());
        found = true;
      }
    }
  }
  // Skipping unnamed codes matters for empty text, which would otherwise equal the empty name of
  // code 1.
  for (WORD key = 1; key < 0x100; ++key)
    if (!KeyName(key).empty() && SameText(KeyName(key), rest)) return TShortCut(flags | key);
  return 0;
}

bool IsAccel(WORD key, const std::u16string& caption) { return vxwin::IsMnemonicOf(char16_t(key), caption); }
