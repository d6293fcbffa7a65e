// Scene files for the seeds, written by the scene writer around the
// objects each target reads.
#pragma once

#include <vector>

#include "fuzz/FuzzSupport.h"
#include "scenes/files/SceneWriter.h"

namespace vxfuzz {

// An 8 x 8 object at (12, 8) on picture `picture` (0xFFFF: none).
vxscene::writer::TObjectRecord SceneObject(std::uint8_t type, std::uint16_t picture, const char* name,
                                           vxscene::writer::TBytes classData);
// A 96 x 64 scene of the version: two 8-bit pictures (and a lazily loaded
// 24-bit one with alpha where pictures are DEX images), a sound, the scene
// scripts and procedures (by default an OnInit that sets a variable) and the
// objects.
Bytes SceneSeed(std::int32_t version, const std::vector<vxscene::writer::TObjectRecord>& objects,
                std::vector<vxscene::writer::TSectionRecord> sections = {});

}  // namespace vxfuzz
