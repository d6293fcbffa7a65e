// Document images for the tests of the editor hosts, written by a real
// editor window: one paragraph a line, in the editor's default font.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"

#include "platform/windows/WinUser.h"
#include "ui/edithost/CustomFormatEditor.h"
#include "ui/editwire/EditorMessages.h"

// A new global block holding the document; 0 without the editor library.
// A document of dtUseTemplate leaves its formats to a template.
inline HGLOBAL DocumentOfLines(TWinControl* parent, const std::vector<std::u16string>& lines,
                               vxhosts::TDocTypes type = vxhosts::dtNormal) {
  vxhosts::TFormatEditor writer(nullptr);
  writer.SetDocumentType(type);
  writer.SetParent(parent);
  for (const std::u16string& line : lines) {
    std::vector<BYTE> attributes(line.size() + 2, 0);
    const vxedit::TAppendTextRec append{line.c_str(), attributes.data(), nullptr};
    SendMessageW(writer.Handle(), vxedit::FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
  }
  return HGLOBAL(SendMessageW(writer.Handle(), vxedit::FEM_SAVETOMEMORY, 0, 0));
}

inline HGLOBAL DocumentOfLineCount(TWinControl* parent, int count) {
  return DocumentOfLines(
      parent, std::vector<std::u16string>(std::size_t(count), u"Read the text and fill in the gaps."));
}

// A document file whose default font has the size: a template for the
// formats of a document.
inline bool SaveStyleFile(TWinControl* parent, const std::string& path, int fontSize) {
  vxhosts::TFormatEditor writer(nullptr);
  writer.DefFont()->SetSize(fontSize);
  writer.SetParent(parent);
  return SendMessageW(writer.Handle(), vxedit::FEM_SAVEFILE, 0, reinterpret_cast<LPARAM>(path.c_str())) != 0;
}

// A host object placed in a document image: its 200-byte header (with its
// id, kind and data size) and its data.
struct TPlacedObject {
  std::array<BYTE, vxedit::objectinfo::kRecordSize> Header{};
  std::vector<BYTE> Data;
};

// The bytes of a whole global block; the block is freed.
inline std::vector<BYTE> TakeBlockBytes(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  std::vector<BYTE> image(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return image;
}

inline std::vector<BYTE> SavedDocument(vxhosts::TCustomFormatEditor* editor) {
  return TakeBlockBytes(HGLOBAL(SendMessageW(editor->Handle(), vxedit::FEM_SAVETOMEMORY, 0, 0)));
}

// The document image the editor wrote for the text (its characters 1 saved
// as spaces), with the characters 1 standing for the objects in order and
// the objects' headers and data placed where the editor keeps its objects:
// after the text, counted in the header.
inline std::vector<BYTE> ImageWithObjects(std::vector<BYTE> image, const std::u16string& text,
                                          const std::vector<TPlacedObject>& objects) {
  // Header: 2 text bytes, 6 attribute bytes, 10 and 12 the table counts,
  // 18 the objects; the text and its closing 0, the objects, the attribute
  // runs.
  const std::size_t textAt = 23 + 84 * le::Get16(&image[10]) + 722 * le::Get16(&image[12]);
  const std::size_t runsAt = textAt + le::Get32(&image[2]);
  std::vector<BYTE> attrs;
  for (std::size_t i = 0; i + 1 < le::Get32(&image[6]); i += 2) {
    attrs.insert(attrs.end(), std::size_t(image[runsAt + i]), image[runsAt + i + 1]);
  }
  std::size_t next = 0;
  for (std::size_t index = 0; index < text.size() && index < attrs.size(); ++index) {
    if (text[index] != u'\u0001' || next >= objects.size()) continue;
    le::Put16(&image[textAt + 2 * index], 1);
    attrs[index] = objects[next++].Header[vxedit::objectinfo::kIdAt];
  }
  std::vector<BYTE> runs;
  for (std::size_t i = 0; i < attrs.size();) {
    std::size_t count = 1;
    while (i + count < attrs.size() && count < 255 && attrs[i + count] == attrs[i]) ++count;
    runs.push_back(BYTE(count));
    runs.push_back(attrs[i]);
    i += count;
  }
  image.erase(image.begin() + std::ptrdiff_t(runsAt),
              image.begin() + std::ptrdiff_t(runsAt + le::Get32(&image[6])));
  image.insert(image.begin() + std::ptrdiff_t(runsAt), runs.begin(), runs.end());
  le::Put32(&image[6], DWORD(runs.size()));
  std::size_t at = runsAt;
  for (const TPlacedObject& object : objects) {
    image.insert(image.begin() + std::ptrdiff_t(at), object.Header.begin(), object.Header.end());
    at += object.Header.size();
    image.insert(image.begin() + std::ptrdiff_t(at), object.Data.begin(), object.Data.end());
    at += object.Data.size();
  }
  le::Put32(&image[18], DWORD(objects.size()));
  return image;
}

// The document image of the text whose characters 1 stand for the objects.
inline std::vector<BYTE> DocumentWithObjects(TWinControl* parent, const std::u16string& text,
                                             const std::vector<TPlacedObject>& objects) {
  vxhosts::TFormatEditor writer(nullptr);
  writer.SetParent(parent);
  // The editor appends a placeholder without its object as a space: the
  // placeholders and their ids go into the saved image afterwards.
  std::vector<BYTE> attributes(text.size() + 2, 0);
  const vxedit::TAppendTextRec append{text.c_str(), attributes.data(), nullptr};
  SendMessageW(writer.Handle(), vxedit::FEM_APPENDTEXT, 0, reinterpret_cast<LPARAM>(&append));
  return ImageWithObjects(SavedDocument(&writer), text, objects);
}
