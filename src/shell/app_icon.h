// The program's icon: a double-acting cylinder with its rod out, drawn in
// data/icons/vorn.svg and built into the program at the sizes of the icon theme.
#pragma once

#include <QIcon>

namespace vorn {

QIcon AppIcon();

}  // namespace vorn
