/*
 * Runs the dialog that chooses an AVI file for a video object, with a preview beside the pages.
 * Opening a file or beginning an edit puts the name into the edit and then starts the preview from
 * it. OK packs the play mode and the repeat flag into the header's kind parameter, adds the layout
 * and closes if the text keeps enough room. The caller's header changes only when the modal run
 * ends with OK.
 */
#include "editor/dialogs/media/VideoDlg.h"

#include "editor/window/FileDialogs.h"
#include "platform/vcl/controls/base/ControlMessages.h"

namespace vxedit {

namespace {

constexpr int kWidth = 510;
constexpr int kHeight = 230;
constexpr std::size_t kMostPreviewName = 255;

}  // namespace

TVideoFrm::TVideoFrm(TComponent* owner, const TTextArea& area)
    : TFormatDialogForm(owner, "Video Object Properties", u"Thuộc tính đối tượng video", kWidth, kHeight) {
  BuildControls(area);
  ControlsBuilt();
}

// Stops the preview while the control still exists, before the form's own teardown begins.
TVideoFrm::~TVideoFrm() { aviPreview->SetActive(false); }

void TVideoFrm::BuildControls(const TTextArea& area) {
  aviPreview = PlaceControl<TAVIWin>(this, this, 10, 30, 170, 160);
  const TObjectPages pages = PlaceObjectPages(this, this, {190, 28, 500, 188}, u"Phim", u"Cách bố trí");
  pcPages = pages.Control;
  TTabSheet* videoPage = pages.Own;
  TTabSheet* layoutPage = pages.Layout;
  const TFileRow file = PlaceFileRow(this, videoPage, 250, [this] { OpenClick(); });
  edFileName = file.Edit;
  cmdOpen = file.Open;
  lbKind = PlaceLabel(this, videoPage, 8, 52, 60, u"Kiểu");
  rbPlayer = PlaceRadio(this, videoPage, 20, 70, 160, u"Công cụ xem phim");
  rbFrame = PlaceRadio(this, videoPage, 20, 88, 160, u"Khung ảnh");
  // A new video therefore starts as a picture frame, with a kind parameter of 1 unless repeat is
  // ticked.
  rbFrame->SetChecked(true);
  chRepeat = PlaceCheck(this, videoPage, 8, 110, 160, u"Tự động lặp lại");
  layout = std::make_unique<TObjectLayoutPage>(this, layoutPage, area, MediaLayoutPlaces(u"Các lề"));

  cmdOK = PlaceButton(this, this, 340, 198, 76, u"OK");
  cmdOK->SetDefault(true);
  cmdOK->OnClick = [this](TPersistent*) { OkClick(); };
  cmdCancel = PlaceButton(this, this, 424, 198, 76, u"Thôi", mrCancel);
}

void TVideoFrm::BeginEdit(const TObjectInfo& header) {
  // Keeps the fields that have no control here, so they come back unchanged after OK.
  header_ = header;
  edFileName->SetText(header.GetName());
  // Undoes VideoParameter: 0x10001 ticks repeat and picks the frame, 0x10000 ticks repeat and
  // picks the player. Any low half other than 0 counts as the frame.
  chRepeat->SetChecked((header.KindParam >> 16) != 0);
  ((header.KindParam & 0xFFFF) != 0 ? rbFrame : rbPlayer)->SetChecked(true);
  layout->Load(header);
  StartPreview();
}

void TVideoFrm::StartPreview() {
  // The name comes from the edit, so callers set that first. Only the preview's copy is cut to 255
  // characters; StoreHeader takes the whole text.
  aviPreview->SetFilename(edFileName->Text().substr(0, kMostPreviewName));
  aviPreview->SetActive(true);
}

void TVideoFrm::OpenClick() {
  std::string fileName = edFileName->Text();
  int filterIndex = 1;
  if (ExecuteOpenDialog(Handle(), fileName, "Video files (*.avi)|*.avi", filterIndex, "Select an AVI file",
                        ".avi"))
    edFileName->SetText(fileName);
  // Also reached after a cancelled file dialog, when it starts the preview again with the name
  // already in the edit.
  StartPreview();
}

void TVideoFrm::StoreHeader() {
  header_.SetName(edFileName->Text());
  header_.KindParam = VideoParameter(rbPlayer->Checked() ? kVideoPlayer : kVideoFrame, chRepeat->Checked());
  layout->Store(header_);
}

void TVideoFrm::OkClick() {
  StoreHeader();
  // Needs the header stored above, and a refusal leaves the dialog open with its controls as they
  // are.
  if (!layout->ConfirmTextRoom(Handle(), header_.Width)) return;
  SetModalResult(mrOk);
}

void TVideoFrm::Dispatch(::TMessage& message) {
  TFormatDialogForm::Dispatch(message);
  // The base class handles the message first. The label then takes over just the font's name, so
  // its other font settings stay its own.
  if (message.Msg == CM_FONTCHANGED) lbKind->Font()->SetName(Font()->Name());
}

bool InsertVideoDialog(TObjectInfo& header, const TTextArea& area) {
  TVideoFrm form(nullptr, area);
  return HeaderOnOk(form, header);
}

bool EditVideoDialog(TObjectInfo& header, const TTextArea& area) {
  TVideoFrm form(nullptr, area);
  // Fills the form before it is shown; without this call OK would replace the object's header with
  // one built from an empty start.
  form.BeginEdit(header);
  return HeaderOnOk(form, header);
}

}  // namespace vxedit
