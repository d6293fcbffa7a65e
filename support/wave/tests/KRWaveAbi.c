/* libkrwave.so from C: every export by dlsym, then the player started for
   a window (made through libyunicode.so, the second argument), asked for a
   file that is not there, paused and stopped. */
#include <stdint.h>

#include "testsupport/modules/ModuleAbi.h"

/* A UTF-16 unit. wchar_t is 32 bits wide on Linux, so L"" literals would not fit the window
   function. */
typedef uint16_t Wide;

int main(int argc, char** argv) {
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  ABI_EXPECT(AbiTable(library)->count == 5);

  /* The signatures are written out by hand, with handles as uint32_t and BOOL as int32_t; the
     compiler cannot check them against the library, so they must change together with the exports. */
  int32_t (*initialize)(uint32_t) = (int32_t(*)(uint32_t))AbiSymbol(library, "KRInitialize");
  void (*uninitialize)(void) = (void (*)(void))AbiSymbol(library, "UnInitialize");
  int32_t (*playSound)(uint32_t, uint32_t) =
      (int32_t(*)(uint32_t, uint32_t))AbiSymbol(library, "KRPlaySound");
  int32_t (*playFile)(const char*, int32_t, uint32_t) =
      (int32_t(*)(const char*, int32_t, uint32_t))AbiSymbol(library, "KRPlayFile");
  void (*pause)(int32_t, int32_t) = (void (*)(int32_t, int32_t))AbiSymbol(library, "KRPause");

  typedef uint32_t (*CreateWindowFunction)(uint32_t, const Wide*, const Wide*, uint32_t, int32_t, int32_t,
                                           int32_t, int32_t, uint32_t, uint32_t, uint32_t, void*);
  CreateWindowFunction createWindow = (CreateWindowFunction)AbiSymbol(AbiOpen(argv[2]), "YCreateWindowExW");
  /* A failed check ends the run here, before a looked-up pointer is called. */
  if (AbiResult() != 0) return 1;

  const Wide staticClass[] = {'S', 'T', 'A', 'T', 'I', 'C', 0};
  const Wide title[] = {0};
  const uint32_t window = createWindow(0, staticClass, title, 0, 0, 0, 10, 10, 0, 0, 0, NULL);
  ABI_EXPECT(window != 0);

  ABI_EXPECT(playSound(0, window) == 0);
  /* Without a window the device is refused and no player is kept, so the next call starts afresh.
     The one after that finds the player and returns 1 at once. */
  ABI_EXPECT(initialize(0) == 0);
  ABI_EXPECT(initialize(window) == 1);
  ABI_EXPECT(initialize(window) == 1);
  ABI_EXPECT(playFile("/nonexistent/sound.wav", 0, window) == 0);
  ABI_EXPECT(playSound(0, window) == 0);
  /* The slot is idle, so this returns without touching a buffer. */
  pause(0, 1);
  uninitialize();
  ABI_EXPECT(playSound(0, window) == 0);
  return AbiResult();
}
