// The round outlines of the picture library as any caller reaches them, by
// name through dlsym, with pens from 10^6 to 2 x 10^9 on a 320 x 240
// picture: about its centre with a radius of 10^6, where a mark of the pen
// covers the picture, and on a radius of 10^9 whose top crosses the
// picture, where none does. Each call must end within a fixed time.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/WinTypes.h"

namespace {

// What one call may take, on a loaded machine.
constexpr double kFixedSeconds = 0.05;

using TObj = void*;
using TCircle = void (*)(TObj, LONG, LONG, LONG, LONG, COLORREF);
using TEllipse = void (*)(TObj, LONG, LONG, LONG, LONG, LONG, COLORREF);
using TCircleMerge = void (*)(TObj, LONG, LONG, LONG, LONG, COLORREF, WORD);
using TEllipseMerge = void (*)(TObj, LONG, LONG, LONG, LONG, LONG, COLORREF, WORD);

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class TLibrary {
 public:
  TLibrary() : handle_(dlopen(QXGDI_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  ~TLibrary() {
    if (handle_) dlclose(handle_);
  }
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;
  template <typename F>
  F Find(const char* name) const {
    return handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
  }

 private:
  void* handle_;
};

const TLibrary& Library() {
  static const TLibrary library;
  return library;
}

// A 24-bit picture made and freed through the library.
class TPicture {
 public:
  TPicture()
      : free_(Library().Find<void (*)(TObj)>("FreeDibObject")),
        dib_(Library().Find<TObj (*)(DWORD)>("CreateDibObject")(24)) {
    Library().Find<void (*)(TObj, LONG, LONG)>("dibSetAttributes")(dib_, 320, 240);
  }
  ~TPicture() { free_(dib_); }
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;
  TObj Get() const { return dib_; }

 private:
  void (*free_)(TObj);
  TObj dib_;
};

struct TShape {
  const char* Name;
  std::function<void(TObj, LONG centreY, LONG radius, LONG pen)> Draw;
};

void DrawShape(benchmark::State& state, const TShape& shape, LONG centreY, LONG radius, LONG pen) {
  TPicture picture;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    shape.Draw(picture.Get(), centreY, radius, pen);
    if (ThreadSeconds() - start > kFixedSeconds) {
      state.SkipWithError("past the fixed time");
      break;
    }
  }
}

const bool kRegistered = [] {
  const auto circle = Library().Find<TCircle>("dibCircle");
  const auto ellipse = Library().Find<TEllipse>("dibEllipse");
  const auto circleMerge = Library().Find<TCircleMerge>("dibCircleMerge");
  const auto ellipseMerge = Library().Find<TEllipseMerge>("dibEllipseMerge");
  if (!circle || !ellipse || !circleMerge || !ellipseMerge) return false;
  const TShape shapes[] = {
      {"Ellipse", [=](TObj d, LONG y, LONG r, LONG pen) { ellipse(d, 160, y, r, r, pen, 0xFFFFFF); }},
      {"EllipseMerge",
       [=](TObj d, LONG y, LONG r, LONG pen) { ellipseMerge(d, 160, y, r, r, pen, 0xFFFFFF, 50); }},
      {"Circle", [=](TObj d, LONG y, LONG r, LONG pen) { circle(d, 160, y, r, pen, 0xFFFFFF); }},
      {"CircleMerge",
       [=](TObj d, LONG y, LONG r, LONG pen) { circleMerge(d, 160, y, r, pen, 0xFFFFFF, 50); }},
  };
  const struct {
    const char* Name;
    LONG CentreY, Radius;
  } placings[] = {{"covering", 120, 1000000}, {"crossing", 120 + 1000000000, 1000000000}};
  for (const TShape& shape : shapes) {
    for (const auto& placing : placings) {
      for (const LONG pen : {LONG(1000000), LONG(2000001), LONG(100000000), LONG(2000000000)}) {
        const std::string name = std::string(shape.Name) + " " + placing.Name + " pen " + std::to_string(pen);
        benchmark::RegisterBenchmark(name.c_str(), DrawShape, shape, placing.CentreY, placing.Radius, pen)
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  return true;
}();

}  // namespace
