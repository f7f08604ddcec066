// Vorn speaks French whatever the system's language: Qt's own dialogs and
// buttons are translated with Qt's French catalogue.
#pragma once

class QCoreApplication;

namespace vorn {

// Installs Qt's French translations on `app` and makes French the default
// locale. Returns false when the catalogue could not be found.
bool InstallFrenchTranslations(QCoreApplication& app);

}  // namespace vorn
