// What a host reaches of a scene without the player window's messages: run
// script text, read and write object properties, read the object
// information record, and read and write scene and application variables.
// A scene is the address the player window hands out, an object its handle;
// a null scene, an unknown object and an unknown name are ignored or give 0
// and empty texts. Texts handed back hold at most 255 characters and a NUL.
#pragma once

#include <cstdint>

namespace vxscene {

class TDibAnimator;

// The object information record, little-endian and packed: names at 0, 256
// and 512 (char[256] each), then the fields at the offsets the writer
// lists.
constexpr std::size_t kObjectInfoSize = 810;
constexpr std::size_t kExportTextCapacity = 256;

void ExecuteCodeExport(TDibAnimator* scene, std::uint32_t object, const char* text);
void DASet(std::uint32_t object, std::int32_t code, std::int32_t value, const char* text);
void DASetName(const char* name, TDibAnimator* scene, std::int32_t code, std::int32_t value,
               const char* text);
// The number rounded halves to even; 0 for a text property.
std::int32_t DAGet(std::uint32_t object, std::int32_t code);
std::int32_t DAGetName(const char* name, TDibAnimator* scene, std::int32_t code);
void DAGetObjectInfo(std::uint32_t object, void* buffer);
void DAGetStr(std::uint32_t object, std::int32_t code, char* buffer);
void DAGetStrName(const char* name, TDibAnimator* scene, std::int32_t code, char* buffer);
std::int32_t DAGetVar(TDibAnimator* scene, const char* name);
void DAGetVarStr(TDibAnimator* scene, const char* name, char* buffer);
// Only a Number variable takes a number, only a String variable a text.
void DASetVar(TDibAnimator* scene, const char* name, std::int32_t value);
void DASetVarStr(TDibAnimator* scene, const char* name, const char* text);

}  // namespace vxscene
