// The host controls of the editor library's windows: a sub-classed child
// window of one of the two editor classes, configured with the editor's
// commands, whose notifications become the control's events. The document,
// its layout and its objects live in the editor.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/scheme/ColorStyle.h"
#include "controls/scheme/Control256.h"
#include "controls/std/AdvScrollbar.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "platform/vcl/core/Set.h"
#include "ui/edithost/ExternalObjects.h"
#include "ui/editwire/EditorMessages.h"

namespace vxhosts {

enum TDocTypes { dtNormal, dtUseTemplate, dtTemplate };
enum TEditorKeyType { ktVietnamese, ktInternational };
enum TBitmapMode { bmExact, bmBackground, bmHalfTone };
enum TEditorOption {
  eoControl,
  eoNoModify,
  eoNoScrollbar,
  eoWithHotspot,
  eoExpert,
  eoCanLoadSave,
  eoRespond,
  eoAutoBuffer,
  eoTransparent,
  eoObjectClick,
  eoSingleClickWord,
  eoSimple,
};
using TEditorOptions = TSet<TEditorOption>;

// The FEM_SETOPTIONS word of a set of options; 0x80000 is always added.
DWORD EditorOptionBits(TEditorOptions options);

// The 84-byte character format record as the editor takes it.
using TCharFormatRecord = std::array<BYTE, vxedit::charformat::kRecordSize>;
// DefFont's record: face, points, bold and italic, colour, underline, and
// the editor's defaults for the rest.
TCharFormatRecord CharFormatOfFont(const TFont& font);

class TCustomFormatEditor;

class TEditorCharacters final {
 public:
  explicit TEditorCharacters(TCustomFormatEditor& editor) : editor_(editor) {}
  // The index of an equal entry of the document's font table, appended
  // when there is none.
  int AddFont(const TCharFormatRecord& format);

 private:
  TCustomFormatEditor& editor_;
};

class TParagraphs final {
 public:
  explicit TParagraphs(TCustomFormatEditor& editor) : editor_(editor) {}
  TCustomFormatEditor& Editor() const { return editor_; }

 private:
  TCustomFormatEditor& editor_;
};

// The records the editor passes are its own; they are valid only while the
// event runs.
using TEditorRecordEvent = std::function<void(TPersistent* sender, const void* record)>;
using TEditorPositionEvent = std::function<void(TPersistent* sender, int position)>;
using TEditorKeyEvent = std::function<void(TPersistent* sender, BYTE key, bool isControl)>;
using TQueryHeaderFooterEvent = std::function<void(TPersistent* sender, HDC dc, WORD page, const RECT& rect)>;
using TQueryDataObjEvent =
    std::function<void(TPersistent* sender, const char* text, WORD style, HGLOBAL& handle)>;
using TObjClickEvent = std::function<void(TPersistent* sender, WPARAM data, const BYTE* attr)>;
using TOriginChangeEvent = std::function<void(TPersistent* sender, int pageWidth, int origin)>;
using TBreakCharEvent = std::function<void(TPersistent* sender, WORD character, int index)>;
using TEditorCommandEvent = std::function<void(TPersistent* sender, WORD command)>;
using TFileEvent = std::function<void(TPersistent* sender, WORD kind, bool& accept, const char* name)>;
using TDrawBackEvent = std::function<void(TPersistent* sender, HDC dc)>;
// The object events, for kinds without a registered handler; the records
// are the editor's, valid while the event runs.
using TExObjCreateEvent =
    std::function<void(TPersistent* sender, WORD style, DWORD& obj, TObjectInfoBytes info, bool& accept)>;
using TExObjFreeEvent = std::function<void(TPersistent* sender, DWORD obj, WORD style)>;
using TExObjGetDataEvent =
    std::function<void(TPersistent* sender, const BYTE* buffer, DWORD& obj, TObjectInfoBytes info)>;
using TExObjSetDataEvent =
    std::function<void(TPersistent* sender, BYTE* buffer, DWORD obj, TObjectInfoBytes info)>;
using TExObjDrawEvent = std::function<void(TPersistent* sender, DWORD obj, TExObjDrawBytes info)>;
using TExObjActionEvent =
    std::function<void(TPersistent* sender, HDC dc, int x, int y, HWND editor, TExObjDrawBytes info)>;
using TExObjInitFromEvent =
    std::function<void(TPersistent* sender, DWORD source, DWORD& dest, TObjectInfoBytes info)>;

class TCustomFormatEditor : public TWinControl256 {
 public:
  explicit TCustomFormatEditor(TComponent* owner);
  ~TCustomFormatEditor() override;

  TEditorCharacters* Characters() const { return characters_.get(); }
  TParagraphs* Paragraphs() const { return paragraphs_.get(); }

  // The caller keeps and frees the block; nil sends nothing.
  void LoadFromMemory(HGLOBAL block);
  void LoadTemplate(const std::string& fileName);
  void Clear();
  void Reformat();
  int DocHeight();
  void InsertObject(WORD kind);
  void DeactivateObject();
  void SendDefFont();

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);
  TDocTypes DocumentType() const { return documentType_; }
  void SetDocumentType(TDocTypes type);
  TFont* DefFont() const { return defFont_.get(); }
  void SetDefFont(const TFont* font) { defFont_->Assign(font); }
  bool EnableVietKey() const { return enableVietKey_; }
  void SetEnableVietKey(bool enable);
  TEditorKeyType KeyType() const { return keyType_; }
  void SetKeyType(TEditorKeyType type);
  TAdvScrollbar* VScrollbar() const { return vScrollbar_; }
  void SetVScrollbar(TAdvScrollbar* bar);
  TAdvScrollbar* HScrollbar() const { return hScrollbar_; }
  void SetHScrollbar(TAdvScrollbar* bar);
  TColorStyle ColorStyle() const { return colorStyle_; }
  void SetColorStyle(TColorStyle style);
  bool SpecialRightClick() const { return specialRightClick_; }
  void SetSpecialRightClick(bool special);
  TBitmapMode BitmapMode() const { return bitmapMode_; }
  void SetBitmapMode(TBitmapMode mode);
  TEditorOptions Options() const { return options_; }
  void SetOptions(TEditorOptions options);
  const std::string& SystemFont() const { return systemFont_; }
  void SetSystemFont(const std::string& face) { systemFont_ = face; }
  bool ShowObject() const { return showObject_; }
  void SetShowObject(bool show);
  DWORD BufferSize() const { return bufferSize_; }
  void SetBufferSize(DWORD) {}
  bool FittingObjects() const { return fittingObjects_; }
  void SetFittingObjects(bool fitting);
  int IBeamCursor = vxedit::kCursorBeam;
  int ArrowCursor = vxedit::kCursorArrow;
  int HandCursor = vxedit::kCursorHand;

  // Stores the handle and gives it to the editor with the colour style.
  void SetPaletteHandle(HPALETTE palette) override;

  TEditorRecordEvent OnUpdateState;
  TEditorRecordEvent OnHyperLink;
  TEditorPositionEvent OnRightClick;
  TEditorPositionEvent OnMouseWait;
  // Hides the platform's key event: the editor reports typed characters
  // while editing is off.
  TEditorKeyEvent OnKeyDown;
  TQueryHeaderFooterEvent OnQueryHeaderFooter;
  TQueryDataObjEvent OnQueryDataObj;
  TObjClickEvent OnObjClick;
  TOriginChangeEvent OnOriginChange;
  TBreakCharEvent OnBreakChar;
  TEditorCommandEvent OnCommand;
  TEditorPositionEvent OnTopLineChanged;
  TNotifyEvent OnInputChanged;
  TNotifyEvent OnFormatChanged;
  TFileEvent OnFileEvent;
  TExObjCreateEvent OnExObjCreate;
  TExObjFreeEvent OnExObjFree;
  TExObjGetDataEvent OnExObjGetData;
  TExObjSetDataEvent OnExObjSetData;
  TExObjDrawEvent OnExObjDraw;
  TExObjActionEvent OnExObjAction;
  TExObjInitFromEvent OnExObjInitFrom;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  // Sent only while the window exists; 0 otherwise.
  LRESULT Command(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // The editor's notifications; true when answered.
  virtual bool EditorNotification(TMessage& message);
  // The editor class the window is a sub-class of.
  virtual LPCWSTR EditorClass() const;

 private:
  void ColorChanged();
  void ReleaseHostObjects();
  void BindScrollbar(TAdvScrollbar*& field, UINT message, TAdvScrollbar* bar);
  void SendScrollbar(UINT message, TAdvScrollbar* bar);
  void SendOptions();
  void SendDocumentType();
  void DrawBorder();
  LRESULT CursorFor(int shape) const;
  void ObjectClicked(const TMessage& message);
  void QueryHeaderFooter(LPARAM record);
  void QueryDataObj(TMessage& message);
  void FileEvent(TMessage& message);
  // The host-object notifications (ObjectNotifications.cpp); true when
  // the message is one of them.
  bool ObjectNotification(TMessage& message);
  void SetHostColors() const;
  void ExObjCreate(TMessage& message);
  void ExObjFree(TMessage& message);
  void ExObjGetData(TMessage& message);
  void ExObjSetData(TMessage& message);
  void ExObjDraw(TMessage& message);
  void ExObjAction(TMessage& message);
  void ExObjInitFrom(TMessage& message);
  void ExObjAnswer(TMessage& message);

  std::unique_ptr<TEditorCharacters> characters_;
  std::unique_ptr<TParagraphs> paragraphs_;
  std::unique_ptr<TFont> defFont_;
  BYTE lastClickedId_ = 0;
  TBorderStyle borderStyle_ = bsSingle;
  bool ctl3D_ = true;
  TDocTypes documentType_ = dtNormal;
  bool enableVietKey_ = false;
  TEditorKeyType keyType_ = ktVietnamese;
  TAdvScrollbar* vScrollbar_ = nullptr;
  TAdvScrollbar* hScrollbar_ = nullptr;
  TColorStyle colorStyle_ = cts_Auto;
  bool specialRightClick_ = false;
  TBitmapMode bitmapMode_ = bmExact;
  TEditorOptions options_{eoControl};
  std::string systemFont_ = "Tahoma";
  bool showObject_ = true;
  DWORD bufferSize_ = 64000;
  bool fittingObjects_ = true;
};

// The editable document control.
class TFormatEditor : public TCustomFormatEditor {
 public:
  using TCustomFormatEditor::TCustomFormatEditor;
};

}  // namespace vxhosts
