#include "web/diagram_panel.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "commands/diagram_files.h"
#include "diagram/diagram_bands.h"
#include "diagram/diagram_drawing.h"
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

// With room for 10 steps and 12 recorded, the last view starts at step 2. If the panel was drawn
// there, a 13th step moves it to 3; if the user had scrolled back to 1, it stays at 1.
void DiagramPanel::StepAdded() {
  // The panel follows the run while it showed the last step when last drawn.
  if (firstStep_ >= drawnLastFirstStep_) firstStep_ = LastFirstStep();
  if (visible_) Draw();
}

void DiagramPanel::Scrolled(int x, int y) {
  // Rounds down to a whole step: x = 95 with steps 40 wide gives step 2.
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

DiagramScroll DiagramPanel::Scroll() const {
  return ScrollOf(record_, width_, height_);
}

int DiagramPanel::StepWidth() const {
  return Scroll().stepWidth;
}

int DiagramPanel::LastFirstStep() const {
  return Scroll().lastFirstStep;
}

int DiagramPanel::LastTop() const {
  return Scroll().lastTop;
}

// The content is wider than the panel by LastFirstStep() step widths: a last first step of 5 and a
// width of 40 give 200 pixels to scroll, and Scrolled turns 200 back into step 5.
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
  // A run may still be going on: the download does not wait for its end.
  if (record_ && SaveDiagramSvg(host_, *record_, labels_)) host_.DeliverDownloads();
}

void DiagramPanel::SavePng() {
  const auto encode = [this] { return WholePng(); };
  if (record_ && SaveDiagramPng(host_, encode, PngFailedText)) host_.DeliverDownloads();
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
