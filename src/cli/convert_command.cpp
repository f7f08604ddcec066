// convert IN OUT: between a circuit file (.vrn) and its JSON form (.json), in
// either direction, as the two extensions say. Nothing is lost either way: a
// file converted to its form and back gives its own bytes.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "json/circuit_json.h"
#include "model/circuit_file.h"
#include "model/file_io.h"

namespace vorn::cli {

namespace {

enum class Form { Circuit, Json };

std::optional<Form> FormOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c | 0x20); });
  if (extension == "vrn") return Form::Circuit;
  if (extension == "json") return Form::Json;
  return std::nullopt;
}

}  // namespace

int Convert(Args args) {
  const auto files = Operands(args);
  if (!files || files->size() != 2) return ExitUsage;
  const std::string& in = (*files)[0];
  const std::string& out = (*files)[1];
  const std::optional<Form> from = FormOf(in);
  const std::optional<Form> to = FormOf(out);
  for (const auto& [path, form] : {std::pair{&in, from}, std::pair{&out, to}})
    if (!form) {
      std::cerr << "vorn-cli convert : « " << *path
                << " » n'a pas une extension connue (.vrn ou .json)\n";
      return ExitUsage;
    }

  std::vector<std::uint8_t> bytes;
  // One byte more than a JSON form may hold tells a form that is too long.
  const std::size_t bound = *from == Form::Circuit ? MaxCircuitFileSize() : MaxCircuitJsonSize + 1;
  if (auto error = ReadFileBytes(in, bound, bytes)) return ReportFileError(in, *error);
  std::vector<std::uint8_t> circuit;
  if (*from == Form::Json) {
    if (bytes.size() > MaxCircuitJsonSize)
      return ReportFileError(
          in, "Texte JSON de plus de " + std::to_string(MaxCircuitJsonSize) + " octets");
    const std::string text(bytes.begin(), bytes.end());
    if (auto error = JsonToCircuitFile(text, circuit)) return ReportFileError(in, *error);
  } else {
    circuit = std::move(bytes);
  }

  std::string json;
  // A circuit file is checked as the loader checks it, in either direction.
  if (auto error = CircuitFileToJson(circuit, json)) return ReportFileError(in, *error);
  const std::vector<std::uint8_t> written =
      *to == Form::Json ? std::vector<std::uint8_t>(json.begin(), json.end()) : circuit;
  if (auto error = WriteFileAtomically(out, written)) return ReportFileError(out, *error);
  return ExitOk;
}

}  // namespace vorn::cli
