/*
 * Runs script text against a scene and reads or writes its object properties and variables for
 * callers that pass only plain C types. A property call first finds its object, by handle or by
 * name within a scene, and then goes through the shared Set, Get or GetStr helper, so both forms
 * behave alike from there on. Variable calls share one lookup and check the variable's type before
 * using its value. A target that is not found passes through as a null pointer, which the helpers
 * turn into no effect, 0 or an empty text.
 */
#include "scenes/exports/ScriptExports.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/ByteOrder.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/ScriptReferences.h"

namespace vxscene {
namespace {

using script::TVariableRec;

// Building a std::string from a null pointer is undefined, so null becomes the empty text here.
std::string TextOf(const char* text) { return text ? std::string(text) : std::string(); }

// At most 255 characters and a NUL.
void CopyText(const std::string& text, char* buffer) {
  if (!buffer) return;
  // No length comes with the buffer, so it must have room for 256 bytes: a text of 300 characters
  // copies 255 and puts the NUL at index 255.
  const std::size_t length = std::min(text.size(), kExportTextCapacity - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

TAnimateObj* ObjectNamed(const char* name, TDibAnimator* scene) {
  return scene && name ? scene->FindObject(name) : nullptr;
}

// Property codes travel as 16-bit values.
int PropertyCodeOf(std::int32_t code) { return std::int16_t(code); }

// A scene or application variable; locals are never reached from here.
TVariableRec* SceneVariable(TDibAnimator* scene, const char* name) {
  if (!scene || !name) return nullptr;
  script::TContext context{&scene->Scripting(), nullptr, nullptr};
  return script::FindVariable(context, script::NameKey(name));
}

void Set(TAnimateObj* object, std::int32_t code, std::int32_t value, const char* text) {
  if (object) object->SetProp(PropertyCodeOf(code), value, TextOf(text));
}

std::int32_t Get(const TAnimateObj* object, std::int32_t code) {
  if (!object) return 0;
  const TPropValue value = object->GetProp(PropertyCodeOf(code));
  // A text property has no number to give and reads as 0; other values are rounded from their
  // Number.
  return value.Kind == kPropText ? 0 : script::RoundToInt32(value.Number);
}

void GetStr(const TAnimateObj* object, std::int32_t code, char* buffer) {
  // An unknown object is replaced by a default value instead of an early return, so a buffer still
  // receives its NUL and does not keep old content.
  const TPropValue value = object ? object->GetProp(PropertyCodeOf(code)) : TPropValue{};
  CopyText(value.Kind == kPropText ? value.Text : std::string(), buffer);
}

// Writes no NUL of its own: the record must be zeroed beforehand, and the cut at 255 leaves the
// last byte of the 256-byte field as terminator.
void PutName(BYTE* record, std::size_t offset, const std::string& text) {
  const std::size_t length = std::min(text.size(), kExportTextCapacity - 1);
  std::memcpy(record + offset, text.data(), length);
}

void Put16(BYTE* record, std::size_t offset, std::int32_t value) {
  le::Put16(record + offset, std::uint16_t(value));
}

}  // namespace

void ExecuteCodeExport(TDibAnimator* scene, std::uint32_t object, const char* text) {
  // Only a null text ends the call here; a null scene is handed on as null scripting state, and an
  // unknown object as a null object.
  if (text) script::ExecuteCode(scene ? &scene->Scripting() : nullptr, FindObjectByHandle(object), text);
}

void DASet(std::uint32_t object, std::int32_t code, std::int32_t value, const char* text) {
  Set(FindObjectByHandle(object), code, value, text);
}

void DASetName(const char* name, TDibAnimator* scene, std::int32_t code, std::int32_t value,
               const char* text) {
  Set(ObjectNamed(name, scene), code, value, text);
}

std::int32_t DAGet(std::uint32_t object, std::int32_t code) { return Get(FindObjectByHandle(object), code); }

std::int32_t DAGetName(const char* name, TDibAnimator* scene, std::int32_t code) {
  return Get(ObjectNamed(name, scene), code);
}

void DAGetObjectInfo(std::uint32_t handle, void* buffer) {
  const TAnimateObj* object = FindObjectByHandle(handle);
  if (!object || !buffer) return;
  // The record is filled locally and copied out in one step at the end, so the caller's buffer is
  // either written whole or left untouched. Zeroing it also terminates the names.
  BYTE record[kObjectInfoSize] = {};
  PutName(record, 0, object->ParentName);
  PutName(record, 256, object->Name);
  PutName(record, 512, object->Info);
  Put16(record, 768, object->Level);
  record[770] = object->Collision;
  record[771] = object->Active;
  record[772] = object->Visible;
  // The callback captures the handle and looks the object up again when called, so it gives null
  // once the handle no longer finds an object, where a captured pointer would dangle. An object
  // without a picture gets 0.
  le::Put32(record + 773, object->Picture() ? script::ObjectPictureReference(handle,
                                                                             [handle] {
                                                                               const TAnimateObj* shown =
                                                                                   FindObjectByHandle(handle);
                                                                               return shown ? shown->Picture()
                                                                                            : nullptr;
                                                                             })
                                            : 0);
  // Visible is stored twice, at 772 and again here; both bytes must stay in step.
  record[777] = object->Visible;
  Put16(record, 778, object->DibID);
  record[780] = object->ObjectType();
  Put16(record, 781, object->XPos);
  Put16(record, 783, object->YPos);
  record[785] = object->DrawingMode();
  Put16(record, 786, object->OriginX);
  Put16(record, 788, object->OriginY);
  Put16(record, 790, object->FlipX);
  Put16(record, 792, object->FlipY);
  Put16(record, 794, object->Opacity);
  Put16(record, 796, object->Width);
  Put16(record, 798, object->Height);
  record[800] = object->CanFloat;
  record[801] = object->Sensitive;
  record[802] = object->FixedFlag();
  le::Put32(record + 803, std::uint32_t(object->Tag));
  record[807] = object->Container;
  Put16(record, 808, object->HoverCursor());
  std::memcpy(buffer, record, sizeof record);
}

void DAGetStr(std::uint32_t object, std::int32_t code, char* buffer) {
  GetStr(FindObjectByHandle(object), code, buffer);
}

void DAGetStrName(const char* name, TDibAnimator* scene, std::int32_t code, char* buffer) {
  // Cleared before the lookup, so an unknown name leaves an empty text.
  CopyText(std::string(), buffer);
  if (const TAnimateObj* object = ObjectNamed(name, scene)) GetStr(object, code, buffer);
}

std::int32_t DAGetVar(TDibAnimator* scene, const char* name) {
  const TVariableRec* variable = SceneVariable(scene, name);
  return variable && variable->Type == script::kNumber ? script::RoundToInt32(variable->Number) : 0;
}

void DAGetVarStr(TDibAnimator* scene, const char* name, char* buffer) {
  const TVariableRec* variable = SceneVariable(scene, name);
  CopyText(variable && variable->Type == script::kString ? variable->Text.str() : std::string(), buffer);
}

void DASetVar(TDibAnimator* scene, const char* name, std::int32_t value) {
  TVariableRec* variable = SceneVariable(scene, name);
  if (variable && variable->Type == script::kNumber) variable->Number = value;
}

void DASetVarStr(TDibAnimator* scene, const char* name, const char* text) {
  TVariableRec* variable = SceneVariable(scene, name);
  // A null text empties the variable, because TextOf turns it into an empty string.
  if (variable && variable->Type == script::kString) variable->Text = TextOf(text);
}

}  // namespace vxscene
