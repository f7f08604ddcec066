#include "shell/french_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace vorn {

namespace {

// The texts of the file dialogs that Qt's French catalogue leaves in English:
// the Type column of the file list, whose context Qt 6 renamed. Everything
// else is left to the catalogue.
class FileDialogFillIns : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    struct Text {
      const char* context;
      const char* english;
      const char* french;
    };
    static constexpr Text texts[] = {
        {"QAbstractFileIconProvider", "Folder", "Dossier"},
        {"QAbstractFileIconProvider", "Drive", "Disque"},
        {"QAbstractFileIconProvider", "Shortcut", "Raccourci"},
        {"QAbstractFileIconProvider", "Unknown", "Inconnu"},
    };
    if (context == nullptr || sourceText == nullptr) return {};
    for (const Text& t : texts)
      if (std::strcmp(context, t.context) == 0 && std::strcmp(sourceText, t.english) == 0)
        return QString::fromUtf8(t.french);
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

bool InstallFrenchTranslations(QCoreApplication& app) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  app.installTranslator(new FileDialogFillIns(&app));
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_fr"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return app.installTranslator(translator);
}

}  // namespace vorn
