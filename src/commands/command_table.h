// The main window's menu bar as one table: each row is an item of the bar or
// of its "Fichier" menu, in display order, with its caption, what runs it and
// whether a running tool greys it. The Qt window and the web page build their
// menu bars from it; the keys that run its commands are rows of the table of
// keys (key_table.h).
//
// Most commands need nothing but the workspace: their row holds the function
// that runs them. A few need objects only a platform has (the picture desk,
// the size of the image widget, the About box, the window to close, the
// watcher that records a run): their row holds no function, and each
// platform runs them by their id. A new command is its function and its row;
// only a command of the second sort is also bound by each platform.
#pragma once

#include <cstdint>

#include "commands/export_commands.h"
#include "commands/file_commands.h"
#include "commands/menu_commands.h"
#include "commands/view_commands.h"
#include "workspace/workspace.h"

namespace vorn {

enum class CommandId : std::uint8_t {
  FileMenu,  // the "Fichier" menu itself, which holds the rows placed in it
  Spacer,    // an item of two blanks that does nothing
  NewCircuit,
  OpenCircuit,
  SaveCircuitAs,
  DrawInBlack,
  DrawInColour,
  CopyDrawingToClipboard,
  ExportJpeg,
  ExportEmf,
  ExportSvg,
  PrintWithPaintProgram,
  Quit,
  AddComponent,
  AddText,
  EraseItems,
  MoveItems,
  AddPowerLines,
  AddControlLines,
  StartRun,
  ZoomIn,
  ZoomOut,
  PanLeft,
  PanRight,
  PanUp,
  PanDown,
  EndTool,
  ShowAbout,
  // Commands of a key only (the table of keys, key_table.h).
  SaveCircuit,
  UndoChange,
  RedoChange,
  ToggleDiagram,
  ToggleHelp,
  PrintSheet,
  PrintSheetOwnPage,
  EscapeKey,
  MarkNextDevice,
  MarkPreviousDevice,
  ClickMarkedDevice,
  ToggleLibrary,
  ToggleGrafcet,
};

enum class MenuPlace : std::uint8_t { Bar, FileMenu };

enum class Gating : std::uint8_t {
  None,          // always enabled
  GreyedInTool,  // greyed while a tool runs; enabled otherwise
  OnlyInTool,    // enabled only while a tool runs; it runs inside that tool
};

struct MenuCommand {
  CommandId id;
  const char* caption;
  MenuPlace place;
  Gating gating;
  // Null for the commands each platform runs itself.
  void (*run)(Workspace&);
  // The command may change the circuit: the record of the last run, and its
  // diagram, end before it runs.
  bool endsRunRecord = false;
};

// "Enregistrer sous..." as a menu item, whose outcome nobody waits for.
inline void SaveCircuitAsFromMenu(Workspace& ws) {
  SaveCircuitAs(ws);
}

// Every item of the menu bar and of "Fichier", in display order.
// clang-format off
inline constexpr MenuCommand MenuCommandTable[] = {
  {CommandId::FileMenu, "Fichier", MenuPlace::Bar, Gating::GreyedInTool, nullptr},
  {CommandId::NewCircuit, "Nouveau", MenuPlace::FileMenu, Gating::None, &NewCircuit, true},
  {CommandId::OpenCircuit, "Ouvrir...", MenuPlace::FileMenu, Gating::None, &OpenCircuit, true},
  {CommandId::SaveCircuitAs, "Enregistrer sous...", MenuPlace::FileMenu, Gating::None,
   &SaveCircuitAsFromMenu},
  {CommandId::DrawInBlack, "Noir et blanc", MenuPlace::FileMenu, Gating::None, &DrawInBlack},
  {CommandId::DrawInColour, "Couleur", MenuPlace::FileMenu, Gating::None, &DrawInColour},
  {CommandId::CopyDrawingToClipboard, "Presse papier", MenuPlace::FileMenu, Gating::None, nullptr},
  {CommandId::ExportJpeg, "Sauver l'écran (.Jpg)", MenuPlace::FileMenu, Gating::None, nullptr},
  {CommandId::ExportEmf, "Sauver l'écran (.EMF)", MenuPlace::FileMenu, Gating::None, nullptr},
  {CommandId::ExportSvg, "Sauver l'écran (.SVG)", MenuPlace::FileMenu, Gating::None, &ExportSvg},
  {CommandId::PrintWithPaintProgram, "Mspaint (.Bmp) (Pour imprimer)", MenuPlace::FileMenu,
   Gating::None, nullptr},
  {CommandId::Quit, "Quitter", MenuPlace::FileMenu, Gating::None, nullptr},
  {CommandId::AddComponent, "Nouveau Composant", MenuPlace::Bar, Gating::GreyedInTool,
   &AddComponent, true},
  {CommandId::AddText, "Texte", MenuPlace::Bar, Gating::GreyedInTool, &AddText, true},
  {CommandId::EraseItems, "Effacer", MenuPlace::Bar, Gating::GreyedInTool, &EraseItems, true},
  {CommandId::MoveItems, "Déplacer", MenuPlace::Bar, Gating::GreyedInTool, &MoveItems, true},
  {CommandId::Spacer, "  ", MenuPlace::Bar, Gating::None, nullptr},
  {CommandId::AddPowerLines, "Circuit de Puissance", MenuPlace::Bar, Gating::GreyedInTool,
   &AddPowerLines, true},
  {CommandId::AddControlLines, "Circuit de Commande", MenuPlace::Bar, Gating::GreyedInTool,
   &AddControlLines, true},
  {CommandId::Spacer, "  ", MenuPlace::Bar, Gating::None, nullptr},
  // The platform keeps the record of the run for its diagram.
  {CommandId::StartRun, "Exécuter", MenuPlace::Bar, Gating::GreyedInTool, nullptr},
  {CommandId::Spacer, "  ", MenuPlace::Bar, Gating::None, nullptr},
  {CommandId::ZoomIn, "Loupe + ", MenuPlace::Bar, Gating::GreyedInTool, &ZoomIn},
  {CommandId::ZoomOut, "Loupe -", MenuPlace::Bar, Gating::GreyedInTool, &ZoomOut},
  {CommandId::PanLeft, "Gauche", MenuPlace::Bar, Gating::GreyedInTool, &PanLeft},
  {CommandId::PanRight, "Droite", MenuPlace::Bar, Gating::GreyedInTool, &PanRight},
  {CommandId::PanUp, "Dessus", MenuPlace::Bar, Gating::GreyedInTool, &PanUp},
  {CommandId::PanDown, "Dessous", MenuPlace::Bar, Gating::GreyedInTool, &PanDown},
  {CommandId::EndTool, "Retour", MenuPlace::Bar, Gating::OnlyInTool, &EndTool},
  {CommandId::ShowAbout, "A propos", MenuPlace::Bar, Gating::GreyedInTool, nullptr},
};
// clang-format on

// Whether the row's item is enabled now, in the menu bar of every platform.
constexpr bool CommandEnabled(const MenuCommand& command, bool toolActive) {
  switch (command.gating) {
    case Gating::None:
      return true;
    case Gating::GreyedInTool:
      return !toolActive;
    case Gating::OnlyInTool:
      return toolActive;
  }
  return true;
}

// The row of `id`; for the spacers, the first one.
constexpr const MenuCommand& MenuCommandOf(CommandId id) {
  for (const MenuCommand& command : MenuCommandTable)
    if (command.id == id) return command;
  return MenuCommandTable[0];
}

}  // namespace vorn
