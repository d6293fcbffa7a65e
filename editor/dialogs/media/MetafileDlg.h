// The metafile object dialog: a WMF or EMF file chosen, previewed and sized
// freely (in proportion while "Giữ tỉ lệ" is checked), with the object's
// note, link and layout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/pages/AdvPageControl.h"
#include "controls/std/Edit256.h"
#include "editor/dialogs/media/ObjectPages.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

class TMetafile;

namespace vxedit {

class TWMFFrm final : public TFormatDialogForm {
 public:
  TWMFFrm(TComponent* owner, const TTextArea& area);
  ~TWMFFrm() override;

  void SetAllowLink(bool allowLink);
  // Editing the header of an object showing `picture`, which stays the
  // caller's.
  void BeginEdit(TMetafile& picture, const TObjectInfo& header);
  // A file loaded as the dialog's own picture; false (with the error shown)
  // when it is no metafile.
  bool LoadFile(const std::string& fileName);
  TMetafile* Picture() const { return picture_; }
  const TObjectInfo& Header() const { return header_; }

  void OpenClick();
  void WidthChange();
  void HeightChange();
  void OkClick();

  TPaintBox* pbPreview;
  TLabelW* lbSize;
  TAdvPageControl* pcPages;
  TEdit256* edFileName;
  TPicButtonW* cmdOpen;
  TEdit256* edNote;
  TCheckboxW* chLink;
  std::unique_ptr<TObjectLayoutPage> layout;
  TAdvSpinEdit* edWidth;
  TAdvSpinEdit* edHeight;
  TCheckboxW* chKeepRatio;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildControls(const TTextArea& area);
  void ShowPicture();
  void ClearPicture();
  // The other size edit takes `typed` scaled by the picture's proportion.
  void KeepProportion(int typed, int along, int across, TAdvSpinEdit* other);
  void StoreHeader();

  TObjectInfo header_{};
  std::unique_ptr<TMetafile> owned_;
  TMetafile* picture_ = nullptr;
  bool editing_ = false;
  bool updating_ = false;
};

// A new metafile object: the chosen file's name, the header and the
// picture's bytes as a metafile saves them (none when the object is linked).
bool InsertMetafileDialog(std::string& fileName, TObjectInfo& header, bool allowLink, const TTextArea& area,
                          std::vector<BYTE>& content);
// The header of an object showing `picture` edited; true on OK.
bool EditMetafileDialog(TMetafile& picture, TObjectInfo& header, bool allowLink, const TTextArea& area);

}  // namespace vxedit
