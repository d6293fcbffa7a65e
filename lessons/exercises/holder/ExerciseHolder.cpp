/*
 * Hosts one exercise or document below an optional request panel and gives both their scroll bars,
 * colours and background. LoadContent frees the old content, finds a maker for the kind and keeps
 * the control it returns; makers can use LoadDocument and Adopt to set that control up. Score,
 * ShowAnswer and Restart then go either to the equation lists of a document or to the exercise.
 * content_ is the control that gets deleted, while exercise_ is only a second view of the content
 * and may be null.
 */
#include "lessons/exercises/holder/ExerciseHolder.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "lessons/exercises/holder/ExerciseKinds.h"
#include "platform/base/GlobalMemory.h"
#include "platform/windows/WinUser.h"
#include "ui/eqobjects/EquationObjects.h"

using vxhosts::TDrawDoc;

namespace {

constexpr int kHolderWidth = 300;
constexpr int kHolderHeight = 250;
constexpr int kScrollbarWidth = 16;
constexpr int kScrollLineStep = 8;
// The request document is loaded into a panel of this height, and the
// panel then takes the document's height and this margin.
constexpr int kRequestLoadHeight = 400;
constexpr int kRequestMargin = 12;
// The panel's bottom line stops this far before its right edge.
constexpr int kRequestLineGap = 50;

TAdvScrollbar* VerticalBar(TWinControl* parent, TAlign align) {
  auto* bar = new TAdvScrollbar(parent);
  bar->SetParent(parent);
  bar->SetWidth(kScrollbarWidth);
  bar->SetAlign(align);
  return bar;
}

}  // namespace

TExerciseHolder::TExerciseHolder(TComponent* owner)
    : TWinControl256(owner), questionFont_(std::make_unique<TFont>()) {
  SetBounds(Left(), Top(), kHolderWidth, kHolderHeight);
  BuildRequestPanel();
  contentScrollbar_ = VerticalBar(this, alRight);
  contentScrollbar_->SetLineIncrement(kScrollLineStep);
}

// The request panel: the document, its scroll bar and the indent at the
// right, hidden until a request is loaded.
void TExerciseHolder::BuildRequestPanel() {
  requestPanel_ = new TAdvPanel(this);
  requestPanel_->SetVisible(false);
  requestPanel_->SetParent(this);
  requestPanel_->SetAlign(alTop);
  requestPanel_->SetBevelOuter(bvRaised);
  requestPanel_->OnPaint = [this](TPersistent*) { PaintRequestPanel(); };
  requestIndentPanel_ = new TAdvPanel(this);
  requestIndentPanel_->SetParent(requestPanel_);
  requestIndentPanel_->SetBevelOuter(bvNone);
  requestIndentPanel_->SetAlign(alRight);
  requestIndentPanel_->SetWidth(reqIndent_);
  requestIndentPanel_->OnPaint = [this](TPersistent*) {
    DrawBackground(requestIndentPanel_, requestIndentPanel_->Canvas()->Handle());
  };
  requestScrollbar_ = VerticalBar(requestPanel_, alRight);
  requestDoc_ = new TDrawDoc(this);
  requestDoc_->SetParent(requestPanel_);
  requestDoc_->SetAlign(alClient);
  requestDoc_->SetDocumentType(vxhosts::dtUseTemplate);
  requestDoc_->SetBackNeeded(true);
  requestDoc_->SetVScrollbar(requestScrollbar_);
  requestDoc_->OnDrawBack = [this](TPersistent*, HDC dc) { DrawBackground(requestDoc_, dc); };
}

// Wraps the bare DC in a temporary canvas for the handler. The sender tells the handler which part
// is being painted: the holder, a panel or a document.
void TExerciseHolder::DrawBackground(TPersistent* sender, HDC dc) {
  if (!OnDrawBackground) return;
  TCanvas canvas;
  canvas.SetHandle(dc);
  OnDrawBackground(sender, &canvas);
}

void TExerciseHolder::PaintRequestPanel() {
  const HDC dc = requestPanel_->Canvas()->Handle();
  DrawBackground(requestPanel_, dc);
  if (!contentScrollbar_->Visible() && !requestScrollbar_->Visible()) return;
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  const int bottom = requestPanel_->Height() - 1;
  // A line one pixel high, since the right and bottom edges of a RECT are not filled: a panel 300
  // wide gets it from 0 to 249.
  FillRectColor(dc, RECT{0, bottom, requestPanel_->Width() - kRequestLineGap, bottom + 1}, ShadColor());
}

void TExerciseHolder::SetReqIndent(int indent) {
  reqIndent_ = indent;
  requestIndentPanel_->SetWidth(indent);
}

void TExerciseHolder::SetUseTemplate(bool use) {
  useTemplate_ = use;
  requestDoc_->SetDocumentType(use ? vxhosts::dtUseTemplate : vxhosts::dtNormal);
}

void TExerciseHolder::SetOnScrollDrawThumb(TScrollDrawThumbbox event) {
  onScrollDrawThumb_ = std::move(event);
  PassDrawEventsToScrollbars();
}

void TExerciseHolder::SetOnScrollDrawButton(TScrollDrawButton event) {
  onScrollDrawButton_ = std::move(event);
  PassDrawEventsToScrollbars();
}

void TExerciseHolder::SetOnScrollDrawBack(TScrollDrawBack event) {
  onScrollDrawBack_ = std::move(event);
  PassDrawEventsToScrollbars();
}

void TExerciseHolder::PassDrawEventsToScrollbars() {
  for (TAdvScrollbar* bar : {contentScrollbar_, requestScrollbar_}) {
    bar->OnDrawThumb = onScrollDrawThumb_;
    bar->OnDrawButton = onScrollDrawButton_;
    bar->OnDrawBack = onScrollDrawBack_;
  }
}

void TExerciseHolder::PassColorsToScrollbars() {
  for (TAdvScrollbar* bar : {contentScrollbar_, requestScrollbar_})
    bar->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

// Takes over the block and frees it after loading. A zero block just hides the panel, which also
// stays hidden while a new request is loaded and measured.
void TExerciseHolder::LoadRequest(HGLOBAL block) {
  requestPanel_->SetVisible(false);
  if (block == 0) return;
  HandleNeeded();
  requestPanel_->SetBounds(0, 0, ClientWidth(), kRequestLoadHeight);
  // An unreadable block leaves the document empty, not the last request.
  requestDoc_->Clear();
  if (useTemplate_ && !TemplateFile.empty()) requestDoc_->LoadTemplate(TemplateFile);
  requestDoc_->SetFittingObjects(false);
  requestDoc_->LoadFromMemory(block);
  GlobalFree(block);
  requestDoc_->SetVScrollbar(requestScrollbar_);
  const int docHeight = requestDoc_->DocHeight();
  int height = std::min(docHeight + kRequestMargin, MaxRequestHeight);
  // The minimum is applied last, so it wins even over MaxRequestHeight. A document 100 high asks
  // for 112, and a ReqMinHeight of 150 raises that to 150.
  if (ReqMinHeight > 0) height = std::max(height, ReqMinHeight);
  requestPanel_->SetHeight(height);
  requestPanel_->SetVisible(true);
  // The same margin as in the height above. With a maximum of 200, a document of 188 just fits
  // without a bar, while one of 189 is cut to 200 and gets it.
  requestScrollbar_->SetVisible(docHeight > MaxRequestHeight - kRequestMargin);
  // The panel's own children are laid out first, with the bar shown or hidden, and then the holder
  // fits the content below the panel.
  requestPanel_->Realign();
  Realign();
}

// Builds a document that fills the holder and scrolls by the content bar, and frees the block. It
// doesn't set content_; LoadContent does that from the maker's result.
TDrawDoc* TExerciseHolder::LoadDocument(HGLOBAL block) {
  auto* document = new TDrawDoc(this);
  document->SetParent(this);
  document->SetAlign(alClient);
  document->SetBackNeeded(true);
  document->SetVScrollbar(contentScrollbar_);
  document->SetCursor(Cursor());
  document->OnDrawBack = [this, document](TPersistent*, HDC dc) { DrawBackground(document, dc); };
  document->LoadFromMemory(block);
  if (block != 0) GlobalFree(block);
  return document;
}

void TExerciseHolder::RepaintAll() {
  Invalidate();
  requestDoc_->Repaint();
  if (exercise_ != nullptr) exercise_->Repaint();
}

void TExerciseHolder::PaintEmpty(TMessage& message) {
  PAINTSTRUCT paint;
  // A DC in WParam means the caller wants the painting done there, so BeginPaint and EndPaint are
  // left out together. Otherwise BeginPaint is needed even without a background handler, because
  // it validates the window and stops WM_PAINT from repeating.
  const HDC dc = message.WParam != 0 ? HDC(message.WParam) : BeginPaint(Handle(), &paint);
  DrawBackground(this, dc);
  if (message.WParam == 0) EndPaint(Handle(), &paint);
  message.Result = 0;
}

void TExerciseHolder::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Reported as erased, so Windows doesn't fill the window before it is painted.
      message.Result = 1;
      return;
    case WM_PAINT:
      if (content_ == nullptr) {
        PaintEmpty(message);
        return;
      }
      break;
    case CM_COLORCHANGED:
      PassColorsToScrollbars();
      break;
    default:
      break;
  }
  TWinControl256::Dispatch(message);
}

// The content goes while the holder is still whole, because an adopted exercise holds the content
// bar and a callback that captures this.
TExerciseHolder::~TExerciseHolder() { FreeContent(); }

TContentLoad TExerciseHolder::LoadContent(BYTE kind, HGLOBAL block, DWORD option) {
  kind_ = kind;
  option_ = option;
  // The old content goes before the maker runs, so two contents never share the content bar.
  FreeContent();
  lastScore_ = 0;
  const TExerciseMaker* maker = FindExerciseKind(kind);
  if (maker == nullptr) {
    // With no maker to hand it to, the block is freed here; otherwise it goes to the maker and
    // isn't touched again in this method. The old content is gone in both cases.
    if (block != 0) GlobalFree(block);
    return TContentLoad::KindNotRegistered;
  }
  const TExerciseContent content = (*maker)(*this, block, option);
  content_ = content.Control;
  exercise_ = content.Exercise;
  if (exercise_ != nullptr) {
    exercise_->SetDefaultCursor(Cursor());
    exercise_->SetCursor(Cursor());
  }
  return TContentLoad::Loaded;
}

// A kind-11 page is scored out of 10 like every other kind: the lesson
// screen offers the answer below 10.
vxhosts::TDrawDoc* TExerciseHolder::EQListDocument() const {
  // The cast gives null for an empty holder as well, so callers need only one test.
  return kind_ == EXH_KIND_EQLISTDOC ? dynamic_cast<vxhosts::TDrawDoc*>(content_) : nullptr;
}

// Scales the result to 10, so 0.75 becomes 7.5. With neither an equation list document nor an
// exercise, the last score is returned, which is 0 after a load.
double TExerciseHolder::Score() {
  if (vxhosts::TDrawDoc* document = EQListDocument())
    lastScore_ = vxeqobjects::CheckEQLists(*document) * 10;
  else if (exercise_ != nullptr)
    lastScore_ = exercise_->Score() * 10;
  return lastScore_;
}

void TExerciseHolder::ShowAnswer() {
  if (vxhosts::TDrawDoc* document = EQListDocument())
    vxeqobjects::ShowEQListAnswers(*document);
  else if (exercise_ != nullptr)
    exercise_->ShowAnswer();
}

void TExerciseHolder::Restart() {
  if (vxhosts::TDrawDoc* document = EQListDocument())
    vxeqobjects::ResetEQLists(*document);
  else if (exercise_ != nullptr)
    exercise_->Restart();
  lastScore_ = 0;
}

void TExerciseHolder::Adopt(TExerControl* exercise) {
  exercise->SetParent(this);
  exercise->SetAlign(alClient);
  exercise->SetScrollbar(contentScrollbar_);
  exercise->SetOwnerDrawBackground(true);
  // The handler is taken as it stands now, so it has to be set on the holder before an exercise is
  // adopted. OnChanged below is looked up at each call and may be set later.
  exercise->OnDrawBackground = OnDrawBackground;
  exercise->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  exercise->OnChanged = [this](TPersistent*) {
    if (OnChanged) OnChanged(this);
  };
}

void TExerciseHolder::FreeContent() {
  delete content_;
  // Both pointers are reset together: a null content_ makes WM_PAINT draw the empty background,
  // and a null exercise_ keeps the scoring calls off the deleted object.
  content_ = nullptr;
  exercise_ = nullptr;
}
