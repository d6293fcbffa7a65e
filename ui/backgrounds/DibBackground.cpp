/*
 * Shows one picture of a library file as a control of the picture's size, and loads the tool
 * cursors. Changing the name, the path or the index switches the control off and frees the
 * picture, so these are set first and SetActive(true) comes last. The loaded block is owned here
 * until FreePicture, and Paint draws it whenever there is one.
 */
#include "ui/backgrounds/DibBackground.h"

#include "graphics/device/PackedDibDrawing.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileNames.h"
#include "platform/modules/Modules.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/resources/Cursors.h"

namespace {

// Indexed by TDibDrawMode, so the order must match that enum.
constexpr WORD kDrawDibFlags[] = {0, 512, 4096};  // none, DDF_BACKGROUND, DDF_HALFTONE

struct ToolCursor {
  int number;
  const char16_t* resource;
};

constexpr ToolCursor kToolCursors[] = {
    {crPenCursor, u"PENCURSOR"}, {crPickCursor, u"PICKCURSOR"},   {crFillCursor, u"FILLCURSOR"},
    {crPanCursor, u"PANCURSOR"}, {crStampCursor, u"STAMPCURSOR"},
};

}  // namespace

TDibBackground::TDibBackground(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(TControlStyle{csNoStdEvents});
}

TDibBackground::~TDibBackground() { FreePicture(); }

void TDibBackground::FreePicture() {
  if (picture_ != 0) GlobalFree(picture_);
  picture_ = 0;
}

void TDibBackground::SetFilename(const std::string& filename) {
  const std::string name = ExtractFileName(filename);
  if (filename_ == name) return;
  SetActive(false);
  filename_ = name;
}

void TDibBackground::SetPath(const std::string& path) {
  std::string value = path;
  if (!value.empty() && value.back() != '\\') value += '\\';
  // Compared after the backslash is added, so "C:\Data" and "C:\Data\" count as the same path and
  // the picture stays.
  if (path_ == value) return;
  SetActive(false);
  path_ = value;
}

void TDibBackground::SetDibMode(TDibDrawMode mode) {
  dibMode_ = mode;
  if (picture_ != 0) Invalidate();
}

void TDibBackground::SetIndex(int index) {
  if (index < 1 || index == index_) return;
  SetActive(false);
  index_ = index;
}

void TDibBackground::SetActive(bool active) {
  // Activating twice does not load again; a reload needs SetActive(false) in between.
  if (active_ == active) return;
  FreePicture();
  active_ = active;
  if (active) {
    LoadPicture();
  } else {
    Invalidate();
  }
}

void TDibBackground::LoadPicture() {
  FreePicture();
  const std::string file = path_ + filename_;
  // When nothing can be loaded the control stays active but empty and keeps its size.
  if (FileExists(file)) picture_ = GetDibBitmap(file.c_str(), index_);
  if (picture_ != 0) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(picture_));
    const int width = header->biWidth;
    // A negative height marks a DIB stored top row first: -40 is 40 rows.
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    GlobalUnlock(picture_);
    SetBounds(Left(), Top(), width, height);
  }
  Invalidate();
}

void TDibBackground::Paint() {
  if (picture_ != 0) PutDIB(Canvas()->Handle(), 0, 0, picture_, kDrawDibFlags[dibMode_]);
}

void RegisterToolCursors() {
  const HMODULE program = GetModuleHandleW(nullptr);
  for (const ToolCursor& cursor : kToolCursors) {
    if (const HCURSOR loaded = LoadCursorW(program, cursor.resource))
      Screen->SetCursors(cursor.number, loaded);
  }
}
