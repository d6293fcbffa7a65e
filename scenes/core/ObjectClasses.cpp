/*
 * Keeps one process-wide map from type code to record readers, with registering, removing and
 * lookup each done under one mutex, and readies a new object for its load.
 */
#include "scenes/core/ObjectClasses.h"

#include <map>
#include <mutex>

#include "scenes/core/AnimateObj.h"

namespace vxscene {
namespace {

std::map<BYTE, TObjectClass>& Classes() {
  static auto* classes = new std::map<BYTE, TObjectClass>();
  return *classes;
}

std::mutex& ClassesMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void RegisterObjectClass(BYTE typeCode, TObjectClass objectClass) {
  std::lock_guard<std::mutex> guard(ClassesMutex());
  Classes()[typeCode] = std::move(objectClass);
}

void UnregisterObjectClass(BYTE typeCode) {
  std::lock_guard<std::mutex> guard(ClassesMutex());
  Classes().erase(typeCode);
}

// The pointer is used after the lock is released. Map entries stay put while other codes come and
// go, so it holds until this code itself is unregistered.
const TObjectClass* FindObjectClass(BYTE typeCode) {
  std::lock_guard<std::mutex> guard(ClassesMutex());
  auto it = Classes().find(typeCode);
  return it == Classes().end() ? nullptr : &it->second;
}

void PrepareLoadedObject(TAnimateObj& object, TDibAnimator& scene, TDibBaseObj* picture) {
  object.SetAnimator(&scene);
  object.TakePicture(picture);
}

}  // namespace vxscene
