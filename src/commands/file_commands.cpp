#include "commands/file_commands.h"

#include "model/circuit_file.h"
#include "model/file_io.h"
#include "render/redraw.h"

namespace vorn {

namespace {

// Asks whether to save an edited circuit before it goes. False when the user
// cancelled, or answered "Oui" and the circuit was not saved: the caller then
// keeps the circuit.
bool OfferToSave(Workspace& ws) {
  if (!ws.app.CircuitModified) return true;
  switch (ws.host->AskYesNoCancel(SaveQuestion)) {
    case Answer::Cancel:
      return false;
    case Answer::No:
      return true;
    case Answer::Yes:
      // "Oui" asks for the circuit to be kept: unless it was written, the
      // circuit stays, whether the save dialog was cancelled or the write failed.
      return SaveCircuitAs(ws) == SaveOutcome::Saved;
  }
  return false;
}

}  // namespace

std::string WindowCaption(const AppState& app) {
  if (app.CurrentFile.empty()) return "Vorn";
  const std::size_t slash = app.CurrentFile.rfind('/');
  return "VORN " +
         (slash == std::string::npos ? app.CurrentFile : app.CurrentFile.substr(slash + 1));
}

FileDialogSpec CircuitOpenDialog(const AppState& app) {
  return {"*.vrn", "fichier Vorn|*.vrn", app.OpenDialogName};
}

FileDialogSpec CircuitSaveDialog(const AppState& app) {
  return {"*.vrn", "Fichier Vorn|*.vrn", app.SaveDialogName};
}

void ReportFileError(Workspace& ws, const std::string& text) {
  ws.host->MessageBox(text, "Vorn", MessageIcon::Error);
}

std::optional<std::string> LoadCircuit(Workspace& ws, const std::string& path) {
  return LoadCircuitFile(path, ws.circuit, &ws.keptSections);
}

namespace {

// Writes the circuit to `path`, which becomes the current file.
SaveOutcome WriteCircuit(Workspace& ws, const std::string& path) {
  ws.app.CircuitFileName = path;
  if (std::optional<std::string> error = SaveCircuitFile(path, ws.circuit, ws.keptSections)) {
    // The message names the file, whose extension the dialog may have added.
    ReportFileError(ws, NamedFileErrorText(path, *error));
    return SaveOutcome::Failed;
  }
  // Undoing back to this state makes the circuit unmodified again.
  ws.history.Adopt(ws.circuit, ws.app.CircuitModified);
  ws.history.MarkSaved();
  ws.app.CircuitModified = false;
  ws.app.CurrentFile = path;
  return SaveOutcome::Saved;
}

}  // namespace

SaveOutcome SaveCircuitAs(Workspace& ws) {
  std::optional<std::string> path = ws.host->SaveFileDialog(CircuitSaveDialog(ws.app));
  if (!path) return SaveOutcome::Cancelled;
  ws.app.SaveDialogName = *path;
  return WriteCircuit(ws, *path);
}

SaveOutcome SaveCircuit(Workspace& ws) {
  if (ws.app.CurrentFile.empty()) return SaveCircuitAs(ws);
  return WriteCircuit(ws, ws.host->FileToSaveOver(ws.app.CurrentFile));
}

void OpenCircuit(Workspace& ws) {
  if (!OfferToSave(ws)) return;
  if (std::optional<std::string> path = ws.host->OpenFileDialog(CircuitOpenDialog(ws.app))) {
    ws.app.OpenDialogName = *path;
    if (std::optional<std::string> error = LoadCircuit(ws, *path)) {
      ReportFileError(ws, *error);
      return;
    }
    ws.app.CircuitModified = false;
    ws.app.CircuitFileName = *path;
    ws.app.CurrentFile = *path;
    ws.draw.ZoomFactor = 1.0f;
    ws.history.Start(ws.circuit);
  }
  Redraw(ws.circuit, ws.draw, false);
}

void NewCircuit(Workspace& ws) {
  if (!OfferToSave(ws)) return;
  ResetCircuit(ws.circuit);
  ws.keptSections.clear();
  ws.app.CurrentFile.clear();
  ws.history.Start(ws.circuit);
  ws.draw.ZoomFactor = 1.0f;
  Redraw(ws.circuit, ws.draw, false);
  ws.app.CircuitModified = false;
}

bool ConfirmClose(Workspace& ws) {
  if (ws.app.ToolActive) return false;
  return OfferToSave(ws);
}

}  // namespace vorn
