// The program's icon: a double-acting cylinder with its rod out.
#pragma once

#include <QIcon>

namespace vorn {

QIcon AppIcon();

}  // namespace vorn
