// Which check of a reader turned its input down. Readers keep their own
// result codes (false, 0, an empty block); beside them each names the check
// that refused, the way a file format engine records the line of its
// corruption check, so that a test or a diagnosis tells a cut header from a
// damaged block. A reader names its checks in an enum whose zero value means
// that nothing was refused; the last refusal is kept per enum and thread.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

template <class Guard>
class TRefusal final {
  static_assert(std::is_enum_v<Guard>);

 public:
  // Where a read starts, so that a read that succeeds leaves nothing behind.
  static void Clear() { last_ = Guard{}; }
  // Returns false, for readers that answer with it.
  static bool Record(Guard guard) {
    last_ = guard;
    return false;
  }
  static Guard Last() { return last_; }

 private:
  static inline thread_local Guard last_{};
};

template <class Guard>
bool Refuse(Guard guard) {
  return TRefusal<Guard>::Record(guard);
}

template <class Guard>
Guard LastRefusal() {
  return TRefusal<Guard>::Last();
}

// What a reader's checks throw inside it: words for a diagnosis and the
// check that refused, which the reader's public call records.
template <class TGuard>
class EReadRefusal : public std::runtime_error {
  static_assert(std::is_enum_v<TGuard>);

 public:
  EReadRefusal(const std::string& what, TGuard guard) : std::runtime_error(what), Guard(guard) {}
  TGuard Guard;
};

// A reader's body run at its public call: a refusal it throws is recorded
// and answered with `refused`, the result the call gives for input it turns
// down.
template <class Guard, class Result, class Body>
Result RefusedAs(Result refused, Body&& body) {
  try {
    return body();
  } catch (const EReadRefusal<Guard>& refusal) {
    Refuse(refusal.Guard);
    return refused;
  }
}

template <class Guard, class Body>
bool RefusedAsFalse(Body&& body) {
  return RefusedAs<Guard>(false, body);
}
