// The header that leads every embedded object in a document image
// (`TObjectInfo`, 200 bytes), its two older forms, and the records the
// editor exchanges with its host about host objects.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/base/WinTypes.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

// Kinds of the editor's own objects; any other kind is a host object.
enum : WORD {
  OBJ_PICTURE = 1,
  OBJ_ANIMATION = 2,
  OBJ_SOUND = 3,
  OBJ_VIDEO = 4,
  OBJ_JPEG = 5,
  OBJ_CAPTION = 6,
  OBJ_DRAWING = 7,
  OBJ_METAFILE = 8,
  OBJ_TEXTBOX = 9,
  OBJ_DEX = 10,
};
constexpr WORD EXOBJ_KIND_EQUATION = 257;

constexpr std::size_t kObjectInfoSize = objectinfo::kRecordSize;
constexpr std::size_t kObjectInfo147Size = 147;
constexpr std::size_t kObjectInfo9Size = 9;
constexpr std::size_t kObjectNameSize = 129;
constexpr double kDefaultDistance = 2.0;

// On disk, little-endian, packed:
//   0 u16 kind, 2 u8 id (the attribute byte of its U+0001), 3 char[129]
//   name, 132 u16 width and 134 u16 height in screen pixels, 136 u32 data
//   size, 140 u8 linked (the data lives elsewhere, named by `Name`), 141 u16
//   active state, 143 u16 descent, 145 u8 floating, 146 i32 top, 150 u8
//   side (1 right), 151 u32 kind parameter, 155/163/171/179 f64 left, top,
//   right and bottom distances in points, 187 u8 in text flow, 188 i32
//   anchor position, 192 and 196 u32 0.
struct TObjectInfo {
  WORD Kind = OBJ_PICTURE;
  BYTE Id = 0;
  std::array<char, kObjectNameSize> Name{};
  WORD Width = 0;
  WORD Height = 0;
  DWORD DataSize = 0;
  BYTE Linked = 0;
  WORD ActiveState = 0;
  WORD Descent = 0;
  BYTE Floating = 0;
  LONG Top = 0;
  BYTE Side = 0;
  DWORD KindParam = 0;
  double LeftDistance = kDefaultDistance;
  double TopDistance = kDefaultDistance;
  double RightDistance = kDefaultDistance;
  double BottomDistance = kDefaultDistance;
  BYTE InFlow = 1;
  LONG Anchor = 0;

  std::string GetName() const;
  void SetName(const std::string& name);  // cut to 128 characters
};

TObjectInfo ReadObjectInfo(const BYTE* record);
void WriteObjectInfo(const TObjectInfo& info, BYTE* record);
// The generation-3 header: kind to active state; the rest as a new object.
TObjectInfo ReadObjectInfo147(const BYTE* record);
// The generation-1 and -2 header: u8 id, u16 width, u16 height, u32 data
// size; always a picture.
TObjectInfo ReadObjectInfo9(const BYTE* record);

// `TExObjMessageRec`, 212 bytes: 0 u32 host data handle, 4 the header, 204
// u32 editor window, 208 MAKELONG(x, y) of the mouse.
constexpr std::size_t kExObjMessageSize = exobjmessage::kRecordSize;
using TExObjMessageRec = std::array<BYTE, kExObjMessageSize>;
TExObjMessageRec MakeExObjMessage(DWORD handle, const TObjectInfo& info, HWND window = 0, LONG point = 0);
DWORD ExObjMessageHandle(const TExObjMessageRec& record);
TObjectInfo ExObjMessageInfo(const TExObjMessageRec& record);

// `TExObjDrawRec`, 229 bytes: 0 the header, 200 u32 host data handle, 204
// u32 device context (draw) or the action's argument, 208 i32 x, 212 i32 y,
// 216 u32 picture mode, 220 u8 printing, 221 i32 DrawX, 225 i32 DrawY.
constexpr std::size_t kExObjDrawSize = exobjdraw::kRecordSize;
using TExObjDrawRec = std::array<BYTE, kExObjDrawSize>;
struct TExObjDrawArgs {
  DWORD Handle = 0;
  DWORD DcOrArgument = 0;
  LONG X = 0;
  LONG Y = 0;
  DWORD PictureMode = 0;
  BYTE Printing = 0;
  LONG DrawX = 0;
  LONG DrawY = 0;
};
TExObjDrawRec MakeExObjDraw(const TObjectInfo& info, const TExObjDrawArgs& args);

}  // namespace vxedit
