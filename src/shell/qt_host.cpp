#include "shell/qt_host.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTime>

#include "picture/raster_surface.h"
#include "shell/filtering_file_dialog.h"
#include "shell/french_file_list.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "shell/properties_dialog.h"

namespace vorn {

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(Rgb colour) {
  return QColor(ToQRgb(colour));
}

}  // namespace

// Turns description and pattern pairs separated by bars into Qt's form:
// "Images|*.jpg;*.png|Tout|*.*" becomes "Images (*.jpg *.png);;Tout (*.*)".
QString QtNameFilter(std::string_view filter) {
  const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Steps by pairs; a last part without a partner is dropped, so an empty filter gives an empty
  // result.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(' ');
    // A description that already shows its patterns is kept as it is.
    if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
      filters << description;
    else
      filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

// Strips leading stars and dots one at a time: "*.png" becomes ".png", then "png". "*.*" ends up
// empty.
QString QtDefaultSuffix(std::string_view defaultExtension) {
  QString suffix = FromUtf8(defaultExtension);
  while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
    suffix.remove(0, 1);
  return suffix;
}

void QtHost::ProcessEvents() {
  // Show what the tool drew since the last batch; the paint event is part of
  // the batch processed here.
  window_.Image()->RefreshIfChanged();
  // Sleeps until an event arrives, so a waiting tool does not keep the processor busy. The main
  // window's repeating timer also ends the wait when the user does nothing.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtHost::SetCursor(CursorShape shape) {
  Qt::CursorShape q = Qt::ArrowCursor;
  switch (shape) {
    case CursorShape::Arrow:
      q = Qt::ArrowCursor;
      break;
    case CursorShape::Hand:
      q = Qt::PointingHandCursor;
      break;
    case CursorShape::Crosshair:
      q = Qt::CrossCursor;
      break;
    case CursorShape::Hidden:
      q = Qt::BlankCursor;
      break;
  }
  // Set on the image alone, so the pointer keeps its usual shape over the menu and the status
  // panel.
  window_.Image()->setCursor(q);
}

void QtHost::ShowStatus(Rgb colour, std::string_view text) {
  window_.ShowStatus(ToQColor(colour), FromUtf8(text));
}

void QtHost::ShowStatusForAMoment(Rgb colour, std::string_view text, int milliseconds,
                                  std::string_view after) {
  window_.ShowStatusForAMoment(ToQColor(colour), FromUtf8(text), milliseconds, FromUtf8(after));
}

void QtHost::UpdateMenus(bool toolActive) {
  window_.GateMenus(toolActive);
}

// Paints both widgets before returning, without the event loop, so the latest status and drawing
// are visible even if the caller then blocks.
void QtHost::ShowDrawing() {
  window_.StatusPanel()->repaint();
  window_.Image()->ShowNow();
}

void QtHost::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  ShowDrawing();
  // Any icon other than Error and Information gives a warning.
  QMessageBox::Icon q = QMessageBox::Warning;
  if (icon == MessageIcon::Error) q = QMessageBox::Critical;
  if (icon == MessageIcon::Information) q = QMessageBox::Information;
  QMessageBox box(q, FromUtf8(caption), FromUtf8(text), QMessageBox::Ok, &window_);
  box.exec();
}

Answer QtHost::AskYesNoCancel(std::string_view text) {
  ShowDrawing();
  QMessageBox box(QMessageBox::Question, QStringLiteral("Vorn"), FromUtf8(text),
                  QMessageBox::NoButton, &window_);
  // French whatever the translations installed.
  QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
  // Return answers yes; Escape and the close box answer cancel.
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (box.clickedButton() == no) return Answer::No;
  return Answer::Cancel;
}

std::optional<std::string> QtHost::AskText(std::string_view caption, std::string_view prompt,
                                           std::string_view initial) {
  ShowDrawing();
  QInputDialog dialog(&window_);
  dialog.setWindowTitle(FromUtf8(caption));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setTextValue(FromUtf8(initial));
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Annuler"));
  // nullopt means cancelled; an empty text confirmed with OK comes back as an empty string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

std::optional<std::vector<std::string>> QtHost::AskProperties(
    std::string_view caption, std::span<const PropertyField> fields) {
  ShowDrawing();
  return RunPropertiesDialog(&window_, caption, fields);
}

std::optional<std::vector<std::string>> QtHost::AskCheckedProperties(
    std::string_view caption, std::span<const PropertyField> fields, const PropertiesCheck& check) {
  ShowDrawing();
  return RunPropertiesDialog(&window_, caption, fields, &check);
}

std::optional<std::string> QtHost::FileDialog(const FileDialogSpec& settings, bool save) {
  ShowDrawing();
  FilteringFileDialog dialog(&window_);
  dialog.setProxyModel(new FrenchFileList(&dialog));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.SetFilters(QtNameFilter(settings.filter).split(QStringLiteral(";;")));
  dialog.setDefaultSuffix(QtDefaultSuffix(settings.defaultExtension));
  if (!settings.initialPath.empty()) {
    const QString initial = QFile::decodeName(settings.initialPath.c_str());
    const QFileInfo info(initial);
    if (info.dir().exists()) dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

std::optional<std::string> QtHost::OpenFileDialog(const FileDialogSpec& settings) {
  return FileDialog(settings, false);
}

std::optional<std::string> QtHost::SaveFileDialog(const FileDialogSpec& settings) {
  return FileDialog(settings, true);
}

Pixel QtHost::PointerScreenPos() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void QtHost::SetPointerScreenPos(Pixel pos) {
  QCursor::setPos(pos.x, pos.y);
}

bool QtHost::IsLeftButtonDown() {
  // Qt updates this state as it processes mouse events, so a loop that polls it must call
  // ProcessEvents between two readings.
  return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

double QtHost::TimeOfDay() {
  // The time as a fraction of the day's 86,400,000 ms: noon is 43,200,000 ms, hence 0.5. It falls
  // back to 0 at midnight, so a difference taken across midnight is negative.
  return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
}

void QtHost::Pause(int milliseconds) {
  // Input waits meanwhile.
  ShowDrawing();
  // A negative duration becomes 0, since converted to unsigned it would be an enormous wait.
  QThread::msleep(static_cast<unsigned long>(std::max(0, milliseconds)));
}

}  // namespace vorn
