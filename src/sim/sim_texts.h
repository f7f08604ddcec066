// The texts the simulation shows, UTF-8, exactly as the user sees them.
#pragma once

#include <string_view>

namespace vorn::simtext {

inline constexpr std::string_view BothChambersFed = "Les deux chambres du vérin sont alimentées !";
inline constexpr std::string_view NoChamberFed = "Aucune chambre n'est alimentée !";

}  // namespace vorn::simtext
