#include "shell/properties_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vorn {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<std::vector<std::string>> RunPropertiesDialog(QWidget* parent,
                                                            std::string_view caption,
                                                            std::span<const PropertyField> fields) {
  QDialog dialog(parent);
  dialog.setWindowTitle(FromUtf8(caption));
  auto* form = new QFormLayout(&dialog);
  std::vector<QLineEdit*> edits;
  for (const PropertyField& field : fields) {
    auto* edit = new QLineEdit(FromUtf8(field.value), &dialog);
    // The first field is ready to be typed over.
    if (edits.empty()) edit->selectAll();
    form->addRow(FromUtf8(field.prompt), edit);
    edits.push_back(edit);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<std::string> values;
  for (const QLineEdit* edit : edits) values.push_back(edit->text().toStdString());
  return values;
}

}  // namespace vorn
