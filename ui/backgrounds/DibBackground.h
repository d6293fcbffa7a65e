// A graphic control showing one picture of a picture library as a form
// background, sized to the picture; and the tool cursors of the program's
// resources, registered in the screen's cursor table.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"
#include "platform/vcl/controls/base/GraphicControl.h"

enum TDibDrawMode { ddfNormal, ddfBackground, ddfHalftone };

class TDibBackground final : public TGraphicControl {
 public:
  explicit TDibBackground(TComponent* owner);
  ~TDibBackground() override;

  // Only the file-name part is kept; a change deactivates.
  const std::string& Filename() const { return filename_; }
  void SetFilename(const std::string& filename);
  // Ends in "\" unless empty; a change deactivates.
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& path);
  TDibDrawMode DibMode() const { return dibMode_; }
  void SetDibMode(TDibDrawMode mode);
  // 1-based; values below 1 are ignored; a change deactivates.
  int Index() const { return index_; }
  void SetIndex(int index);
  // Activating loads the picture.
  bool Active() const { return active_; }
  void SetActive(bool active);
  // The held packed DIB (0 when none); it stays the control's.
  HGLOBAL Picture() const { return picture_; }

 protected:
  void Paint() override;

 private:
  void LoadPicture();
  void FreePicture();

  std::string filename_;
  std::string path_;
  TDibDrawMode dibMode_ = ddfNormal;
  int index_ = 1;
  bool active_ = false;
  HGLOBAL picture_ = 0;
};

// Screen cursor numbers of the tool cursors.
constexpr int crPenCursor = -23;
constexpr int crPickCursor = -24;
constexpr int crFillCursor = -25;
constexpr int crPanCursor = -26;
constexpr int crStampCursor = -27;

// Loads the tool cursors from the program's resources into the screen's
// cursor table; a cursor that cannot be loaded stays the default.
void RegisterToolCursors();
