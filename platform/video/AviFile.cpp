/*
 * Provides the AVIFile functions on top of FFmpeg, which does the reading and decoding. A caller
 * opens a file, takes a video stream from it, opens a frame reader on the stream and asks for
 * frames by number, which come back as 24-bit DIBs. Handles lead to objects in per-type tables,
 * and file, stream and reader objects share one Demuxer, so the container stays open until the
 * last of them is gone. Helpers report bad data by throwing EAviFormat, and the public functions
 * turn that into an error code or a null result.
 */
#include "platform/video/AviFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/FileNames.h"
#include "platform/files/ReadRefusal.h"
#include "platform/video/VideoLibraries.h"

namespace {

using vxvideo::VideoLibraries;

// Frames further ahead than this are reached by seeking, not decoding on.
constexpr LONG kDecodeAhead = 32;

// An open file; streams and frame readers share it.
struct Demuxer {
  explicit Demuxer(const VideoLibraries& ff) : ff(ff) {}
  // Also right for a container that never opened: avformat_close_input does nothing when the
  // pointer is null.
  ~Demuxer() { ff.avformat_close_input(&format); }
  const VideoLibraries& ff;
  AVFormatContext* format = nullptr;
};

struct VideoFile {
  std::shared_ptr<Demuxer> demuxer;
};

// Holds an index and not a pointer; the stream is looked up in the shared container on each use.
struct VideoStream {
  std::shared_ptr<Demuxer> demuxer;
  int index = 0;
  AVStream* Stream() const { return demuxer->format->streams[index]; }
};

struct FrameReader {
  std::shared_ptr<Demuxer> demuxer;
  int index = 0;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  LONG next = -1;  // the frame the decoder gives next; -1 unknown
  // Holds the header and pixels handed to the caller. The next frame overwrites or moves them, and
  // closing the reader frees them. Words of 32 bits give the header its alignment.
  std::vector<std::uint32_t> dib;
  // Runs on half-built readers too when opening fails. The FFmpeg calls accept null members, but
  // demuxer must already be set because the library table is reached through it.
  ~FrameReader() {
    const VideoLibraries& ff = demuxer->ff;
    ff.sws_freeContext(scaler);
    ff.av_frame_free(&frame);
    ff.av_packet_free(&packet);
    ff.avcodec_free_context(&codec);
  }
};

template <typename T>
HandleTable<T>& Table() {
  // One table for each handle type, created on first use and never destroyed, so handles left open
  // at exit run no destructors during shutdown.
  static auto* const table = new HandleTable<T>;
  return *table;
}

// Prefers the average rate, then the base rate, then 25 frames a second. Numerator and denominator
// are positive in every case, so callers can turn the fraction over to get the length of one
// frame.
AVRational FrameRate(const AVStream* stream) {
  if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0) return stream->avg_frame_rate;
  if (stream->r_frame_rate.num > 0 && stream->r_frame_rate.den > 0) return stream->r_frame_rate;
  return AVRational{25, 1};
}

LONG FrameCount(const VideoLibraries& ff, const AVStream* stream) {
  // Capped at the largest LONG, since the container counts in 64 bits.
  if (stream->nb_frames > 0) return LONG(std::min<std::int64_t>(stream->nb_frames, 0x7FFFFFFF));
  // An unknown duration is negative in FFmpeg and ends here as 0, which makes AVIStreamGetFrame
  // refuse every position.
  if (stream->duration <= 0) return 0;
  const AVRational rate = FrameRate(stream);
  // Converts from stream ticks to frame lengths: 2000 ticks of 1/1000 second at 25 frames a second
  // give 50 frames.
  return LONG(ff.av_rescale_q(stream->duration, stream->time_base, AVRational{rate.den, rate.num}));
}

// The frame number of a timestamp in the stream's time base.
LONG FrameAt(const VideoLibraries& ff, const AVStream* stream, std::int64_t timestamp) {
  // The stream's own start is subtracted, so that the first frame is number 0 even when timestamps
  // begin later. With ticks of 1/1000 second, a start of 80 and 25 frames a second, timestamp 200
  // is frame 3.
  const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  const AVRational rate = FrameRate(stream);
  return LONG(ff.av_rescale_q(timestamp - start, stream->time_base, AVRational{rate.den, rate.num}));
}

// The reverse of FrameAt: with the same numbers, frame 3 is 80 + 120 = 200.
std::int64_t TimestampOf(const VideoLibraries& ff, const AVStream* stream, LONG frame) {
  const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  const AVRational rate = FrameRate(stream);
  return start + ff.av_rescale_q(frame, AVRational{rate.den, rate.num}, stream->time_base);
}

bool IsVideo(const AVStream* stream) { return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO; }

int Width(const AVStream* stream) { return stream->codecpar->width; }
int Height(const AVStream* stream) { return stream->codecpar->height; }

void CopyName(const char* name, WCHAR (&out)[64]) {
  const std::u16string wide = Utf8ToUtf16(name != nullptr ? name : "");
  // Leaves room for the terminating zero in the 64 characters; longer names are cut.
  const std::size_t count = std::min<std::size_t>(wide.size(), 63);
  std::copy_n(wide.begin(), count, out);
  out[count] = 0;
}

// Null when there is no video. FindVideo turns that into a refusal at opening, so later callers
// can use the result without a check.
const AVStream* FirstVideo(const AVFormatContext* format) {
  for (unsigned i = 0; i < format->nb_streams; ++i)
    if (IsVideo(format->streams[i])) return format->streams[i];
  return nullptr;
}

using EAviFormat = EReadRefusal<TAviGuard>;

// Decodes on until the frame numbered `position`; throws when the data ends
// or breaks before it.
void DecodeTo(FrameReader& r, LONG position) {
  const VideoLibraries& ff = r.demuxer->ff;
  const AVStream* stream = r.demuxer->format->streams[r.index];
  // Decoding on is kept for short steps forward. With next at 10, position 42 is reached by
  // decoding, while 43 or anything below 10 needs a seek.
  if (r.next < 0 || position < r.next || position > r.next + kDecodeAhead) {
    // AVSEEK_FLAG_BACKWARD asks for a key frame at or before the position, since decoding can only
    // start from one; the loop below then decodes up to the wanted frame.
    ff.av_seek_frame(r.demuxer->format, r.index, TimestampOf(ff, stream, position), AVSEEK_FLAG_BACKWARD);
    // Drops frames still buffered from before the seek, and lets a decoder that was drained at the
    // end of the data take packets again.
    ff.avcodec_flush_buffers(r.codec);
    r.next = -1;
  }
  bool draining = false;
  while (true) {
    // Asks for output before sending more input, because one packet may yield several frames or
    // none.
    const int received = ff.avcodec_receive_frame(r.codec, r.frame);
    if (received == 0) {
      const std::int64_t timestamp = r.frame->best_effort_timestamp;
      // A frame without a timestamp is numbered by counting on from the one before it.
      const LONG number =
          timestamp != AV_NOPTS_VALUE ? FrameAt(ff, stream, timestamp) : std::max<LONG>(r.next, 0);
      r.next = number + 1;
      // Accepts a later frame when the wanted number does not exist: with frames 4 and 6, position
      // 5 gets frame 6, and next becomes 7.
      if (number >= position) return;
      continue;
    }
    // Once draining, the decoder gets no more packets, so any answer other than a frame means that
    // the wanted one will not come.
    if (received == AVERROR_EOF || draining)
      throw EAviFormat("the data ends before the frame", TAviGuard::Frame);
    if (ff.av_read_frame(r.demuxer->format, r.packet) < 0) {
      // The null packet tells the decoder that the input is over, so it gives out the frames it
      // still holds back for reordering.
      ff.avcodec_send_packet(r.codec, nullptr);
      draining = true;
      continue;
    }
    // Packets of other streams, such as sound, are read and dropped. The unref below is needed for
    // both kinds, as every read fills the packet anew.
    if (r.packet->stream_index == r.index) ff.avcodec_send_packet(r.codec, r.packet);
    ff.av_packet_unref(r.packet);
  }
}

// The decoded frame as a packed 24-bit DIB, rows bottom-up.
void* PackFrame(FrameReader& r) {
  const VideoLibraries& ff = r.demuxer->ff;
  const int width = r.codec->width, height = r.codec->height;
  if (r.frame->width != width || r.frame->height != height)
    throw EAviFormat("a frame of another size than the stream's", TAviGuard::FrameForm);
  // DIB rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const int stride = (width * 3 + 3) & ~3;
  // The converter is reused as long as size and pixel format stay the same, and rebuilt when a
  // frame's format changes. Input and output sizes are equal, so only the format is converted.
  r.scaler = ff.sws_getCachedContext(r.scaler, width, height, AVPixelFormat(r.frame->format), width, height,
                                     AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (r.scaler == nullptr)
    throw EAviFormat("a frame of no pixel format the converter takes", TAviGuard::FrameForm);
  // Widened before multiplying, so a large frame does not overflow int.
  const std::size_t bytes = kBitmapInfoHeaderSize + std::size_t(stride) * std::size_t(height);
  // Rounds up to whole 32-bit words. Filling with zeros also clears the padding at the end of the
  // rows.
  r.dib.assign((bytes + 3) / 4, 0);
  BITMAPINFOHEADER header;
  header.biSize = kBitmapInfoHeaderSize;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = DWORD(stride) * DWORD(height);
  std::memcpy(r.dib.data(), &header, sizeof header);
  // A 24-bit DIB has no colour table, so the pixels follow the header directly.
  auto* bits = reinterpret_cast<std::uint8_t*>(r.dib.data()) + kBitmapInfoHeaderSize;
  // The last row first, walking upwards: a bottom-up DIB.
  std::uint8_t* rows[1] = {bits + std::size_t(stride) * std::size_t(height - 1)};
  // The negative stride makes the converter step back one row at a time: with a height of 3 and a
  // stride of 16, the top row goes to offset 32, the next to 16 and the bottom row to 0.
  const int strides[1] = {-stride};
  ff.sws_scale(r.scaler, r.frame->data, r.frame->linesize, 0, height, rows, strides);
  return r.dib.data();
}

// The container of the regular file `name`. Only a regular file, named as
// a file: a name from a document must neither wait on a pipe or device nor
// reach one of the demuxer's other protocols.
std::shared_ptr<Demuxer> OpenContainer(const VideoLibraries& ff, const std::string& name) {
  // Created before the checks, so that the container is closed again if anything later throws.
  auto demuxer = std::make_shared<Demuxer>(ff);
  if (!FileExists(name)) throw EAviFormat("no regular file of that name", TAviGuard::File);
  const std::string url = "file:" + name;
  if (ff.avformat_open_input(&demuxer->format, url.c_str(), nullptr, nullptr) < 0)
    throw EAviFormat("no container the demuxers know", TAviGuard::Container);
  return demuxer;
}

// Reads the streams' information; throws unless a video stream is among them.
void FindVideo(const Demuxer& demuxer) {
  // Reads some packets ahead to fill in what the container's header may leave out, such as the
  // frame rate.
  if (demuxer.ff.avformat_find_stream_info(demuxer.format, nullptr) < 0)
    throw EAviFormat("streams that cannot be read", TAviGuard::Streams);
  if (FirstVideo(demuxer.format) == nullptr) throw EAviFormat("no video stream", TAviGuard::NoVideo);
}

std::unique_ptr<FrameReader> OpenFrameReader(const VideoStream& s) {
  const VideoLibraries& ff = s.demuxer->ff;
  const AVStream* video = s.Stream();
  const AVCodec* decoder = ff.avcodec_find_decoder(video->codecpar->codec_id);
  if (decoder == nullptr) throw EAviFormat("no decoder for the codec", TAviGuard::Decoder);
  auto r = std::make_unique<FrameReader>();
  // Set before anything is allocated, because the reader's destructor needs it if a later step
  // throws.
  r->demuxer = s.demuxer;
  r->index = s.index;
  r->codec = ff.avcodec_alloc_context3(decoder);
  r->frame = ff.av_frame_alloc();
  r->packet = ff.av_packet_alloc();
  // The order matters: the allocations are tested before the codec context is used. The size must
  // be positive because PackFrame addresses row height - 1.
  if (r->codec == nullptr || r->frame == nullptr || r->packet == nullptr ||
      ff.avcodec_parameters_to_context(r->codec, video->codecpar) < 0 ||
      ff.avcodec_open2(r->codec, decoder, nullptr) < 0 || r->codec->width <= 0 || r->codec->height <= 0)
    throw EAviFormat("a decoder that does not open on the stream", TAviGuard::Codec);
  return r;
}

}  // namespace

// FFmpeg is loaded, and quietened, by the first open.
void AVIFileInit() {}

// Nothing to undo here; handles that are still open stay usable.
void AVIFileExit() {}

HRESULT AVIFileOpenW(PAVIFILE* file, const WCHAR* path, UINT, void*) {
  if (file == nullptr || path == nullptr) return AVIERR_BADPARAM;
  *file = 0;
  TRefusal<TAviGuard>::Clear();
  const VideoLibraries* ff = vxvideo::LoadVideoLibraries();
  if (ff == nullptr) return AVIERR_UNSUPPORTED;
  // A file that opens as no container is FILEOPEN; one that does but holds
  // no video that reads is BADFORMAT.
  return RefusedAs<TAviGuard>(AVIERR_FILEOPEN, [&] {
    auto demuxer = OpenContainer(*ff, Utf16ToUtf8(path));
    return RefusedAs<TAviGuard>(AVIERR_BADFORMAT, [&] {
      FindVideo(*demuxer);
      auto opened = std::make_unique<VideoFile>();
      // The file object takes over the container only after a video stream was found; on a refusal
      // the local pointer lets go and the container is closed.
      opened->demuxer = std::move(demuxer);
      *file = Table<VideoFile>().Add(std::move(opened));
      return AVIERR_OK;
    });
  });
}

HRESULT AVIFileInfoW(PAVIFILE file, AVIFILEINFOW* info, LONG size) {
  const VideoFile* f = Table<VideoFile>().Find(file);
  if (f == nullptr) return AVIERR_BADHANDLE;
  if (info == nullptr || size < LONG(sizeof(AVIFILEINFOW))) return AVIERR_BADSIZE;
  const AVFormatContext* format = f->demuxer->format;
  // Cannot be null, as AVIFileOpenW gives out handles only for containers with a video stream.
  const AVStream* video = FirstVideo(format);
  *info = AVIFILEINFOW{};
  info->dwStreams = format->nb_streams;
  info->dwWidth = DWORD(Width(video));
  info->dwHeight = DWORD(Height(video));
  const AVRational rate = FrameRate(video);
  // Rate divided by scale is the number of frames a second, for example 30000 / 1001 for 29.97.
  info->dwRate = DWORD(rate.num);
  info->dwScale = DWORD(rate.den);
  info->dwLength = DWORD(FrameCount(f->demuxer->ff, video));
  CopyName(format->iformat->long_name, info->szFileType);
  return AVIERR_OK;
}

HRESULT AVIFileGetStream(PAVIFILE file, PAVISTREAM* stream, DWORD type, LONG index) {
  if (stream == nullptr) return AVIERR_BADPARAM;
  *stream = 0;
  const VideoFile* f = Table<VideoFile>().Find(file);
  if (f == nullptr) return AVIERR_BADHANDLE;
  // Only video streams are read here.
  if (type != 0 && type != streamtypeVIDEO) return AVIERR_NODATA;
  const AVFormatContext* format = f->demuxer->format;
  LONG seen = 0;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    // The index counts video streams only, since the count goes up just when IsVideo holds. With
    // sound, video, video, index 1 selects the third stream. A negative or too large index matches
    // nothing and ends as AVIERR_NODATA.
    if (!IsVideo(format->streams[i]) || seen++ != index) continue;
    auto s = std::make_unique<VideoStream>();
    // Shares the container, so the stream stays usable after the file handle is released.
    s->demuxer = f->demuxer;
    s->index = int(i);
    *stream = Table<VideoStream>().Add(std::move(s));
    return AVIERR_OK;
  }
  return AVIERR_NODATA;
}

HRESULT AVIStreamInfoW(PAVISTREAM stream, AVISTREAMINFOW* info, LONG size) {
  const VideoStream* s = Table<VideoStream>().Find(stream);
  if (s == nullptr) return AVIERR_BADHANDLE;
  if (info == nullptr || size < LONG(sizeof(AVISTREAMINFOW))) return AVIERR_BADSIZE;
  const AVStream* video = s->Stream();
  *info = AVISTREAMINFOW{};
  info->fccType = streamtypeVIDEO;
  info->fccHandler = video->codecpar->codec_tag;
  const AVRational rate = FrameRate(video);
  info->dwRate = DWORD(rate.num);
  info->dwScale = DWORD(rate.den);
  info->dwLength = DWORD(FrameCount(s->demuxer->ff, video));
  info->rcFrame = RECT{0, 0, Width(video), Height(video)};
  CopyName(s->demuxer->ff.avcodec_get_name(video->codecpar->codec_id), info->szName);
  return AVIERR_OK;
}

LONG AVIStreamLength(PAVISTREAM stream) {
  const VideoStream* s = Table<VideoStream>().Find(stream);
  // -1 marks an unknown handle, while 0 means that the length could not be told.
  return s == nullptr ? -1 : FrameCount(s->demuxer->ff, s->Stream());
}

PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, const BITMAPINFOHEADER* wanted) {
  const VideoStream* s = Table<VideoStream>().Find(stream);
  if (s == nullptr) return 0;
  TRefusal<TAviGuard>::Clear();
  const AVStream* video = s->Stream();
  // PackFrame makes only uncompressed 24-bit frames of the stream's own size, so other wishes are
  // refused. No format at all, or a width of 0, leaves the choice to the reader.
  if (wanted != nullptr && (wanted->biBitCount != 24 || wanted->biCompression != BI_RGB ||
                            (wanted->biWidth != 0 && wanted->biWidth != Width(video))))
    return 0;
  return RefusedAs<TAviGuard>(PGETFRAME(0), [&] { return Table<FrameReader>().Add(OpenFrameReader(*s)); });
}

void* AVIStreamGetFrame(PGETFRAME frames, LONG position) {
  FrameReader* r = Table<FrameReader>().Find(frames);
  // Positions run from 0 to the frame count less one.
  if (r == nullptr || position < 0 ||
      position >= FrameCount(r->demuxer->ff, r->demuxer->format->streams[r->index]))
    return nullptr;
  TRefusal<TAviGuard>::Clear();
  // The pointer returned belongs to the reader and holds good until the next frame is taken from
  // it or it is closed.
  return RefusedAs<TAviGuard>(static_cast<void*>(nullptr), [&] {
    DecodeTo(*r, position);
    return PackFrame(*r);
  });
}

HRESULT AVIStreamGetFrameClose(PGETFRAME frames) {
  return Table<FrameReader>().Remove(frames) != nullptr ? AVIERR_OK : AVIERR_BADHANDLE;
}

ULONG AVIStreamRelease(PAVISTREAM stream) {
  // Frame readers opened on the stream go on working, since they hold the container themselves. An
  // unknown handle also gives 0.
  Table<VideoStream>().Remove(stream);
  return 0;
}

ULONG AVIFileRelease(PAVIFILE file) {
  Table<VideoFile>().Remove(file);
  return 0;
}
