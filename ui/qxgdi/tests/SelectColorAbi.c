/* The colour dialog of libqxgdi.so from C: bound by dlsym and by ordinal
   18, refused records that show nothing, and scripted clicks that confirm
   the initial colour or pick a point of the custom page's plane. */
#include <stdint.h>

#include "testsupport/modules/ModuleAbi.h"
#include "testsupport/modules/ScriptedClicks.h"

/* The in-process record: the colour's address at its natural width. */
typedef struct {
  uint32_t size;
  uint32_t owner;
  uint32_t* color;
  uint32_t palette;
  uint32_t back;
  uint32_t high;
  uint32_t shad;
  int32_t showStandardPage;
  int32_t showSystemColors;
} SelectColorParams;

typedef int32_t (*SelectColorDialog)(SelectColorParams*);
typedef uint32_t (*HlsToRgb)(int32_t, int32_t, int32_t);

#define SYSTEM_COLOR(index) (0xFF000000u | (index))

static void* ByOrdinal(void* library, uint16_t ordinal) {
  const AbiExportTable* table = AbiTable(library);
  for (size_t i = 0; i < table->count; ++i)
    if (table->entries[i].ordinal == ordinal) return (void*)table->entries[i].address;
  return NULL;
}

static SelectColorParams Params(uint32_t* color, int32_t standardPage) {
  SelectColorParams p = {sizeof(SelectColorParams),
                         0,
                         color,
                         0,
                         SYSTEM_COLOR(15),
                         SYSTEM_COLOR(20),
                         SYSTEM_COLOR(16),
                         standardPage,
                         -1};
  return p;
}

/* The OK button lies at 169, 351 of the form's client area. */
static const AbiClick kConfirm[] = {{NULL, 0, 169 + 30, 351 + 12}};

int main(int argc, char** argv) {
  (void)argc;
  void* library = AbiOpen(argv[1]);
  SelectColorDialog byName = (SelectColorDialog)AbiSymbol(library, "SelectColorDialog");
  SelectColorDialog byOrdinal = (SelectColorDialog)ByOrdinal(library, 18);
  HlsToRgb hlsToRgb = (HlsToRgb)AbiSymbol(library, "HLStoRGB");
  ABI_EXPECT(byName != NULL && byName == byOrdinal);
  ABI_EXPECT(sizeof(SelectColorParams) == 40);
  if (AbiResult() != 0) return 1;

  /* Refused records: nothing shows. */
  uint32_t color = 0x0000FF;
  const uint32_t sizes[] = {35, 36, 41};
  for (int i = 0; i < 3; ++i) {
    AbiScriptClicks("Select color", kConfirm, 1);
    SelectColorParams p = Params(&color, -1);
    p.size = sizes[i];
    ABI_EXPECT(byOrdinal(&p) == 0);
    ABI_EXPECT(!AbiScriptRan());
  }
  AbiScriptClicks("Select color", kConfirm, 1);
  SelectColorParams nil = Params(NULL, -1);
  ABI_EXPECT(byName(&nil) == 0);
  ABI_EXPECT(!AbiScriptRan());
  ABI_EXPECT(byName(NULL) == 0);

  /* Confirmed unchanged: a named colour comes back as it is. */
  AbiScriptClicks("Select color", kConfirm, 1);
  SelectColorParams p = Params(&color, -1);
  ABI_EXPECT(byName(&p) == -1);
  ABI_EXPECT(AbiScriptRan());
  ABI_EXPECT(color == 0x0000FF);

  /* An unnamed colour comes back palette-relative. */
  color = 0x123456;
  AbiScriptClicks("Select color", kConfirm, 1);
  p = Params(&color, -1);
  ABI_EXPECT(byOrdinal(&p) == -1);
  ABI_EXPECT(color == 0x02123456);

  /* Without the standard page the plane shows at once: a click at plane
     point (100, 55) gives hue 100, saturation 200, lightness 128. */
  const AbiClick pick[] = {{"TAdvPanel", 0, 2 + 100, 2 + 55}, kConfirm[0]};
  color = 0;
  AbiScriptClicks("Select color", pick, 2);
  p = Params(&color, 0);
  ABI_EXPECT(byOrdinal(&p) == -1);
  ABI_EXPECT(color == (hlsToRgb(100, 128, 200) | 0x02000000u));
  return AbiResult();
}
