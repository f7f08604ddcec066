// The JSON form of a circuit file: a second writing of the same bytes that a
// person, a teacher's own tool or a version-control diff can read and write.
// Every table is an array named as the circuit's member that holds it
// ("cylinder", "valveActuator"...), every record an object whose members are
// its fields by the program's own names ("pointX", "leftActuatorKind"...),
// with "name" for a named part and, after its fields, the setting of a part
// whose kind has one ("delay", "slowdown", "preset" on a memory marked
// "kind": "counter"; json/record_fields.h). Padding and reserved bytes appear only when
// they are not zero; "grafcet" (the circuit's GRAFCET, json/grafcet_form.h)
// only when it has a step; "spare" (the header's two spare words), "sections" (the
// extension block's sections this version does not know) and "trailing" (the
// bytes a reader ignores) only when the file has them; "format" is the file's
// format. A file read into the form and written back gives the same bytes.
// The README describes the form; data/circuit.schema.json is its JSON Schema.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The longest JSON text read: far more than the largest circuit file needs.
inline constexpr std::size_t MaxCircuitJsonSize = 16u << 20;

// The form of a file's bytes. A file the circuit loader refuses is refused
// with its message.
std::optional<std::string> CircuitFileToJson(std::span<const std::uint8_t> file, std::string& json);

// The file's bytes from their form. Text that is not JSON, a member that is
// not a field, a value of the wrong type or out of its field's range, and a
// circuit the loader would refuse, are refused with a French message that
// names the place ("cylinder[3].pointX : nombre attendu"); records are
// numbered from 1, points as the program numbers them, other arrays from 0.
std::optional<std::string> JsonToCircuitFile(std::string_view json,
                                             std::vector<std::uint8_t>& file);

}  // namespace vorn
