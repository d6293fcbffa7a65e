// Readers of streams and named files whose checks throw
// EReadRefusal<Guard>: a stream that fails, or a file that cannot be opened
// or read, is refused as Guard::Open beside the reader's own checks, and the
// public call answers either with its refused result.
#pragma once

#include "platform/files/ReadRefusal.h"
#include "platform/files/Streams.h"

template <class Guard, class Result, class Body>
Result RefusedFromStream(Result refused, Body&& body) {
  TRefusal<Guard>::Clear();
  return RefusedAs<Guard>(refused, [&]() -> Result {
    try {
      return body();
    } catch (const EStreamError&) {
      throw EReadRefusal<Guard>("the stream cannot be read", Guard::Open);
    }
  });
}

template <class Guard, class Result, class Body>
Result RefusedFromFile(const char* fileName, WORD mode, Result refused, Body&& body) {
  return RefusedFromStream<Guard>(refused, [&]() -> Result {
    if (fileName == nullptr) throw EReadRefusal<Guard>("no file name", Guard::Open);
    TFileStream file(fileName, mode);
    return body(file);
  });
}
