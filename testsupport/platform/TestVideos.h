// MJPEG AVI files written with FFmpeg's own muxer and encoder for the
// video tests: frame n is filled with the colour frameColors(n), except
// that frame 0 has a white top half.
#pragma once

#include <functional>
#include <string>

#include "platform/base/WinTypes.h"

struct TTestVideo {
  int Width = 32;
  int Height = 24;
  int Frames = 5;
  // Frames a second as a fraction.
  int RateNum = 10;
  int RateDen = 1;
};

// The colours of the frames of a test video, frame 4 black.
COLORREF TestVideoColor(int frame);

bool WriteTestVideo(const std::string& path, const TTestVideo& video = {});
