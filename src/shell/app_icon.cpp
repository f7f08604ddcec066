#include "shell/app_icon.h"

#include <QDir>

// The resource lives in a static library: naming it here keeps it linked in.
static void InitWindowIconResource() {
  Q_INIT_RESOURCE(window_icon);
}

namespace vorn {

QIcon AppIcon() {
  InitWindowIconResource();
  QIcon icon;
  const QDir folder(QStringLiteral(":/icons"));
  for (const QString& name : folder.entryList(QDir::Files)) icon.addFile(folder.filePath(name));
  return icon;
}

}  // namespace vorn
