// The export table of the editor library QXEDITW, by name and by ordinal
// (2 is not used). Hosts import GetEditInstance so that loading them loads
// the library, whose loading registers the two window classes; everything
// else reaches the editor through window messages.
//
//    1 GetEditInstance      ()                                     -> module handle
//    3 GetFormatToolBitmap  ()                                     -> bitmap of "FMTOOL", the caller's
//    4 GetFormatToolMask    ()                                     -> bitmap
//    5 GetStdToolBitmap     ()                                     -> bitmap of "STDTOOL", the caller's
//    6 GetStdToolMask       ()                                     -> bitmap
//    7 InitEditorLib        ()                                     -> non-zero when registered
//    8 LoadAccentTable      (FileName)
//    9 PreviewFont          (DC, X, Y, Text or null, font entry)
//   10 PreviewPara          (DC, Left, Top, Right, Bottom, TextWidth, paragraph entry)
//   11 feGetFontHeight      (font entry)                           -> sample height, 0 for null
//
// The entries are what FEM_GETFONTITEM and FEM_GETPARAITEM return.
#include <string>

#include "editor/dialogs/caption/CaptionAnimationHooks.h"
#include "editor/dialogs/drawing/DrawingDialogs.h"
#include "editor/dialogs/find/EditorWindowDialogs.h"
#include "editor/dialogs/fonts/FontDialogs.h"
#include "editor/dialogs/formats/FormatDlg.h"
#include "editor/dialogs/media/MediaDialogs.h"
#include "editor/dialogs/paragraph/ParagraphDialogs.h"
#include "editor/dialogs/pictures/PictureDialogs.h"
#include "editor/dialogs/transparent/DexDlg.h"
#include "editor/exports/ToolBitmaps.h"
#include "editor/layout/ParagraphPreview.h"
#include "editor/model/EditorFonts.h"
#include "editor/model/EditorParagraphs.h"
#include "editor/resources/EditorResource.h"
#include "editor/window/EditorClasses.h"
#include "foundation/vietnamese/VietProcW.h"
#include "platform/base/TextEncodings.h"
#include "platform/modules/ModuleExports.h"

int EditorPictureCount();

namespace {

using namespace vxedit;

constexpr int kScreenDpi = 96;

HINSTANCE GetEditInstance() { return ThisModule(); }
HBITMAP GetFormatToolBitmap() { return LoadToolBitmap(EditorInstance(), "FMTOOL", false); }
HBITMAP GetFormatToolMask() { return LoadToolBitmap(EditorInstance(), "FMTOOL", true); }
HBITMAP GetStdToolBitmap() { return LoadToolBitmap(EditorInstance(), "STDTOOL", false); }
HBITMAP GetStdToolMask() { return LoadToolBitmap(EditorInstance(), "STDTOOL", true); }
BOOL InitEditorLibExport() { return vxedit::InitEditorLib(); }

void LoadAccentTable(const char* fileName) {
  if (fileName != nullptr) LoadAccentFile(fileName);
}

void PreviewFont(HDC dc, LONG x, LONG y, const WCHAR* text, const TFontItem* entry) {
  if (entry == nullptr) return;
  if (text != nullptr) {
    entry->DrawText(dc, x, y, text, int(std::char_traits<char16_t>::length(text)));
    return;
  }
  const std::u16string face = WidenBytes(entry->Format.FaceName);
  entry->DrawText(dc, x, y, face.c_str(), int(face.size()));
}

void PreviewPara(HDC dc, LONG left, LONG top, LONG right, LONG bottom, LONG textWidth,
                 const TParagraphItem* entry) {
  if (entry != nullptr)
    DrawParagraphPreview(entry->Format, dc, RECT{left, top, right, bottom}, textWidth, kScreenDpi);
}

LONG feGetFontHeight(const TFontItem* entry) { return entry != nullptr ? entry->SampleHeight() : 0; }

// The library's attach and detach: loading registers the classes,
// unloading takes them away again.
struct LibraryLife {
  LibraryLife() {
    static_cast<void>(EditorPictureCount());  // links the pictures' unit
    SetEditorInstance(ThisModule());
    vxedit::InitEditorLib();
    vxedit::InstallFontDialogs();
    vxedit::InstallParagraphDialogs();
    vxedit::InstallFormatsDialog();
    vxedit::MakeSharedEditorResource(ThisModule());
    vxedit::InstallEditorWindowDialogs();
    vxedit::InstallDrawingDialogs();
    vxedit::InstallCaptionAndAnimationDialogs();
    vxedit::InstallMediaDialogs();
    vxedit::InstallPictureDialogs();
    vxedit::InstallTransparentPictureDialogs();
  }
  ~LibraryLife() {
    vxedit::FreeSharedEditorResource();
    DoneEditorLib();
  }
} gLibraryLife;

}  // namespace

#define QXEDITW_EXPORTS(EXPORT)                                \
  EXPORT(GetEditInstance, 1, GUARDED(GetEditInstance))         \
  EXPORT(GetFormatToolBitmap, 3, GUARDED(GetFormatToolBitmap)) \
  EXPORT(GetFormatToolMask, 4, GUARDED(GetFormatToolMask))     \
  EXPORT(GetStdToolBitmap, 5, GUARDED(GetStdToolBitmap))       \
  EXPORT(GetStdToolMask, 6, GUARDED(GetStdToolMask))           \
  EXPORT(InitEditorLib, 7, GUARDED(InitEditorLibExport))       \
  EXPORT(LoadAccentTable, 8, GUARDED(LoadAccentTable))         \
  EXPORT(PreviewFont, 9, GUARDED(PreviewFont))                 \
  EXPORT(PreviewPara, 10, GUARDED(PreviewPara))                \
  EXPORT(feGetFontHeight, 11, GUARDED(feGetFontHeight))

MODULE_EXPORTS(QXEDITW_EXPORTS);
