#include "web/diagram_panel.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagram/diagram_bands.h"
#include "diagram/diagram_drawing.h"
#include "model/file_io.h"
#include "web/page_bridge.h"

namespace vorn {

void DiagramPanel::SetRecord(const StepRecord* record, const Circuit& c) {
  record_ = record;
  labels_ = record ? LabelTracks(c, *record) : DiagramLabels{};
  firstStep_ = 0;
  top_ = 0;
  drawnLastFirstStep_ = 0;
  if (visible_) Draw();
}

void DiagramPanel::Show() {
  visible_ = true;
  Draw();
}

void DiagramPanel::Close() {
  if (!visible_) return;
  visible_ = false;
  page::HideDiagram();
}

void DiagramPanel::StepAdded() {
  // The panel follows the run while it showed the last step when last drawn.
  if (firstStep_ >= drawnLastFirstStep_) firstStep_ = LastFirstStep();
  if (visible_) Draw();
}

void DiagramPanel::Scrolled(int x, int y) {
  firstStep_ = std::clamp(x / StepWidth(), 0, LastFirstStep());
  top_ = std::clamp(y, 0, LastTop());
  if (visible_) Draw();
}

void DiagramPanel::Resized(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  firstStep_ = std::min(firstStep_, LastFirstStep());
  top_ = std::min(top_, LastTop());
  if (visible_) Draw();
}

int DiagramPanel::StepWidth() const {
  return record_ ? FittingStepWidth(*record_, width_) : DiagramMaxStepWidth;
}

int DiagramPanel::ShownSteps() const {
  return std::max(1, (width_ - DiagramLabelWidth - 20) / StepWidth() + 1);
}

int DiagramPanel::LastFirstStep() const {
  return record_ ? std::max(0, record_->Steps() - ShownSteps()) : 0;
}

int DiagramPanel::LastTop() const {
  return record_ ? std::max(0, DiagramHeight(*record_) - height_) : 0;
}

void DiagramPanel::Draw() {
  drawnLastFirstStep_ = LastFirstStep();
  if (!picture_ || picture_->Width() != width_ || picture_->Height() != height_)
    picture_ = std::make_unique<BitmapSurface>(width_, height_, &text_);
  else
    picture_->Clear();
  int contentHeight = height_;
  if (record_) {
    DiagramView view;
    view.firstStep = firstStep_;
    view.stepWidth = StepWidth();
    view.top = top_;
    view.width = width_;
    view.height = height_;
    SurfaceCanvas canvas(*picture_);
    DrawDiagram(canvas, *record_, labels_, view);
    contentHeight = std::max(height_, DiagramHeight(*record_));
  }
  // The scroll bars go by whole steps across, as the picture does.
  page::ShowDiagram(picture_->Pixels(), width_, height_, width_ + LastFirstStep() * StepWidth(),
                    contentHeight, firstStep_ * StepWidth(), top_);
}

void DiagramPanel::SaveSvg() {
  if (!record_) return;
  const std::optional<std::string> chosen =
      host_.SaveFileDialog(FileDialogSpec{"*.svg", "Fichier .SVG|*.svg", ""});
  if (!chosen) return;
  const std::string text = DiagramSvgBytes(*record_, labels_);
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (const std::optional<std::string> error = WriteFileAtomically(*chosen, bytes))
    host_.MessageBox(CannotCreateText(*chosen, *error), "Vorn", MessageIcon::Error);
  // A run may still be going on: the download does not wait for its end.
  host_.DeliverDownloads();
}

void DiagramPanel::SavePng() {
  if (!record_) return;
  const std::optional<std::string> chosen =
      host_.SaveFileDialog(FileDialogSpec{"*.png", "Fichier .PNG|*.png", ""});
  if (!chosen) return;
  if (const std::optional<std::vector<std::uint8_t>> bytes = WholePng()) {
    if (const std::optional<std::string> error = WriteFileAtomically(*chosen, *bytes))
      host_.MessageBox(CannotCreateText(*chosen, *error), "Vorn", MessageIcon::Error);
  } else {
    host_.MessageBox(PngFailedText, "Vorn", MessageIcon::Error);
  }
  host_.DeliverDownloads();
}

std::optional<std::vector<std::uint8_t>> DiagramPanel::WholePng() {
  const DiagramView whole = WholeDiagram(*record_);
  if (!page::BeginPng(whole.width, whole.height)) return std::nullopt;
  // The page writes the file as the bands come; none is kept once handed over.
  for (const DiagramView& band : DiagramBands(whole, PngBandRows, PngBandPixels)) {
    BitmapSurface picture(band.width, band.height, &text_);
    SurfaceCanvas canvas(picture);
    DrawDiagramBand(canvas, *record_, labels_, band);
    if (!page::AddPngRows(picture.Pixels(), picture.Width(), picture.Height())) break;
  }
  return page::FinishPng();
}

}  // namespace vorn
