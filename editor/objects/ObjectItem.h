// The base of every embedded object (`TObjectItem`): its stored header, the
// geometry all kinds share, and the operations each kind overrides. An
// object stands in the text as one U+0001 whose attribute byte is its id.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "editor/model/EditorContext.h"
#include "editor/objects/ObjectInfo.h"
#include "foundation/lists/LinkList.h"

namespace vxedit {

// What the objects of one document share with their list: the editor and
// its window, how pictures are drawn and whether sounds may play.
struct TObjectSettings {
  TEditorContext* Editor = nullptr;
  // Where players are placed and object notifications go; none in a
  // document alone.
  HWND Window = 0;
  DWORD PictureMode = 0;  // DrawDib flags of bitmap drawing
  bool Printing = false;
  bool SoundsEnabled = true;
  BYTE ShowPictures = 1;   // Visible of new objects
  std::string DataFolder;  // files named inside documents stay below it
};

constexpr int kScreenDpi = 96;
constexpr COLORREF kPlaceholderColor = 0x000080;

class TObjectItem : public TItemNode {
 public:
  explicit TObjectItem(TObjectSettings& settings) : settings_(settings) {}
  ~TObjectItem() override = default;

  // The data behind a stored header (`Info` is set); false refuses it.
  virtual bool LoadData(std::span<const BYTE> data);
  // The data behind a generation-3 header; LoadData unless a kind differs.
  virtual bool LoadOldData(std::span<const BYTE> data) { return LoadData(data); }
  // Takes the source's header and content; false when no copy can be made.
  virtual bool CopyFrom(const TObjectItem& source);
  // x, y: the baseline's left end of an inline object, the top-left corner
  // of a floating one.
  virtual void Draw(HDC dc, int x, int y);
  virtual void CalcSize(int availableWidth, int availableHeight);
  // Header included.
  virtual DWORD GetStoredSize() const { return DWORD(kObjectInfoSize + DataBytes()); }
  virtual DWORD GetData() const { return 0; }
  // Header and data; the header's data size is the bytes that follow.
  void WriteTo(BYTE* out) const;
  virtual void DoAction(HDC) {}
  virtual void Activate(int x, int y);
  virtual void Deactivate();
  bool HitTest(POINT point) const;
  virtual bool MouseDown(int x, int y);
  virtual bool MouseUp(int x, int y);
  bool ContainsPoint(int x, int y) const;
  virtual void HideControl() {}
  virtual void SetFileName(const std::string& name) { Info.SetName(name); }
  virtual void EnableSound(bool) {}
  // The kind's properties edited in its dialog (ObjectDialogs.h); true when
  // they changed.
  virtual bool EditProperties();
  // What the object shares with its list: the editor it belongs to.
  TObjectSettings& Settings() const { return settings_; }

  // Displayed size at layout resolution (5 for a size that converts to 0).
  int Width() const;
  int Height() const;
  int Descent() const;
  int Top() const;
  int OuterWidth() const;
  int OuterHeight() const;
  RECT ObjectRect() const;
  bool IntersectsRect(const RECT& rect) const;
  // IntersectsRect with the rectangle moved by the viewport x it was drawn
  // with, for objects drawn in columns.
  bool IntersectsRectShifted(const RECT& rect) const;

  TObjectInfo Info;
  BYTE Pressed = 0;
  BYTE Drawn = 0;
  int NaturalWidth = 0;
  int NaturalHeight = 0;
  BYTE Visible = 1;
  int DrawX = 0;
  int DrawY = 0;
  int ViewportX = 0;  // the context's viewport origin when it was drawn
  BYTE Excluded = 0;

 protected:
  // Bytes of data stored behind the header.
  virtual std::size_t DataBytes() const { return 0; }
  virtual void WriteData(BYTE*) const {}
  // Natural and displayed size from the content.
  void SetNaturalSize(int width, int height);
  // One direction of CalcSize: the displayed size (and the other by the
  // aspect ratio) fitted into the room with the two distances.
  struct TFitAxis {
    int Room;
    int HalfInch;
    double& DropFirst;
    double& DropSecond;
    WORD& Size;
    WORD& Other;
    int Natural;
    int NaturalOther;
  };
  void FitAxis(const TFitAxis& axis);
  // A rectangle with a 1-pixel frame and, inset 2 pixels, a fill.
  void DrawPlaceholder(HDC dc) const;
  void Repaint() const;
  // The header as a 200-byte record, for the notifications that carry its
  // address; it stays valid until the next call. Those notifications are
  // sent, so the host reads it while the object lives.
  const BYTE* PackedInfo();
  // The host's content of a linked object (FEN_QUERYDATAOBJ); 0 when the
  // host has none. The block is the caller's.
  HGLOBAL QueryLinkedData() const;

  TObjectSettings& settings_;

 private:
  std::array<BYTE, kObjectInfoSize> packed_{};
};

// nearest(value × to / from), halves to even.
int ScaleNearest(double value, int to, int from);

// A moveable copy of a global block; 0 for none.
HGLOBAL CopyOfBlock(HGLOBAL block);
// The whole block's bytes to `out`.
void CopyBlockTo(HGLOBAL block, BYTE* out);

}  // namespace vxedit
