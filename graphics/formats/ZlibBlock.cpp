#include "graphics/formats/ZlibBlock.h"

#include <libdeflate.h>
#include <zlib.h>

namespace {

// A deflate stream cannot describe more than 258 bytes per two bits, so no
// stream inflates past 1032 times its length.
constexpr std::uint64_t kMaxInflateRatio = 1032;
// zlib's header and checksum carry no data.
constexpr std::uint64_t kStreamOverhead = 6;

}  // namespace

std::vector<BYTE> DeflateBest(std::span<const BYTE> data) {
  std::vector<BYTE> out(DeflateBound(data.size()));
  uLongf outSize = uLongf(out.size());
  if (compress2(out.data(), &outSize, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
  out.resize(outSize);
  return out;
}

std::uint64_t DeflateBound(std::uint64_t size) { return compressBound(uLong(size)); }

std::uint64_t InflateBound(std::uint64_t size) {
  return size <= kStreamOverhead ? 0 : (size - kStreamOverhead) * kMaxInflateRatio;
}

bool InflateWhole(std::span<const BYTE> stream, BYTE* target, std::size_t size) {
  // One decompressor a thread, made on first use: it holds its tables.
  struct TDecompressor {
    libdeflate_decompressor* Handle = libdeflate_alloc_decompressor();
    ~TDecompressor() { libdeflate_free_decompressor(Handle); }
  };
  thread_local const TDecompressor decompressor;
  // Without a place for the size inflated, libdeflate fails a stream that
  // holds fewer bytes as well as one that holds more.
  return decompressor.Handle != nullptr &&
         libdeflate_zlib_decompress(decompressor.Handle, stream.data(), stream.size(), target, size,
                                    nullptr) == LIBDEFLATE_SUCCESS;
}

struct TInflater::State {
  z_stream stream{};
  bool ready = false;
  bool ended = false;
};

TInflater::TInflater(std::span<const BYTE> stream) : state_(std::make_unique<State>()) {
  state_->stream.next_in = const_cast<Bytef*>(stream.data());
  state_->stream.avail_in = uInt(stream.size());
  state_->ready = inflateInit(&state_->stream) == Z_OK;
}

TInflater::~TInflater() {
  if (state_->ready) inflateEnd(&state_->stream);
}

bool TInflater::Read(BYTE* target, std::size_t count) {
  if (!state_->ready) return false;
  z_stream& s = state_->stream;
  s.next_out = target;
  s.avail_out = uInt(count);
  while (s.avail_out > 0) {
    if (state_->ended) return false;
    const int result = inflate(&s, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      state_->ended = true;
    } else if (result != Z_OK) {
      return false;
    }
  }
  return true;
}

bool TInflater::ReadToEnd(std::vector<BYTE>& out) {
  if (!state_->ready) return false;
  constexpr std::size_t kChunk = 64 * 1024;
  z_stream& s = state_->stream;
  while (!state_->ended) {
    const std::size_t used = out.size();
    out.resize(used + kChunk);
    s.next_out = out.data() + used;
    s.avail_out = uInt(kChunk);
    const int result = inflate(&s, Z_NO_FLUSH);
    out.resize(used + kChunk - s.avail_out);
    if (result == Z_STREAM_END)
      state_->ended = true;
    else if (result != Z_OK)
      return false;
  }
  return true;
}
