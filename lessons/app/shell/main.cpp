// Velmorax9: the lesson program. It shows its windows through SDL; with
// VX_BACKEND=headless it runs without a display (for tests).
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "lessons/app/shell/Program.h"
#include "platform/base/ServiceThread.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackEnd.h"

int main() {
  const char* backEnd = std::getenv("VX_BACKEND");
  if (backEnd != nullptr && std::strcmp(backEnd, "headless") == 0) {
    vxheadless::Install();
  } else if (!vxsdl::Install()) {
    std::cerr << "Velmorax9: no display can be opened\n";
    return 1;
  }
  const int code = lessons::RunProgram();
  vxthreads::StopServiceThreads();
  vxsdl::Shutdown();
  return code;
}
