// Checks that a circuit's counts and cross-references stay inside the tables
// and records they name, so that no later loop or lookup can leave them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/part_settings.h"
#include "model/table_info.h"

namespace vorn {

// "Fichier de circuit invalide : " followed by what is wrong.
std::string InvalidFileText(const std::string& what);

// Counts in file order. Returns what is wrong, in French, or nothing.
std::optional<std::string> CheckCounts(std::span<const std::int16_t, TableCount> counts);

// "élément de commande 3": record `index` of the table of file index `table`.
std::string RecordText(int table, int index);

// Why a part may not hold this value, with the message the "Propriétés"
// dialog gives: "élément de commande 3 : réglage 100. Valeur refusée : la
// temporisation va de 1 à 99."
std::string SettingOutOfRangeText(int table, int index, const SettingInfo& s, long value);

// Every part in use of a kind with a setting holds one in its range; a value
// of 0, which no range holds, is a setting the file did not give. The kind of
// a memory is one the program knows.
std::optional<std::string> CheckSettings(const Circuit& c);

// The records in use: line ends, actuator indexes, vertex counts, sequencer
// steps, text lengths, and the counts themselves.
std::optional<std::string> CheckRecords(const Circuit& c);

}  // namespace vorn
