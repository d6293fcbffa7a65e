// The stored form of an equation-list choice inside a document, little-
// endian: a 256-byte NUL-terminated face name, then 16-bit size in points
// (read as at most the font dialog's largest), style bits (1 bold, 2
// italic), the 1-based correct entry and the entry count, then each entry
// as a 16-bit byte length and that many bytes of UTF-16 text with its NUL.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"
#include "platform/vcl/graphics/Graphics.h"

namespace vxeqobjects {

inline constexpr std::size_t kEqListFaceBytes = 256;
inline constexpr std::size_t kEqListHeaderBytes = 264;
inline constexpr WORD kEqListBold = 1;
inline constexpr WORD kEqListItalic = 2;

struct TEqListData {
  std::string FaceName;
  WORD Size = 0;
  WORD Style = 0;
  WORD Correct = 0;
  std::vector<std::u16string> Entries;

  bool operator==(const TEqListData&) const = default;
};

// The bytes WriteEqListData writes.
DWORD EqListDataSize(const TEqListData& data);
// Writes EqListDataSize(data) bytes. A face longer than 255 bytes and an
// entry longer than 32,766 characters are cut.
void WriteEqListData(const TEqListData& data, BYTE* buffer);
// The checks of ReadEqListData; the one that refused a block is
// LastRefusal<TEqListGuard>().
enum class TEqListGuard {
  None,
  Cut,          // a field or an entry runs past the end of the block
  EntryLength,  // an entry's length is odd or short of its NUL
};

// Nothing when a field or an entry does not lie within the block, or an
// entry's length is odd or short of its NUL; the face is read up to its NUL
// and at most 255 bytes, and each entry up to its first NUL, so that what is
// read is written back as it was read.
std::optional<TEqListData> ReadEqListData(std::span<const BYTE> block);

// The list's font: face, size and the two style bits.
void ApplyEqListFont(const TEqListData& data, TFont& font);
void StoreEqListFont(const TFont& font, TEqListData& data);

}  // namespace vxeqobjects
