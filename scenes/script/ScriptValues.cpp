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

// Each thread takes stamps from a block of its own, so that a procedure
// call does not wait on the counter every thread shares.
std::uint64_t NextVariablesStamp() {
  constexpr std::uint64_t kBlock = 1 << 16;
  static std::atomic<std::uint64_t> reserved{0};
  thread_local std::uint64_t next = 0, end = 0;
  if (next == end) {
    next = reserved.fetch_add(kBlock, std::memory_order_relaxed) + 1;
    end = next + kBlock;
  }
  return next++;
}

TVariableRec& TVariableList::Add(const std::string& name, TValueType type) {
  return Add(name, NameKey(name), type);
}

TVariableRec& TVariableList::Add(const std::string& name, TNameKey key, TValueType type) {
  stamp_ = NextVariablesStamp();
  TVariableRec& item = Items.emplace_back();
  item.Name = name;
  item.Key = key;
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
