// Class records read one at a time, each the only object of a scene file:
// the checks every class record reader gets, that each record reads its
// fields, that every cut of it fails, and that a damaged count, length or
// size is refused by the check that guards it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"
#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"
#include "testsupport/scenes/ClassRecords.h"

namespace vxscene::testing {

struct TRecordCase {
  const char* Name;
  BYTE Type;
  std::int32_t Version;
  writer::TBytes Data;
  std::function<void(TAnimateObj&)> Check;
};

using TRecordCheck = std::function<void(TAnimateObj&)>;

// The samples, each with the check of its name.
inline std::vector<TRecordCase> WithChecks(const std::vector<TRecordSample>& samples,
                                           const std::map<std::string, TRecordCheck>& checks) {
  std::vector<TRecordCase> cases;
  for (const TRecordSample& sample : samples) {
    const auto check = checks.find(sample.Name);
    if (check == checks.end()) ADD_FAILURE() << "no check for the record sample " << sample.Name;
    cases.push_back({sample.Name, sample.Type, sample.Version, sample.Data,
                     check == checks.end() ? TRecordCheck{} : check->second});
  }
  return cases;
}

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
    EXPECT_EQ(scene.GetObject(0)->ObjectType(), c.Type);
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

// A field of a record's class part overwritten with bytes that make it
// claim more than the file holds.
struct TDamagedField {
  const char* Sample;
  std::size_t Offset;  // in the class part
  std::vector<BYTE> Bytes;
  TSceneGuard Guard;
};

inline void ExpectDamagedFieldsAreRefused(const std::vector<TRecordSample>& samples,
                                          const std::vector<TDamagedField>& fields) {
  for (const TDamagedField& field : fields) {
    const TRecordSample sample = RecordSample(samples, field.Sample);
    SCOPED_TRACE(std::string(field.Sample) + " at " + std::to_string(field.Offset));
    writer::TBytes bytes = SceneWith({sample.Name, sample.Type, sample.Version, sample.Data, {}});
    const std::size_t classPart = bytes.size() - sample.Data.size();
    ASSERT_LE(field.Offset + field.Bytes.size(), sample.Data.size());
    std::copy(field.Bytes.begin(), field.Bytes.end(), bytes.begin() + classPart + field.Offset);
    TDibAnimator scene;
    EXPECT_FALSE(ReadSceneImage(scene, bytes.data(), bytes.size()));
    EXPECT_EQ(LastRefusal<TSceneGuard>(), field.Guard);
    EXPECT_EQ(scene.Count, 0);
  }
}

}  // namespace vxscene::testing
