#include "shell/filtering_file_dialog.h"

#include <QDir>
#include <QFileInfo>

namespace vorn {

bool IsNamePattern(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

void FilteringFileDialog::SetFilters(const QStringList& filters) {
  filters_ = filters;
  setNameFilters(filters_);
}

void FilteringFileDialog::accept() {
  const QStringList chosen = selectedFiles();
  const QFileInfo typed(chosen.isEmpty() ? QString() : chosen.constFirst());
  const QString pattern = typed.fileName();
  if (!IsNamePattern(pattern)) {
    QFileDialog::accept();
    return;
  }
  // A pattern typed with a folder in front of it looks in that folder.
  if (typed.dir().exists() && typed.absolutePath() != directory().absolutePath())
    setDirectory(typed.absolutePath());
  // The pattern comes first and is chosen; the dialog's own filters stay
  // below it, so the user can go back to them.
  setNameFilters(QStringList(pattern) + filters_);
  selectNameFilter(pattern);
  selectFile(pattern);
}

}  // namespace vorn
