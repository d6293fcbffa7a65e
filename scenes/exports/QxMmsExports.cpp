// The export table of the scene library QXMMS: the script and property
// exports and the sound exports, by name and by ordinal. A scene is the
// address the player window hands out (DAM_GETMAINANIMATOR), an object its
// handle (DAM_FINDOBJECT); texts are NUL-terminated 8-bit strings; a text
// buffer takes at most 256 bytes. No exception leaves an export.
//
//    1 ExecuteCode      (Scene, Object, Text)
//    2 DASet            (Object, Code, Value, Text)
//    3 DASetName        (Name, Scene, Code, Value, Text)
//    4 DAGet            (Object, Code)                  -> i32
//    5 DAGetName        (Name, Scene, Code)             -> i32
//    6 DAWaveInitialize (Window)                        -> -1 made, 0 not
//    7 DAPlaySound      (Wave block, unused)
//    8 DAWaveUnInitialize ()
//    9 DAPlayFile       (unused, unused, unused)
//   10 DAGetObjectInfo  (Object, 810-byte buffer)
//   11 DAGetStr         (Object, Code, Buffer)
//   12 DAGetStrName     (Name, Scene, Code, Buffer)
//   13 DAGetSysVersion  ()                              -> u32
//   14 DAGetVar         (Scene, Name)                   -> i32
//   15 DAGetVarStr      (Scene, Name, Buffer)
//   16 DASetVar         (Scene, Name, Value)
//   17 DASetVarStr      (Scene, Name, Text)
//
// Loading the library registers the player window class, as a host expects
// of the library that brings it.
#include "platform/modules/ModuleExports.h"
#include "scenes/exports/ScriptExports.h"
#include "scenes/player/PlayerWindow.h"
#include "scenes/sound/SceneSound.h"

namespace {

const bool kPlayerClassRegistered = vxscene::RegisterPlayerWindowClass();

}  // namespace

using namespace vxscene;

// clang-format off
#define QXMMS_EXPORTS(EXPORT)                                                           \
  EXPORT(ExecuteCode, 1, GUARDED(ExecuteCodeExport))                                    \
  EXPORT(DASet, 2, GUARDED(vxscene::DASet)) EXPORT(DASetName, 3, GUARDED(vxscene::DASetName)) \
  EXPORT(DAGet, 4, GUARDED(vxscene::DAGet)) EXPORT(DAGetName, 5, GUARDED(vxscene::DAGetName)) \
  EXPORT(DAWaveInitialize, 6, GUARDED(::DAWaveInitialize))                              \
  EXPORT(DAPlaySound, 7, GUARDED(::DAPlaySound))                                        \
  EXPORT(DAWaveUnInitialize, 8, GUARDED(::DAWaveUnInitialize))                          \
  EXPORT(DAPlayFile, 9, GUARDED(::DAPlayFile))                                          \
  EXPORT(DAGetObjectInfo, 10, GUARDED(vxscene::DAGetObjectInfo))                        \
  EXPORT(DAGetStr, 11, GUARDED(vxscene::DAGetStr))                                      \
  EXPORT(DAGetStrName, 12, GUARDED(vxscene::DAGetStrName))                              \
  EXPORT(DAGetSysVersion, 13, GUARDED(::DAGetSysVersion))                               \
  EXPORT(DAGetVar, 14, GUARDED(vxscene::DAGetVar))                                      \
  EXPORT(DAGetVarStr, 15, GUARDED(vxscene::DAGetVarStr))                                \
  EXPORT(DASetVar, 16, GUARDED(vxscene::DASetVar))                                      \
  EXPORT(DASetVarStr, 17, GUARDED(vxscene::DASetVarStr))
// clang-format on

MODULE_EXPORTS(QXMMS_EXPORTS);
