// The circuit-file commands of the "Fichier" menu and the close question.
#pragma once

#include <optional>
#include <string>

#include "workspace/host.h"
#include "workspace/workspace.h"

namespace vorn {

// The dialogs of the circuit file; the filters differ only in the capital F.
FileDialogSpec CircuitOpenDialog(const AppState& app);
FileDialogSpec CircuitSaveDialog(const AppState& app);

// The question asked before an edited circuit is replaced or the window closes.
inline constexpr const char* SaveQuestion = "Sauver le fichier ?";

enum class SaveOutcome { Saved, Cancelled, Failed };

// The window title: "VORN " and the current file's name without its folder,
// or "Vorn" for a circuit that has no file yet.
std::string WindowCaption(const AppState& app);

// "Enregistrer sous...": asks for a name and writes the circuit there. A
// failed write is reported and leaves any previous file as it was. A
// successful one makes the file the current one and the circuit unmodified,
// and the state written is the one the history knows as saved.
SaveOutcome SaveCircuitAs(Workspace& ws);
// "Enregistrer" (Ctrl+S): writes the circuit over the file it was opened from
// or last saved to, as "Enregistrer sous..." writes, with the same outcome;
// a circuit without such a file is saved as "Enregistrer sous..." does.
SaveOutcome SaveCircuit(Workspace& ws);
// "Ouvrir...": offers to save an edited circuit, asks for a file and loads it,
// with a new history. A file that cannot be read or is not a valid circuit is
// reported and changes nothing.
void OpenCircuit(Workspace& ws);
// "Nouveau": offers to save an edited circuit, then starts an empty one with
// a new history.
void NewCircuit(Workspace& ws);
// Whether the main window may close now.
bool ConfirmClose(Workspace& ws);

// Loads `path` into the workspace's circuit; on failure the French error text
// is returned and the circuit is untouched.
std::optional<std::string> LoadCircuit(Workspace& ws, const std::string& path);
// Shows the error of a failed file operation.
void ReportFileError(Workspace& ws, const std::string& text);

}  // namespace vorn
