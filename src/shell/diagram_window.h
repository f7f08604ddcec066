// "Diagramme des phases": the displacement-step diagram of the last run in a
// tool window of the main one, above it and beside the drawing. It only
// watches: it draws the record the run fills, again after every step, scrolls
// when the steps no longer fit even compressed, and saves the whole diagram
// from its right-click menu.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "diagram/diagram_labels.h"
#include "diagram/diagram_scroll.h"
#include "sim/step_record.h"
#include "workspace/host.h"

namespace vorn {

class RasterSurface;

inline constexpr const char* DiagramWindowTitle = "Diagramme des phases";
inline constexpr const char* SaveDiagramSvgCaption = "Enregistrer le diagramme (.SVG)";
inline constexpr const char* SaveDiagramPngCaption = "Enregistrer le diagramme (.PNG)";
inline constexpr const char* PrintSheetCaption = "Imprimer...";

// What "Imprimer..." of the window's menu does, which the main window
// decides: whether it may print now, and the printing.
struct DiagramPrinting {
  std::function<bool()> available;
  std::function<void()> print;
};

class DiagramWindow : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Dialogs and messages go through `host`, as the main window's do.
  DiagramWindow(Host& host, QWidget* parent);
  ~DiagramWindow() override;

  // Shows `record` (null: nothing) with the track names of `c`.
  void SetRecord(const StepRecord* record, const Circuit& c);
  // The record has one more step: shown at once, and followed when the view
  // showed the last step.
  void StepAdded();
  // Puts the window right of the drawing, whose top right corner is
  // `drawingTopRight` on the screen; when the screen has no room there,
  // beside `main`, or over its lower right part.
  void PlaceBeside(const QWidget& main, QPoint drawingTopRight);

  // The whole diagram as "Enregistrer le diagramme (.SVG)" saves it;
  // nullopt without a record.
  std::optional<std::string> SvgBytes() const;
  // Asks for a file and writes the diagram there without ever destroying
  // the file in place; a failure is reported in a message box.
  void SaveSvg();
  void SavePng();
  // "Imprimer...": the lesson sheet with the diagram, when it may print.
  void SetPrinting(DiagramPrinting printing) { printing_ = std::move(printing); }
  bool MayPrint() const;
  void Print();

  // What the window painted last, and the record it shows.
  const QImage& Picture() const;
  const StepRecord* Record() const { return record_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  DiagramScroll Scroll() const;
  void UpdateScrollBars();

  Host& host_;
  const StepRecord* record_ = nullptr;
  DiagramLabels labels_;
  std::unique_ptr<RasterSurface> surface_;
  DiagramPrinting printing_;
};

}  // namespace vorn
