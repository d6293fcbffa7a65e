// Metafiles built record by record for the tests, byte by byte as the
// formats lay them out.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/base/WinTypes.h"

// Little-endian parameter bytes.
class Params final {
 public:
  Params& U16(int value);
  Params& U32(std::int64_t value);
  Params& Bytes(const std::vector<BYTE>& bytes);
  Params& Text(const char* text, std::size_t count);
  const std::vector<BYTE>& Data() const { return bytes_; }

 private:
  std::vector<BYTE> bytes_;
};

class WmfWriter final {
 public:
  // A record of 16-bit words.
  WmfWriter& Words(WORD function, std::initializer_list<int> words);
  WmfWriter& Record(WORD function, const Params& params);
  // The header naming `objects` table entries, the records and the end.
  std::vector<BYTE> Bytes(WORD objects) const;

 private:
  std::vector<BYTE> records_;
};

class EmfWriter final {
 public:
  // A record of 32-bit fields.
  EmfWriter& Fields(DWORD type, std::initializer_list<std::int64_t> fields);
  EmfWriter& Record(DWORD type, const Params& params);
  // The header (frame in 0.01 mm, the reference device of 96 pixels an
  // inch), the records and the end record.
  std::vector<BYTE> Bytes(const RECT& frame, WORD handles) const;

 private:
  std::vector<BYTE> records_;
  DWORD count_ = 0;
};

// A packed DIB of 24 bits a pixel, bottom-up; `rows` top row first.
std::vector<BYTE> PackedDib24(const std::vector<std::vector<COLORREF>>& rows);
