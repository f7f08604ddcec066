#include "commands/clipboard_text.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "json/circuit_json.h"
#include "model/circuit_file.h"

namespace vorn {

std::string CopyAsText(const Circuit& copy) {
  std::string json;
  // The bytes come from the writer itself, which the reader always takes.
  (void)CircuitFileToJson(SerializeCircuit(copy), json);
  return json;
}

std::optional<std::string> CopyFromText(std::string_view text, Circuit& copy) {
  std::vector<std::uint8_t> file;
  if (std::optional<std::string> refusal = JsonToCircuitFile(text, file)) return refusal;
  auto read = std::make_unique<Circuit>();
  ResetCircuit(*read);
  if (std::optional<std::string> refusal = ParseCircuit(file, *read)) return refusal;
  copy = *read;
  return std::nullopt;
}

}  // namespace vorn
