// Videos (kind 4): the header's name is the video file, named below the
// data folder or, for one the user chose elsewhere, by its full path;
// nothing is stored behind the header. Play mode 0 shows a player panel at
// the object's place at once; other modes show the host's preview bitmap,
// or a black box (white when printing), and play in a player of their own
// when activated, freed when it stops.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/objects/ObjectItem.h"
#include "ui/avi/AVIWin.h"

namespace vxedit {

// The name a document keeps for a video file the user chose: relative to
// the data folder when the file lies below it, else its full path; a
// relative name stays as it is.
std::string StoredVideoName(const std::string& dataFolder, const std::string& chosen);

class TVideoObject final : public TObjectItem {
 public:
  explicit TVideoObject(TObjectSettings& settings);
  ~TVideoObject() override;

  WORD PlayMode() const { return WORD(Info.KindParam & 0xFFFF); }
  WORD Repeat() const { return WORD(Info.KindParam >> 16); }
  // The file the name stands for: a full path as it stands, any other name
  // below the data folder; nothing for a name that leaves it or when there
  // is no data folder.
  std::optional<std::string> VideoPath() const;
  // The panel of play mode 0, the player of an activated object; nil when
  // there is none.
  TAVIWin* Panel() const { return panel_.get(); }
  TAVIControl* Player() const { return player_.get(); }

  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;
  void CalcSize(int availableWidth, int availableHeight) override;
  void Activate(int x, int y) override;
  void HideControl() override;
  void SetFileName(const std::string& name) override;
  void EnableSound(bool on) override;

 private:
  void SizeFromContent();
  void OpenPanel();
  TWinControl* Control() const;
  void PlayerStopped();

  HGLOBAL preview_ = 0;  // packed DIB from the host
  bool enabled_ = true;
  std::unique_ptr<TAVIWin> panel_;
  std::unique_ptr<TAVIControl> player_;
  // A player that stopped, freed once its own call has returned.
  std::unique_ptr<TAVIControl> stoppedPlayer_;
};

}  // namespace vxedit
