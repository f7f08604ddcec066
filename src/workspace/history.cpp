#include "workspace/history.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <type_traits>

#include "model/table_info.h"

namespace vorn {

static_assert(std::is_trivially_copyable_v<Circuit>, "a state is a byte copy of the circuit");

std::string_view ChangeName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::Component:
      return "nouveau composant";
    case ChangeKind::Text:
      return "texte";
    case ChangeKind::Line:
      return "ligne";
    case ChangeKind::Erase:
      return "effacement";
    case ChangeKind::Move:
      return "déplacement";
    case ChangeKind::Run:
      return "exécution";
    case ChangeKind::Name:
      return "nom";
    case ChangeKind::Properties:
      return "propriétés";
    case ChangeKind::Grafcet:
      return "GRAFCET";
  }
  return "modification";
}

namespace {

// The bytes of the records in use, one span per table in file order.
std::array<std::span<const std::byte>, TableCount> RecordBytes(const Circuit& c) {
  std::array<std::span<const std::byte>, TableCount> bytes;
  std::size_t t = 0;
  c.ForEachTable([&](const auto& table) {
    // The clamp keeps a count outside the table from making a span past its slots. Records start
    // at slot 1, so a count of 3 covers slots 1 to 3.
    const auto used = static_cast<std::size_t>(std::clamp<int>(table.count, 0, table.capacity));
    bytes[t++] = std::as_bytes(std::span(table.slot).subspan(1, used));
  });
  return bytes;
}

// Whether the records in use carry the same names and settings; the counts
// are known to be the same.
bool SameExtras(const Circuit& a, const Circuit& b) {
  bool same = true;
  std::array<const void*, TableCount> theirs{};
  b.ForEachTable([&](const auto& table) { theirs[TableId<decltype(table)>] = &table; });
  a.ForEachTable([&](const auto& table) {
    using T = std::remove_cvref_t<decltype(table)>;
    if constexpr (T::hasExtras) {
      const T& other = *static_cast<const T*>(theirs[TableId<T>]);
      const int used = std::clamp<int>(table.count, 0, table.capacity);
      for (int i = 1; i <= used; ++i)
        if (!SameKeptExtras(table.Extra(i), other.Extra(i))) same = false;
    }
  });
  return same;
}

}  // namespace

bool SameRecords(const Circuit& a, const Circuit& b) {
  if (a.pickFloor != b.pickFloor || CircuitCounts(a) != CircuitCounts(b)) return false;
  const auto mine = RecordBytes(a);
  const auto theirs = RecordBytes(b);
  for (std::size_t t = 0; t < mine.size(); ++t)
    if (std::memcmp(mine[t].data(), theirs[t].data(), mine[t].size()) != 0) return false;
  return SameExtras(a, b) && SameChart(a.grafcet, b.grafcet);
}

std::unique_ptr<Circuit> History::Copy(const Circuit& c) {
  // Default-initialised only: every byte of it is copied over at once.
  std::unique_ptr<Circuit> copy(new Circuit);
  std::memcpy(static_cast<void*>(copy.get()), &c, sizeof(Circuit));
  return copy;
}

void History::Show(Circuit& c) const {
  std::memcpy(static_cast<void*>(&c), states_[current_].circuit.get(), sizeof(Circuit));
}

void History::Start(const Circuit& c) {
  states_.clear();
  states_.push_back({Copy(c), ChangeKind::Component});
  current_ = 0;
  saved_ = 0;
}

void History::Adopt(const Circuit& c, bool modified) {
  if (states_.empty()) {
    Start(c);
    if (modified) saved_ = -1;
    return;
  }
  std::memcpy(static_cast<void*>(states_[current_].circuit.get()), &c, sizeof(Circuit));
}

bool History::Record(const Circuit& c, ChangeKind kind) {
  if (states_.empty()) {
    // Nothing is known of the circuit before the change.
    Adopt(c, true);
    return false;
  }
  if (SameRecords(*states_[current_].circuit, c)) {
    Adopt(c, true);
    return false;
  }
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
  // The file's state was among the redo steps just dropped: with current_ 2 and saved_ 4, no index
  // can match the file any more.
  if (saved_ > static_cast<std::ptrdiff_t>(current_)) saved_ = -1;
  states_.push_back({Copy(c), kind});
  ++current_;
  // The 258th state pushes out the first, so current_ goes from 257 back to 256 and still names
  // the newest.
  while (states_.size() > static_cast<std::size_t>(MaxSteps) + 1) {
    states_.pop_front();
    --current_;
    --saved_;  // -1 stays below every state kept
    if (saved_ < -1) saved_ = -1;
  }
  return true;
}

std::optional<ChangeKind> History::Undo(Circuit& c) {
  if (current_ == 0 || states_.empty()) return std::nullopt;
  // The kind is stored with the state its step led to, so it is read before current_ moves back;
  // Redo reads it after moving forward.
  const ChangeKind kind = states_[current_].reachedBy;
  --current_;
  Show(c);
  return kind;
}

std::optional<ChangeKind> History::Redo(Circuit& c) {
  if (states_.empty() || current_ + 1 >= states_.size()) return std::nullopt;
  ++current_;
  Show(c);
  return states_[current_].reachedBy;
}

}  // namespace vorn
