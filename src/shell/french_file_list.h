// The file list of the file dialogs, worded in French: Qt's own list gives
// the sizes and dates in the system's language, whatever the translations.
#pragma once

#include <QIdentityProxyModel>

namespace vorn {

// Sits between a QFileDialog and its file-system model (QFileDialog::
// setProxyModel) and gives the Size and Date Modified columns in the
// program's locale, French; every other text is Qt's own.
class FrenchFileList : public QIdentityProxyModel {
  Q_OBJECT

 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace vorn
