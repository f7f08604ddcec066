/*
 * Drives a print preview to a PDF file without a user. The answer is registered before open runs,
 * because open does not return until the modal dialog closes.
 */
#include "support/print_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "support/modal_answer.h"

namespace vorn::test {

QString PrintFromPreview(const std::function<void()>& open, const std::string& pdf) {
  QString title;
  WhenModalShows([&title, pdf](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
    // Any other dialog is closed as well as reported, or open would keep waiting; the title stays
    // empty.
    if (dialog == nullptr) {
      ADD_FAILURE() << "not a print preview: " << modal->metaObject()->className();
      modal->close();
      return;
    }
    title = dialog->windowTitle();
    QPrinter* printer = dialog->printer();
    // Format and file name must be set before print(), which writes through this same printer.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    dialog->findChild<QPrintPreviewWidget*>()->print();
    dialog->reject();
  });
  open();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the preview is closed";
  return title;
}

}  // namespace vorn::test
