// Objects that draw text of a character format: drop caps (kind 6), one
// large character, and text boxes (kind 9), a framed word-wrapped text.
// Both always float at the left side.
#pragma once

#include <string>

#include "editor/model/CharFormat.h"
#include "editor/objects/ObjectItem.h"

namespace vxedit {

// On disk: u16 character (UTF-16), the 84-byte character format, u32
// background colour, u8 transparent background. The older form, stored with
// any other data size, is 90 bytes with an 8-bit character.
constexpr std::size_t kCaptionDataSize = 91;
constexpr std::size_t kOldCaptionDataSize = 90;
struct TCaptionData {
  WCHAR Character = u'A';
  TCharFormat Format;
  COLORREF Background = 0xFFFFFF;
  BYTE Transparent = 1;
};

// On disk: the 84-byte character format, u32 fill colour, u8 filled, u16
// frame style (a border preset 1..10, 0 none), u32 frame colour, u8
// alignment (0 left, 1 centre, 2 right, 3 justified); then u32 text bytes n
// and n bytes: the UTF-16 text, its NUL and two more zero bytes (n = 2 ×
// length + 4, or 0 without text).
constexpr std::size_t kTextBoxDataSize = 96;
struct TTextBoxData {
  TCharFormat Format;
  COLORREF FillColor = 0xFFFFFF;
  BYTE Filled = 0;
  WORD FrameStyle = 0;
  COLORREF FrameColor = 0;
  BYTE Alignment = 0;
};

// The text wrapped in the rectangle in the dc's font, with the format's
// colour, underline and strike-out in the alignment, after its shadow when
// it has one; the background is left as it is.
void DrawTextBoxText(HDC dc, const RECT& r, const std::u16string& text, const TCharFormat& format,
                     BYTE alignment);

class TCaptionObject final : public TObjectItem {
 public:
  explicit TCaptionObject(TObjectSettings& settings);
  void SetCaption(const TCaptionData& data);
  const TCaptionData& Caption() const { return data_; }
  int BaselineOffset() const { return baseline_; }

  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;

 protected:
  std::size_t DataBytes() const override { return kCaptionDataSize; }
  void WriteData(BYTE* out) const override;

 private:
  void Measure();

  TCaptionData data_;
  int baseline_ = 0;
};

class TTextObject final : public TObjectItem {
 public:
  explicit TTextObject(TObjectSettings& settings);
  void SetTextBox(const TTextBoxData& data, const std::u16string& text);
  const TTextBoxData& TextBox() const { return data_; }
  const std::u16string& Text() const { return text_; }

  bool LoadData(std::span<const BYTE> data) override;
  bool CopyFrom(const TObjectItem& source) override;
  void Draw(HDC dc, int x, int y) override;

 protected:
  std::size_t DataBytes() const override;
  void WriteData(BYTE* out) const override;

 private:
  TTextBoxData data_;
  std::u16string text_;
};

}  // namespace vxedit
