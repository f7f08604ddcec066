/*
 * Picks the first installed program from a short list in order of preference, and launches
 * programs detached from this process.
 */
#include "picture/paint_program.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace vorn {

std::string PaintProgram() {
  for (const char* name : {"kolourpaint", "pinta", "gimp", "mtpaint"}) {
    if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) return name;
  }
  return "xdg-open";
}

void StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList args;
  // The strings hold file name bytes, which Qt takes only once decoded to QString.
  for (const std::string& a : arguments) args << QFile::decodeName(a.c_str());
  QProcess::startDetached(QFile::decodeName(program.c_str()), args);
}

}  // namespace vorn
