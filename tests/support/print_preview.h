// Printing from the print preview a command opens, as its print button does
// on a PDF printer.
#pragma once

#include <QString>
#include <functional>
#include <string>

namespace vorn::test {

// Runs `open`, which shows a print preview, and prints from that preview to
// the PDF file `pdf`: the dialog's own printer set to write the file, then
// the preview's own printing; then closes the preview. Returns the preview's
// title, empty when none showed.
QString PrintFromPreview(const std::function<void()>& open, const std::string& pdf);

}  // namespace vorn::test
