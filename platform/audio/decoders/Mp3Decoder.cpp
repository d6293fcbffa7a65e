/*
 * Feeds a whole block of MP3 data to an mpg123 handle and collects the decoded 16-bit samples
 * until the library asks for more input or reports the end.
 */
#include "platform/audio/decoders/Mp3Decoder.h"

#include <mpg123.h>

#include <memory>

namespace {

struct HandleCloser {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Mp3Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

Mp3Handle OpenFeed(const WAVEFORMATEX& format) {
  static const int initialised = mpg123_init();
  if (initialised != MPG123_OK) return nullptr;
  int error = MPG123_OK;
  Mp3Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return nullptr;
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  const int channels = format.nChannels == 1 ? MPG123_MONO : MPG123_STEREO;
  // Clearing mpg123's output formats first leaves the one added next as the only choice, so the
  // samples match the rate and channels of the wave format.
  if (mpg123_format_none(handle.get()) != MPG123_OK ||
      mpg123_format(handle.get(), long(format.nSamplesPerSec), channels, MPG123_ENC_SIGNED_16) != MPG123_OK ||
      mpg123_open_feed(handle.get()) != MPG123_OK)
    return nullptr;
  return handle;
}

}  // namespace

bool DecodeMp3(const WaveFormat& source, const BYTE* data, std::size_t size, std::vector<std::int16_t>& out) {
  const WAVEFORMATEX& format = source.format;
  if (format.nChannels < 1 || format.nChannels > 2) return false;
  Mp3Handle handle = OpenFeed(format);
  if (!handle || mpg123_feed(handle.get(), data, size) != MPG123_OK) return false;
  std::int16_t pcm[4608];
  for (;;) {
    std::size_t done = 0;
    const int result = mpg123_read(handle.get(), pcm, sizeof pcm, &done);
    // Appended before the result is examined, because a read that ends with NEED_MORE can still
    // deliver samples. `done` counts bytes, so 9216 of them are 4608 samples.
    out.insert(out.end(), pcm, pcm + done / sizeof(std::int16_t));
    if (result == MPG123_NEED_MORE || result == MPG123_DONE) return true;
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return false;
  }
}
