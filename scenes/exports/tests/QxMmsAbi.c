/* libqxmms.so from C, as a host binds it: every export by dlsym, then a
   player window (made through libyunicode.so, the second argument) plays
   the scene of the third argument, and the scene is driven through the
   exports only: script text run, properties written and read, the object
   information record read, variables written and read. */
#include <stdint.h>
#include <string.h>

#include "testsupport/modules/ModuleAbi.h"

/* The window functions take 16-bit characters, while wchar_t is usually 32 bits wide on Linux, so
   wide literals would not fit. */
typedef uint16_t Wide;
typedef void* Scene;

/* This program includes no scene header, so the message numbers here and the property codes below
   are written out and must match the library's own. */
enum { DAM_GETMAINANIMATOR = 1025, DAM_RUN = 1028, DAM_LOADSCENE = 1041, DAM_FINDOBJECT = 1078 };
enum { kXPos = 5, kName = 135 };

int main(int argc, char** argv) {
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  ABI_EXPECT(AbiTable(library)->count == 17);

  /* The compiler cannot check these types against the library, since the symbols arrive as untyped
     addresses. A signature changed there must be changed here by hand. */
  void (*executeCode)(Scene, uint32_t, const char*) =
      (void (*)(Scene, uint32_t, const char*))AbiSymbol(library, "ExecuteCode");
  void (*set)(uint32_t, int32_t, int32_t, const char*) =
      (void (*)(uint32_t, int32_t, int32_t, const char*))AbiSymbol(library, "DASet");
  void (*setName)(const char*, Scene, int32_t, int32_t, const char*) =
      (void (*)(const char*, Scene, int32_t, int32_t, const char*))AbiSymbol(library, "DASetName");
  int32_t (*get)(uint32_t, int32_t) = (int32_t(*)(uint32_t, int32_t))AbiSymbol(library, "DAGet");
  int32_t (*getName)(const char*, Scene, int32_t) =
      (int32_t(*)(const char*, Scene, int32_t))AbiSymbol(library, "DAGetName");
  void (*getInfo)(uint32_t, void*) = (void (*)(uint32_t, void*))AbiSymbol(library, "DAGetObjectInfo");
  void (*getStr)(uint32_t, int32_t, char*) =
      (void (*)(uint32_t, int32_t, char*))AbiSymbol(library, "DAGetStr");
  void (*getStrName)(const char*, Scene, int32_t, char*) =
      (void (*)(const char*, Scene, int32_t, char*))AbiSymbol(library, "DAGetStrName");
  uint32_t (*version)(void) = (uint32_t(*)(void))AbiSymbol(library, "DAGetSysVersion");
  int32_t (*getVar)(Scene, const char*) = (int32_t(*)(Scene, const char*))AbiSymbol(library, "DAGetVar");
  void (*getVarStr)(Scene, const char*, char*) =
      (void (*)(Scene, const char*, char*))AbiSymbol(library, "DAGetVarStr");
  void (*setVar)(Scene, const char*, int32_t) =
      (void (*)(Scene, const char*, int32_t))AbiSymbol(library, "DASetVar");
  void (*setVarStr)(Scene, const char*, const char*) =
      (void (*)(Scene, const char*, const char*))AbiSymbol(library, "DASetVarStr");

  /* The two message parameters are pointer-sized, so a path or a name can travel in the last one. */
  typedef uint32_t (*CreateWindowFunction)(uint32_t, const Wide*, const Wide*, uint32_t, int32_t, int32_t,
                                           int32_t, int32_t, uint32_t, uint32_t, uint32_t, void*);
  typedef intptr_t (*SendMessageFunction)(uint32_t, uint32_t, uintptr_t, intptr_t);
  void* wide = AbiOpen(argv[2]);
  CreateWindowFunction createWindow = (CreateWindowFunction)AbiSymbol(wide, "YCreateWindowExW");
  SendMessageFunction send = (SendMessageFunction)AbiSymbol(wide, "YSendMessageW");
  /* Stops before a symbol that could not be found is called. */
  if (AbiResult() != 0) return 1;

  /* Spelled out unit by unit with its closing 0. The class exists only because opening the first
     library registered it, so that must come before createWindow. */
  const Wide playerClass[] = {'Z', 'K', 'T', 'a', 'r', 'v', 'e', 'l', 'i', 'x', 'D', 'I', 'B', 'A',
                              'N', 'P', 'l', 'a', 'y', 'e', 'r', 'W', 'i', 'n', 'd', 'o', 'w', 0};
  const Wide title[] = {0};
  const uint32_t window = createWindow(0, playerClass, title, 0, 0, 0, 320, 240, 0, 0, 0, NULL);
  ABI_EXPECT(window != 0);
  ABI_EXPECT(send(window, DAM_LOADSCENE, 0, (intptr_t)argv[3]) == 1);
  /* The scene must run before the checks below, because its OnInit script declares $Score and
     $Name. */
  send(window, DAM_RUN, 1, 0);
  Scene scene = (Scene)send(window, DAM_GETMAINANIMATOR, 0, 0);
  const uint32_t ball = (uint32_t)send(window, DAM_FINDOBJECT, 0, (intptr_t) "Ball");
  ABI_EXPECT(scene != NULL);
  ABI_EXPECT(ball != 0);
  if (AbiResult() != 0) return 1;

  ABI_EXPECT(get(ball, kXPos) == 10);
  /* XPos goes from 10 to 33, read back next by name, and $Score from 7 to 8, checked further down. */
  executeCode(scene, ball, "THIS.XPos := THIS.XPos + 23\r\n$Score := $Score + 1");
  ABI_EXPECT(getName("Ball", scene, kXPos) == 33);
  set(ball, kXPos, 44, "");
  ABI_EXPECT(get(ball, kXPos) == 44);
  /* The lower-case name must reach the same object as "Ball". */
  setName("ball", scene, kXPos, 45, "");
  ABI_EXPECT(get(ball, kXPos) == 45);
  ABI_EXPECT(get(ball, kName) == 0);

  char text[256];
  getStr(ball, kName, text);
  ABI_EXPECT(strcmp(text, "Ball") == 0);
  /* The buffer still holds "Ball" from the call before, so an empty result shows that a number
     property clears it. */
  getStrName("Ball", scene, kXPos, text);
  ABI_EXPECT(text[0] == 0);

  unsigned char info[810];
  /* The non-zero fill shows that the zero high bytes and the name's terminator come from the
     export. */
  memset(info, 0xAA, sizeof info);
  getInfo(ball, info);
  ABI_EXPECT(strcmp((const char*)info + 256, "Ball") == 0);
  ABI_EXPECT(info[781] == 45 && info[782] == 0);
  ABI_EXPECT(info[783] == 20 && info[784] == 0);
  ABI_EXPECT(info[796] == 8 && info[798] == 8);

  ABI_EXPECT(getVar(scene, "$Score") == 8);
  /* Written as $score and read as $Score: the case of a variable name does not matter. */
  setVar(scene, "$score", 12);
  ABI_EXPECT(getVar(scene, "$Score") == 12);
  getVarStr(scene, "$Name", text);
  ABI_EXPECT(strcmp(text, "Lan") == 0);
  setVarStr(scene, "$Name", "Minh");
  /* $Name is a String variable, so this number must be ignored and "Minh" must remain. */
  setVar(scene, "$Name", 3);
  getVarStr(scene, "$Name", text);
  ABI_EXPECT(strcmp(text, "Minh") == 0);
  ABI_EXPECT(version() == 0x00040001u);
  return AbiResult();
}
