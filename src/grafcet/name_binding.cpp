#include "grafcet/name_binding.h"

#include <algorithm>

#include "model/cp1252.h"
#include "model/cylinder_geometry.h"
#include "model/element_kinds.h"
#include "model/kinds.h"
#include "model/part_names.h"
#include "model/table_info.h"

namespace vorn {

namespace {

// Where each readable part keeps its bit: the control elements, the
// memories, the cylinders' rods out, then their rods in.
constexpr int ElementBits = decltype(Circuit::controlElement)::capacity;
constexpr int MemoryBits = decltype(Circuit::memory)::capacity;
constexpr int CylinderBits = decltype(Circuit::cylinder)::capacity;
static_assert(ElementBits + MemoryBits + 2 * CylinderBits <= grafcetlimit::ReadingBits);
static_assert(decltype(Circuit::valveActuator)::capacity < grafcetlimit::FeedBits);

template <class TableT>
int InUse(const TableT& t) {
  return std::clamp<int>(t.count, 0, TableT::capacity);
}

std::string Quoted(std::string_view text) {
  return "« " + std::string(text) + " »";
}

// The name in the parts' Windows-1252, or nothing when a character of it has
// no place there, so that no part's name can match it.
std::optional<std::string> StoredForm(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> cp = NextUtf8CodePoint(utf8, i);
    const std::optional<std::uint8_t> b = cp ? Cp1252ByteOf(*cp) : std::nullopt;
    if (!b) return std::nullopt;
    bytes += static_cast<char>(*b);
  }
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(MaxNameLength)) return std::nullopt;
  return bytes;
}

bool SameName(const PartName& name, std::string_view stored) {
  const auto& chars = name.chars;
  const std::size_t length =
      static_cast<std::size_t>(std::find(chars.begin(), chars.end(), 0) - chars.begin());
  return length == stored.size() &&
         std::equal(stored.begin(), stored.end(), chars.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The first record of `table` that carries the name, or 0.
int FindNamed(const Circuit& c, int table, std::string_view stored) {
  int found = 0;
  c.ForEachTable([&](const auto& t) {
    using T = std::remove_cvref_t<decltype(t)>;
    if constexpr (T::hasExtras) {
      if (found || T::id != table) return;
      for (int i = 1; i <= InUse(t); ++i)
        if (SameName(t.Extra(i).name, stored)) {
          found = i;
          return;
        }
    }
  });
  return found;
}

// The table of the first part of any kind that carries the name, or -1.
int TableNamed(const Circuit& c, std::string_view stored) {
  for (int table = 0; table < TableCount; ++table)
    if (TakesName(table) && FindNamed(c, table, stored)) return table;
  return -1;
}

bool IsTimer(std::uint8_t kind) {
  return kind == elementkind::OnDelayTimer || kind == elementkind::OffDelayTimer;
}

bool IsReadableElement(std::uint8_t kind) {
  const ElementKindInfo& info = ElementKindOf(kind);
  return info.handOperated || info.sensed || IsTimer(kind);
}

void Set(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
}

std::string NoPart(std::string_view name) {
  return Quoted(name) + " ne désigne aucun composant du circuit";
}

// " (vérin)": what the part of that table is, beside its name.
std::string TableNoun(int table) {
  return " (" + std::string(Tables[static_cast<std::size_t>(table)].singular) + ")";
}

}  // namespace

std::optional<PartReading> FindReading(const Circuit& c, std::string_view name, RodEnd rod,
                                       std::string* problem) {
  const std::optional<std::string> stored = StoredForm(name);
  if (rod != RodEnd::None) {
    if (stored)
      if (const int i = FindNamed(c, table::Cylinder, *stored))
        return PartReading{rod == RodEnd::Out ? ReadSource::RodOut : ReadSource::RodIn, i};
    std::string written(name);
    written += rod == RodEnd::Out ? '+' : '-';
    const int other = stored ? TableNamed(c, *stored) : -1;
    if (other < 0)
      Set(problem, Quoted(written) + " : aucun vérin ne s'appelle " + std::string(name));
    else
      Set(problem,
          Quoted(written) + " : " + std::string(name) + TableNoun(other) + " n'est pas un vérin");
    return std::nullopt;
  }
  if (!stored) {
    Set(problem, NoPart(name));
    return std::nullopt;
  }
  if (const int e = FindNamed(c, table::ControlElement, *stored)) {
    if (IsReadableElement(c.controlElement[e].kind)) return PartReading{ReadSource::Element, e};
    Set(problem, Quoted(name) + " est une cellule logique : elle ne se lit pas");
    return std::nullopt;
  }
  if (const int m = FindNamed(c, table::Memory, *stored)) return PartReading{ReadSource::Memory, m};
  if (FindNamed(c, table::Cylinder, *stored)) {
    Set(problem, Quoted(name) + " est un vérin : " + std::string(name) + "+ (tige sortie) ou " +
                     std::string(name) + "- (tige rentrée) se lisent");
    return std::nullopt;
  }
  if (const int other = TableNamed(c, *stored); other >= 0)
    Set(problem, Quoted(name) + TableNoun(other) + " ne se lit pas");
  else
    Set(problem, NoPart(name));
  return std::nullopt;
}

std::optional<PartDrive> FindDrive(const Circuit& c, std::string_view name, bool stored,
                                   std::string* problem) {
  const std::optional<std::string> bytes = StoredForm(name);
  if (!bytes) {
    Set(problem, NoPart(name));
    return std::nullopt;
  }
  const int actuator = FindNamed(c, table::ValveActuator, *bytes);
  const int memory = FindNamed(c, table::Memory, *bytes);
  const bool pilot = actuator && IsPilot(c.valveActuator[actuator].kind);
  const bool plainMemory = memory && c.memory.Extra(memory).kind == memorykind::Memory;
  if (!stored && pilot) return PartDrive{DriveTarget::Pilot, actuator};
  if (stored && plainMemory) return PartDrive{DriveTarget::Memory, memory};
  if (!stored && plainMemory)
    Set(problem, Quoted(name) + " est une mémoire : " + std::string(name) + " := 1 la met à 1, " +
                     std::string(name) + " := 0 à 0");
  else if (stored && pilot)
    Set(problem, Quoted(name) + " est un pilote : il se commande sans :=");
  else if (memory)
    Set(problem, Quoted(name) + " est un compteur : il ne se commande pas");
  else if (actuator)
    Set(problem, Quoted(name) + " est un actionneur sans pilote : il ne se commande pas");
  else if (const int other = TableNamed(c, *bytes); other >= 0)
    Set(problem, Quoted(name) + TableNoun(other) + " ne se commande pas : " +
                     (stored ? "seule une mémoire se met à 1 ou à 0"
                             : "une action commande le pilote d'un distributeur"));
  else
    Set(problem, NoPart(name));
  return std::nullopt;
}

bool ReadPart(const Circuit& c, PartReading part) {
  const int i = part.index;
  switch (part.source) {
    case ReadSource::Element:
      if (i < 1 || i > InUse(c.controlElement)) return false;
      if (IsTimer(c.controlElement[i].kind)) return c.controlElement.Extra(i).run.output != 0;
      return c.controlElement[i].position == 2;
    case ReadSource::Memory:
      if (i < 1 || i > InUse(c.memory)) return false;
      if (c.memory.Extra(i).kind == memorykind::Counter) return c.memory.Extra(i).run.output != 0;
      return c.memory[i].position == 2;
    case ReadSource::RodOut:
      return i >= 1 && i <= InUse(c.cylinder) && c.cylinder[i].position == RodOutPosition;
    case ReadSource::RodIn:
      return i >= 1 && i <= InUse(c.cylinder) && c.cylinder[i].position == RodInPosition;
  }
  return false;
}

int ReadingBit(PartReading part) {
  const int i = part.index - 1;
  switch (part.source) {
    case ReadSource::Element:
      return i;
    case ReadSource::Memory:
      return ElementBits + i;
    case ReadSource::RodOut:
      return ElementBits + MemoryBits + i;
    case ReadSource::RodIn:
      return ElementBits + MemoryBits + CylinderBits + i;
  }
  return 0;
}

void ReadAllParts(const Circuit& c, std::array<std::uint8_t, grafcetlimit::ReadingBits / 8>& bits) {
  bits.fill(0);
  const auto note = [&](PartReading part) {
    if (!ReadPart(c, part)) return;
    const int bit = ReadingBit(part);
    bits[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1u << (bit % 8));
  };
  for (int i = 1; i <= InUse(c.controlElement); ++i) note({ReadSource::Element, i});
  for (int i = 1; i <= InUse(c.memory); ++i) note({ReadSource::Memory, i});
  for (int i = 1; i <= InUse(c.cylinder); ++i) {
    note({ReadSource::RodOut, i});
    note({ReadSource::RodIn, i});
  }
}

int StepIndexOf(const Grafcet& g, int number) {
  const int steps = std::clamp<int>(g.stepCount, 0, grafcetlimit::Steps);
  for (int i = 1; i <= steps; ++i)
    if (g.step[static_cast<std::size_t>(i)].number == number) return i;
  return 0;
}

}  // namespace vorn
