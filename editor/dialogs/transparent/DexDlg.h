// The transparent picture dialog: a DEX image or a TGA file, optionally
// reduced to 8 bits, becomes a picture with an alpha plane for a new
// transparent-picture object; the same dialog edits an object's layout.
#pragma once

#include <memory>
#include <string>

#include "controls/buttons/CheckBoxW.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/std/Edit256.h"
#include "editor/dialogs/objectlayout/ObjectLayoutPage.h"
#include "graphics/dib/DibObj.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

class TDexFrm final : public TFormatDialogForm {
 public:
  TDexFrm(TComponent* owner, const TTextArea& area);

  // Without linking the link box is hidden and the note takes its room.
  void SetAllowLink(bool allow);
  // Editing: the header in the controls, the caller's picture previewed
  // and never freed, no open button, the link box disabled.
  void SetEditing(TDibBaseObj* picture, const TObjectInfo& header);
  // Reads the file by its extension; a file that cannot be read says so
  // and clears the name and size. False then, and for other extensions.
  bool LoadFile(const std::string& fileName);
  void OpenClick();
  // Reads a name typed rather than chosen, then fills the header and closes
  // unless a check refuses.
  void OkClick();
  void PaintPreview();

  TDibBaseObj* Picture() const { return picture_; }
  // The picture loaded here, now the caller's; null when none was.
  std::unique_ptr<TDibBaseObj> TakePicture();
  const TObjectInfo& Header() const { return header_; }
  std::string FileName() const { return edFileName->Text(); }

  TPaintBox* pbPreview;
  TLabelW* lbSize;
  TAdvPageControl* pcPages;
  TEdit256* edFileName;
  TPicButtonW* cmdOpen;
  TLabelW* lbNote;
  TEdit256* edNote;
  TCheckboxW* chkLink;
  TCheckboxW* chkReduce;
  std::unique_ptr<TObjectLayoutPage> Layout;
  TPicButtonW* cmdOK;
  TPicButtonW* cmdCancel;

 private:
  void BuildPicturePage(TTabSheet* page);
  void ShowPicture(TDibBaseObj* picture, const std::string& fileName);
  void StoreHeader();
  // A name in the edit other than the loaded picture's is read; false, having
  // said so, when it cannot be.
  bool ReadTypedName();
  void SayCannotLoad();

  std::unique_ptr<TDibBaseObj> owned_;
  TDibBaseObj* picture_ = nullptr;
  std::string shownName_;  // the file the shown picture was read from
  TObjectInfo header_;
  bool editing_ = false;
};

// On OK the name and header are copied out and the picture loaded is the
// caller's; null on cancel and when OK found nothing loaded.
std::unique_ptr<TDibBaseObj> InsertTransPictureDialog(std::string& fileName, TObjectInfo& header,
                                                      bool allowLink, const TTextArea& area);
// True on OK, the header copied back; the picture stays the caller's.
bool EditTransPictureDialog(TDibBaseObj* picture, TObjectInfo& header, bool allowLink, const TTextArea& area);

// The insertion and property hooks of transparent pictures.
void InstallTransparentPictureDialogs();

}  // namespace vxedit
