/*
 * Keeps one array of pointers to the open tables and turns references such as "A3.Name" into a
 * table and a field position. Slots count from 1, one more than the array index, which leaves 0 to
 * mean no slot. The array does not own the tables: UnregisterTable only clears the pointer, so a
 * table must be unregistered before it is destroyed.
 */
#include "tabledb/files/OpenTables.h"

#include <array>

#include "tabledb/files/ODFFile.h"
#include "tabledb/values/OdfStrings.h"

namespace {

std::array<TODFFile*, ODF_MAX_OPEN_TABLES> slots{};

std::string TablePart(const std::string& Text) {
  const std::size_t dot = Text.find('.');
  return dot == std::string::npos ? std::string() : Text.substr(0, dot);
}

}  // namespace

void ClearOpenTables() { slots.fill(nullptr); }

std::int32_t FreeTableSlot() {
  for (std::int32_t slot = 1; slot <= ODF_MAX_OPEN_TABLES; ++slot) {
    if (slots[slot - 1] == nullptr) return slot;
  }
  return 0;
}

std::int32_t RegisterTable(TODFFile* Table) {
  const std::int32_t slot = FreeTableSlot();
  if (slot != 0) slots[slot - 1] = Table;
  return slot;
}

void UnregisterTable(TODFFile* Table) {
  for (TODFFile*& slot : slots) {
    if (slot == Table) {
      slot = nullptr;
      return;
    }
  }
}

TODFFile* OpenTable(std::int32_t Slot) {
  if (Slot < 1 || Slot > ODF_MAX_OPEN_TABLES) return nullptr;
  return slots[Slot - 1];
}

std::int32_t ODFSlotFromAlias(const std::string& Text) {
  const std::string alias = TablePart(Text);
  // At most two digits follow the letter, so the number cannot overflow. "a07" gives 7, while "A0"
  // and "A41" give 0.
  if (alias.size() < 2 || alias.size() > 3 || (alias[0] != 'A' && alias[0] != 'a')) return 0;
  std::int32_t slot = 0;
  for (std::size_t i = 1; i < alias.size(); ++i) {
    if (alias[i] < '0' || alias[i] > '9') return 0;
    slot = slot * 10 + (alias[i] - '0');
  }
  return slot <= ODF_MAX_OPEN_TABLES ? slot : 0;
}

std::int32_t ODFSlotFromTableName(const std::string& Text) {
  const std::string name = TablePart(Text);
  if (name.empty()) return 0;
  for (std::int32_t slot = 1; slot <= ODF_MAX_OPEN_TABLES; ++slot) {
    const TODFFile* table = slots[slot - 1];
    if (table != nullptr && OdfSameText(table->TableName(), name)) return slot;
  }
  return 0;
}

std::string ODFFieldPart(const std::string& Text) {
  const std::size_t dot = Text.find('.');
  return dot == std::string::npos ? Text : Text.substr(dot + 1);
}

std::int32_t ResolveODFField(const std::string& Text, TODFFile*& Table) {
  std::int32_t slot = ODFSlotFromAlias(Text);
  if (slot == 0) slot = ODFSlotFromTableName(Text);
  // Slot 0 yields null here, so a reference that names no open table is looked up in the Table the
  // caller passed in.
  if (TODFFile* named = OpenTable(slot)) Table = named;
  if (Table == nullptr) return -1;
  return Table->FieldIndex(ODFFieldPart(Text).c_str());
}
