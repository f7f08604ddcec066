#include "web/chart_panel.h"

#include <algorithm>

#include "commands/chart_picture.h"
#include "web/page_bridge.h"

namespace vorn {

void ChartPanel::BuildButtons() {
  for (const ChartButton& b : ChartButtons)
    page::AddChartButton(static_cast<int>(b.command), b.caption, b.meaning);
}

void ChartPanel::Toggle() {
  visible_ = !visible_;
  if (visible_) {
    Draw();
  } else {
    page::HideChart();
  }
}

void ChartPanel::Refresh() {
  if (visible_) Draw();
}

void ChartPanel::Draw() {
  const ChartView view = ViewOfChart(circuit_);
  const int width = std::max(1, view.layout.width);
  const int height = std::max(1, view.layout.height);
  if (!picture_ || picture_->Width() != width || picture_->Height() != height)
    picture_ = std::make_unique<BitmapSurface>(width, height, &text_);
  else
    picture_->Clear();
  DrawChartPicture(*picture_, circuit_, view, core_.Running(), core_.ChartEditor().Selection());
  page::ShowChart(picture_->Pixels(), width, height);
}

}  // namespace vorn
