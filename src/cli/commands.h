// The commands of vorn-cli. Each takes the arguments that follow its name and
// returns the exit status. To add one: declare it here, define it in its own
// file, and add a row to the command table in main.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuit.h"
#include "model/extension_block.h"

namespace vorn::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFileError = 1;  // the message is already on standard error
inline constexpr int ExitUsage = 2;      // main prints the command's usage line

using Args = std::span<const std::string>;

// Keeps Qt's own notes (about the environment, the runtime folder, fonts)
// off standard error, which carries the commands' messages only. Qt's errors
// still get there.
void QuietQtNotes();

// Says whether args[i], which starts with '-', is one of a command's options;
// an option with a value takes args[i + 1] too and moves i on to it.
using OptionReader = std::function<bool(Args args, std::size_t& i)>;

// The operands of a command (its files and actions), in order. A lone "--"
// ends the options: after it every argument is an operand. Before it, an
// argument that starts with '-' is an option, and one that `option` does not
// know (any, without a reader) makes the result nullopt, a usage error: a
// file name is never taken from a mistyped option.
std::optional<std::vector<std::string>> Operands(Args args, const OptionReader& option = {});

// What a command says when the memory it needs is refused.
inline constexpr std::string_view MemoryRefusedText = "vorn-cli : mémoire insuffisante";

// Prints MemoryRefusedText on standard error and returns ExitFileError.
int ReportMemoryRefused();

// Prints "path : text" on standard error and returns ExitFileError; a
// failure for want of memory is reported as ReportMemoryRefused does.
int ReportFileError(const std::string& path, const std::string& text);

// The same for a file an export could not write:
// Impossible de créer le fichier "path". text
int ReportCannotCreate(const std::string& path, const std::string& text);

// Why a file could not be written at `path` now, in the words the write
// itself would use (a folder that does not exist or cannot be written, a
// folder in the file's place...); nothing when it could. A command checks its
// output with it before its work, so that a long run does not end on a
// failure known from the start; the file is left as it was, and nothing is
// left behind.
std::optional<std::string> OutputRefusal(const std::string& path);

// Starts from an empty circuit and loads the file into it, as the program does
// at start-up, with the sections of its extension block this version does not
// know into `kept` when given, so that a command that saves the circuit again
// writes them back. Reports a failure on standard error and returns false.
bool LoadInput(const std::string& path, Circuit& c, KeptSections* kept = nullptr);

int Check(Args args);    // check IN.vrn [OUT.vrn]
int Svg(Args args);      // svg IN.vrn OUT.svg
int Png(Args args);      // png IN.vrn OUT.png [--zoom Z] [--bw]
int Run(Args args);      // run IN.vrn OUT.vrn ACTION...
int Jpeg(Args args);     // jpeg IN.vrn OUT
int Bmp(Args args);      // bmp IN.vrn OUT
int Emf(Args args);      // emf IN.vrn OUT
int Trace(Args args);    // trace IN.vrn ACTION...
int Diagram(Args args);  // diagram IN.vrn OUT.svg|OUT.png ACTION...
// pdf IN.vrn OUT.pdf [--bw] [--page A4|A3|Letter] [--diagram-page] [ACTION...]
int Pdf(Args args);
int Convert(Args args);  // convert IN.vrn|IN.json OUT.json|OUT.vrn
int Grafcet(Args args);  // grafcet IN.vrn OUT.svg|OUT.png

// The picture format a file's extension names, in any case.
enum class PictureFormat { Svg, Png, Unknown };
PictureFormat PictureFormatOf(const std::string& path);

// Writes an exported file atomically; on failure prints the French message
// naming the file and returns ExitFileError.
int WriteExportFile(const std::string& path, std::span<const std::uint8_t> bytes);
// The same for a picture file, which is nothing when the memory to draw or
// encode the picture was refused: that is reported as ReportMemoryRefused
// does, and the file is left as it was.
int WritePictureFile(const std::string& path,
                     const std::optional<std::vector<std::uint8_t>>& bytes);

}  // namespace vorn::cli
