// The drawing image: shows the persistent drawing bitmap at its top-left
// corner and records the mouse in the shared input state. It never draws by
// itself; the commands draw on the bitmap and the view shows the result.
#pragma once

#include <QImage>
#include <QWidget>

#include "workspace/input_state.h"

namespace vorn {

class ImageView : public QWidget {
  Q_OBJECT

 public:
  ImageView(InputState& input, QWidget* parent = nullptr);

  void SetImage(const QImage* image);
  // Schedules a repaint when the bitmap changed since the last one was asked.
  void RefreshIfChanged();
  // Paints the bitmap at once, for moments when no event is processed.
  void ShowNow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  InputState& input_;
  const QImage* image_ = nullptr;
  qint64 requestedKey_ = 0;
};

}  // namespace vorn
