#include "scenes/script/ScriptValues.h"

#include <strings.h>

#include <atomic>
#include <unordered_map>

namespace vxscene::script {

TNameKey NameKey(std::string_view name) {
  // Script names are few and live as long as the process.
  static auto* keys = new std::unordered_map<std::string, TNameKey>();
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  auto [it, added] = keys->try_emplace(std::move(folded), TNameKey(keys->size() + 1));
  return it->second;
}

std::uint64_t NextVariablesStamp() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

TVariableRec& TVariableList::Add(const std::string& name, TValueType type) {
  stamp_ = NextVariablesStamp();
  TVariableRec& item = Items.emplace_back();
  item.Name = name;
  item.Key = NameKey(name);
  item.Type = type;
  return item;
}

TValueType DeclaredType(std::string_view word) {
  const std::string text(word);
  if (strcasecmp(text.c_str(), "NUMBER") == 0) return kNumber;
  if (strcasecmp(text.c_str(), "STRING") == 0) return kString;
  return kNone;
}

}  // namespace vxscene::script
