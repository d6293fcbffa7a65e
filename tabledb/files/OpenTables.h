// The list of open tables: slots 1 to 40, through which formulas and scene
// scripts reach a table by alias (A1..A40) or by name.
#pragma once

#include <cstdint>
#include <string>

class TODFFile;

constexpr std::int32_t ODF_MAX_OPEN_TABLES = 40;

void ClearOpenTables();
// The first free slot number; 0 when all are in use.
std::int32_t FreeTableSlot();
// The slot the table went into; 0 (nothing stored) when the list is full.
std::int32_t RegisterTable(TODFFile* Table);
void UnregisterTable(TODFFile* Table);
// Null for an empty slot or a number outside 1..40.
TODFFile* OpenTable(std::int32_t Slot);

// References to a field of an open table: alias or table name, a dot, the
// field name.
// The slot of an alias "A<n>" (letter case ignored) before the first dot; 0
// for anything else, so a table name with digits in it is never an alias.
std::int32_t ODFSlotFromAlias(const std::string& Text);
std::int32_t ODFSlotFromTableName(const std::string& Text);
std::string ODFFieldPart(const std::string& Text);
// Table becomes the table the reference names, when it names one; the result
// is the field's 0-based position in Table's field list, -1 when none.
std::int32_t ResolveODFField(const std::string& Text, TODFFile*& Table);
