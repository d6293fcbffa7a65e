// What the equation form targets share: a row read from outside bytes is
// laid out and painted on a memory context, written again in every form and
// as plain text, and the written forms read back to the same number of
// items.
#pragma once

#include <cstdlib>
#include <string>

#include "equations/forms/EqByteForms.h"
#include "equations/forms/EqTextForm.h"
#include "platform/gdi/Gdi.h"

namespace vxfuzz {

inline void CheckRowWritesBack(vxeq::TEquation& row) {
  static const HDC dc = CreateCompatibleDC(0);
  row.SetCanvas(dc);
  row.Invalidate();
  row.SetBasePoint(10, 100);
  row.Paint();
  vxeq::EqBytes stream;
  vxeq::WriteToStream(row, stream);
  if (stream.size() != std::size_t(row.GetDataSize())) std::abort();
  const vxeq::EqBytes buffer = vxeq::SaveToBuffer(row);
  std::string text;
  int pos = 1;
  vxeq::ExportTo(row, text, pos);
  std::string plain;
  row.GetTextTo(plain);
  vxeq::TEquation back;
  std::size_t at = 0;
  if (!vxeq::ReadFromStream(back, stream, at) || back.GetCount() != row.GetCount()) std::abort();
  if (!vxeq::LoadFromBuffer(back, buffer) || back.GetCount() != row.GetCount()) std::abort();
  pos = 1;
  if (!vxeq::ImportFrom(back, text, pos) || back.GetCount() != row.GetCount()) std::abort();
}

}  // namespace vxfuzz
