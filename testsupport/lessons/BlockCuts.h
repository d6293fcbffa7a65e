// Checks every reader of a block gets: each shorter cut of a sound block is
// refused, a block with any one byte changed is read without harm, and a
// refused block names the check that refused it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/files/ReadRefusal.h"

// read(bytes, size) reads into a fresh result and answers whether it
// succeeded.
template <class Read>
void ExpectCutsRefusedAndFlipsSafe(const std::vector<std::uint8_t>& good, Read read) {
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_FALSE(read(good.data(), length)) << "cut at " << length;
  for (size_t at = 0; at < good.size(); ++at) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] ^= 0x5A;
    read(bytes.data(), bytes.size());
  }
}

// A block and the check of the reader that refuses it (the zero guard for
// a sound block).
template <class Guard>
struct TGuardCase {
  const char* Name;
  std::vector<std::uint8_t> Bytes;
  Guard Refused;
};

// read(bytes, size) reads into a fresh result.
template <class Guard, class Read>
void ExpectRefusalsNamed(const std::vector<TGuardCase<Guard>>& cases, Read read) {
  for (const TGuardCase<Guard>& c : cases) {
    read(c.Bytes.data(), c.Bytes.size());
    EXPECT_EQ(LastRefusal<Guard>(), c.Refused) << c.Name;
  }
}
