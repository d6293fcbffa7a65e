// What the equation form targets share: a row read from outside bytes is
// laid out and painted on a memory context, written again in every form and
// as plain text, and what each form wrote reads back to a row that writes
// it again byte for byte: what is saved reads back as it was read.
#pragma once

#include <cstdlib>
#include <string>

#include "equations/forms/EqByteForms.h"
#include "equations/forms/EqTextForm.h"
#include "platform/gdi/Gdi.h"

namespace vxfuzz {

inline vxeq::EqBytes StreamFormOf(vxeq::TEquation& row) {
  vxeq::EqBytes stream;
  vxeq::WriteToStream(row, stream);
  return stream;
}

inline std::string TextFormOf(vxeq::TEquation& row) {
  std::string text;
  int pos = 1;
  vxeq::ExportTo(row, text, pos);
  return text;
}

inline void CheckRowWritesBack(vxeq::TEquation& row) {
  static const HDC dc = CreateCompatibleDC(0);
  row.SetCanvas(dc);
  row.Invalidate();
  row.SetBasePoint(10, 100);
  row.Paint();
  const vxeq::EqBytes stream = StreamFormOf(row);
  if (stream.size() != std::size_t(row.GetDataSize())) std::abort();
  const vxeq::EqBytes buffer = vxeq::SaveToBuffer(row);
  const std::string text = TextFormOf(row);
  std::string plain;
  row.GetTextTo(plain);
  vxeq::TEquation back;
  std::size_t at = 0;
  if (!vxeq::ReadFromStream(back, stream, at) || StreamFormOf(back) != stream) std::abort();
  if (!vxeq::LoadFromBuffer(back, buffer) || vxeq::SaveToBuffer(back) != buffer) std::abort();
  int pos = 1;
  if (!vxeq::ImportFrom(back, text, pos) || TextFormOf(back) != text) std::abort();
}

}  // namespace vxfuzz
