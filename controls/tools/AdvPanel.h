// The panel of the dialogs and tool bars: bevels in the colour scheme, a
// gradient fill, bevels left out on chosen edges, and a floating topmost
// tool-window mode. Its scheme reaches the tool buttons on it.
#pragma once

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/panels/Panel.h"

enum TPanelEdge { peTop, peBottom, peLeft, peRight };
using TPanelEdges = TSet<TPanelEdge>;

class TAdvPanel : public TPaletteAware<TPanel> {
 public:
  explicit TAdvPanel(TComponent* owner);

  TPanelEdges Edges() const { return edges_; }
  void SetEdges(TPanelEdges edges);
  // Floats as a topmost tool window of the class "ZKPopupPanel".
  bool ToolWin() const { return toolWin_; }
  void SetToolWin(bool toolWin);
  // 0 a plain fill, 1 to 8 the gradients of PaintGradient; larger values read 8.
  BYTE Gradient() const { return gradient_; }
  void SetGradient(int gradient);
  // Paints the inside in place of the fill and the caption.
  TNotifyEvent OnPaint;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Loaded() override;
  void Paint() override;
  void PaletteObjectChanged() override { Invalidate(); }

 private:
  void PassColorsOn();
  TPanelEdges edges_{peTop, peBottom, peLeft, peRight};
  bool toolWin_ = false;
  BYTE gradient_ = 0;
};
