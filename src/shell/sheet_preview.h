// The print preview of the lesson sheet, Qt's own, in French with Qt's
// catalogue: from there the user prints on a printer of the system or to a
// PDF file, and may change the paper's size and orientation.
#pragma once

class QImage;
class QWidget;

namespace vorn {

struct LessonSheet;

// Shows the preview of `sheet` on A4 in landscape over `parent`, and returns
// once it is closed.
void ShowSheetPreview(const LessonSheet& sheet, QWidget* parent);

// Whether the drawing shows any colour: after "Noir et blanc", until a
// command draws the circuit in colour again, it shows none, and the sheet is
// printed in black and white as well.
bool ShowsColour(const QImage& drawing);

}  // namespace vorn
