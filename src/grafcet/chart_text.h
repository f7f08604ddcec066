// The texts of a GRAFCET as the program's strings: a step's actions and a
// transition's receptivity are held in fixed slots of UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>

#include "model/grafcet.h"

namespace vorn {

std::string_view TextOf(const GrafcetText& t);

// Whether `text` fits a slot: at most grafcetlimit::TextLength bytes of
// valid UTF-8 without a zero byte or a line break.
bool FitsGrafcetText(std::string_view text);

// Stores `text`, which must fit; the bytes past it are cleared.
void SetGrafcetText(GrafcetText& slot, std::string_view text);

}  // namespace vorn
