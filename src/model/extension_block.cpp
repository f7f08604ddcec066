#include "model/extension_block.h"

#include <algorithm>

#include "model/circuit_check.h"
#include "model/crc32.h"

namespace vorn {

namespace {

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF));
}

bool TagCharacter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

std::string Damaged(const std::string& what) {
  return InvalidFileText("bloc d'extension : " + what);
}

}  // namespace

std::string TagText(const SectionTag& tag) {
  return std::string(tag.begin(), tag.end());
}

bool StartsExtensionBlock(std::span<const std::uint8_t> rest) {
  return rest.size() >= ExtensionMarker.size() &&
         std::equal(ExtensionMarker.begin(), ExtensionMarker.end(), rest.begin());
}

std::optional<std::string> RefusalOfUnknownSections(std::span<const ExtensionSection> sections,
                                                    std::span<const SectionTag> known,
                                                    int readerFormat) {
  const ExtensionSection* newest = nullptr;
  for (const ExtensionSection& s : sections)
    if (s.mustUnderstand && std::find(known.begin(), known.end(), s.tag) == known.end() &&
        (!newest || s.format > newest->format))
      newest = &s;
  if (!newest) return std::nullopt;
  const std::string tag = TagText(newest->tag);
  if (newest->format <= readerFormat) return Damaged("section " + tag + " inconnue");
  return "Ce fichier vient d'une version plus récente de Vorn (format " +
         std::to_string(newest->format) + ") : cette version lit le format " +
         std::to_string(readerFormat) + " et ne connaît pas sa section " + tag;
}

int BlockFormat(std::span<const ExtensionSection> sections) {
  int format = NamesFormat;
  for (const ExtensionSection& s : sections) format = std::max<int>(format, s.format);
  return format;
}

std::optional<std::string> ReadExtensionBlock(std::span<const std::uint8_t> rest,
                                              std::vector<ExtensionSection>& sections,
                                              std::size_t& size) {
  sections.clear();
  // Beyond the bound a reader never looks, as if the file ended there.
  const std::span<const std::uint8_t> block =
      rest.first(std::min(rest.size(), MaxExtensionBlockSize));
  if (block.size() < ExtensionHeaderSize) return Damaged("en-tête tronqué");
  if (Crc32(block.subspan(8, 4)) != U32(block, 12))
    return Damaged("en-tête abîmé (somme de contrôle)");
  const int format = U16(block, 8);
  const int count = U16(block, 10);
  if (count == 0) return Damaged("aucune section");

  std::size_t at = ExtensionHeaderSize;
  for (int n = 1; n <= count; ++n) {
    const std::string number = "section " + std::to_string(n);
    if (block.size() - at < SectionOverhead)
      return Damaged(number + " au-delà de la fin du fichier");
    ExtensionSection s;
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(at), 4, s.tag.begin());
    if (!std::all_of(s.tag.begin(), s.tag.end(), TagCharacter))
      return Damaged(number + " : étiquette illisible");
    const std::string name = "section " + TagText(s.tag);
    const std::uint32_t length = U32(block, at + 8);
    if (length > block.size() - at - SectionOverhead)
      return Damaged(name + " : longueur " + std::to_string(length) +
                     " au-delà de la fin du fichier");
    const std::size_t end = at + SectionHeaderSize + length;
    if (Crc32(block.subspan(at, end - at)) != U32(block, end))
      return Damaged(name + " abîmée (somme de contrôle)");
    const std::uint16_t flags = U16(block, at + 4);
    if (flags > 1) return Damaged(name + " : indicateurs " + std::to_string(flags) + " inconnus");
    s.mustUnderstand = flags == 1;
    s.format = U16(block, at + 6);
    if (!sections.empty()) {
      const SectionTag& before = sections.back().tag;
      if (s.tag == before) return Damaged(name + " en double");
      if (s.tag < before)
        return Damaged(name + " après la section " + TagText(before) +
                       " (les sections vont dans l'ordre de leurs étiquettes)");
    }
    s.data.assign(block.begin() + static_cast<std::ptrdiff_t>(at + SectionHeaderSize),
                  block.begin() + static_cast<std::ptrdiff_t>(end));
    sections.push_back(std::move(s));
    at = end + 4;
  }
  const int expected = BlockFormat(sections);
  if (format != expected)
    return Damaged("format " + std::to_string(format) + " annoncé, " + std::to_string(expected) +
                   " d'après ses sections");
  size = at;
  return std::nullopt;
}

void AppendExtensionBlock(std::vector<std::uint8_t>& out,
                          std::span<const ExtensionSection> sections) {
  out.insert(out.end(), ExtensionMarker.begin(), ExtensionMarker.end());
  const std::size_t header = out.size();
  PutU16(out, static_cast<std::uint16_t>(BlockFormat(sections)));
  PutU16(out, static_cast<std::uint16_t>(sections.size()));
  PutU32(out, Crc32(std::span(out).subspan(header, 4)));
  for (const ExtensionSection& s : sections) {
    const std::size_t start = out.size();
    out.insert(out.end(), s.tag.begin(), s.tag.end());
    PutU16(out, s.mustUnderstand ? 1 : 0);
    PutU16(out, s.format);
    PutU32(out, static_cast<std::uint32_t>(s.data.size()));
    out.insert(out.end(), s.data.begin(), s.data.end());
    PutU32(out, Crc32(std::span(out).subspan(start)));
  }
}

}  // namespace vorn
