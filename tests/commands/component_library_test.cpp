// The "Bibliothèque": each entry places, through the scripted host, exactly
// the records the palette places for its sample at the same spot, with the
// palette's placing prompt, as one change for undo.

#include "edit/component_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands/help_text.h"
#include "commands/history_commands.h"
#include "commands/key_table.h"
#include "commands/menu_commands.h"
#include "edit/outline_drag.h"
#include "edit/palette.h"
#include "edit/palette_catalogue.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/part_settings.h"
#include "model/table_info.h"
#include "support/recording_surface.h"
#include "support/scripted_host.h"

namespace vorn {
namespace {

using test::RecordingSurface;
using test::ScriptedHost;

// Where the palette shows the sample of an entry, in circuit units.
struct Spot {
  float x, y;
};

Spot PaletteSpot(const LibraryEntry& e) {
  const auto at = [&](const auto& group) {
    const auto& s = group[static_cast<std::size_t>(e.item - 1)];
    return Spot{s.x, s.y};
  };
  switch (e.kind) {
    case pick::Cylinder:
      return at(palette::Cylinders);
    case pick::Valve:
      return at(palette::Valves);
    case pick::ControlElement:
      return at(palette::ControlElements);
    case pick::Memory:
      return {50, 220};
    case pick::Sequencer:
      return {20, 330};
    case pick::PowerSource:
      return {640, 460};
    case pick::ControlSource:
      return {640, 500};
    case pick::PowerJunction:
      return {680, 460};
    case pick::ControlJunction:
      return {680, 500};
  }
  ADD_FAILURE() << "no sample for kind " << int{e.kind};
  return {};
}

struct Session {
  Session() {
    ws->host = &host;
    ws->draw.DrawSurface = &surface;
    ws->draw.ZoomFactor = 1.1f;
    // A circuit of the user's own, which both placements must keep.
    AddCylinder(ws->circuit, cylinderkind::DoubleActing, 150, 250);
    AddPowerSource(ws->circuit, 300, 400);
    ws->history.Start(ws->circuit);
  }
  std::vector<std::uint8_t> Bytes() const { return SerializeCircuit(ws->circuit); }
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ScriptedHost host{ws->input};
  RecordingSurface surface;
};

std::vector<std::string> Texts(const ScriptedHost& h) {
  std::vector<std::string> texts;
  for (const test::ShownStatus& s : h.statuses) texts.push_back(s.text);
  return texts;
}

// Every entry of a palette sample against its sample, both dropped at pixel
// (250, 150).
TEST(ComponentLibrary, EveryEntryPlacesThePaletteRecordsOfItsSample) {
  std::set<std::pair<int, int>> seen;
  bool byFinger = false;
  for (const LibraryEntry& entry : LibraryEntries()) {
    if (entry.part != LibraryPart::PaletteSample) continue;
    byFinger = !byFinger;
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(seen.insert({entry.kind, entry.item}).second) << "entry listed twice";
    EXPECT_GT(std::strlen(entry.description), 20u);

    Session palette;
    const Spot spot = PaletteSpot(entry);
    palette.host.Click(static_cast<int>(std::lround(spot.x * 1.1)),
                       static_cast<int>(std::lround(spot.y * 1.1)));
    // Every other entry is dropped by a finger, the others by the mouse, on
    // the palette as from the library.
    if (byFinger) {
      palette.host.Touch(250, 150);
    } else {
      palette.host.Click(250, 150);
    }
    palette.host.AnswerText("4");
    AddComponent(*palette.ws);

    Session library;
    if (byFinger) {
      library.host.Touch(250, 150);
    } else {
      library.host.Move(240, 140).Move(250, 150).Click(250, 150);
    }
    library.host.AnswerText("4");
    AddLibraryEntry(*library.ws, entry);

    EXPECT_EQ(SerializeCircuit(library.ws->circuit), SerializeCircuit(palette.ws->circuit));
    EXPECT_NE(SerializeCircuit(library.ws->circuit), Session().Bytes());
    // The palette's placing step, from its prompt on.
    const std::vector<std::string> texts = Texts(library.host);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), PalettePlacePrompt);
    EXPECT_EQ(library.host.statuses.front().colour, palette.host.statuses.at(1).colour);
    EXPECT_EQ(palette.host.statuses.at(1).text, PalettePlacePrompt);
    EXPECT_EQ(library.host.messages.size(), palette.host.messages.size());
    EXPECT_EQ(library.ws->history.UndoableSteps(), 1);
    EXPECT_EQ(palette.ws->history.UndoableSteps(), 1);
  }
  // Every sample of the palette is in the library.
  EXPECT_EQ(seen.size(), palette::Cylinders.size() + palette::Valves.size() +
                             palette::ControlElements.size() + 6);
}

const LibraryEntry& EntryNamed(std::string_view name) {
  for (const LibraryEntry& e : LibraryEntries())
    if (e.name == name) return e;
  ADD_FAILURE() << "no entry " << name;
  return LibraryEntries()[0];
}

// The parts only the library offers go through the palette's placing step
// with an outline of their own, and land under the pointer as the part their
// constructor makes, with its initial setting; the rest of the circuit stays.
TEST(ComponentLibrary, EachPartOfTheLibrarysOwnIsPlacedWithItsInitialSetting) {
  struct Case {
    const char* name;
    std::uint8_t outline;
    std::function<void(Circuit&, float, float)> expected;
  };
  const Case cases[] = {
      {"Temporisation travail", outline::Timer,
       [](Circuit& c, float x, float y) {
         AddControlElement(c, elementkind::OnDelayTimer, 1, x, y);
       }},
      {"Temporisation repos", outline::Timer,
       [](Circuit& c, float x, float y) {
         AddControlElement(c, elementkind::OffDelayTimer, 1, x, y);
       }},
      {"Compteur", outline::Counter, [](Circuit& c, float x, float y) { AddCounter(c, x, y); }},
      {"Réducteur de débit unidirectionnel", outline::FlowControl,
       [](Circuit& c, float x, float y) { AddFlowControl(c, x, y); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const LibraryEntry& entry = EntryNamed(test.name);
    EXPECT_EQ(entry.item, 0);
    EXPECT_GT(std::strlen(entry.description), 20u);
    Session s;
    // The dropped part's "Propriétés" opens at once; cancelled, it keeps its
    // initial setting.
    s.host.Move(240, 140).Click(250, 150).AnswerProperties(std::nullopt);
    AddLibraryEntry(*s.ws, entry);

    Session expected;
    test.expected(expected.ws->circuit, 250, 150);
    EXPECT_EQ(SerializeCircuit(s.ws->circuit), SerializeCircuit(expected.ws->circuit));
    const Circuit& c = s.ws->circuit;
    const Circuit& e = expected.ws->circuit;
    if (entry.kind == pick::ControlElement) {
      ASSERT_EQ(c.controlElement.count, 1);
      EXPECT_EQ(c.controlElement.Extra(1).settings.value, DelaySetting.initial);
    } else if (entry.kind == pick::Memory) {
      ASSERT_EQ(c.memory.count, 1);
      EXPECT_EQ(c.memory.Extra(1).kind, memorykind::Counter);
      EXPECT_EQ(c.memory.Extra(1).settings.value, PresetSetting.initial);
    } else {
      ASSERT_EQ(c.valve.count, 1);
      EXPECT_EQ(c.valve[1].valveType, valvetype::FlowControl);
      EXPECT_EQ(c.valve.Extra(1).settings.value, SlowdownSetting.initial);
      EXPECT_EQ(e.valve.Extra(1).settings.value, SlowdownSetting.initial);
    }
    ASSERT_FALSE(s.host.statuses.empty());
    EXPECT_EQ(s.host.statuses.front().text, PalettePlacePrompt);
    EXPECT_EQ(s.host.statuses.front().colour, PaletteStatusColour);
    EXPECT_TRUE(s.host.messages.empty());
    EXPECT_EQ(s.ws->history.UndoableSteps(), 1);

    // The outline that followed the pointer is the part's own, drawn where
    // the drag draws it and nothing else.
    test::RecordingSurface drawn;
    {
      Session alone;
      alone.host.Click(250, 150);
      test::RecordingSurface outline;
      DrawState d{1.1f, &outline, Black};
      alone.ws->draw = d;
      DragOutline(*alone.ws, test.outline);
      ASSERT_FALSE(outline.lines.empty());
      Session library;
      library.ws->draw = DrawState{1.1f, &drawn, Black};
      library.host.Click(250, 150).AnswerProperties(std::nullopt);
      AddLibraryEntry(*library.ws, entry);
      ASSERT_GE(drawn.lines.size(), outline.lines.size());
      for (std::size_t i = 0; i < outline.lines.size(); ++i) {
        EXPECT_EQ(drawn.lines[i].from.x, outline.lines[i].from.x) << i;
        EXPECT_EQ(drawn.lines[i].to.y, outline.lines[i].to.y) << i;
        EXPECT_EQ(drawn.lines[i].pen.mode, PenMode::Invert) << i;
      }
    }

    // Escape places nothing.
    Session cancelled;
    cancelled.host.Move(200, 120).Escape();
    AddLibraryEntry(*cancelled.ws, entry);
    EXPECT_EQ(SerializeCircuit(cancelled.ws->circuit), Session().Bytes());
    EXPECT_EQ(cancelled.ws->history.UndoableSteps(), 0);
  }
}

// A table without room for the part says so and places nothing: the guards
// of the palette's groups, which keep room for their samples.
TEST(ComponentLibrary, APartOfTheLibrarysOwnIsRefusedWhenItsTableIsFull) {
  struct Case {
    const char* name;
    std::function<void(Circuit&)> fill;
  };
  const Case cases[] = {
      {"Temporisation repos",
       [](Circuit& c) {
         while (c.controlElement.count < limit::ControlElements)
           AddControlElement(c, elementkind::PushButton, 1, 10, 10);
       }},
      {"Compteur",
       [](Circuit& c) {
         while (c.memory.count < limit::Memories) AddMemory(c, 1, 10, 10);
       }},
      {"Réducteur de débit unidirectionnel",
       [](Circuit& c) {
         while (c.valve.count <= limit::ValvesAtMost) AddFlowControl(c, 10, 10);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Session s;
    test.fill(s.ws->circuit);
    const std::vector<std::uint8_t> before = SerializeCircuit(s.ws->circuit);
    AddLibraryEntry(*s.ws, EntryNamed(test.name));
    EXPECT_EQ(SerializeCircuit(s.ws->circuit), before);
    ASSERT_EQ(s.host.messages.size(), 1u);
    EXPECT_NE(s.host.messages[0].text.find("ne peut plus"), std::string::npos);
  }
}

// "Nouveau Composant" keeps its sheet: the same samples, none of the parts
// only the library offers.
TEST(ComponentLibrary, ThePaletteOffersNoneOfTheLibrarysOwnParts) {
  auto c = std::make_unique<Circuit>();
  test::RecordingSurface surface;
  DrawState d{StartZoom, &surface, Black};
  palette::ShowPalette(*c, d);
  EXPECT_EQ(c->cylinder.count, 2);
  EXPECT_EQ(c->valve.count, 14);
  EXPECT_EQ(c->controlElement.count, 6);
  EXPECT_EQ(c->memory.count, 1);
  for (int i = 1; i <= c->valve.count; ++i) EXPECT_FALSE(IsFlowControl(c->valve[i].valveType));
  for (int i = 1; i <= c->controlElement.count; ++i)
    EXPECT_EQ(ElementSettingOf(c->controlElement[i].kind), nullptr);
  EXPECT_EQ(c->memory.Extra(1).kind, memorykind::Memory);
  // Its texts are the captions, the hints and the logic cells' labels: no
  // setting is written.
  EXPECT_EQ(surface.texts.size(), 8u + 2 + 3 + 3);
}

TEST(ComponentLibrary, EscapeOrTheRightButtonPlacesNothing) {
  for (const bool right : {false, true}) {
    Session s;
    const std::vector<std::uint8_t> before = SerializeCircuit(s.ws->circuit);
    s.host.Move(200, 120);
    if (right) {
      s.host.RightClick(200, 120);
    } else {
      s.host.Escape();
    }
    AddLibraryEntry(*s.ws, LibraryEntries()[0]);
    EXPECT_EQ(SerializeCircuit(s.ws->circuit), before);
    EXPECT_EQ(s.ws->history.UndoableSteps(), 0);
    EXPECT_FALSE(s.ws->app.ToolActive);
  }
}

// The setting of the part an entry placed in `s`, which held `before`'s
// counts; nullptr for a part without one.
const SettingInfo* PlacedSetting(Session& s, const std::array<std::int16_t, TableCount>& before,
                                 ElementSettings** value = nullptr) {
  const std::array<std::int16_t, TableCount> now = CircuitCounts(s.ws->circuit);
  for (int t = 0; t < TableCount; ++t) {
    const auto i = static_cast<std::size_t>(t);
    if (now[i] != before[i] + 1) continue;
    if (const SettingInfo* setting = SettingOfPart(s.ws->circuit, t, now[i])) {
      if (value) *value = SettingsOfPart(s.ws->circuit, t, now[i]);
      return setting;
    }
  }
  return nullptr;
}

// "Propriétés" opens on a placed part that has a setting, and only then: a
// cancel keeps the part with the value it is placed with, in the one change.
TEST(ComponentLibrary, OnlyAPartWithASettingHasItsPropertiesAskedAsItIsPlaced) {
  for (const LibraryEntry& entry : LibraryEntries()) {
    SCOPED_TRACE(entry.name);
    Session s;
    const std::array<std::int16_t, TableCount> before = CircuitCounts(s.ws->circuit);
    s.host.Click(250, 150);
    if (entry.kind == pick::Sequencer) s.host.AnswerText("4");
    s.host.AnswerProperties(std::nullopt);
    AddLibraryEntry(*s.ws, entry);
    ElementSettings* value = nullptr;
    const SettingInfo* setting = PlacedSetting(s, before, &value);
    EXPECT_NE(CircuitCounts(s.ws->circuit), before) << "placed";
    EXPECT_EQ(s.host.propertyDialogs.size(), setting ? 1u : 0u);
    if (setting) {
      EXPECT_EQ(value->value, setting->initial);
    }
    EXPECT_EQ(s.ws->history.UndoableSteps(), 1);
  }
}

// Enabled by itself once the library lists a part with a setting.
TEST(ComponentLibrary, AnEntryWithASettingIsSetAsItIsPlacedInOneChange) {
  int withSetting = 0;
  for (const LibraryEntry& entry : LibraryEntries()) {
    Session probe;
    const std::array<std::int16_t, TableCount> counts = CircuitCounts(probe.ws->circuit);
    probe.host.Click(250, 150);
    if (entry.kind == pick::Sequencer) probe.host.AnswerText("4");
    probe.host.AnswerProperties(std::nullopt);
    AddLibraryEntry(*probe.ws, entry);
    const SettingInfo* setting = PlacedSetting(probe, counts);
    if (!setting) continue;
    ++withSetting;
    SCOPED_TRACE(entry.name);
    Session s;
    const std::vector<std::uint8_t> empty = s.Bytes();
    const std::array<std::int16_t, TableCount> before = CircuitCounts(s.ws->circuit);
    s.host.Click(250, 150)
        .AnswerProperties(std::vector<std::string>{"", std::to_string(setting->most + 1)})
        .AnswerProperties(std::vector<std::string>{"", std::to_string(setting->most)});
    AddLibraryEntry(*s.ws, entry);
    ElementSettings* value = nullptr;
    ASSERT_EQ(PlacedSetting(s, before, &value), setting);
    EXPECT_EQ(value->value, setting->most);
    ASSERT_EQ(s.host.propertyDialogs.size(), 1u) << "it stayed open over the refusal";
    EXPECT_EQ(s.host.messages.back().text, SettingRangeMessage(*setting));
    EXPECT_EQ(s.ws->history.UndoableSteps(), 1);
    UndoChange(*s.ws);
    EXPECT_EQ(s.Bytes(), empty);
  }
  if (withSetting == 0) GTEST_SKIP() << "no entry of the library places a part with a setting yet";
}

TEST(ComponentLibrary, AFullTableRefusesTheEntryWithAMessage) {
  Session s;
  while (s.ws->circuit.cylinder.count < limit::Cylinders)
    AddCylinder(s.ws->circuit, cylinderkind::SpringReturn, 10, 10);
  const std::vector<std::uint8_t> before = SerializeCircuit(s.ws->circuit);
  AddLibraryEntry(*s.ws, *LibraryEntryAt(18));  // a cylinder
  EXPECT_EQ(SerializeCircuit(s.ws->circuit), before);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_NE(s.host.messages[0].text.find("ne peut plus"), std::string::npos);
}

TEST(ComponentLibrary, FamiliesComeInOrderEachOnceWithItsSymbolDrawn) {
  std::vector<LibraryFamily> order;
  for (const LibraryEntry& e : LibraryEntries())
    if (order.empty() || order.back() != e.family) order.push_back(e.family);
  const std::vector<LibraryFamily> expected = {
      LibraryFamily::Sources,           LibraryFamily::Valves, LibraryFamily::Cylinders,
      LibraryFamily::SensorsAndButtons, LibraryFamily::Logic,  LibraryFamily::TimersAndCounters,
      LibraryFamily::SpeedControl};
  EXPECT_EQ(order, expected);
  EXPECT_STREQ(LibraryFamilyName(LibraryFamily::SensorsAndButtons), "Capteurs et boutons");
  EXPECT_STREQ(LibraryFamilyName(LibraryFamily::TimersAndCounters), "Temporisations et compteurs");
  EXPECT_STREQ(LibraryFamilyName(LibraryFamily::SpeedControl), "Réglage de vitesse");
  for (const LibraryEntry& e : LibraryEntries()) {
    SCOPED_TRACE(e.name);
    test::RecordingSurface symbol(64, 48);
    DrawLibrarySymbol(e, symbol);
    const auto inside = [](Pixel p) { return p.x >= 0 && p.x <= 64 && p.y >= 0 && p.y <= 48; };
    EXPECT_FALSE(symbol.lines.empty() && symbol.polygons.empty() && symbol.ellipses.empty());
    for (const test::DrawnEllipse& ellipse : symbol.ellipses)
      EXPECT_TRUE(inside({ellipse.x1, ellipse.y1}) && inside({ellipse.x2, ellipse.y2}));
    for (const test::DrawnLine& l : symbol.lines) EXPECT_TRUE(inside(l.from) && inside(l.to));
    for (const test::DrawnPolygon& poly : symbol.polygons)
      for (Pixel p : poly.points) EXPECT_TRUE(inside(p));
  }
  EXPECT_EQ(LibraryEntryAt(-1), nullptr);
  EXPECT_EQ(LibraryEntryAt(static_cast<int>(LibraryEntries().size())), nullptr);
}

TEST(ComponentLibrary, CtrlBTogglesTheLibraryAtAnyTimeAndTheHelpSaysSo) {
  for (const Platform p : {Platform::Desktop, Platform::Page}) {
    const KeyRow* row = FindKey({KeyCode::Character, 'B', false, keymod::Ctrl}, p);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->command, CommandId::ToggleLibrary);
    EXPECT_EQ(row->when, KeyWhen::Always);
  }
  for (const HelpProgram p : {HelpProgram::Desktop, HelpProgram::Page}) {
    bool listed = false;
    for (const HelpLine& line : HelpKeys(p))
      if (std::string(line.what) == "Ctrl+B")
        listed = std::string(line.meaning).find("Bibliothèque") != std::string::npos;
    EXPECT_TRUE(listed);
  }
}

}  // namespace
}  // namespace vorn
