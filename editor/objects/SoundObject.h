// Sounds (kind 3): a whole wave file in a moveable global block, shown as a
// 24 × 24 speaker. A click plays it without holding the editor's thread;
// the end of the sound is seen on the next timer step, which clears the
// playing state.
#pragma once

#include <memory>

#include "editor/objects/ObjectItem.h"

namespace vxedit {

class TSoundPlayback;

class TSoundObject final : public TObjectItem {
 public:
  explicit TSoundObject(TObjectSettings& settings);
  ~TSoundObject() override;

  void SetBlock(HGLOBAL block);
  HGLOBAL Block() const { return block_; }
  bool Playing() const { return playing_; }
  int IconFrame() const { return frame_; }

  bool LoadData(std::span<const BYTE> data) override;
  // A generation-3 sound is linked: its stored wave is skipped.
  bool LoadOldData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;
  void DoAction(HDC dc) override;
  void Activate(int x, int y) override;
  void Deactivate() override;
  void EnableSound(bool on) override { enabled_ = on; }
  DWORD GetData() const override { return block_; }

 protected:
  std::size_t DataBytes() const override;
  void WriteData(BYTE* out) const override;

 private:
  void Stop();

  HGLOBAL block_ = 0;
  std::unique_ptr<TSoundPlayback> playback_;
  bool playing_ = false;
  bool enabled_ = true;
  int frame_ = 0;
  int ticks_ = 0;
};

// The speaker (frame -1, "EDSPEAKER") or frame 0..2 of a playing one
// ("FMSOUNDOBJ"), stretched to w × h at x, y.
void DrawSpeaker(HDC dc, int x, int y, int w, int h, int frame);

}  // namespace vxedit
