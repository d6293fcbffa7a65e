// What the picture and JPEG dialogs share: the preview with its size line,
// the file page, the layout page, OK and cancel, and the picture browser
// that "Mở rộng" folds out below the dialog (a folder tree and a grid of
// thumbnails of the folder's pictures). Each kind of picture fills in how
// its files are chosen, loaded and drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/DrawCell.h"
#include "controls/pages/AdvPageControl.h"
#include "controls/splitters/AdvSplitter.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/std/Edit256.h"
#include "controls/tools/AdvPanel.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/objectlayout/ObjectLayoutPage.h"
#include "editor/dialogs/pictures/FolderTree.h"
#include "editor/dialogs/pictures/ThumbnailCache.h"
#include "platform/vcl/controls/panels/Panel.h"
#include "platform/vcl/controls/pictures/PaintBox.h"

namespace vxedit {

constexpr int kCollapsedHeight = 220;
constexpr int kExpandedMinHeight = 460;
constexpr int kPreviewSize = 165;
constexpr int kThumbnailCell = 80;
constexpr int kNoteLimit = 128;

// What one kind of dialog keeps between its uses while the library is
// loaded.
enum class TPictureLoad {
  Refused,  // not a file of the kind: nothing changed
  Failed,   // the picture is gone
  Loaded,
};

struct TBrowserMemory {
  std::string Folder;
  int Height = 0;
};

class TPictureForm : public TFormatDialogForm {
 public:
  ~TPictureForm() override;

  // Editing: the file controls and the browser hidden, the link box
  // disabled, the header's settings in the controls.
  void SetEditing(const TObjectInfo& info);
  // Hides the link box (an edited object keeps its link) and widens the
  // note to the file name's width.
  void SetAllowLink(bool allow);
  // Loads the file as the open button does; false (and a message) when it
  // cannot be.
  bool LoadFile(const std::string& fileName);
  void SetExpanded(bool expanded);
  bool Expanded() const { return expanded_; }
  // Where the browser returns to when it is expanded without a memory:
  // the folder documents keep their files in.
  void SetDataFolder(const std::string& folder) { dataFolder_ = folder; }
  // The tree's folder and the form's height, for the next use.
  void Remember();

  // The OK rules, after a file name typed and not yet read is read as the
  // open button reads a chosen one; true when the dialog closes with OK.
  bool TryOk();
  // The picture's width and height; 0 x 0 without one.
  SIZE PictureSize() const;
  // Where the preview draws the picture, relative to the preview.
  RECT PreviewRect() const;
  // The tree pane's width is accepted strictly between 100 and 250.
  static bool TreeWidthAccepted(int width) { return width > 100 && width < 250; }
  // Relists the selected folder's pictures.
  void ListFolder();
  // Loads the selected thumbnail's file.
  void OpenSelectedThumbnail();
  void DrawThumbnail(int index, const RECT& rect, bool selected);

  const std::string& FileName() const { return fileName_; }
  TObjectInfo Header;

  TPaintBox* pbPreview = nullptr;
  TLabelW* lbSize = nullptr;
  TAdvPageControl* pcPages = nullptr;
  TLabelW* lbFile = nullptr;
  TEdit256* edFileName;
  TPicButtonW* cmdOpen = nullptr;
  TLabelW* lbNote = nullptr;
  TEdit256* edNote;
  TCheckboxW* chkLink = nullptr;
  std::unique_ptr<TObjectLayoutPage> Layout;
  TPicButtonW* cmdOK = nullptr;
  TPicButtonW* cmdCancel = nullptr;
  TPicButtonW* cmdExpand = nullptr;
  TAdvPanel* pnBrowser = nullptr;
  TPanel* pnLabels = nullptr;
  TLabelW* lbDirs = nullptr;
  TLabelW* lbPics = nullptr;
  TPanel* pnDirs = nullptr;
  TShellTreeView* Dirs = nullptr;
  TAdvScrollbar* sbDirsVert = nullptr;
  TAdvScrollbar* sbDirsHorz = nullptr;
  TAdvSplitter* Splitter = nullptr;
  TDrawCell* Pics = nullptr;

  void Dispatch(::TMessage& message) override;

 protected:
  TPictureForm(TComponent* owner, const char* caption, const std::u16string& title, const TTextArea& area);

  // The open dialog, starting from the current name; true with a file chosen.
  virtual bool ChooseFile(std::string& fileName) = 0;
  // Reads the file into a picture the dialog owns, in place of the one it
  // showed; a message tells why it refused or failed.
  virtual TPictureLoad ReadPicture(const std::string& fileName) = 0;
  // The picture as a packed DIB to draw; 0 without one.
  virtual HGLOBAL PreviewDib() const = 0;
  // What an insertion needs of its file beyond a name; false with the
  // message shown.
  virtual bool FileAcceptable(const std::string& fileName) = 0;
  // The extensions the browser lists, in order.
  virtual std::vector<std::string> Extensions() const = 0;
  // A new packed DIB of the file for a thumbnail box; 0 when the file gives
  // none.
  virtual HGLOBAL LoadThumbnail(const std::string& fileName, SIZE box) const = 0;
  virtual TBrowserMemory& Memory() const = 0;
  void Resize() override;

  bool editing_ = false;

 private:
  void BuildPreview();
  void BuildFilePage(TTabSheet* page);
  void BuildBrowser();
  void PaintPreview();
  void OpenClick();
  // False, with the loading's message shown, when a typed name cannot be read.
  bool ReadTypedName();
  void ShowPictureName(const std::string& fileName);
  void LayOutBrowser();
  void CentreVertically();
  void AlignPicsLabel();

  std::string fileName_;
  // The real names of the grid's files, which it shows in title case.
  std::vector<std::string> files_;
  TThumbnailCache thumbnails_;
  std::string dataFolder_;
  bool expanded_ = false;
};

}  // namespace vxedit
