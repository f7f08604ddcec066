#include "shell/properties_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace vorn {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<std::vector<std::string>> RunPropertiesDialog(QWidget* parent,
                                                            std::string_view caption,
                                                            std::span<const PropertyField> fields,
                                                            const PropertiesCheck* check) {
  QDialog dialog(parent);
  dialog.setWindowTitle(FromUtf8(caption));
  auto* form = new QFormLayout(&dialog);
  std::vector<QLineEdit*> edits;
  for (const PropertyField& field : fields) {
    auto* edit = new QLineEdit(FromUtf8(field.value), &dialog);
    if (field.wholeNumber) edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // The first field is ready to be typed over.
    if (edits.empty()) edit->selectAll();
    form->addRow(FromUtf8(field.prompt), edit);
    edits.push_back(edit);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
  const auto values = [&edits] {
    std::vector<std::string> typed;
    for (const QLineEdit* edit : edits) typed.push_back(edit->text().toStdString());
    return typed;
  };
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    if (check) {
      if (const std::optional<std::string> refused = check->refusal(values())) {
        QMessageBox box(QMessageBox::Warning, FromUtf8(check->caption), FromUtf8(*refused),
                        QMessageBox::Ok, &dialog);
        box.exec();
        return;
      }
    }
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return values();
}

}  // namespace vorn
