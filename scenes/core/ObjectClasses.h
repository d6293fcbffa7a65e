// The class factory of scene files: each class package registers the type
// codes it implements, with the readers of their version 1/2 and 3/4
// records. A code nobody registered names no class.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/WinTypes.h"

class TDibBaseObj;

namespace vxscene {

class TAnimateObj;
class TDibAnimator;
class TSceneStream;

// Reads one record's class data after its head and returns the new object,
// or null when the class makes none of it.
using TObjectReader = std::function<TAnimateObj*(TDibAnimator& scene, TSceneStream& stream,
                                                 std::int32_t version, TDibBaseObj* picture)>;

struct TObjectClass {
  // Version 3/4 records: the record's picture index is resolved and handed on.
  bool TakesPicture = false;
  TObjectReader Read;
  // Empty when version 1/2 files do not know the type.
  TObjectReader ReadOld;
};

void RegisterObjectClass(BYTE typeCode, TObjectClass objectClass);
void UnregisterObjectClass(BYTE typeCode);
// Null when the code names no class.
const TObjectClass* FindObjectClass(BYTE typeCode);

// The stream constructors for a class T, as most classes register them.
template <typename T>
TObjectClass ObjectClassOf(bool takesPicture, bool readsOldVersions);

void PrepareLoadedObject(TAnimateObj& object, TDibAnimator& scene, TDibBaseObj* picture);

// A new T for the scene and picture, filled by load; freed when load throws.
template <typename T, typename Load>
TAnimateObj* ConstructFromStream(TDibAnimator& scene, TDibBaseObj* picture, Load&& load) {
  auto* object = new T();
  PrepareLoadedObject(*object, scene, picture);
  try {
    load(*object);
  } catch (...) {
    delete object;
    throw;
  }
  return object;
}

template <typename T>
TObjectClass ObjectClassOf(bool takesPicture, bool readsOldVersions) {
  TObjectClass entry;
  entry.TakesPicture = takesPicture;
  entry.Read = [](TDibAnimator& scene, TSceneStream& stream, std::int32_t version,
                  TDibBaseObj* picture) -> TAnimateObj* {
    return ConstructFromStream<T>(scene, picture, [&](T& object) { object.LoadFromStream(stream, version); });
  };
  if (readsOldVersions) {
    entry.ReadOld = [](TDibAnimator& scene, TSceneStream& stream, std::int32_t,
                       TDibBaseObj* picture) -> TAnimateObj* {
      return ConstructFromStream<T>(scene, picture, [&](T& object) { object.LoadOld(stream); });
    };
  }
  return entry;
}

}  // namespace vxscene
