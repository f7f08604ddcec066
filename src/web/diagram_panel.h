// "Diagramme des phases" in the page: the displacement-step diagram of the
// last run in a panel beside the drawing, drawn by the diagram's own code on a
// bitmap of the panel's size, again after every step; it scrolls by whole
// steps across and by pixels down, follows the last step while it shows it,
// and saves the whole diagram as SVG or PNG from its menu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bitmap/bitmap_surface.h"
#include "diagram/diagram_labels.h"
#include "diagram/diagram_scroll.h"
#include "sim/step_record.h"
#include "web/web_host.h"

namespace vorn {

class DiagramPanel {
 public:
  DiagramPanel(WebHost& host, TextPainter& text) : host_(host), text_(text) {}

  // Shows `record` (null: nothing) with the track names of `c`, from its start.
  void SetRecord(const StepRecord* record, const Circuit& c);
  bool Visible() const { return visible_; }
  void Show();
  void Close();
  // The record has one more step: shown at once, and followed when the panel
  // showed the last step.
  void StepAdded();
  void Scrolled(int x, int y);
  void Resized(int width, int height);
  // "Enregistrer le diagramme (.SVG)" and "(.PNG)": a name, then a download.
  void SaveSvg();
  void SavePng();

 private:
  DiagramScroll Scroll() const;
  int StepWidth() const;
  // How far each way the panel can scroll.
  int LastFirstStep() const;
  int LastTop() const;
  void Draw();
  // The PNG file of the whole diagram, drawn band by band; nothing when the
  // browser could not make it.
  std::optional<std::vector<std::uint8_t>> WholePng();

  // A band of the PNG: 64 rows, fewer when a row is very wide, so that the
  // picture held while a long run's diagram is saved stays a few megabytes.
  static constexpr int PngBandRows = 64;
  static constexpr std::size_t PngBandPixels = std::size_t{1} << 22;
  static constexpr const char* PngFailedText =
      "Le navigateur n'a pas pu faire l'image PNG du diagramme. « Enregistrer le diagramme "
      "(.SVG) » l'enregistre en entier.";

  WebHost& host_;
  TextPainter& text_;
  const StepRecord* record_ = nullptr;
  DiagramLabels labels_;
  bool visible_ = false;
  int width_ = 900;
  int height_ = 300;
  int firstStep_ = 0;
  int top_ = 0;
  int drawnLastFirstStep_ = 0;  // the last first step when the panel was last drawn
  std::unique_ptr<BitmapSurface> picture_;
};

}  // namespace vorn
