// The dialogs that editing commands open. Dialogs are windows, which sit
// above editing: each is reached through one hook, which the dialogs'
// library installs when it loads. A hook not installed does nothing and
// counts as cancelled, so that editing runs without any window.
#pragma once

#include <functional>
#include <string>

#include "editor/editing/EditorView.h"
#include "editor/objects/DrawingObject.h"

namespace vxedit {

enum class TLinkAnswer { Cancel, Ok, Remove };

struct TEditorDialogs {
  // The character format dialog over the format; true on OK.
  std::function<bool(TEditorView&, TCharFormat& format, const std::u16string& preview)> CharFormat;
  // The paragraph dialog; true on OK with the format and alignment chosen.
  std::function<bool(TEditorView&, TParagraphFormat& format, BYTE& alignment)> Paragraph;
  // The tabs, borders and bullets dialogs: each changes its part.
  std::function<bool(TEditorView&, TParagraphFormat& format)> Tabs;
  std::function<bool(TEditorView&, TParagraphFormat& format)> Borders;
  std::function<bool(TEditorView&, TParagraphFormat& format)> Bullets;
  // The format picker of a document that uses a template: the entry
  // chosen, -1 for none.
  std::function<int(TEditorView&, bool paragraphs)> TemplateFormat;
  // Modify Formats: the entry chosen (paragraph formats from 256 on), -1
  // for none.
  std::function<int(TEditorView&)> ModifyFormats;
  // The symbol dialog: true with a face and a code chosen.
  std::function<bool(TEditorView&, std::string& face, WCHAR& code)> Symbol;
  std::function<void(TEditorView&, bool replace)> FindReplace;
  std::function<void(TEditorView&)> CustomizeKeyboard;
  std::function<TLinkAnswer(TEditorView&, std::string& target, LONG& data, const std::u16string& shown)>
      HyperLink;
  std::function<void(TEditorView&)> BrowseHyperLinks;
  std::function<void(TEditorView&)> About;
  // The drawing dialog over the drawing tool's record; true on OK.
  std::function<bool(TEditorView&, TDrawingData& tool)> DrawingTool;
};

// The process's hooks.
TEditorDialogs& EditorDialogs();

}  // namespace vxedit
