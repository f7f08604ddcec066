#include "commands/key_table.h"

#include <iterator>

namespace vorn {

namespace {

bool SameKey(const KeyRow& row, const KeyStroke& stroke) {
  if (row.code != stroke.code) return false;
  if (row.code == KeyCode::Character && row.character != stroke.character) return false;
  if (row.pad == KeyPad::Main && stroke.keypad) return false;
  if (row.pad == KeyPad::Keypad && !stroke.keypad) return false;
  return (stroke.modifiers & ~row.ignored & keymod::All) == row.modifiers;
}

}  // namespace

std::span<const KeyRow> KeyTable() {
  return KeyRows;
}

const KeyRow* KeyRowAt(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(KeyRows))) return nullptr;
  return &KeyRows[index];
}

int IndexOfKeyRow(const KeyRow& row) {
  return static_cast<int>(&row - std::begin(KeyRows));
}

const KeyRow* FindKey(const KeyStroke& stroke, Platform program) {
  const auto bit = static_cast<std::uint8_t>(program);
  for (const KeyRow& row : KeyRows)
    if ((row.programs & bit) != 0 && SameKey(row, stroke)) return &row;
  return nullptr;
}

bool KeyActs(const KeyRow& row, const Workspace& ws) {
  switch (row.when) {
    case KeyWhen::Always:
      return true;
    case KeyWhen::Idle:
      return !ws.app.ToolActive;
    case KeyWhen::Running:
      return ws.input.RunPickActive;
  }
  return false;
}

const MenuCommand* MenuItemOf(const KeyRow& row) {
  for (const MenuCommand& command : MenuCommandTable)
    if (command.id == row.command) return &command;
  return nullptr;
}

}  // namespace vorn
