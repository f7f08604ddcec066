#include "shell/french_file_list.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace vorn {

namespace {

// The columns of QFileSystemModel.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

}  // namespace

QVariant FrenchFileList::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || files == nullptr) return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  // The default locale is the program's, set to French at start-up.
  if (index.column() == SizeColumn && !files->isDir(source))
    return QLocale().formattedDataSize(files->size(source));
  if (index.column() == DateColumn)
    return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
  return QIdentityProxyModel::data(index, role);
}

}  // namespace vorn
