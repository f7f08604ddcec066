// The texts the simulation shows, UTF-8, exactly as the user sees them.
#pragma once

#include <string_view>

namespace vorn::simtext {

inline constexpr std::string_view BothChambersFed = "Les deux chambres du vérin sont alimentées !";
inline constexpr std::string_view NoChamberFed = "Aucune chambre n'est alimentée !";
// The GRAFCET's clearings go on without end (grafcet/evolution.h: at most 100 in a time step).
inline constexpr std::string_view GrafcetUnstable =
    "Le GRAFCET n'atteint pas de situation stable après 100 franchissements !";

}  // namespace vorn::simtext
