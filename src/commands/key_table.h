// The program's keys as one table: each row is a key with its modifiers,
// the command it runs, when it acts and what the help says of it. The window
// and the page translate their key events into a KeyStroke, find its row
// here and run it; the help lists its keys from it; the page learns from it
// which keys it must keep from the browser.
#pragma once

#include <cstdint>
#include <span>

#include "commands/command_table.h"
#include "commands/file_commands.h"
#include "commands/history_commands.h"
#include "workspace/input_state.h"
#include "workspace/workspace.h"

namespace vorn {

enum class KeyCode : std::uint8_t { Escape, F1, Tab, Space, Enter, Character };

// Modifier bits; Alt stands for every modifier but Ctrl and Shift (AltGr, Meta).
namespace keymod {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Ctrl = 1;
inline constexpr std::uint8_t Shift = 2;
inline constexpr std::uint8_t Alt = 4;
inline constexpr std::uint8_t All = Ctrl | Shift | Alt;
}  // namespace keymod

// Where a key may be: the main keyboard, the numeric keypad, or either.
enum class KeyPad : std::uint8_t { Main, Keypad, Either };

// A key as a platform reports it.
struct KeyStroke {
  KeyCode code = KeyCode::Character;
  char character = 0;  // for KeyCode::Character: printable ASCII, letters in capitals
  bool keypad = false;
  std::uint8_t modifiers = keymod::None;
};

// When a row acts: at any time, while no tool runs, or while run mode waits
// for a click.
enum class KeyWhen : std::uint8_t { Always, Idle, Running };

// The programs a row belongs to.
enum class Platform : std::uint8_t { Desktop = 1, Page = 2 };
namespace platforms {
inline constexpr std::uint8_t Desktop = 1;
inline constexpr std::uint8_t Page = 2;
inline constexpr std::uint8_t Both = Desktop | Page;
}  // namespace platforms

// What the help says of a key, or of several rows that it names together.
struct KeyHelp {
  const char* name = nullptr;  // null: the row is named by the line of a row before it
  const char* meaning = nullptr;
};

struct KeyRow {
  KeyCode code;
  char character;  // for KeyCode::Character
  KeyPad pad;
  std::uint8_t modifiers;  // held, exactly, apart from those ignored
  std::uint8_t ignored;    // may be held or not
  // A command of the menu's table runs as its item does, and only while the
  // item is enabled; any other runs `run`, or is the platform's own.
  CommandId command;
  KeyWhen when;
  std::uint8_t programs;
  void (*run)(Workspace&) = nullptr;
  // The command may change the circuit: the record of the last run, and its
  // diagram, end before it runs.
  bool endsRunRecord = false;
  KeyHelp help = {};
};

// The functions of the keys that need nothing but the workspace.
inline void SaveCircuitFromKey(Workspace& ws) {
  SaveCircuit(ws);
}
inline void EscapeFromKey(Workspace& ws) {
  OnEscape(ws.input);
}
inline void MarkNextDevice(Workspace& ws) {
  OnRunKey(ws.input, RunKey::Next);
}
inline void MarkPreviousDevice(Workspace& ws) {
  OnRunKey(ws.input, RunKey::Previous);
}
inline void ClickMarkedDevice(Workspace& ws) {
  OnRunKey(ws.input, RunKey::Click);
}

// Every key, in the order the help lists them; the first row a key matches
// is the one it runs. Constant data, so that the help can gather its lines at
// compile time.
// clang-format off
inline constexpr KeyRow KeyRows[] = {
  {KeyCode::Escape, 0, KeyPad::Either, keymod::None, keymod::All, CommandId::EscapeKey,
   KeyWhen::Always, platforms::Both, &EscapeFromKey, false,
   {"Échap", "termine l'outil en cours ou l'exécution, comme le bouton droit et « Retour »"}},
  {KeyCode::Character, 'Z', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::UndoChange,
   KeyWhen::Idle, platforms::Both, &UndoChange, true,
   {"Ctrl+Z", "annule la dernière modification du circuit (quand aucun outil n'est en cours)"}},
  {KeyCode::Character, 'Y', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::RedoChange,
   KeyWhen::Idle, platforms::Both, &RedoChange, true,
   {"Ctrl+Y, Ctrl+Maj+Z", "rétablit la modification annulée"}},
  {KeyCode::Character, 'Z', KeyPad::Either, keymod::Ctrl | keymod::Shift, keymod::None,
   CommandId::RedoChange, KeyWhen::Idle, platforms::Both, &RedoChange, true},
  {KeyCode::Character, 'S', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::SaveCircuit,
   KeyWhen::Idle, platforms::Desktop, &SaveCircuitFromKey, false,
   {"Ctrl+S", "Enregistrer : écrit le circuit dans le fichier d'où il vient ou où il a été "
    "enregistré (quand aucun outil n'est en cours) ; un nouveau circuit est enregistré comme "
    "avec « Enregistrer sous... »"}},
  {KeyCode::Character, 'S', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::SaveCircuit,
   KeyWhen::Idle, platforms::Page, &SaveCircuitFromKey, false,
   {"Ctrl+S", "Enregistrer : télécharge le circuit sous son nom (quand aucun outil n'est en "
    "cours) ; la première fois, le nom est demandé comme avec « Enregistrer sous... »"}},
  {KeyCode::Character, 'O', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::OpenCircuit,
   KeyWhen::Idle, platforms::Both, nullptr, false,
   {"Ctrl+O", "« Ouvrir... » (quand aucun outil n'est en cours)"}},
  {KeyCode::Character, 'D', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::ToggleDiagram,
   KeyWhen::Always, platforms::Both, nullptr, false,
   {"Ctrl+D", "ouvre ou ferme le « Diagramme des phases », pendant une exécution et après"}},
  {KeyCode::Character, 'P', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::PrintSheet,
   KeyWhen::Idle, platforms::Desktop, nullptr, false,
   {"Ctrl+P, Ctrl+Maj+P",
    "aperçu avant impression de la fiche de cours (quand aucun outil n'est en cours) : le "
    "schéma, le cartouche et, après une exécution, le diagramme des phases, à droite du "
    "schéma ou, avec Maj, sur une deuxième page"}},
  {KeyCode::Character, 'P', KeyPad::Either, keymod::Ctrl | keymod::Shift, keymod::None,
   CommandId::PrintSheetOwnPage, KeyWhen::Idle, platforms::Desktop, nullptr, false},
  {KeyCode::Character, 'P', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::PrintSheet,
   KeyWhen::Idle, platforms::Page, nullptr, false,
   {"Ctrl+P, Ctrl+Maj+P",
    "imprime la fiche de cours (quand aucun outil n'est en cours), comme le bouton "
    "« Imprimer » : le schéma, le cartouche et, après une exécution, le diagramme des phases, "
    "à droite du schéma ou, avec Maj, sur une deuxième page"}},
  {KeyCode::Character, 'P', KeyPad::Either, keymod::Ctrl | keymod::Shift, keymod::None,
   CommandId::PrintSheetOwnPage, KeyWhen::Idle, platforms::Page, nullptr, false},
  {KeyCode::Character, '+', KeyPad::Keypad, keymod::Ctrl, keymod::Shift | keymod::Alt,
   CommandId::ZoomIn, KeyWhen::Idle, platforms::Both, nullptr, false,
   {"Ctrl et + (pavé numérique ou clavier principal)", "Loupe + : agrandit le dessin"}},
  {KeyCode::Character, '+', KeyPad::Main, keymod::Ctrl, keymod::Shift, CommandId::ZoomIn,
   KeyWhen::Idle, platforms::Both},
  // The key that bears + on most keyboards, without Shift.
  {KeyCode::Character, '=', KeyPad::Main, keymod::Ctrl, keymod::None, CommandId::ZoomIn,
   KeyWhen::Idle, platforms::Both},
  {KeyCode::Character, '-', KeyPad::Keypad, keymod::Ctrl, keymod::Shift | keymod::Alt,
   CommandId::ZoomOut, KeyWhen::Idle, platforms::Both, nullptr, false,
   {"Ctrl et - (pavé numérique ou clavier principal)", "Loupe - : réduit le dessin"}},
  {KeyCode::Character, '-', KeyPad::Main, keymod::Ctrl, keymod::Shift, CommandId::ZoomOut,
   KeyWhen::Idle, platforms::Both},
  {KeyCode::Tab, 0, KeyPad::Either, keymod::None, keymod::None, CommandId::MarkNextDevice,
   KeyWhen::Running, platforms::Both, &MarkNextDevice, false,
   {"Tab, Maj+Tab", "pendant l'exécution : place la marque sur le dispositif suivant ou "
    "précédent (distributeurs à bouton poussoir, boutons poussoirs, commutateurs, puis "
    "l'horloge)"}},
  {KeyCode::Tab, 0, KeyPad::Either, keymod::Shift, keymod::None, CommandId::MarkPreviousDevice,
   KeyWhen::Running, platforms::Both, &MarkPreviousDevice},
  {KeyCode::Space, 0, KeyPad::Either, keymod::None, keymod::None, CommandId::ClickMarkedDevice,
   KeyWhen::Running, platforms::Both, &ClickMarkedDevice, false,
   {"Espace, Entrée", "pendant l'exécution : clique le dispositif marqué, comme le bouton "
    "gauche (sur l'horloge : un pas de temps)"}},
  {KeyCode::Enter, 0, KeyPad::Either, keymod::None, keymod::None, CommandId::ClickMarkedDevice,
   KeyWhen::Running, platforms::Both, &ClickMarkedDevice},
  {KeyCode::Character, 'B', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::ToggleLibrary,
   KeyWhen::Always, platforms::Both, nullptr, false,
   {"Ctrl+B", "ouvre ou ferme la « Bibliothèque » : chaque composant avec son symbole, son nom "
    "et son rôle ; choisir un composant puis cliquer sur le dessin le pose, comme "
    "« Nouveau Composant », ou le glisser sur le dessin, où il se pose là où on le lâche, "
    "et la bibliothèque reste ouverte pour le suivant"}},
  {KeyCode::Character, 'G', KeyPad::Either, keymod::Ctrl, keymod::None, CommandId::ToggleGrafcet,
   KeyWhen::Always, platforms::Both, nullptr, false,
   {"Ctrl+G", "ouvre ou ferme le « GRAFCET » du circuit : ses étapes, ses transitions et leurs "
    "actions et réceptivités, à modifier par ses boutons ou ses touches ; pendant "
    "l'exécution, les étapes actives y portent un jeton"}},
  {KeyCode::F1, 0, KeyPad::Either, keymod::None, keymod::None, CommandId::ToggleHelp,
   KeyWhen::Always, platforms::Both, nullptr, false, {"F1", "ouvre ou ferme cette aide"}},
};
// clang-format on

// Every row of KeyRows.
std::span<const KeyRow> KeyTable();
// The row at `index` in KeyTable, or null.
const KeyRow* KeyRowAt(int index);
int IndexOfKeyRow(const KeyRow& row);

// The first row of `program` that `stroke` is, or null.
const KeyRow* FindKey(const KeyStroke& stroke, Platform program);
// Whether the row acts now.
bool KeyActs(const KeyRow& row, const Workspace& ws);
// The item of the menu the row runs, or null for a key of its own.
const MenuCommand* MenuItemOf(const KeyRow& row);

}  // namespace vorn
