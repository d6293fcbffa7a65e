// Scene files (".dad"): a 61-byte header, the scene size, then a version
// 1/2 body (pictures and objects) or a version 3/4 body (view size,
// pictures and waves that may stay in the file until used, script
// sections, objects). Little-endian throughout.
//
// Header: 0 signature (41 bytes, a text ending with NUL; the bytes after
// the NUL are not examined), 41 version i32, 45 picture count i32, 49 object
// count i32, 53 sound count i32, 57 script-section count (i32, used as 16
// bits). Then scene width i32, scene height i32.
#pragma once

#include <cstdint>
#include <string>

namespace vxscene {

class TAnimateObj;
class TDibAnimator;
class TSceneStream;

constexpr std::size_t kSceneHeaderSize = 61;
constexpr std::size_t kSceneSignatureSize = 41;
constexpr std::int32_t SCENE_VERSION1 = 0x10000;
constexpr std::int32_t SCENE_VERSION2 = 0x20000;
constexpr std::int32_t SCENE_VERSION3 = 0x30000;
constexpr std::int32_t SCENE_VERSION4 = 0x40000;
// The largest view side a file may ask for.
constexpr int kMaxViewSide = 4096;

// The accepted signatures; the first one's copyright sign is byte A9.
extern const char* const kSceneSignatures[3];

// The header is there and its signature text is one of the three.
bool IsSceneImage(const std::uint8_t* bytes, std::size_t size);

// Reads a whole scene file image into the scene. A signature that is not
// one of the three changes nothing and gives false. Otherwise the scene is
// cleared first; any other version, or a body that does not hold what its
// counts say, gives false and leaves the scene empty with the header's
// size; the back buffer is made in every case. Lazy pictures and waves are
// read later from the scene's FileName. The check that refused a file is
// LastRefusal<TSceneGuard>() (SceneStream.h).
bool ReadSceneImage(TDibAnimator& scene, const std::uint8_t* bytes, std::size_t size);

// Reads the scene file at path into the scene, which then keeps the path
// for its lazy pictures and waves; false when the file cannot be read, or
// as ReadSceneImage.
bool LoadSceneFile(TDibAnimator& scene, const std::string& path);

// One version 3/4 object record (picture index u16, type code u8, then the
// class's record), its object not yet in any list; null when the class
// makes none. Throws ESceneFormat when the record cannot be read.
TAnimateObj* ReadObjectRecord(TDibAnimator& scene, TSceneStream& stream, std::int32_t version);

}  // namespace vxscene
