#include "model/circuit_check.h"

#include <array>
#include <string_view>

#include "model/table_info.h"

namespace vorn {

namespace {

std::string Str(std::string_view s) {
  return std::string(s);
}
std::string Num(int n) {
  return std::to_string(n);
}

// "de" before a word, elided before a vowel: "nombre d'actionneurs".
std::string Of(std::string_view word) {
  constexpr std::string_view Vowels[] = {"a", "e", "i", "o", "u", "y",
                                         "é", "è", "ê", "â", "î", "ô"};
  for (const std::string_view v : Vowels)
    if (word.starts_with(v)) return "d'" + Str(word);
  return "de " + Str(word);
}

// `table` must be a file index from 0 to TableCount - 1; it is not checked here.
const TableInfo& TableAt(int table) {
  return Tables[static_cast<std::size_t>(table)];
}

std::string Record(int table, int index) {
  return RecordText(table, index);
}

using Counts = std::array<std::int16_t, TableCount>;

// Checks in order of dependence: the kind selects the table and the range of points, then the
// index is compared with that table's count, then the point with the range.
std::optional<std::string> CheckLineEnd(const Counts& count, int lineTable, int line, int endNo,
                                        const LineEnd& end) {
  if (end.kind == pick::None) return std::nullopt;  // index and point mean nothing then
  const std::string where = Record(lineTable, line) + ", extrémité " + Num(endNo) + " : ";
  const std::optional<int> table = TableOfKind(end.kind);
  const std::optional<PointRange> points = AttachablePoints(end.kind);
  // Both lookups must know the kind, since the checks below dereference both results.
  if (!table || !points) return where + "type de composant " + Num(end.kind) + " inconnu";
  const TableInfo& t = TableAt(*table);
  const int n = count[static_cast<std::size_t>(*table)];
  // Slot 0 is never a record, so index 0 is refused too. With 3 records in the table, index 4 is
  // reported as "introuvable (3 en tout)".
  if (end.index < 1 || end.index > n)
    return where + Str(t.singular) + " " + Num(end.index) + " introuvable (" + Num(n) + " en tout)";
  if (end.point < points->first || end.point > points->last) {
    // A component with a single attachable point is described as "point 1" rather than "points 1 à
    // 1".
    const std::string range = points->first == points->last
                                  ? "point " + Num(points->first)
                                  : "points " + Num(points->first) + " à " + Num(points->last);
    return where + "point " + Num(end.point) + " invalide (" + Str(t.singular) + " : " + range +
           ")";
  }
  return std::nullopt;
}

// A template because the two line tables differ in type and capacity, while their records can both
// be read as CircuitLine.
template <class LineTable>
std::optional<std::string> CheckLines(const Counts& count, const LineTable& lines, int lineTable) {
  for (int i = 1; i <= lines.count; ++i) {
    const CircuitLine& l = lines[i];
    // Tested before the ends of the line; zero vertices and exactly MaxVertices are both accepted.
    if (l.vertexCount < 0 || l.vertexCount > MaxVertices)
      return Record(lineTable, i) + " : " + Num(l.vertexCount) + " sommets (" + Num(MaxVertices) +
             " au plus)";
    for (int e = 1; e <= 2; ++e)
      if (auto bad = CheckLineEnd(count, lineTable, i, e, l.ends[e])) return bad;
  }
  return std::nullopt;
}

}  // namespace

std::string InvalidFileText(const std::string& what) {
  return "Fichier de circuit invalide : " + what;
}

std::string RecordText(int table, int index) {
  return Str(TableAt(table).singular) + " " + Num(index);
}

std::string SettingOutOfRangeText(int table, int index, const SettingInfo& s, long value) {
  return Record(table, index) + " : réglage " + std::to_string(value) + ". " +
         SettingRangeMessage(s);
}

std::optional<std::string> CheckSettings(const Circuit& c) {
  for (int i = 1; i <= c.memory.count; ++i) {
    const int kind = c.memory.Extra(i).kind;
    if (kind != memorykind::Memory && kind != memorykind::Counter)
      return Record(table::Memory, i) + " d'un genre inconnu (" + Num(kind) + ")";
  }
  for (const int t : {table::Valve, table::ControlElement, table::Memory}) {
    const int count = CircuitCounts(c)[static_cast<std::size_t>(t)];
    for (int i = 1; i <= count; ++i) {
      const SettingInfo* s = SettingOfPart(c, t, i);
      if (!s) continue;
      const int value = SettingsOfPart(c, t, i)->value;
      if (value == 0) return Record(t, i) + " sans réglage (" + SettingRangeText(*s) + ")";
      if (!InRange(*s, value)) return SettingOutOfRangeText(t, i, *s, value);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckCounts(std::span<const std::int16_t, TableCount> counts) {
  for (int t = 0; t < TableCount; ++t) {
    const int n = counts[static_cast<std::size_t>(t)];
    const TableInfo& table = TableAt(t);
    if (n < 0) return "nombre " + Of(table.plural) + " négatif (" + Num(n) + ")";
    // A count equal to the capacity passes, because records occupy slots 1 to capacity: a table of
    // 30 accepts 30 and refuses 31.
    if (n > table.capacity)
      return Num(n) + " " + Str(table.plural) + " (" + Num(table.capacity) + " au plus)";
  }
  return std::nullopt;
}

std::optional<std::string> CheckRecords(const Circuit& c) {
  const Counts count = CircuitCounts(c);
  // Must stay first: a count above the capacity would take the loops below past the end of a
  // table.
  if (auto bad = CheckCounts(count)) return bad;

  const int actuators = c.valveActuator.count;
  for (int i = 1; i <= c.valve.count; ++i) {
    const Valve& v = c.valve[i];
    // Both sides are required: unlike a line end, an actuator index has no value for "none", so 0
    // is an error.
    const std::pair<const char*, int> sides[] = {{"gauche", v.leftActuator},
                                                 {"droit", v.rightActuator}};
    for (const auto& [side, index] : sides)
      if (index < 1 || index > actuators)
        return Record(table::Valve, i) + " : actionneur " + side + " " + Num(index) +
               " introuvable (" + Num(actuators) + " en tout)";
  }
  if (auto bad = CheckLines(count, c.powerLine, table::PowerLine)) return bad;
  if (auto bad = CheckLines(count, c.controlLine, table::ControlLine)) return bad;
  for (int i = 1; i <= c.sequencer.count; ++i) {
    const Sequencer& s = c.sequencer[i];
    // The step count is checked before the current step, which is compared with it. With 4 steps,
    // current step 4 passes and 5 is refused.
    if (s.stepCount < 2 || s.stepCount > 8)
      return Record(table::Sequencer, i) + " : " + Num(s.stepCount) + " étapes (2 à 8)";
    if (s.currentStep > s.stepCount)
      return Record(table::Sequencer, i) + " : étape courante " + Num(s.currentStep) +
             " au-delà des " + Num(s.stepCount) + " étapes";
  }
  for (int i = 1; i <= c.textLabel.count; ++i)
    if (c.textLabel[i].length > MaxTextLength)
      return Record(table::TextLabel, i) + " : longueur " + Num(c.textLabel[i].length) + " (" +
             Num(MaxTextLength) + " au plus)";
  return std::nullopt;
}

}  // namespace vorn
