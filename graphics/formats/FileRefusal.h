// Readers of named files whose checks throw EReadRefusal<Guard>: a file that
// cannot be opened or read is refused as Guard::Open, beside the reader's
// own checks, and the public call answers either with its refused result.
#pragma once

#include "platform/base/ReadRefusal.h"
#include "platform/base/Streams.h"

template <class Guard, class Result, class Body>
Result RefusedFromFile(const char* fileName, WORD mode, Result refused, Body&& body) {
  TRefusal<Guard>::Clear();
  return RefusedAs<Guard>(refused, [&]() -> Result {
    if (fileName == nullptr) throw EReadRefusal<Guard>("no file name", Guard::Open);
    try {
      TFileStream file(fileName, mode);
      return body(file);
    } catch (const EStreamError&) {
      throw EReadRefusal<Guard>("the file cannot be opened or read", Guard::Open);
    }
  });
}
