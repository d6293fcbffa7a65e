/*
 * Runs the dialog that chooses a wave file for a sound object and sets its layout. The controls
 * are gathered into header_ on OK, and the two functions at the end copy it to the caller only
 * when the modal run ends with OK. An insertion that is not linked also reads the file into wave_,
 * which the form owns until TakeWave hands it over. Editing must call BeginEdit before the modal
 * run: it fills the controls and sets the flag that keeps OK from reading a wave.
 */
#include "editor/dialogs/media/SoundDlg.h"

#include "editor/window/EditorMessageBox.h"
#include "editor/window/FileDialogs.h"
#include "graphics/formats/PackedDib.h"
#include "platform/audio/players/PlaySound.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileNames.h"

namespace vxedit {

namespace {

constexpr int kWidth = 340;
constexpr int kHeight = 230;

bool IsFile(const std::string& name) { return !name.empty() && FileExists(name); }

}  // namespace

TSoundFrm::TSoundFrm(TComponent* owner, const TTextArea& area)
    : TFormatDialogForm(owner, "Sound Object Properties", u"Thuộc tính đối tượng âm thanh", kWidth, kHeight) {
  BuildControls(area);
  ControlsBuilt();
  // Gives the play button its first state, before any change of the name has been reported.
  NameChange();
}

TSoundFrm::~TSoundFrm() {
  // Frees a wave nobody took; after TakeWave the member is 0 and the block is the caller's.
  if (wave_ != 0) GlobalFree(wave_);
}

void TSoundFrm::BuildControls(const TTextArea& area) {
  const TObjectPages pages = PlaceObjectPages(this, this, {10, 28, 330, 188}, u"Âm thanh", u"Cách bố trí");
  pcPages = pages.Control;
  TTabSheet* soundPage = pages.Own;
  tsLayout = pages.Layout;
  const TFileRow file = PlaceFileRow(this, soundPage, 234, [this] { OpenClick(); });
  edFileName = file.Edit;
  edFileName->OnChange = [this](TPersistent*) { NameChange(); };
  cmdOpen = file.Open;
  cmdPlay = PlaceButton(this, soundPage, 8, 56, 76, u"Nghe thử");
  cmdPlay->OnClick = [this](TPersistent*) { PlayClick(); };
  chLink = PlaceCheck(this, soundPage, 8, 92, 150, u"File nằm ngoài");
  // Stays hidden unless SetShowLink shows it. StoreHeader ignores a hidden box, so header_.Linked
  // then keeps the value it had.
  chLink->SetVisible(false);
  layout = std::make_unique<TObjectLayoutPage>(this, tsLayout, area, MediaLayoutPlaces(u"Các lề"));

  cmdOK = PlaceButton(this, this, 170, 198, 76, u"OK");
  cmdOK->SetDefault(true);
  cmdOK->OnClick = [this](TPersistent*) { OkClick(); };
  cmdCancel = PlaceButton(this, this, 254, 198, 76, u"Thôi", mrCancel);
}

void TSoundFrm::SetShowLink(bool showLink) { chLink->SetVisible(showLink); }

void TSoundFrm::BeginEdit(const TObjectInfo& header) {
  editing_ = true;
  header_ = header;
  edFileName->SetText(header.GetName());
  // A stored sound's name cannot be retyped, because editing never reads another wave; a linked
  // one's can, as the name is what leads to its file.
  edFileName->SetReadOnly(header.Linked == 0);
  chLink->SetChecked(header.Linked != 0);
  cmdOpen->SetEnabled(false);
  layout->Load(header);
  pcPages->SetActivePage(tsLayout);
}

HGLOBAL TSoundFrm::TakeWave() {
  const HGLOBAL wave = wave_;
  wave_ = 0;
  return wave;
}

void TSoundFrm::OpenClick() {
  std::string fileName = edFileName->Text();
  // A cancelled file dialog leaves the edit as it was.
  if (OpenWaveDialog(Handle(), fileName)) edFileName->SetText(fileName);
}

void TSoundFrm::NameChange() { cmdPlay->SetEnabled(IsFile(edFileName->Text())); }

void TSoundFrm::PlayClick() {
  const std::string fileName = edFileName->Text();
  // The file is looked up again, as it may have gone since the name last changed. SND_ASYNC
  // returns at once, so the dialog stays usable while the sound plays.
  if (IsFile(fileName)) PlaySoundA(fileName.c_str(), 0, SND_FILENAME | SND_NOWAIT | SND_ASYNC);
}

void TSoundFrm::StoreHeader() {
  header_.SetName(edFileName->Text());
  if (chLink->Visible()) header_.Linked = chLink->Checked() ? 1 : 0;
  layout->Store(header_);
}

void TSoundFrm::OkClick() {
  // Must come first: the checks below read Width and Linked from header_. If one of them keeps the
  // dialog open, the next OK stores the controls again.
  StoreHeader();
  if (!layout->ConfirmTextRoom(Handle(), header_.Width)) return;
  if (!editing_ && header_.Linked == 0) {
    // A stored sound needs its wave: without one the object would hold nothing to play.
    const auto bytes = ReadFileBytes(edFileName->Text(), kMaxFileBytes);
    // A failed read gives 0 as well, so it ends in the same message and leaves the dialog open for
    // another name.
    const HGLOBAL wave = bytes ? BlockOfBytes(*bytes) : 0;
    if (wave == 0) {
      EditorMessageBox(Handle(), u"Cannot open the file!", EMB_ICON_ERROR, EMB_OK);
      return;
    }
    if (wave_ != 0) GlobalFree(wave_);
    wave_ = wave;
  }
  SetModalResult(mrOk);
}

// On OK the caller's header is replaced whole by one that began empty in the form, so values set
// in it beforehand are lost. On Cancel neither header nor wave is touched.
bool InsertSoundDialog(TObjectInfo& header, HGLOBAL& wave, bool showLink, const TTextArea& area) {
  TSoundFrm form(nullptr, area);
  form.SetShowLink(showLink);
  if (!HeaderOnOk(form, header)) return false;
  wave = form.TakeWave();
  return true;
}

bool EditSoundDialog(TObjectInfo& header, const TTextArea& area) {
  TSoundFrm form(nullptr, area);
  form.BeginEdit(header);
  return HeaderOnOk(form, header);
}

}  // namespace vxedit
