// Class records read one at a time, each the only object of a scene file:
// the checks every class record reader gets, that each record reads its
// fields, that every cut of it fails, and that damaged bytes never crash
// the reader or the frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "scenes/core/DibAnimator.h"
#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"

namespace vxscene::testing {

struct TRecordCase {
  const char* Name;
  BYTE Type;
  std::int32_t Version;
  writer::TBytes Data;
  std::function<void(TAnimateObj&)> Check;
};

inline writer::TBytes SceneWith(const TRecordCase& c) {
  writer::TSceneDescription scene;
  scene.Version = c.Version;
  writer::TObjectRecord record;
  record.TypeCode = c.Type;
  record.Common.Name = "Object";
  record.ClassData = c.Data;
  scene.Objects.push_back(record);
  return writer::WriteScene(scene);
}

inline void ExpectEachRecordReadsItsFields(const std::vector<TRecordCase>& cases) {
  for (const TRecordCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDibAnimator scene;
    const writer::TBytes bytes = SceneWith(c);
    ASSERT_TRUE(ReadSceneImage(scene, bytes.data(), bytes.size()));
    ASSERT_EQ(scene.Count, 1);
    EXPECT_EQ(scene.GetObject(0)->TypeCode, c.Type);
    c.Check(*scene.GetObject(0));
  }
}

inline void ExpectEveryCutRecordFails(const std::vector<TRecordCase>& cases) {
  for (const TRecordCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const writer::TBytes bytes = SceneWith(c);
    for (std::size_t size = bytes.size() - c.Data.size(); size < bytes.size(); ++size) {
      TDibAnimator scene;
      EXPECT_FALSE(ReadSceneImage(scene, bytes.data(), size)) << size;
      EXPECT_EQ(scene.Count, 0);
    }
  }
}

// Each byte of the class part set to each of values: what reads starts,
// steps and draws.
inline void ExpectDamagedRecordsNeverCrash(const std::vector<TRecordCase>& cases,
                                           std::initializer_list<BYTE> values) {
  for (const TRecordCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const writer::TBytes bytes = SceneWith(c);
    for (std::size_t at = bytes.size() - c.Data.size(); at < bytes.size(); ++at) {
      for (BYTE value : values) {
        writer::TBytes damaged = bytes;
        damaged[at] = value;
        TDibAnimator scene;
        scene.Services.KeyState = [](int) -> SHORT { return 0; };
        if (ReadSceneImage(scene, damaged.data(), damaged.size())) {
          scene.Start();
          scene.Step();
          scene.Draw();
        }
      }
    }
  }
}

}  // namespace vxscene::testing
