// Host objects (any kind outside 1..10, e.g. equations): the editor keeps
// them opaque and hands every operation to its host through the FEN_EXOBJ
// notifications to the editor window. The stored data is kept as read, so
// that a document without a host answering still saves it unchanged.
#pragma once

#include <vector>

#include "editor/objects/ObjectItem.h"

namespace vxedit {

class TExternalObj final : public TObjectItem {
 public:
  using TObjectItem::TObjectItem;
  ~TExternalObj() override;

  // A new host object of the kind (FEN_EXOBJCREATE); false when the host
  // does not create it.
  bool CreateNew(WORD kind);

  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;
  void DoAction(HDC dc) override;
  bool MouseDown(int x, int y) override;
  bool MouseUp(int x, int y) override;
  // FEN_EXOBJMODIFY for a drawn object; true when the host changed it.
  bool EditProperties() override;
  DWORD GetData() const override { return handle_; }

 protected:
  std::size_t DataBytes() const override;
  void WriteData(BYTE* out) const override;

 private:
  LRESULT Notify(UINT message, WPARAM wParam, const void* record) const;
  // Takes the host's handle and header back from a message record.
  void TakeBack(const TExObjMessageRec& record);
  // Handle and last drawn place added to the arguments.
  TExObjDrawRec DrawRecord(const TExObjDrawArgs& args) const;
  bool Mouse(UINT message, int x, int y);

  DWORD handle_ = 0;
  std::vector<BYTE> stored_;
};

}  // namespace vxedit
