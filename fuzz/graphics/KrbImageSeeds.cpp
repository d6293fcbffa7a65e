/*
 * Writes one 3 by 2 picture as KRB, with alpha 0x80 in every pixel, and offers it to both the
 * block and the file reader.
 */
#include "fuzz/FuzzTargets.h"
#include "support/image/KrbFile.h"

VX_FUZZ_SEEDS(KrbImage)() {
  std::unique_ptr<TArgbBitmap> bitmap = TArgbBitmap::Create(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      bitmap->Row(y)[x] = 0x80000000u | std::uint32_t(x * 40) << 16 | std::uint32_t(y * 90);
  const Bytes krb = KrbBytes(*bitmap);
  return {{"block.krb", Prefixed(0, krb)}, {"file.krb", Prefixed(1, krb)}};
}
