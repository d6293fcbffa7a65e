// The code of a piece of 8-bit text: how its bytes become UTF-16 and back.
// An 8-bit control's window holds its text widened through the control's
// codec, so the bytes read back are the bytes stored.
#pragma once

#include <string>
#include <string_view>

class TTextCodec {
 public:
  virtual ~TTextCodec() = default;
  virtual std::u16string Widen(std::string_view text) const = 0;
  // Characters the code has no byte for become '?'.
  virtual std::string Narrow(std::u16string_view text) const = 0;
};

// The ANSI code page (Windows-1252), the code of 8-bit text by default.
const TTextCodec& AnsiTextCodec();
// File names: the file system's bytes, UTF-8, shown as the letters they
// spell and given back as the same bytes.
const TTextCodec& FileNameTextCodec();
