// Document images for the tests of the editor hosts, written by a real
// editor window: one paragraph a line, in the editor's default font.
#pragma once

#include <string>
#include <vector>

#include "ui/edithost/CustomFormatEditor.h"
#include "ui/editwire/EditorMessages.h"
#include "platform/windows/WinUser.h"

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
  return DocumentOfLines(parent, std::vector<std::u16string>(std::size_t(count), u"Read the text and fill in the gaps."));
}

// A document file whose default font has the size: a template for the
// formats of a document.
inline bool SaveStyleFile(TWinControl* parent, const std::string& path, int fontSize) {
  vxhosts::TFormatEditor writer(nullptr);
  writer.DefFont()->SetSize(fontSize);
  writer.SetParent(parent);
  return SendMessageW(writer.Handle(), vxedit::FEM_SAVEFILE, 0, reinterpret_cast<LPARAM>(path.c_str())) != 0;
}
