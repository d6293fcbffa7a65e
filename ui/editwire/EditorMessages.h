// The wire contract between the editor windows and their hosts: command
// values (WM_USER + n), notifications, option bits, document types and the
// byte layouts of the records that travel with them. The editor and the
// host controls both take them from here.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

namespace vxedit {

// The two window classes the editor library registers when it loads: the
// editable documents and the display documents in columns.
inline constexpr char16_t kFormattedEditorClass[] = u"BremwickTarvelixFormattedEditorW";
inline constexpr char16_t kDrawEditorClass[] = u"BremwickTarvelixDrawEditorW";

// Commands.
constexpr UINT FEM_GETSELTEXT = 1025;
constexpr UINT FEM_SETSEL = 1026;
constexpr UINT FEM_GETCURFONT = 1027;
constexpr UINT FEM_SAVEFILE = 1028;
constexpr UINT FEM_LOADFILE = 1029;
constexpr UINT FEM_LOADSTYLES = 1030;
constexpr UINT FEM_NEWDOC = 1031;
constexpr UINT FEM_GETDOCSIZE = 1032;
constexpr UINT FEM_SAVETOMEMORY = 1033;
constexpr UINT FEM_LOADFROMMEMORY = 1034;
constexpr UINT FEM_SETBKCOLOR = 1035;
constexpr UINT FEM_GETSEL = 1037;
constexpr UINT FEM_CLEAR = 1039;
constexpr UINT FEM_GETTEXTLENGTH = 1040;
constexpr UINT FEM_GETTEXTPTR = 1041;
constexpr UINT FEM_GETATTRPTR = 1042;
constexpr UINT FEM_SETPARABKCOLOR = 1043;
constexpr UINT FEM_SETFONTCOLOR = 1044;
constexpr UINT FEM_ENABLEEDIT = 1045;
constexpr UINT FEM_DISABLEEDIT = 1046;
constexpr UINT FEM_GETMODIFIED = 1047;
constexpr UINT FEM_SETSPECIALRIGHTCLICK = 1048;
constexpr UINT FEM_SETVIETKEY = 1049;
constexpr UINT FEM_FINDFONTRUN = 1050;
constexpr UINT FEM_SETBITMAPMODE = 1051;
constexpr UINT FEM_GETOBJECTCOUNT = 1052;
constexpr UINT FEM_REPLACEFONTSIZE = 1053;
constexpr UINT FEM_SETCARET = 1054;
constexpr UINT FEM_FINDTEXT = 1055;
constexpr UINT FEM_REFORMAT = 1056;
constexpr UINT FEM_SETPAGESETUP = 1057;
constexpr UINT FEM_UPDATEPAGE = 1058;
constexpr UINT FEM_PAGINATE = 1059;
constexpr UINT FEM_PRINTPAGE = 1060;
constexpr UINT FEM_GETOBJECTHANDLE = 1061;
constexpr UINT FEM_HIDEPICTURES = 1062;
constexpr UINT FEM_GETOBJECTLIST = 1063;
constexpr UINT FEM_APPENDTEXT = 1064;
constexpr UINT FEM_SELECTPARAOFFORMAT = 1065;
constexpr UINT FEM_GETDOCHEIGHT = 1066;
constexpr UINT FEM_GETOBJECTPOS = 1067;
constexpr UINT FEM_SETVSCROLLBAR = 1068;
constexpr UINT FEM_HIGHLIGHT = 1070;
constexpr UINT FEM_GETWORDAT = 1072;
constexpr UINT FEM_REPLACEFONTNAME = 1073;
constexpr UINT FEM_MONOCHROME = 1074;
constexpr UINT FEM_GETOBJECTRECORD = 1075;
constexpr UINT FEM_SETCOLORSTYLE = 1076;
constexpr UINT FEM_SETOPTIONS = 1078;
constexpr UINT FEM_SETDOCTYPE = 1079;
constexpr UINT FEM_SHOWSCROLLBARS = 1080;
constexpr UINT FEM_SETDEFFONT = 1081;
constexpr UINT FEM_GETPARACOUNT = 1082;
constexpr UINT FEM_GETFONTCOUNT = 1083;
constexpr UINT FEM_GETPARABKCOLOR = 1084;
constexpr UINT FEM_GETFONTCOLOR = 1085;
constexpr UINT FEM_REPLACESEL = 1086;
constexpr UINT FEM_SETHSCROLLBAR = 1087;
constexpr UINT FEM_SETCOLUMNS = 1088;
constexpr UINT FEM_SETLINEBETWEEN = 1089;
constexpr UINT FEM_SETSPACING = 1090;
constexpr UINT FEM_SETSELFONTPART = 1091;
constexpr UINT FEM_PARACOMMAND = 1092;
constexpr UINT FEM_SETBUFFERSIZE = 1094;
constexpr UINT FEM_DEACTIVATEOBJECT = 1095;
constexpr UINT FEM_SETCOLORS = 1096;
constexpr UINT FEM_GETFONT = 1097;
constexpr UINT FEM_PREVIEWPAGE = 1098;
constexpr UINT FEM_GETHIGHLIGHTTEXT = 1099;
constexpr UINT FEM_BEGINPRINT = 1100;
constexpr UINT FEM_ENDPRINT = 1101;
constexpr UINT FEM_CHANGEFONTSIZES = 1102;
constexpr UINT FEM_HIGHLIGHTWORD = 1103;
constexpr UINT FEM_SETCARETSCROLL = 1104;
constexpr UINT FEM_GETTOPPOS = 1105;
constexpr UINT FEM_ADDPARAFORMAT = 1106;
constexpr UINT FEM_ADDFONT = 1107;
constexpr UINT FEM_GETTYPINGFONTNAME = 1108;
constexpr UINT FEM_INSERTOBJECT = 1109;
// Sent by the hosts; the editor does not act on it.
constexpr UINT FEM_SETKEYTYPE = 1110;
constexpr UINT FEM_MARKRANGE = 1111;
constexpr UINT FEM_UNMARKRANGE = 1112;
constexpr UINT FEM_GETSTYLE = 1113;
constexpr UINT FEM_SETSTYLE = 1114;
constexpr UINT FEM_SETCHAR = 1115;
constexpr UINT FEM_GETTYPINGFONT = 1116;
constexpr UINT FEM_MARKWORD = 1118;
constexpr UINT FEM_UNMARKWORD = 1119;
constexpr UINT FEM_INSERTTEXT = 1120;
constexpr UINT FEM_INSERTPARABREAK = 1121;
constexpr UINT FEM_MOVECARET = 1122;
constexpr UINT FEM_GETPARAINDEX = 1123;
constexpr UINT FEM_GETCURPARAFORMAT = 1124;  // the formatted class
constexpr UINT FEM_PAINTTODC = 1124;         // the display class
constexpr UINT FEM_SETCURPARAFORMAT = 1125;
constexpr UINT FEM_REPLACEALL = 1126;
constexpr UINT FEM_GETPAGERECT = 1127;
constexpr UINT FEM_ADDMENUITEM = 1128;
constexpr UINT FEM_SETMARKSTYLE = 1129;
constexpr UINT FEM_ENABLESOUNDS = 1130;
constexpr UINT FEM_SETBACKNEEDED = 1131;
constexpr UINT FEM_GETCARETPAGE = 1132;
constexpr UINT FEM_UNMARKALL = 1133;
constexpr UINT FEM_ADDLINK = 1134;
constexpr UINT FEM_DELETEPARASOFFORMAT = 1135;
constexpr UINT FEM_RESETFORMATS = 1136;
constexpr UINT FEM_GETOBJECTRECORDBYID = 1137;
constexpr UINT FEM_GETOBJECTDATABYID = 1138;
constexpr UINT FEM_GETPARAFORMAT = 1139;
constexpr UINT FEM_GETVERSION = 1142;
constexpr UINT FEM_SETAUTODRAW = 1143;
constexpr UINT FEM_GETBACKBITMAP = 1144;
constexpr UINT FEM_GETBACKBITMAPOBJ = 1145;
constexpr UINT FEM_DRAWTODC = 1146;
constexpr UINT FEM_SETFITTINGOBJECTS = 1147;
constexpr UINT FEM_GETFONTITEM = 1148;
constexpr UINT FEM_GETPARAITEM = 1149;
constexpr UINT FEM_APPLYFONT = 1150;
constexpr UINT FEM_APPLYPARAFORMAT = 1151;
constexpr UINT FEM_GETSHORTCUT = 1152;
constexpr UINT FEM_SETSHORTCUT = 1153;
constexpr UINT FEM_SETMODIFIED = 1154;

// Notifications the editor sends to its own window.
constexpr UINT FEN_UPDATESTATE = 1077;
constexpr UINT FEN_ORIGINCHANGE = 1093;
constexpr UINT FEN_CLICK = 5025;
constexpr UINT FEN_KEYDOWN = 5026;
constexpr UINT FEN_RIGHTCLICK = 5027;
constexpr UINT FEN_HYPERLINK = 5028;
constexpr UINT FEN_GETPRINTERDC = 5030;
constexpr UINT FEN_DRAWBACK = 5032;
constexpr UINT FEN_MOUSEWAIT = 5033;
constexpr UINT FEN_GETSYSTEMFONT = 5035;
constexpr UINT FEN_PRINT = 5036;
constexpr UINT FEN_BREAKCHAR = 5037;
constexpr UINT FEN_POSTDRAWBACK = 5039;
constexpr UINT FEN_TOPLINECHANGED = 5040;
constexpr UINT FEN_INPUTCHANGED = 5041;
constexpr UINT FEN_GETCURSOR = 5043;
constexpr UINT FEN_FILENAME = 5044;
constexpr UINT FEN_QUERYHEADERFOOTER = 5120;
// Sent when a format table or the whole document was replaced.
constexpr UINT FEN_FORMATCHANGED = 5042;

// Notifications about objects.
constexpr UINT FEN_EXOBJFREE = 5001;
constexpr UINT FEN_EXOBJGETDATA = 5002;
constexpr UINT FEN_EXOBJDRAW = 5003;
constexpr UINT FEN_EXOBJSETDATA = 5004;
constexpr UINT FEN_EXOBJACTION = 5005;
constexpr UINT FEN_EXOBJINITFROM = 5006;
constexpr UINT FEN_EXOBJCREATE = 5007;
constexpr UINT FEN_EXOBJMODIFY = 5008;
constexpr UINT FEN_OBJCLICK = 5029;
constexpr UINT FEN_QUERYDATAOBJ = 5034;
constexpr UINT FEN_EXOBJMOUSEDOWN = 1140;
constexpr UINT FEN_EXOBJMOUSEUP = 1141;

// Document types (FEM_SETDOCTYPE), also the tags of the document image.
constexpr WORD DOC_NORMAL = 0x0501;
constexpr WORD DOC_USETEMPLATE = 0x0502;
constexpr WORD DOC_TEMPLATE = 0x0503;
// Tags of the older generations of the image, read and never written: an
// old type kept by a host is written as the newest tag of its column.
constexpr WORD DOC4_NORMAL = 0x0401;
constexpr WORD DOC4_USETEMPLATE = 0x0402;
constexpr WORD DOC4_TEMPLATE = 0x0403;
constexpr WORD DOC3_NORMAL = 0xFF01;
constexpr WORD DOC3_USETEMPLATE = 0xFF03;
constexpr WORD DOC3_TEMPLATE = 0xFF05;
constexpr WORD DOC2_NORMAL = 0xFF00;
constexpr WORD DOC2_USETEMPLATE = 0xFF02;
constexpr WORD DOC2_TEMPLATE = 0xFFFF;
constexpr WORD DOC1_NORMAL = 0xFE00;
constexpr WORD DOC1_USETEMPLATE = 0xFE02;
constexpr WORD DOC1_TEMPLATE = 0xFEFF;

// Option bits of FEM_SETOPTIONS.
constexpr DWORD FEO_NOMODIFY = 0x1;
constexpr DWORD FEO_CONTROL = 0x2;
constexpr DWORD FEO_NOSCROLLBAR = 0x4;
constexpr DWORD FEO_OWNPALETTE = 0x200;
constexpr DWORD FEO_WITHHOTSPOT = 0x800;
constexpr DWORD FEO_EXPERT = 0x1000;
constexpr DWORD FEO_CANLOADSAVE = 0x2000;
constexpr DWORD FEO_RESPOND = 0x4000;
constexpr DWORD FEO_AUTOBUFFER = 0x8000;
constexpr DWORD FEO_TRANSPARENT = 0x10000;
constexpr DWORD FEO_OBJECTCLICK = 0x20000;
constexpr DWORD FEO_SINGLECLICKWORD = 0x40000;
constexpr DWORD FEO_SMARTQUOTES = 0x80000;
constexpr DWORD FEO_SIMPLE = 0x100000;

constexpr DWORD kEditorVersion = 0x00060000;

// FEM_SETBITMAPMODE values.
constexpr LPARAM BITMAPMODE_EXACT = 0;
constexpr LPARAM BITMAPMODE_BACKGROUND = 512;
constexpr LPARAM BITMAPMODE_HALFTONE = 4096;

// The buffer of FEN_GETSYSTEMFONT: a face of at most 128 characters and
// its NUL.
constexpr std::size_t kSystemFontFaceSize = 129;

// In-process records of the commands (pointers at their natural width).
struct TAppendTextRec {
  const WCHAR* Text = nullptr;
  const BYTE* Attributes = nullptr;  // length + 2 bytes
  void* Objects = nullptr;
};
struct TAddLinkRec {
  LONG Start = 0;
  LONG End = 0;
  const char* Target = nullptr;
  LONG Data = 0;
};
// FEM_FINDTEXT: start -1 continues after the selection or from the caret;
// flags bit 0 match case, bit 1 whole word.
struct TFindTextRec {
  LONG Start = -1;
  const WCHAR* Text = nullptr;
  BYTE Select = 0;
  BYTE Flags = 0;
};
// FEM_FINDFONTRUN: the found text goes into Buffer (Size characters with
// the NUL) when there is one; flags as in TFindTextRec, in the byte after
// Select.
struct TFindFontRunRec {
  LONG Start = -1;
  WCHAR* Buffer = nullptr;
  BYTE Select = 0;
  BYTE Flags = 0;
  LONG Size = 0;
};
// FEM_REPLACESEL: the format points at an 84-byte character format record.
struct TReplaceSelRec {
  const WCHAR* Text = nullptr;
  const BYTE* Format = nullptr;
};
// FEM_REPLACEALL.
struct TReplaceAllRec {
  const WCHAR* Find = nullptr;
  const WCHAR* Replace = nullptr;
  const BYTE* Format = nullptr;
  BYTE Flags = 0;
};

// FEM_ADDMENUITEM: a negative anchor puts the item before the item of
// command -anchor, a positive one after the item of that command.
struct TMenuItemRec {
  const WCHAR* Caption = nullptr;
  SHORT Command = 0;
  LONG Image = -1;
  LONG Anchor = 0;
};

// The 84-byte character format record (FEM_SETDEFFONT, FEM_ADDFONT, the
// document's font table): offsets of its fields, little-endian.
namespace charformat {
constexpr std::size_t kRecordSize = 84;
constexpr std::size_t kFaceSize = 51;  // at 0, NUL-terminated
constexpr std::size_t kSizeAt = 51;    // i16 points
constexpr std::size_t kStyleAt = 53;   // u8: 1 bold, 2 italic
constexpr std::size_t kColorAt = 54;
constexpr std::size_t kShadowAt = 58;  // i16 pixels, 0 none
constexpr std::size_t kShadowColorAt = 60;
constexpr std::size_t kScaleAt = 64;    // i16 percent, 100 normal
constexpr std::size_t kVertPosAt = 66;  // i16: 0 normal, above raised
constexpr std::size_t kUnderlineAt = 68;
constexpr std::size_t kUnderlineColorAt = 70;
constexpr std::size_t kStrikeAt = 74;
constexpr std::size_t kStrikeColorAt = 76;
constexpr std::size_t kReservedAt = 80;
constexpr COLORREF kDefaultShadowColor = 0xC0C0C0;
constexpr SHORT kNormalScale = 100;
}  // namespace charformat

// The FEN_QUERYHEADERFOOTER record: the device context, the page, the
// printable rectangle and the rectangle given to the host (four i32 each).
namespace headerfooter {
constexpr std::size_t kRecordSize = 40;
constexpr std::size_t kDcAt = 0;
constexpr std::size_t kPageAt = 4;  // u16
constexpr std::size_t kPrintableAt = 6;
constexpr std::size_t kGivenAt = 24;
}  // namespace headerfooter

// The FEM_PRINTPAGE record: the page (i16) and the printed rectangle the
// editor writes (left, top, width, height as i32).
namespace printpage {
constexpr std::size_t kRecordSize = 20;
constexpr std::size_t kPageAt = 0;
constexpr std::size_t kRectAt = 2;
}  // namespace printpage

// The FEM_PREVIEWPAGE record: the device context, the page (i16) and the
// zoom in percent (u16).
namespace previewpage {
constexpr std::size_t kRecordSize = 24;
constexpr std::size_t kDcAt = 0;
constexpr std::size_t kPageAt = 4;
constexpr std::size_t kZoomAt = 22;
}  // namespace previewpage

// The 200-byte object header (TObjectInfo) as it travels packed with the
// object notifications: its size and the offset of the object's id byte.
namespace objectinfo {
constexpr std::size_t kRecordSize = 200;
constexpr std::size_t kKindAt = 0;  // u16
constexpr std::size_t kIdAt = 2;
constexpr std::size_t kWidthAt = 132;     // u16 screen pixels
constexpr std::size_t kHeightAt = 134;    // u16
constexpr std::size_t kDataSizeAt = 136;  // u32 bytes of data that follow it
constexpr std::size_t kDescentAt = 143;   // u16 height below the base line
}  // namespace objectinfo

// The records of the host-object notifications, little-endian. The
// message record (create, get and set data, init, modify, mouse): 0 u32
// host data value, 4 the 200-byte header, 204 u32 editor or owner window,
// 208 MAKELONG(x, y) of the mouse. The draw record (draw, action): 0 the
// header, 200 u32 host data value, 204 u32 device context (draw) or the
// action's argument, 208 i32 x, 212 i32 y, 216 u32 picture mode, 220 u8
// printing, 221 i32 DrawX, 225 i32 DrawY. FEN_EXOBJFREE carries the bare
// header.
namespace exobjmessage {
constexpr std::size_t kRecordSize = 212;
constexpr std::size_t kHandleAt = 0;
constexpr std::size_t kInfoAt = 4;
constexpr std::size_t kWindowAt = 204;
constexpr std::size_t kPointAt = 208;
}  // namespace exobjmessage
namespace exobjdraw {
constexpr std::size_t kRecordSize = 229;
constexpr std::size_t kHandleAt = 200;
constexpr std::size_t kDcAt = 204;
constexpr std::size_t kXAt = 208;
constexpr std::size_t kYAt = 212;
constexpr std::size_t kModeAt = 216;
constexpr std::size_t kPrintingAt = 220;
constexpr std::size_t kDrawXAt = 221;
constexpr std::size_t kDrawYAt = 225;
}  // namespace exobjdraw

// What a host scroll bar (the shared control library's) takes.
constexpr UINT ASB_SETMAXRANGE = 0x0400 + 1;
constexpr UINT ASB_SETPOSITION = 0x0400 + 2;

// The cursors FEN_GETCURSOR asks for.
constexpr int kCursorHand = -21;
constexpr int kCursorBeam = -4;
constexpr int kCursorArrow = -2;

}  // namespace vxedit
