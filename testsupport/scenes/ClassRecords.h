// Class records of the widget and picture-object classes, one sample for
// each version that reads differently. The record tests read each one field
// by field; the scene fuzz targets start from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "scenes/files/SceneWriter.h"

namespace vxscene::testing {

struct TRecordSample {
  const char* Name;
  BYTE Type;
  std::int32_t Version;
  writer::TBytes Data;
};

std::vector<TRecordSample> WidgetRecordSamples();
std::vector<TRecordSample> ObjectRecordSamples();
// The sample of that name; the record tests build on some of them.
TRecordSample RecordSample(const std::vector<TRecordSample>& samples, const std::string& name);

}  // namespace vxscene::testing
