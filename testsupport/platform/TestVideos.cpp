/*
 * Encodes generated pictures as MJPEG and muxes them into an AVI file. WriteTestVideo sets up the
 * muxer, the encoder and one reusable frame, then for each picture has FillFrame paint it and
 * Write pass it through the encoder to the file. The order of the setup matters: the encoder is
 * opened before its parameters are copied to the stream, and the header is written before the
 * first packet. Draining the encoder and writing the trailer come last.
 */
#include "testsupport/platform/TestVideos.h"

#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/gdi/Gdi.h"

namespace {

// One frame of BGR24 pixels through the scaler into the encoder's format.
void FillFrame(AVFrame* frame, int number, const TTestVideo& video) {
  std::vector<std::uint8_t> bgr(std::size_t(video.Width) * std::size_t(video.Height) * 3);
  for (int y = 0; y < video.Height; ++y) {
    for (int x = 0; x < video.Width; ++x) {
      // Only frame 0 differs between its halves, which lets a test tell a picture that is upside
      // down; with a height of 24, rows 0 to 11 are white.
      const COLORREF c = number == 0 && y < video.Height / 2 ? RGB(255, 255, 255) : TestVideoColor(number);
      std::uint8_t* p = &bgr[(std::size_t(y) * std::size_t(video.Width) + std::size_t(x)) * 3];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  SwsContext* scaler = sws_getContext(video.Width, video.Height, AV_PIX_FMT_BGR24, video.Width, video.Height,
                                      AVPixelFormat(frame->format), SWS_BILINEAR, nullptr, nullptr, nullptr);
  // The frame is full-range YUV, as JPEG stores it.
  const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
  // Both ranges are 1 (full), so levels are not squeezed into 16 to 235; brightness 0 with
  // contrast and saturation at 1 << 16, which is 1.0 in 16.16 fixed point, leaves the colours
  // alone.
  sws_setColorspaceDetails(scaler, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
  const std::uint8_t* source[1] = {bgr.data()};
  const int strides[1] = {video.Width * 3};
  sws_scale(scaler, source, strides, 0, video.Height, frame->data, frame->linesize);
  sws_freeContext(scaler);
}

// A null frame tells the encoder that no more input comes, so the loop then drains what it still
// holds.
void Write(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
  avcodec_send_frame(codec, frame);
  AVPacket* packet = av_packet_alloc();
  while (avcodec_receive_packet(codec, packet) == 0) {
    // Packets are timed in the encoder's time base, but writing the header may have changed the
    // stream's.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // Takes over the packet's data and leaves the packet blank, ready for the next receive.
    av_interleaved_write_frame(format, packet);
  }
  av_packet_free(&packet);
}

}  // namespace

COLORREF TestVideoColor(int frame) {
  constexpr COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                                  RGB(0, 0, 0)};
  // The colours repeat after five frames: frame 7 is blue like frame 2.
  return kColors[frame % 5];
}

bool WriteTestVideo(const std::string& path, const TTestVideo& video) {
  AVFormatContext* format = nullptr;
  if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0) return false;
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (encoder == nullptr) return false;
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* codec = avcodec_alloc_context3(encoder);
  codec->width = video.Width;
  codec->height = video.Height;
  // Full-range 4:2:0 said as the scaler and the encoder expect it: the
  // plain format with its range, not the old full-range format name.
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  codec->color_range = AVCOL_RANGE_JPEG;
  // One tick lasts one frame, 1/10 s at the default rate, so the frame number serves as its
  // timestamp.
  codec->time_base = AVRational{video.RateDen, video.RateNum};
  codec->framerate = AVRational{video.RateNum, video.RateDen};
  codec->global_quality = FF_QP2LAMBDA * 2;
  // Selects a constant quantiser, taken from global_quality, in place of a target bit rate.
  codec->flags |= AV_CODEC_FLAG_QSCALE;
  bool ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
            avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
  stream->time_base = codec->time_base;
  ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
       avformat_write_header(format, nullptr) >= 0;
  AVFrame* frame = av_frame_alloc();
  frame->format = codec->pix_fmt;
  frame->color_range = codec->color_range;
  frame->width = video.Width;
  frame->height = video.Height;
  ok = ok && av_frame_get_buffer(frame, 0) >= 0;
  for (int i = 0; ok && i < video.Frames; ++i) {
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame its own before it is painted over.
    av_frame_make_writable(frame);
    FillFrame(frame, i, video);
    frame->pts = i;
    Write(format, codec, stream, frame);
  }
  if (ok) {
    // The delayed packets must be in the file before the trailer completes it.
    Write(format, codec, stream, nullptr);
    av_write_trailer(format);
    avio_closep(&format->pb);
  }
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avformat_free_context(format);
  return ok;
}
