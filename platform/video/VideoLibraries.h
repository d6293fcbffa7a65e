// FFmpeg's libraries, loaded with dlopen when the first video is opened:
// a program that shows no video never maps them. Every call of the video
// files goes through the table of functions bound here.
#pragma once

#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace vxvideo {

// F(library, function): the functions used, with the index of the library
// (in the order of the file list) that holds each.
// clang-format off
#define VX_VIDEO_FUNCTIONS(F)                                                                                \
  F(0, av_frame_alloc) F(0, av_frame_free) F(0, av_log_set_level) F(0, av_rescale_q)                         \
  F(1, sws_getCachedContext) F(1, sws_scale) F(1, sws_freeContext)                                           \
  F(2, avcodec_receive_frame) F(2, avcodec_send_packet) F(2, avcodec_flush_buffers) F(2, avcodec_find_decoder) \
  F(2, avcodec_alloc_context3) F(2, avcodec_parameters_to_context) F(2, avcodec_open2)                       \
  F(2, avcodec_free_context) F(2, avcodec_get_name) F(2, av_packet_alloc) F(2, av_packet_free)               \
  F(2, av_packet_unref)                                                                                      \
  F(3, avformat_open_input) F(3, avformat_close_input) F(3, avformat_find_stream_info) F(3, av_read_frame)   \
  F(3, av_seek_frame)
// clang-format on

struct VideoLibraries {
#define VX_VIDEO_SLOT(library, name) decltype(&::name) name = nullptr;
  VX_VIDEO_FUNCTIONS(VX_VIDEO_SLOT)
#undef VX_VIDEO_SLOT
};

// Loads the libraries at the first call; null when one of them or one of
// its functions is missing (then every later call tries again). A table,
// once given, stays valid for the life of the process.
const VideoLibraries* LoadVideoLibraries();

// The files tried from now on: libavutil, libswscale, libavcodec and
// libavformat, in this order; empty for the installed ones this build was
// made against. Loading starts anew.
void UseVideoLibraryFiles(std::vector<std::string> files);

}  // namespace vxvideo
