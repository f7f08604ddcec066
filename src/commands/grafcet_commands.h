// The GRAFCET's editor that the desktop's window and the page's panel share: a
// selection in the chart (by a click, through the chart's hit test, or by the
// keyboard, in the order the chart reads from top to bottom) and the edits of
// its buttons, each one change of the history, refused with a French message
// that changes nothing. The shells only draw the chart and pass the clicks,
// the buttons and the keys here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "grafcet/chart_layout.h"
#include "grafcet/chart_problems.h"
#include "workspace/workspace.h"

namespace vorn {

inline constexpr const char* GrafcetWindowTitle = "GRAFCET";

enum class ChartCommand : std::uint8_t {
  AppendStep,     // the next step of the sequence after the last one
  CloseLoop,      // a transition from the last step back to the initial one
  AddStep,        // a step without link
  AddTransition,  // a transition from the selected step, asked for
  EditSelected,   // the selected step's or transition's dialog
  DeleteSelected,
  SaveSvg,  // the chart as an SVG file, asked for a name; no change of the circuit
  SelectNext,
  SelectPrevious,
};

// The editor's buttons, in their order, with their captions and the key
// that does the same in the chart's window and panel.
struct ChartButton {
  ChartCommand command;
  const char* caption;
  const char* key;  // as the help names it
  const char* meaning;
};
inline constexpr ChartButton ChartButtons[] = {
    {ChartCommand::AppendStep, "Étape suivante", "N",
     "ajoute l'étape suivante de la séquence, reliée à la dernière par une transition "
     "(touche N)"},
    {ChartCommand::CloseLoop, "Boucler", "B",
     "ajoute la transition qui ramène la dernière étape à l'étape initiale (touche B)"},
    {ChartCommand::AddStep, "Étape", "E", "ajoute une étape sans liaison (touche E)"},
    {ChartCommand::AddTransition, "Transition", "T",
     "ajoute une transition depuis l'étape sélectionnée ; ses étapes avant et après sont "
     "demandées (touche T)"},
    {ChartCommand::EditSelected, "Modifier...", "Entrée",
     "modifie l'étape sélectionnée (actions, numéro, initiale) ou la transition "
     "(réceptivité, numéro, étapes avant et après) ; aussi par un double clic (touche Entrée)"},
    {ChartCommand::DeleteSelected, "Supprimer", "Suppr",
     "supprime l'étape ou la transition sélectionnée (touche Suppr)"},
    {ChartCommand::SaveSvg, "Image SVG...", "S",
     "enregistre le GRAFCET tel qu'il est dessiné dans un fichier .SVG (touche S)"},
};

// A key pressed in the chart's window or panel.
enum class ChartKey : std::uint8_t { Tab, BackTab, Up, Down, Left, Right, Enter, Delete, Letter };
// The command of a key (a letter in capitals), or nothing.
std::optional<ChartCommand> ChartCommandOfKey(ChartKey key, char letter = 0);

// The chart of the workspace's circuit as its windows draw it.
struct ChartView {
  GrafcetProblems problems;
  GrafcetLayout layout;
};
ChartView ViewOfChart(const Circuit& c);

// The rectangle that shows the selection, in the chart's pixels; nothing
// when nothing is selected.
std::optional<ChartBox> SelectionBox(const GrafcetLayout& layout, const ChartHit& selection);

class GrafcetEditor {
 public:
  explicit GrafcetEditor(Workspace& ws) : ws_(ws) {}

  // A step (an action selects its step), a transition, or nothing.
  const ChartHit& Selection() const { return selection_; }
  // A click at a pixel of the chart selects what is there.
  void ClickAt(Pixel p);
  // Runs a command of the editor; an edit does nothing while a tool runs.
  void Run(ChartCommand command);
  // Whether the last command changed the circuit.
  bool Changed() const { return changed_; }

 private:
  void Edit(ChartCommand command);
  void Select(ChartHit::Kind kind, int index);
  void MoveSelection(int by);
  // The dialogs of the selection; false when cancelled.
  void EditStep(int step);
  void EditTransition(int transition, bool adding);
  // The selection after the chart changed: kept while it exists.
  void KeepSelectionValid();

  Workspace& ws_;
  ChartHit selection_;
  bool changed_ = false;
};

}  // namespace vorn
