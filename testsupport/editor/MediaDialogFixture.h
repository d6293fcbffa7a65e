// The files the media dialog tests open, made by the tests in a fresh
// folder (metafiles of a given size, a wave and an MJPEG video), and the
// fixture of the dialog tests.
#pragma once

#include <string>
#include <vector>

#include "editor/dialogs/media/ObjectPages.h"
#include "editor/window/FileDialogs.h"
#include "platform/files/FileBytes.h"
#include "platform/headless/Headless.h"
#include "platform/metafile/Metafiles.h"
#include "testsupport/TempFolder.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/platform/MetafileWriter.h"
#include "testsupport/platform/TestVideos.h"
#include "testsupport/platform/WaveSamples.h"

namespace vxedit {

// A placeable Windows metafile of width x height screen pixels (1440 units
// an inch) with a red box in it.
inline std::vector<BYTE> PlaceableWmf(int width, int height) {
  WmfWriter w;
  w.Words(0x02FC, {0, 0x00FF, 0, 0}).Words(0x012D, {0});
  w.Words(0x041B, {height * 15 / 2, width * 15 * 3 / 4, height * 15 / 4, width * 15 / 4});
  std::vector<BYTE> bytes =
      PlaceableMetaHeaderBytes(PlaceableMetaHeader{0, 0, short(width * 15), short(height * 15), 1440});
  const std::vector<BYTE> body = w.Bytes(1);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

class MediaFiles final {
 public:
  std::string Write(const std::string& name, const std::vector<BYTE>& bytes) const {
    const std::string path = Path(name);
    WriteFileBytes(path, bytes.data(), bytes.size());
    return path;
  }
  std::string Metafile(int width = 400, int height = 300) const {
    return Write(std::to_string(width) + "x" + std::to_string(height) + ".wmf", PlaceableWmf(width, height));
  }
  std::string Wave() const { return Write("ding.wav", wavesamples::ConstantWave(800, 1, 8000, 1000)); }
  std::string Video() const {
    const std::string path = Path("clip.avi");
    WriteTestVideo(path);
    return path;
  }
  std::string Path(const std::string& name) const { return folder_.Path(name); }

 private:
  TTempFolder folder_{"media-dialog"};
};

class MediaDialogTest : public DialogTest {
 protected:
  // The texts of the message boxes shown since the test began.
  static std::vector<std::u16string> Messages() {
    std::vector<std::u16string> texts;
    for (const auto& box : vxheadless::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // The file dialogs answer with the name, chosen or cancelled; `asked`
  // keeps the last request.
  void AnswerFileDialogs(const std::string& name, bool chosen = true) {
    FileDialogHook() = [this, name, chosen](TFileDialogRequest& request) {
      asked = request;
      request.FileName = name;
      return chosen;
    };
  }

  MediaFiles files;
  TFileDialogRequest asked;
};

}  // namespace vxedit
