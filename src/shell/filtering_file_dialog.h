// The program's file dialog: a name typed with a wildcard is a filter.
#pragma once

#include <QFileDialog>
#include <QStringList>

namespace vorn {

// A QFileDialog where a name holding '*' or '?', confirmed with Enter or the
// button, lists the files it matches and keeps the dialog open instead of
// being taken for a file name: a user who types "*.jpg" is looking for
// pictures, not naming one.
class FilteringFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // The filters the dialog offers; a typed pattern is shown ahead of them.
  void SetFilters(const QStringList& filters);

  void accept() override;

 private:
  QStringList filters_;
};

// Whether a typed name is a pattern rather than a file name.
bool IsNamePattern(const QString& name);

}  // namespace vorn
