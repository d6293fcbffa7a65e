// The main window: a caption-less 800 x 600 window with its caption bar on
// top and its button bar at the bottom, the child area between them, the
// window and full-screen modes, the background music and the look-up
// dialogs it opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/dex/DexImageStrip.h"
#include "controls/labels/LabelW.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "lessons/app/chooser/LessonChooser.h"
#include "platform/vcl/controls/text/Label.h"
#include "platform/vcl/forms/Forms.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/media/MPlayer.h"
#include "ui/buttons/DexButton.h"
#include "ui/caption/CaptionWnd.h"

class TODFObj;

namespace lessons {

class TPChildFrm;
struct TLessonRecord;

class TMainFrm final : public TForm, public TChooserHost {
 public:
  explicit TMainFrm(TComponent* owner);
  ~TMainFrm() override;

  TCaptionWnd* MainCaption;
  TDexButton* btnClose;
  TDexButton* btnMin;
  TDexButton* btnMax;
  TDexButton* btnResize;
  TLabel* lblUnitName;
  TLabelW* lblUnitVietmames;
  TAdvPanel* panBottom;
  TDexButton* btnStopSound;
  TDexButton* btnPlaySound;
  TDexButton* btnBack;
  TDexButton* btnWordFamily;
  TDexButton* btnIrreglar;
  TDexButton* btnAbout;
  TDEXImage* dexArrow;
  TDEXImage* DEXImageBkg;
  // The check-mark and connector pictures of the lesson screen's exercises.
  std::unique_ptr<TBitmap> imgQAEmpty;
  std::unique_ptr<TBitmap> imgQACheck;
  std::unique_ptr<TBitmap> imgQAWrong;
  std::unique_ptr<TBitmap> imgckNone;
  std::unique_ptr<TBitmap> imgckCheck;
  std::unique_ptr<TBitmap> imgckWrong;
  std::unique_ptr<TBitmap> imgConnect;
  TMediaPlayer* Media;

  TPChildFrm* CurrentChild = nullptr;
  BOOL SavedFontSmoothing = FALSE;
  bool MusicOn = false;

  // The chooser's scene in the child area, the back button and the unit's
  // caption lines hidden.
  void ShowLessonChooser();
  // Reads lesson record `lesson` once, shows its caption lines and its
  // lesson screen in place of the current screen, the back button shown. A
  // lesson table that cannot be read, or whose record of the unit cannot be
  // (a table cut short), is reported by name, and the current screen stays;
  // a record number the table does not count opens nothing.
  void OpenUnit(std::int32_t lesson) override;
  void ShowChildScreen(TPChildFrm* child);
  void ChildClosed(TPChildFrm* child);
  void PauseMusic();
  void ResumeMusic();
  // The look-up dialogs, made on first use and kept (null until then).
  TForm* IrrVerbForm() const { return irrVerbForm_; }
  TForm* WordFamilyForm() const { return wordFamilyForm_; }
  bool FullScreen() const { return btnResize->Visible(); }
  // The skin of the child screens' scroll bars: the screen's background
  // shows through (reference is the screen form), with a groove, the arrow
  // pictures and a round thumb with its grip.
  void ScrollDrawBack(TAdvScrollbar& bar, const RECT& rect, TControl& reference);
  void ScrollDrawButton(TAdvScrollbar& bar, const RECT& rect, TScrollButtonStyles state, TControl& reference);
  void ScrollDrawThumb(TAdvScrollbar& bar, const RECT& rect, TControl& reference);
  // Hands a scroll bar's three drawing events to the skin.
  void SkinScrollbar(TAdvScrollbar& bar, TControl& reference);
  // The blob reader of the data module; a block it cannot inflate (the
  // reader then closes the table) names the table in the same message as a
  // table that cannot be read, once: a table already closed reads nothing.
  HGLOBAL ReadBlobOrReport(TODFObj& table, const char* field, std::int32_t recNo);

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  void BuildCaption();
  void BuildButtonBar();
  TDexButton* PictureButton(TWinControl* parent, const char* picture, int left, int top,
                            const char16_t* hint);
  void FormCreate();
  void FormClose();
  void AppActivate();
  void AppDeactivate();
  void ShowLessonScreen(TLessonRecord& record);
  // Says which table could not be read and that it is missing or damaged,
  // or, where a kept copy of an interrupted write stopped its open, names
  // the copy.
  void ReportUnreadableTable(const TODFObj& table);
  void ShowUnreadableMessage(const std::string& path, const std::string& keptCopy);
  // The same message once the message being handled is done.
  void ReportUnreadableLater(const std::string& path, const std::string& keptCopy);
  void PlaceClientAt(int x, int y);
  bool SetDisplay800x600();
  bool EnterFullScreen();
  void RestoreWindowMode();
  void ToggleScreenMode();
  void PlayMusic();
  void StopMusic();
  void MediaNotify();
  void ShowLookup(TForm*& form, bool verbs);
  // The help screen, made for this one showing.
  void ShowHelp();
  void CopyBackground(TAdvScrollbar& bar, const RECT& rect, TControl& reference);

  std::unique_ptr<TDEXBitmap> imgTop_;
  std::unique_ptr<TDEXBitmap> imgBottom_;
  TForm* irrVerbForm_ = nullptr;
  TForm* wordFamilyForm_ = nullptr;
  // The window taking the activation from this one, while it goes.
  HWND activating_ = 0;
  // The data file that could not be read, and the kept copy that stopped
  // it if one did, until its message shows.
  std::string unreadableFile_;
  std::string unreadableCopy_;
};

// Made by the program block.
extern TMainFrm* MainFrm;

}  // namespace lessons
