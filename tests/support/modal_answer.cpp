/*
 * Polls every 10 ms, because the command that opens the dialog blocks its caller in a nested event
 * loop.
 */
#include "support/modal_answer.h"

#include <QApplication>
#include <QTimer>

namespace vorn::test {

void WhenModalShows(std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopped before answering, so an answer that runs events is not called again.
      poll->stop();
      poll->deleteLater();
      answer(modal);
    }
  });
  poll->start(10);
}

}  // namespace vorn::test
