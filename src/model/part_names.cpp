#include "model/part_names.h"

#include <algorithm>
#include <cstdio>

#include "model/cp1252.h"
#include "model/table_info.h"

namespace vorn {

namespace {

// The name slot of a record in use of a table that takes names, or nullptr.
template <class C>
auto NameSlot(C& c, int table, int index) {
  using Slot = std::conditional_t<std::is_const_v<C>, const PartName, PartName>;
  Slot* slot = nullptr;
  c.ForEachTable([&](auto& t) {
    using T = std::remove_cvref_t<decltype(t)>;
    if constexpr (T::hasExtras)
      if (TableId<T> == table && index >= 1 && index <= std::min<int>(t.count, T::capacity))
        slot = &t.Extra(index).name;
  });
  return slot;
}

std::size_t NameLength(const PartName& name) {
  return static_cast<std::size_t>(std::find(name.chars.begin(), name.chars.end(), 0) -
                                  name.chars.begin());
}

std::string CodeText(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

}  // namespace

bool TakesName(int table) {
  return table >= 0 && table < TableCount && Tables[static_cast<std::size_t>(table)].named;
}

std::string_view PartNameOf(const Circuit& c, int table, int index) {
  const PartName* name = NameSlot(c, table, index);
  if (!name) return {};
  return {reinterpret_cast<const char*>(name->chars.data()), NameLength(*name)};
}

std::string PartNameUtf8(const Circuit& c, int table, int index) {
  return Cp1252ToUtf8(PartNameOf(c, table, index));
}

std::optional<std::string> CheckPartName(std::string_view utf8) {
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const std::optional<char32_t> cp = NextUtf8CodePoint(utf8, i);
    if (!cp) return std::string("Nom refusé : texte illisible (UTF-8 incorrect)");
    const std::optional<std::uint8_t> b = Cp1252ByteOf(*cp);
    if (b && !NameByteAllowed(*b))
      return "Nom refusé : caractère de commande " + CodeText(*cp) + " interdit";
    if (!b)
      return "Nom refusé : le caractère \"" + std::string(utf8.substr(start, i - start)) +
             "\" ne peut pas être dessiné";
    ++characters;
  }
  if (characters > MaxNameLength)
    return "Nom trop long : " + std::to_string(characters) + " caractères (" +
           std::to_string(MaxNameLength) + " au plus)";
  return std::nullopt;
}

std::optional<std::string> SetPartName(Circuit& c, int table, int index, std::string_view utf8) {
  if (auto refused = CheckPartName(utf8)) return refused;
  PartName* slot = NameSlot(c, table, index);
  if (!slot) {
    if (!TakesName(table))
      return std::string("Nom refusé : les lignes et les textes n'ont pas de nom");
    return "Nom refusé : " + std::string(Tables[static_cast<std::size_t>(table)].singular) + " " +
           std::to_string(index) + " introuvable";
  }
  const std::string bytes = Utf8ToCp1252(utf8);  // exact: every character was checked
  *slot = PartName{};
  std::copy(bytes.begin(), bytes.end(), slot->chars.begin());
  return std::nullopt;
}

bool IsStoredName(std::span<const std::uint8_t> bytes) {
  return !bytes.empty() && bytes.size() <= MaxNameLength &&
         std::all_of(bytes.begin(), bytes.end(), NameByteAllowed);
}

void StoreName(Circuit& c, int table, int index, std::span<const std::uint8_t> bytes) {
  PartName* slot = NameSlot(c, table, index);
  if (!slot || !IsStoredName(bytes)) return;
  *slot = PartName{};
  std::copy(bytes.begin(), bytes.end(), slot->chars.begin());
}

bool HasNames(const Circuit& c) {
  bool any = false;
  c.ForEachTable([&](const auto& t) {
    if constexpr (std::remove_cvref_t<decltype(t)>::hasExtras)
      for (int i = 1; i <= t.count && i <= t.capacity; ++i)
        if (t.Extra(i).name.chars[0] != 0) any = true;
  });
  return any;
}

}  // namespace vorn
