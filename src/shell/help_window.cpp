/*
 * Builds the help as one HTML page from the desktop program's help sections, once in the
 * constructor, and shows it in a text browser made into a tool window. A key goes to the browser
 * first, so that scrolling works, and then to PassUnusedKey.
 */
#include "shell/help_window.h"

#include <QKeyEvent>

#include "commands/help_text.h"
#include "shell/tool_window.h"

namespace vorn {

namespace {

// Escaping makes a `<` or `&` in a help text show as itself; unescaped, it would be read as
// markup.
QString Html(const char* utf8) {
  return QString::fromUtf8(utf8).toHtmlEscaped();
}

QString HelpHtml() {
  QString html;
  for (const HelpSection& section : HelpSections(HelpProgram::Desktop)) {
    html += QStringLiteral("<h3>%1</h3>").arg(Html(section.title));
    if (section.note) html += QStringLiteral("<p>%1</p>").arg(Html(section.note));
    html += QStringLiteral("<table cellspacing=\"2\" cellpadding=\"2\">");
    for (const HelpLine& line : section.lines)
      html += QStringLiteral("<tr><td width=\"38%\" valign=\"top\"><b>%1</b></td><td>%2</td></tr>")
                  .arg(Html(line.what), Html(line.meaning));
    html += QStringLiteral("</table>");
  }
  return html;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* main) : QTextBrowser(main) {
  MakeToolWindow(*this);
  setWindowTitle(QString::fromUtf8(HelpWindowTitle));
  setHtml(HelpHtml());
  resize(560, 600);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  QTextBrowser::keyPressEvent(event);
  PassUnusedKey(*this, event);
}

}  // namespace vorn
