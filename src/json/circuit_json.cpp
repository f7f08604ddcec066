#include "json/circuit_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "json/float_text.h"
#include "json/form_reading.h"
#include "json/grafcet_form.h"
#include "json/json_value.h"
#include "json/record_fields.h"
#include "model/circuit_file.h"
#include "model/cp1252.h"
#include "model/extension_block.h"
#include "model/grafcet_section.h"
#include "model/part_names.h"
#include "model/part_settings.h"
#include "model/settings_section.h"
#include "model/table_info.h"

namespace vorn {

namespace {

using json::Field;
using json::FieldType;
using json::TableForms;

static_assert([] {
  for (std::size_t t = 0; t < TableForms.size(); ++t)
    if (!json::CoverRecord(TableForms[t].fields, Tables[t].recordSize)) return false;
  return true;
}());

// The bytes of record i of table t (1 .. capacity).
template <class C>
auto RecordAt(C& c, int t, int i) {
  using Byte = std::conditional_t<std::is_const_v<C>, const std::uint8_t, std::uint8_t>;
  Byte* bytes = nullptr;
  c.ForEachTable([&](auto& table) {
    if (TableId<decltype(table)> == t) bytes = reinterpret_cast<Byte*>(&table[i]);
  });
  return bytes;
}

void SetCount(Circuit& c, int t, int n) {
  c.ForEachTable([&](auto& table) {
    if (TableId<decltype(table)> == t) table.count = static_cast<std::int16_t>(n);
  });
}

std::size_t FieldBytes(const Field& f) {
  return json::SizeOf(f.type) * static_cast<std::size_t>(std::max(f.count, 1));
}

// --- writing ---

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * bytes.size());
  for (const std::uint8_t b : bytes) {
    out += Digits[b >> 4];
    out += Digits[b & 0xF];
  }
  return out;
}

void AppendValue(std::string& out, FieldType type, const std::uint8_t* p) {
  switch (type) {
    case FieldType::Float: {
      float f;
      std::memcpy(&f, p, 4);
      if (std::isfinite(f)) {
        out += FloatText(f);
      } else {
        char bits[16];
        std::snprintf(bits, sizeof bits, "\"0x%08X\"", static_cast<unsigned>(FloatBits(f)));
        out += bits;
      }
      break;
    }
    case FieldType::Int16: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      out += std::to_string(v);
      break;
    }
    case FieldType::Int32: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      out += std::to_string(v);
      break;
    }
    case FieldType::Byte:
      out += std::to_string(*p);
      break;
    case FieldType::Chars:
    case FieldType::Ends:
      break;
  }
}

void AppendFields(std::string& out, std::span<const Field> fields, const std::uint8_t* record,
                  bool first);

void AppendField(std::string& out, const Field& f, const std::uint8_t* record, bool& first) {
  const std::uint8_t* p = record + f.offset;
  if (f.spare && std::all_of(p, p + FieldBytes(f), [](std::uint8_t b) { return b == 0; })) return;
  if (!first) out += ", ";
  first = false;
  AppendJsonString(out, f.name);
  out += ": ";
  if (f.type == FieldType::Chars) {
    std::string chars(reinterpret_cast<const char*>(p), static_cast<std::size_t>(f.count));
    while (!chars.empty() && chars.back() == '\0') chars.pop_back();
    AppendJsonString(out, Cp1252ToUtf8(chars));
    return;
  }
  if (f.count == 0) return AppendValue(out, f.type, p);
  out += '[';
  for (int k = 0; k < f.count; ++k) {
    if (k > 0) out += ", ";
    const std::uint8_t* element = p + static_cast<std::size_t>(k) * json::SizeOf(f.type);
    if (f.type == FieldType::Ends) {
      out += '{';
      AppendFields(out, json::LineEndFields, element, true);
      out += '}';
    } else {
      AppendValue(out, f.type, element);
    }
  }
  out += ']';
}

void AppendFields(std::string& out, std::span<const Field> fields, const std::uint8_t* record,
                  bool first) {
  for (const Field& f : fields) AppendField(out, f, record, first);
}

// After the fields: a counter's kind, and the setting of a part that has one.
void AppendSetting(std::string& out, const Circuit& c, int t, int i) {
  if (t == table::Memory && c.memory.Extra(i).kind == memorykind::Counter) {
    out += ", ";
    AppendJsonString(out, json::MemoryKindMember);
    out += ": ";
    AppendJsonString(out, json::CounterKindText);
  }
  const SettingInfo* setting = SettingOfPart(c, t, i);
  if (!setting) return;
  out += ", ";
  AppendJsonString(out, setting->key);
  out += ": " + std::to_string(SettingsOfPart(c, t, i)->value);
}

std::string FormOf(const Circuit& c, const KeptSections& kept, const FileLeftovers& leftovers) {
  std::vector<std::string> members;
  members.push_back("\"format\": " + std::to_string(FileFormat(c, kept)));
  if (leftovers.spare != std::array<std::uint16_t, 2>{})
    members.push_back("\"spare\": [" + std::to_string(leftovers.spare[0]) + ", " +
                      std::to_string(leftovers.spare[1]) + "]");
  const auto counts = CircuitCounts(c);
  for (int t = 0; t < TableCount; ++t) {
    const json::TableForm& form = TableForms[static_cast<std::size_t>(t)];
    std::string m = "\"";
    m += form.key;
    m += "\": [";
    const int n = counts[static_cast<std::size_t>(t)];
    for (int i = 1; i <= n; ++i) {
      m += i == 1 ? "\n    {" : ",\n    {";
      const std::string_view name = PartNameOf(c, t, i);
      if (!name.empty()) {
        m += "\"name\": ";
        AppendJsonString(m, Cp1252ToUtf8(name));
      }
      AppendFields(m, form.fields, RecordAt(c, t, i), name.empty());
      AppendSetting(m, c, t, i);
      m += '}';
    }
    m += n > 0 ? "\n  ]" : "]";
    members.push_back(std::move(m));
  }
  if (c.grafcet.stepCount > 0) members.push_back(json::GrafcetMember(c.grafcet));
  if (!kept.empty()) {
    std::string m = "\"sections\": [";
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const ExtensionSection& s = kept[k];
      m += k == 0 ? "\n    " : ",\n    ";
      m += "{\"tag\": ";
      AppendJsonString(m, TagText(s.tag));
      m += std::string(", \"mustUnderstand\": ") + (s.mustUnderstand ? "true" : "false");
      m += ", \"format\": " + std::to_string(s.format) + ", \"data\": \"" + Hex(s.data) + "\"}";
    }
    members.push_back(m + "\n  ]");
  }
  if (!leftovers.trailing.empty())
    members.push_back("\"trailing\": \"" + Hex(leftovers.trailing) + "\"");
  std::string out = "{\n";
  for (std::size_t k = 0; k < members.size(); ++k)
    out += "  " + members[k] + (k + 1 < members.size() ? ",\n" : "\n");
  return out + "}\n";
}

// --- reading ---

using Error = json::FormError;
using json::At;
using json::Indexed;
using json::Integer;

std::optional<std::vector<std::uint8_t>> FromHex(const JsonValue& v) {
  const std::string* s = v.String();
  if (!s || s->size() % 2 != 0) return std::nullopt;
  const auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> out;
  out.reserve(s->size() / 2);
  for (std::size_t k = 0; k < s->size(); k += 2) {
    const int hi = nibble((*s)[k]);
    const int lo = nibble((*s)[k + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return out;
}

Error ReadValue(const JsonValue& v, FieldType type, std::uint8_t* p, const std::string& path) {
  switch (type) {
    case FieldType::Float: {
      float f = 0;
      if (const JsonNumber* n = v.Number()) {
        const std::optional<float> parsed = ParseFloatText(n->text);
        if (!parsed) return At(path, "nombre trop grand pour un float");
        f = *parsed;
      } else if (const std::string* s = v.String(); s && s->size() == 10 && s->starts_with("0x")) {
        const JsonValue digits{s->substr(2)};
        const std::optional<std::vector<std::uint8_t>> bits = FromHex(digits);
        if (!bits) return At(path, "nombre attendu");
        const std::uint32_t u = static_cast<std::uint32_t>((*bits)[0]) << 24 |
                                static_cast<std::uint32_t>((*bits)[1]) << 16 |
                                static_cast<std::uint32_t>((*bits)[2]) << 8 | (*bits)[3];
        f = FloatOfBits(u);
      } else {
        return At(path, "nombre attendu");
      }
      std::memcpy(p, &f, 4);
      return std::nullopt;
    }
    case FieldType::Int16: {
      const auto n = Integer(v, -32768, 32767);
      if (!n) return At(path, "entier de -32768 à 32767 attendu");
      const auto i = static_cast<std::int16_t>(*n);
      std::memcpy(p, &i, 2);
      return std::nullopt;
    }
    case FieldType::Int32: {
      const auto n = Integer(v, -2147483648LL, 2147483647LL);
      if (!n) return At(path, "entier de -2147483648 à 2147483647 attendu");
      const auto i = static_cast<std::int32_t>(*n);
      std::memcpy(p, &i, 4);
      return std::nullopt;
    }
    case FieldType::Byte: {
      const auto n = Integer(v, 0, 255);
      if (!n) return At(path, "entier de 0 à 255 attendu");
      *p = static_cast<std::uint8_t>(*n);
      return std::nullopt;
    }
    case FieldType::Chars:
    case FieldType::Ends:
      break;
  }
  return std::nullopt;
}

Error ReadObject(const JsonValue& v, std::span<const Field> fields, std::uint8_t* record,
                 const std::string& path, std::span<const std::string_view> extraKeys);

Error ReadChars(const JsonValue& v, const Field& f, std::uint8_t* p, const std::string& path) {
  const std::string* s = v.String();
  if (!s) return At(path, "texte attendu");
  std::string bytes;
  std::size_t i = 0;
  while (i < s->size()) {
    const std::size_t start = i;
    const std::optional<char32_t> cp = NextUtf8CodePoint(*s, i);
    const std::optional<std::uint8_t> b = cp ? Cp1252ByteOf(*cp) : std::nullopt;
    if (!b)
      return At(path, "caractère \"" + s->substr(start, i - start) + "\" hors de Windows-1252");
    bytes += static_cast<char>(*b);
  }
  if (bytes.size() > static_cast<std::size_t>(f.count))
    return At(path, std::to_string(f.count) + " caractères au plus");
  std::memset(p, 0, static_cast<std::size_t>(f.count));
  std::memcpy(p, bytes.data(), bytes.size());
  return std::nullopt;
}

Error ReadField(const JsonValue& v, const Field& f, std::uint8_t* record, const std::string& path) {
  std::uint8_t* p = record + f.offset;
  if (f.type == FieldType::Chars) return ReadChars(v, f, p, path);
  if (f.count == 0) return ReadValue(v, f.type, p, path);
  const JsonArray* a = v.Array();
  if (!a || a->size() != static_cast<std::size_t>(f.count))
    return At(path, "tableau de " + std::to_string(f.count) + " valeurs attendu");
  for (int k = 0; k < f.count; ++k) {
    std::uint8_t* element = p + static_cast<std::size_t>(k) * json::SizeOf(f.type);
    const JsonValue& item = (*a)[static_cast<std::size_t>(k)];
    const std::string where = Indexed(path, f.first + k);
    Error bad = f.type == FieldType::Ends
                    ? ReadObject(item, json::LineEndFields, element, where, {})
                    : ReadValue(item, f.type, element, where);
    if (bad) return bad;
  }
  return std::nullopt;
}

// The members of an object are the fields, each once, every field present but
// the spare ones (zero when left out); `extraKeys` are members the caller
// reads itself.
Error ReadObject(const JsonValue& v, std::span<const Field> fields, std::uint8_t* record,
                 const std::string& path, std::span<const std::string_view> extraKeys) {
  const JsonObject* o = v.Object();
  if (!o) return At(path, "objet attendu");
  for (const JsonMember& member : *o) {
    const std::string& key = member.first;
    const JsonValue& value = member.second;
    if (std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end()) continue;
    const auto f = std::find_if(fields.begin(), fields.end(),
                                [&](const Field& field) { return field.name == key; });
    if (f == fields.end()) return At(path + "." + key, "champ inconnu");
    if (Error bad = ReadField(value, *f, record, path + "." + key)) return bad;
  }
  for (const Field& f : fields) {
    if (Member(*o, f.name)) continue;
    if (!f.spare) return At(path + "." + std::string(f.name), "champ manquant");
    std::memset(record + f.offset, 0, FieldBytes(f));
  }
  return std::nullopt;
}

// A counter's kind and the setting of record i of table t, read after its
// fields: present exactly when its kind has a setting, and within its range.
Error ReadSetting(const JsonObject& r, int t, int i, Circuit& c, const std::string& path) {
  const SettingInfo* member = json::TableSettingOf(t);
  if (!member) return std::nullopt;
  if (t == table::Memory)
    if (const JsonValue* kind = Member(r, json::MemoryKindMember)) {
      const std::string* text = kind->String();
      if (!text || *text != json::CounterKindText)
        return At(path + "." + std::string(json::MemoryKindMember),
                  "\"counter\" attendu (une mémoire n'a pas de champ kind)");
      c.memory.Extra(i).kind = memorykind::Counter;
    }
  const std::string where = path + "." + std::string(member->key);
  const JsonValue* value = Member(r, member->key);
  const SettingInfo* setting = SettingOfPart(c, t, i);
  if (!setting) {
    if (!value) return std::nullopt;
    return At(where, t == table::Memory
                         ? "une mémoire n'a pas de réglage (\"kind\": \"counter\" en fait un "
                           "compteur)"
                         : "ce composant n'a pas de réglage");
  }
  if (!value) return At(where, "champ manquant (" + SettingRangeText(*setting) + ")");
  const auto n = Integer(*value, setting->least, setting->most);
  if (!n) return At(where, SettingRangeMessage(*setting));
  SettingsOfPart(c, t, i)->value = static_cast<std::uint16_t>(*n);
  return std::nullopt;
}

// The members a record of table t may have beside its fields.
std::vector<std::string_view> ExtraKeysOf(int t) {
  std::vector<std::string_view> keys;
  if (Tables[static_cast<std::size_t>(t)].named) keys.push_back("name");
  if (const SettingInfo* s = json::TableSettingOf(t)) keys.push_back(s->key);
  if (t == table::Memory) keys.push_back(json::MemoryKindMember);
  return keys;
}

Error ReadTable(const JsonValue& v, int t, Circuit& c) {
  const json::TableForm& form = TableForms[static_cast<std::size_t>(t)];
  const TableInfo& info = Tables[static_cast<std::size_t>(t)];
  const std::string key(form.key);
  const JsonArray* records = v.Array();
  if (!records) return At(key, "tableau attendu");
  if (records->size() > static_cast<std::size_t>(info.capacity))
    return At(key, std::to_string(records->size()) + " " + std::string(info.plural) + " (" +
                       std::to_string(info.capacity) + " au plus)");
  SetCount(c, t, static_cast<int>(records->size()));
  const std::vector<std::string_view> extraKeys = ExtraKeysOf(t);
  for (std::size_t k = 0; k < records->size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    const std::string path = Indexed(key, i);
    const JsonValue& r = (*records)[k];
    if (Error bad = ReadObject(r, form.fields, RecordAt(c, t, i), path, extraKeys)) return bad;
    if (Error bad = ReadSetting(*r.Object(), t, i, c, path)) return bad;
    if (!info.named) continue;
    const JsonValue* name = r.Object() ? Member(*r.Object(), "name") : nullptr;
    if (!name) continue;
    const std::string* text = name->String();
    if (!text) return At(path + ".name", "texte attendu");
    if (text->empty()) return At(path + ".name", "nom vide (sans nom, pas de champ name)");
    if (Error refused = SetPartName(c, t, i, *text)) return At(path + ".name", *refused);
  }
  return std::nullopt;
}

Error ReadSections(const JsonValue& v, KeptSections& kept) {
  const JsonArray* list = v.Array();
  if (!list) return At("sections", "tableau attendu");
  for (std::size_t k = 0; k < list->size(); ++k) {
    const std::string path = Indexed("sections", static_cast<int>(k) + 1);
    const JsonObject* o = (*list)[k].Object();
    if (!o) return At(path, "objet attendu");
    for (const auto& [key, value] : *o)
      if (key != "tag" && key != "mustUnderstand" && key != "format" && key != "data")
        return At(path + "." + key, "champ inconnu");
    ExtensionSection s;
    const JsonValue* tag = Member(*o, "tag");
    const std::string* tagText = tag ? tag->String() : nullptr;
    if (!tag) return At(path + ".tag", "champ manquant");
    if (!tagText || tagText->size() != 4 ||
        !std::all_of(tagText->begin(), tagText->end(),
                     [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'); }))
      return At(path + ".tag", "quatre lettres majuscules ou chiffres attendus");
    std::copy(tagText->begin(), tagText->end(), s.tag.begin());
    if (*tagText == "NAME") return At(path + ".tag", "les noms vont dans les champs name");
    if (s.tag == SettingsTag)
      return At(path + ".tag", "les réglages vont dans les champs delay, preset et slowdown");
    if (s.tag == GrafcetTag) return At(path + ".tag", "le GRAFCET va dans le champ grafcet");
    const JsonValue* must = Member(*o, "mustUnderstand");
    if (!must) return At(path + ".mustUnderstand", "champ manquant");
    if (!must->Bool()) return At(path + ".mustUnderstand", "true ou false attendu");
    s.mustUnderstand = *must->Bool();
    const JsonValue* format = Member(*o, "format");
    if (!format) return At(path + ".format", "champ manquant");
    const auto f = Integer(*format, 0, 65535);
    if (!f) return At(path + ".format", "entier de 0 à 65535 attendu");
    s.format = static_cast<std::uint16_t>(*f);
    const JsonValue* data = Member(*o, "data");
    if (!data) return At(path + ".data", "champ manquant");
    std::optional<std::vector<std::uint8_t>> bytes = FromHex(*data);
    if (!bytes) return At(path + ".data", "octets en hexadécimal attendus");
    s.data = std::move(*bytes);
    kept.push_back(std::move(s));
  }
  return std::nullopt;
}

// The newest format the sections of the form bring, read leniently: only to
// tell a form of a later version from a wrong one.
int SectionsFormat(const JsonObject& top) {
  int newest = 0;
  const JsonValue* sections = Member(top, "sections");
  if (!sections || !sections->Array()) return newest;
  for (const JsonValue& s : *sections->Array())
    if (const JsonObject* o = s.Object())
      if (const JsonValue* f = Member(*o, "format"))
        if (const auto n = Integer(*f, 0, 65535)) newest = std::max(newest, static_cast<int>(*n));
  return newest;
}

Error ReadForm(const JsonObject& top, Circuit& c, KeptSections& kept, FileLeftovers& leftovers,
               int& format) {
  const JsonValue* f = Member(top, "format");
  if (!f) return At("format", "champ manquant");
  const auto n = Integer(*f, 1, 65535);
  if (!n) return At("format", "entier de 1 à 65535 attendu");
  format = static_cast<int>(*n);
  if (format > CurrentFormat && format > SectionsFormat(top))
    return "Ce fichier vient d'une version plus récente de Vorn (format " + std::to_string(format) +
           ") : cette version lit le format " + std::to_string(CurrentFormat);
  for (const JsonMember& member : top) {
    const std::string& key = member.first;
    const JsonValue& value = member.second;
    if (key == "format") continue;
    const auto form = std::find_if(TableForms.begin(), TableForms.end(),
                                   [&](const json::TableForm& t) { return t.key == key; });
    if (form != TableForms.end()) {
      if (Error bad = ReadTable(value, static_cast<int>(form - TableForms.begin()), c)) return bad;
    } else if (key == "spare") {
      const JsonArray* a = value.Array();
      if (!a || a->size() != 2) return At("spare", "tableau de 2 valeurs attendu");
      for (std::size_t w = 0; w < 2; ++w) {
        const auto word = Integer((*a)[w], 0, 65535);
        if (!word) return At(Indexed("spare", static_cast<int>(w)), "entier de 0 à 65535 attendu");
        leftovers.spare[w] = static_cast<std::uint16_t>(*word);
      }
    } else if (key == "grafcet") {
      if (Error bad = json::ReadGrafcetMember(value, c.grafcet)) return bad;
    } else if (key == "sections") {
      if (Error bad = ReadSections(value, kept)) return bad;
    } else if (key == "trailing") {
      std::optional<std::vector<std::uint8_t>> bytes = FromHex(value);
      if (!bytes) return At("trailing", "octets en hexadécimal attendus");
      leftovers.trailing = std::move(*bytes);
    } else {
      return At(key, "champ inconnu");
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CircuitFileToJson(std::span<const std::uint8_t> file,
                                             std::string& json) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  KeptSections kept;
  FileLeftovers leftovers;
  if (auto error = ParseCircuit(file, *c, &kept, &leftovers)) return error;
  json = FormOf(*c, kept, leftovers);
  return std::nullopt;
}

std::optional<std::string> JsonToCircuitFile(std::string_view text,
                                             std::vector<std::uint8_t>& file) {
  std::string error;
  const std::optional<JsonValue> doc = ParseJson(text, error);
  if (!doc) return error;
  const JsonObject* top = doc->Object();
  if (!top) return std::string("JSON : un objet attendu, avec \"format\" et les tables");
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  KeptSections kept;
  FileLeftovers leftovers;
  int format = 0;
  if (Error bad = ReadForm(*top, *c, kept, leftovers, format)) return bad;

  std::vector<std::uint8_t> bytes = SerializeCircuit(*c, kept, &leftovers);
  // The loader has the last word: what it refuses is no circuit file, and what
  // it reads otherwise than the form says (bytes after the records that begin
  // like a block) would not come back as they are.
  auto check = std::make_unique<Circuit>();
  ResetCircuit(*check);
  KeptSections keptBack;
  FileLeftovers leftoversBack;
  if (auto refused = ParseCircuit(bytes, *check, &keptBack, &leftoversBack)) return refused;
  if (keptBack != kept || leftoversBack != leftovers)
    return At("trailing", "ces octets se lisent comme un bloc d'extension");
  const int expected = FileFormat(*c, kept);
  if (format != expected)
    return At("format", std::to_string(expected) + " attendu, " +
                            (expected == TablesOnlyFormat
                                 ? std::string("ce circuit n'ayant ni nom ni section")
                             : expected == GrafcetFormat && c->grafcet.stepCount > 0
                                 ? std::string("d'après son GRAFCET")
                             : expected == SettingsFormat && SettingsSection(*c)
                                 ? std::string("d'après ses réglages")
                                 : std::string("d'après ses noms et ses sections")));
  file = std::move(bytes);
  return std::nullopt;
}

}  // namespace vorn
