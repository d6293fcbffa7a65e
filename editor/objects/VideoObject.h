// Videos (kind 4): the header's name is the video file, which must lie in
// the data folder; nothing is stored behind the header. The object shows
// the host's preview bitmap, or a black box (white when printing).
#pragma once

#include <optional>
#include <string>

#include "editor/objects/ObjectItem.h"

namespace vxedit {

// The frame size of the first video stream of a file; false when the file
// holds none that can be read.
bool VideoFrameSize(const std::string& path, SIZE& size);

class TVideoObject final : public TObjectItem {
 public:
  explicit TVideoObject(TObjectSettings& settings);
  ~TVideoObject() override;

  WORD PlayMode() const { return WORD(Info.KindParam & 0xFFFF); }
  WORD Repeat() const { return WORD(Info.KindParam >> 16); }
  // The file the name stands for below the data folder; nothing for a name
  // that leaves it or when there is no data folder.
  std::optional<std::string> VideoPath() const;

  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;
  void SetFileName(const std::string& name) override;

 private:
  void SizeFromContent();

  HGLOBAL preview_ = 0;  // packed DIB from the host
};

}  // namespace vxedit
