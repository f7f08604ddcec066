// "Nouveau Composant" end to end: the palette is shown on a recording surface,
// the scripted host clicks a sample's marker, then the new component's place.

#include "edit/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/menu_commands.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "render/primitives.h"
#include "support/recording_surface.h"
#include "support/scripted_host.h"

namespace vorn {
namespace {

using test::RecordingSurface;
using test::ScriptedHost;

// The drawing test below takes 0xFF0000 as blue, so the high byte of an Rgb value is blue and the
// low byte red.
constexpr Rgb PaletteBlue = 0xF0CAA6;
// The group tests subtract from this total: losing the cylinders leaves 26 markers, the valves 14,
// the control elements 22, and a single sample 27. Adding a sample to the palette means changing
// those numbers as well.
constexpr int SampleCount = 28;  // 2 cylinders, 14 valves, 6 control elements, 6 singles

// The pixel of a sample's reference point on the palette, shown at zoom 1.1.
int PalettePixel(float c) {
  // lround takes halves away from zero, so a sample at 95 gives 104.5 and is clicked at pixel 105,
  // while one at 30 gives exactly 33.
  return static_cast<int>(std::lround(c * 1.1));
}

// A scripted host that also keeps the default text each input box offered.
class PromptHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  // One entry per box, in the order the boxes opened, so a test can check what was offered when
  // the question is repeated.
  std::vector<std::string> defaults;
  // Checks the caption on every call, notes the offered text, then lets the base class supply the
  // next scripted answer, so the script works as it does with a plain ScriptedHost.
  std::optional<std::string> AskText(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override {
    EXPECT_EQ(caption, "Vorn");
    // The view is copied into a string of its own because the caller's buffer need not outlive the
    // call.
    defaults.emplace_back(initial);
    return ScriptedHost::AskText(caption, prompt, initial);
  }
};

// A small circuit of the user's own, none of it near a palette sample.
void BuildOwnCircuit(Circuit& c) {
  // Puts something into several of the tables the palette also uses, so a sample that stayed
  // behind or a user record that was lost shows up in the comparison of records.
  AddCylinder(c, cylinderkind::DoubleActing, 150, 250);
  AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 350, 60, 1);
  AddPowerSource(c, 300, 400);
  AddControlElement(c, elementkind::LatchingSwitch, 1, 520, 120);
  PowerLine& line = c.powerLine.Append();
  line.vertexCount = 2;
  // Vertices are numbered from 1. The midpoint of this line is (200, 50), which the test of the
  // circuit's own records clicks on.
  line.vertexX[1] = 180, line.vertexY[1] = 50, line.vertexX[2] = 220, line.vertexY[2] = 50;
  line.ends[1].kind = line.ends[2].kind = pick::None;
  TextLabel& text = c.textLabel.Append();
  text.x = 500, text.y = 400, text.size = 1, text.length = 1, text.chars[0] = 'T';
}

// The records in use and the counts of two circuits are the same.
template <class Table>
void ExpectSameTable(const Table& actual, const Table& expected, const char* name) {
  // A fatal assertion in a helper leaves only the helper. It keeps the loop from running past the
  // expected records, while the caller still goes on to compare the remaining tables.
  ASSERT_EQ(actual.count, expected.count) << name;
  // Records are numbered from 1 to count, so index 0 is not compared. The comparison is of raw
  // bytes, which covers every field without naming it, and the message gives the table and index
  // that differ.
  for (int i = 1; i <= actual.count; ++i)
    EXPECT_EQ(std::memcmp(&actual[i], &expected[i], sizeof actual[i]), 0) << name << " " << i;
}

// Actuators are compared as a table of their own, because they can outnumber what the valves refer
// to. The pick floors are not part of this check; ExpectFloorsCleared looks at them.
void ExpectSameRecords(const Circuit& a, const Circuit& e) {
  ExpectSameTable(a.cylinder, e.cylinder, "cylinder");
  ExpectSameTable(a.valve, e.valve, "valve");
  ExpectSameTable(a.valveActuator, e.valveActuator, "valveActuator");
  ExpectSameTable(a.powerLine, e.powerLine, "powerLine");
  ExpectSameTable(a.controlLine, e.controlLine, "controlLine");
  ExpectSameTable(a.powerSource, e.powerSource, "powerSource");
  ExpectSameTable(a.controlElement, e.controlElement, "controlElement");
  ExpectSameTable(a.controlSource, e.controlSource, "controlSource");
  ExpectSameTable(a.powerJunction, e.powerJunction, "powerJunction");
  ExpectSameTable(a.controlJunction, e.controlJunction, "controlJunction");
  ExpectSameTable(a.memory, e.memory, "memory");
  ExpectSameTable(a.sequencer, e.sequencer, "sequencer");
  ExpectSameTable(a.textLabel, e.textLabel, "textLabel");
}

// Picking skips records at or under their table's floor. A floor left above zero after the palette
// closes would make the user's first records impossible to pick, so all of them must be back at 0.
void ExpectFloorsCleared(const PickFloors& f) {
  for (std::int16_t v : f) EXPECT_EQ(v, 0);
}

// One program's state, drawing on a recording surface and driven by a script.
struct Session {
  // Connects the workspace to the host and surface of this session. Tests pass a zoom other than
  // 1.1 when they want to see that the palette puts the user's own zoom back.
  explicit Session(float zoom = 1.1f) {
    ws.host = &host;
    ws.draw.DrawSurface = &surface;
    ws.draw.ZoomFactor = zoom;
  }
  // The workspace holds pointers to this object's host and surface, and a copy would still point
  // at those of the original.
  Session(const Session&) = delete;

  // Takes palette units and compares in pixels at zoom 1.1, with one pixel of tolerance for
  // rounding. Markers are numbered from 1, like the records.
  bool MarkerNear(float x, float y) const {
    const PickMarkers& m = ws.app.markers;
    for (int i = 1; i <= m.count; ++i)
      if (std::hypot(m.x[i] - x * 1.1, m.y[i] - y * 1.1) < 1.0) return true;
    return false;
  }

  // Drops the colours, so a test can compare the whole sequence of status texts with one list.
  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const test::ShownStatus& s : host.statuses) texts.push_back(s.text);
    return texts;
  }

  // Must stay declared before the host: members are initialised in order of declaration, and the
  // host is constructed with a reference to this workspace's input.
  Workspace ws;
  PromptHost host{ws.input};
  RecordingSurface surface;
};

// The expected result is not written out field by field. The same constructor is run on a copy of
// the circuit, and the palette has to produce identical records.
struct PlaceCase {
  const char* name;
  float sampleX, sampleY;
  std::function<void(Circuit&)> expected;  // the constructor call placing it at (200, 100)
  std::optional<std::string> message;      // the message shown after the placement
};

// Every sample of the palette, placed with a click at pixel (200, 100).
TEST(Palette, EverySamplePlacesItsComponentAtTheClickedPixel) {
  using C = Circuit;
  // Sample positions are in palette units, before the scaling by 1.1. The 3/2, 4/2 and 5/2 rows
  // lie at y 225, 280 and 335, with the detent, two-pilot and spring versions at x 270, 430 and
  // 608.
  const std::vector<PlaceCase> cases = {
      {"single-acting cylinder",
       10,
       30,
       [](C& c) { AddCylinder(c, cylinderkind::SpringReturn, 200, 100); },
       {}},
      {"double-acting cylinder",
       10,
       95,
       [](C& c) { AddCylinder(c, cylinderkind::DoubleActing, 200, 100); },
       {}},
      {"3/2 push button detent",
       270,
       225,
       [](C& c) {
         AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 100,
                  1);
       },
       {}},
      {"3/2 pilot spring",
       608,
       225,
       [](C& c) {
         AddValve(c, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 200, 100,
                  1);
       },
       {}},
      {"3/2 two pilots",
       430,
       225,
       [](C& c) {
         AddValve(c, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 200,
                  100, 1);
       },
       {}},
      {"4/2 push button detent",
       270,
       280,
       [](C& c) {
         AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 100,
                  1);
       },
       {}},
      {"4/2 pilot spring",
       608,
       280,
       [](C& c) {
         AddValve(c, valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 200, 100,
                  1);
       },
       {}},
      {"4/2 two pilots",
       430,
       280,
       [](C& c) {
         AddValve(c, valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 200,
                  100, 1);
       },
       {}},
      {"5/2 push button detent",
       270,
       335,
       [](C& c) {
         AddValve(c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 100,
                  1);
       },
       {}},
      {"5/2 pilot spring",
       608,
       335,
       [](C& c) {
         AddValve(c, valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 200, 100,
                  1);
       },
       {}},
      {"5/2 two pilots",
       430,
       335,
       [](C& c) {
         AddValve(c, valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 200,
                  100, 1);
       },
       {}},
      {"2/2 closed detent",
       270,
       170,
       [](C& c) {
         // The 2/2 samples have no piloted version. This row holds closed with detent, open with
         // detent and closed with spring, all worked by a push button.
         AddValve(c, valvetype::TwoTwoClosed, actuatorkind::PushButton, actuatorkind::Detent, 200,
                  100, 1);
       },
       {}},
      {"2/2 open detent",
       430,
       170,
       [](C& c) {
         AddValve(c, valvetype::TwoTwoOpen, actuatorkind::PushButton, actuatorkind::Detent, 200,
                  100, 1);
       },
       {}},
      {"2/2 closed spring",
       608,
       170,
       [](C& c) {
         AddValve(c, valvetype::TwoTwoClosed, actuatorkind::PushButton, actuatorkind::Spring, 200,
                  100, 1);
       },
       {}},
      {"4/3",
       608,
       30,
       [](C& c) {
         // The three-position valves stand above the others in the right-hand column, and both are
         // moved by a pilot on each side.
         AddValve(c, valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 200,
                  100, 1);
       },
       {}},
      {"5/3",
       608,
       85,
       [](C& c) {
         AddValve(c, valvetype::FiveThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 200,
                  100, 1);
       },
       {}},
      {"push button",
       20,
       450,
       [](C& c) { AddControlElement(c, elementkind::PushButton, 1, 200, 100); },
       {}},
      {"latching switch",
       70,
       450,
       [](C& c) { AddControlElement(c, elementkind::LatchingSwitch, 1, 200, 100); },
       {}},
      {"roller switch, no cylinder in reach", 120, 450,
       [](C& c) { AddControlElement(c, elementkind::RollerSwitch, 1, 200, 100); },
       std::string(UnreachableSwitchWarning)},
      {"AND cell",
       150,
       160,
       [](C& c) { AddControlElement(c, elementkind::AndCell, 1, 200, 100); },
       {}},
      {"OR cell",
       90,
       160,
       [](C& c) { AddControlElement(c, elementkind::OrCell, 1, 200, 100); },
       {}},
      {"inhibit cell",
       30,
       160,
       [](C& c) { AddControlElement(c, elementkind::InhibitCell, 1, 200, 100); },
       {}},
      {"memory, placed reset", 50, 220, [](C& c) { AddMemory(c, 1, 200, 100); }, {}},
      {"sequencer", 20, 330, [](C& c) { AddSequencer(c, 3, 200, 100); },
       std::string(SequencerWarning)},
      {"power source", 640, 460, [](C& c) { AddPowerSource(c, 200, 100); }, {}},
      {"control source", 640, 500, [](C& c) { AddControlSource(c, 200, 100); }, {}},
      {"power junction", 680, 460, [](C& c) { AddPowerJunction(c, 200, 100); }, {}},
      {"control junction", 680, 500, [](C& c) { AddControlJunction(c, 200, 100); }, {}},
  };
  for (const PlaceCase& pc : cases) {
    SCOPED_TRACE(pc.name);
    // Zoom 2 differs from the palette's 1.1. The component is nevertheless expected at (200, 100),
    // the very pixel clicked, so the position is neither divided by 2 nor by 1.1.
    Session session(2.0f);
    Workspace& w = session.ws;
    PromptHost& h = session.host;
    BuildOwnCircuit(w.circuit);
    // Copied before the palette opens. New records go behind the existing ones, so the match also
    // proves that the samples were gone before the component was created: otherwise its index and
    // the counts would differ.
    Circuit expected = w.circuit;
    pc.expected(expected);
    // The first click picks the sample at its palette position, the second drops the component.
    h.Click(PalettePixel(pc.sampleX), PalettePixel(pc.sampleY)).Click(200, 100);
    // Queued for every case but needed by the sequencer alone, whose expected record has 3 steps.
    // For the other samples the answer stays unused.
    h.AnswerText("3");

    NewComponent(w);

    ExpectSameRecords(w.circuit, expected);
    ExpectFloorsCleared(w.circuit.pickFloor);
    EXPECT_EQ(w.draw.ZoomFactor, 2.0f);
    // The marker list is still the one from the palette after the call returns, which is what lets
    // the tests inspect it afterwards.
    EXPECT_EQ(w.app.markers.count, SampleCount);
    // A completed placement shows the two prompts and nothing more. The size is asserted because
    // the next lines index the list.
    ASSERT_EQ(h.statuses.size(), 2u);
    EXPECT_EQ(h.statuses[1].text, PalettePlacePrompt);
    EXPECT_EQ(h.statuses[1].colour, PaletteBlue);
    // Only two samples bring up a message here: the roller switch, since no cylinder reaches (200,
    // 100), and the sequencer with its fixed warning. Everything else has to be placed silently.
    if (pc.message) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, *pc.message);
    } else {
      EXPECT_TRUE(h.messages.empty());
    }
  }
}

TEST(Palette, DrawsThePaletteAtZoomOnePointOneWithCaptionsAndHints) {
  Session session(2.0f);
  Workspace& ws = session.ws;
  PromptHost& host = session.host;
  RecordingSurface& surface = session.surface;
  // The palette is drawn before the first event is handled, so a single right click is enough to
  // get the whole drawing and then leave.
  host.RightClick();
  NewComponent(ws);

  ASSERT_FALSE(host.statuses.empty());
  EXPECT_EQ(host.statuses[0].colour, PaletteBlue);
  EXPECT_EQ(host.statuses[0].text, PaletteChoosePrompt);
  // Every sample is marked in blue.
  int markers = 0;
  // Markers are told apart from the rest of the drawing by their solid blue brush.
  for (const test::DrawnPolygon& p : surface.polygons)
    if (p.brush.solid && p.brush.colour == 0xFF0000) ++markers;
  EXPECT_EQ(markers, SampleCount);

  // Positions are surface pixels, already scaled: x 825 is 750 palette units times 1.1.
  struct Expected {
    std::string text;
    int x, y;
    Rgb colour;
  };
  // The accented letters are single bytes, 0xE9 being é in Latin-1, unlike the literal accents in
  // the message box texts further down. The last string is split because a hex escape takes in
  // every hex digit after it, and the e of "es" would otherwise become part of it.
  const std::vector<Expected> texts = {
      {"3/2", 825, 248, Black},
      {"5/3", 825, 105, Black},
      {"monostables", 704, 418, Black},
      {"Puissance", 699, 517, Red},
      {"Commande", 699, 561, Magenta},
      {"Les carrefours doivent \xE9tre cr\xE9\xE9s AVANT les canaux les alimentant", 220, 539,
       Black},
      {"Placer la roulette des capteurs de position DANS l'extr\xE9mit\xE9 des tiges de v\xE9rins",
       165, 462, Black},
      {"Les m\xE9moires doivent \xE9tre aliment\xE9"
       "es",
       11, 292, Black},
  };
  for (const Expected& e : texts) {
    SCOPED_TRACE(e.text);
    // Keeps a caption that was never drawn apart from one drawn in the wrong place. The search
    // does not stop at the first match, so every drawing of the same text must be at the expected
    // spot.
    bool found = false;
    for (const test::DrawnText& t : surface.texts)
      if (t.text == e.text) {
        found = true;
        EXPECT_EQ(t.x, e.x);
        EXPECT_EQ(t.y, e.y);
        EXPECT_EQ(t.colour, e.colour);
      }
    EXPECT_TRUE(found);
  }
}

struct CancelCase {
  const char* name;
  std::function<void(ScriptedHost&)> script;
  // True when a sample was picked before the cancel, which decides the status texts expected at
  // the end.
  bool reachedPlacement;
};

TEST(Palette, CancelOnThePaletteOrDuringTheDragCreatesNothing) {
  const std::vector<CancelCase> cases = {
      {"right click on the palette", [](ScriptedHost& h) { h.RightClick(30, 30); }, false},
      {"Escape on the palette", [](ScriptedHost& h) { h.Move(3, 3).Escape(); }, false},
      {"right click during the drag",
       [](ScriptedHost& h) {
         // Picks the single-acting cylinder and drags it, then right-clicks at a point where a
         // left click would have placed it.
         h.Click(PalettePixel(10), PalettePixel(30)).Move(250, 120).RightClick(200, 100);
       },
       true},
      {"Escape during the drag",
       [](ScriptedHost& h) { h.Click(PalettePixel(20), PalettePixel(330)).Escape(); }, true},
  };
  for (const CancelCase& cc : cases) {
    SCOPED_TRACE(cc.name);
    Session session(1.5f);
    Workspace& w = session.ws;
    PromptHost& h = session.host;
    BuildOwnCircuit(w.circuit);
    const Circuit before = w.circuit;
    cc.script(h);

    NewComponent(w);

    // A cancelled palette must leave the records byte for byte as they were, since the samples
    // stood in the same tables while it was shown.
    ExpectSameRecords(w.circuit, before);
    ExpectFloorsCleared(w.circuit.pickFloor);
    EXPECT_EQ(w.draw.ZoomFactor, 1.5f);
    EXPECT_TRUE(h.messages.empty());
    // Matters for the sequencer case: its step count is asked for only after the drop, so Escape
    // during the drag must come before any box.
    EXPECT_TRUE(h.textPrompts.empty());
    std::vector<std::string> statuses;
    for (const test::ShownStatus& st : h.statuses) statuses.push_back(st.text);
    // Cancelling on the palette resets the status to the title text in white. Cancelling during
    // the drag leaves the placement prompt as the last status shown by NewComponent.
    if (cc.reachedPlacement) {
      EXPECT_EQ(statuses, (std::vector<std::string>{std::string(PaletteChoosePrompt),
                                                    std::string(PalettePlacePrompt)}));
    } else {
      EXPECT_EQ(statuses, (std::vector<std::string>{std::string(PaletteChoosePrompt), "Vorn"}));
      EXPECT_EQ(h.statuses.back().colour, White);
    }
  }
}

// A type of its own lets EXPECT_THROW tell the planned failure from any other runtime_error raised
// on the way.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A host whose input box fails, as a dialog that cannot open would.
class FailingDialogHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  std::optional<std::string> AskText(std::string_view, std::string_view,
                                     std::string_view) override {
    // Thrown from inside the sequencer's step-count question, which comes after the drop and
    // before the sequencer is created.
    throw Failure("the dialog failed");
  }
};

// A failure while the samples stand behind the circuit's records, or after
// they are gone but before anything is created, must not leave a sample in
// the circuit, where the next save would write it.
TEST(Palette, AFailureInTheMiddleLeavesTheCircuitAsItWasAndTheToolModeLeft) {
  struct FailCase {
    const char* name;
    std::function<void(ScriptedHost&)> script;
  };
  // Run as a scripted step, so the exception comes out of the host's event handling while the
  // palette or the drag is waiting for input.
  const auto failingWait = [] { throw Failure("the wait failed"); };
  const std::vector<FailCase> cases = {
      {"the wait on the palette", [&](ScriptedHost& h) { h.Move(3, 3).Do(failingWait); }},
      {"the wait during the drag",
       [&](ScriptedHost& h) {
         h.Click(PalettePixel(10), PalettePixel(30)).Move(250, 120).Do(failingWait);
       }},
      {"the step-count dialog",
       [](ScriptedHost& h) { h.Click(PalettePixel(20), PalettePixel(330)).Click(200, 100); }},
  };
  for (const FailCase& fc : cases) {
    SCOPED_TRACE(fc.name);
    // Session always has a PromptHost, so the workspace is wired by hand here to use the host with
    // the failing dialog.
    auto ws = std::make_unique<Workspace>();
    FailingDialogHost host(ws->input);
    RecordingSurface surface;
    ws->host = &host;
    ws->draw.DrawSurface = &surface;
    ws->draw.ZoomFactor = 1.5f;
    BuildOwnCircuit(ws->circuit);
    // Compares the bytes a save would write, which is where a leftover sample would do its damage.
    const std::vector<std::uint8_t> before = SerializeCircuit(ws->circuit);
    fc.script(host);

    // Calls AddComponent, not NewComponent, because the test also covers tool mode: it must be
    // left again even though the exception passes through to the caller.
    EXPECT_THROW(AddComponent(*ws), Failure);

    EXPECT_EQ(SerializeCircuit(ws->circuit), before);
    ExpectFloorsCleared(ws->circuit.pickFloor);
    EXPECT_EQ(ws->draw.ZoomFactor, 1.5f);
    EXPECT_EQ(ws->draw.DrawSurface, &surface);
    EXPECT_FALSE(ws->app.ToolActive);
    // Exactly one change to true and one back to false, so the menus are restored once and not
    // toggled again by the clean-up.
    EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.statuses.back().text, "Vorn");
  }
}

TEST(Palette, TheCircuitsOwnRecordsCannotBePickedOnThePalette) {
  Session session;
  Workspace& ws = session.ws;
  PromptHost& host = session.host;
  BuildOwnCircuit(ws.circuit);
  const Circuit before = ws.circuit;
  // Clicks on the circuit's cylinder, valve, supply, control element, line
  // midpoint and text, where they would be at zoom 1.1, then a cancel.
  for (auto [x, y] :
       {std::pair{150, 250}, {350, 60}, {300, 400}, {520, 120}, {200, 50}, {500, 400}})
    host.Click(PalettePixel(static_cast<float>(x)), PalettePixel(static_cast<float>(y)));
  // None of the clicks before this one may end the pick. If one of them hit a record of the
  // circuit, the placement prompt would show up among the statuses.
  host.RightClick();

  NewComponent(ws);

  EXPECT_EQ(session.StatusTexts(),
            (std::vector<std::string>{std::string(PaletteChoosePrompt), "Vorn"}));
  // The number of markers equals the number of samples, so the user's records added none, even
  // though they are in the same tables.
  EXPECT_EQ(ws.app.markers.count, SampleCount);
  EXPECT_FALSE(session.MarkerNear(300, 400));
  EXPECT_FALSE(session.MarkerNear(500, 400));
  ExpectSameRecords(ws.circuit, before);
}

// Each case fills a table up to or just past the point where the palette still shows its group,
// then states what remains on the palette.
struct GuardCase {
  const char* name;
  std::function<void(Circuit&)> fill;
  int markers;
  // In palette units, and empty when the whole palette should be there. The marker count alone
  // would not tell which sample had gone.
  std::optional<std::pair<float, float>> missingSample;
  bool valveCaptions;
};

TEST(Palette, AGroupIsLeftOutWhenItsTableHasNoRoomForIt) {
  using C = Circuit;
  const auto repeat = [](int n, std::function<void(C&)> add) {
    // Both values are captured by copy because the returned function runs long after repeat has
    // returned.
    return [n, add](C& c) {
      for (int i = 0; i < n; ++i) add(c);
    };
  };
  // Each valve brings two actuators, so 20 valves and one stray make 41. Strays let the actuator
  // limit be tested apart from the valve limit.
  const auto valves = [](int n, int strayActuators) {
    return [n, strayActuators](C& c) {
      for (int i = 0; i < n; ++i)
        AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 300, 500,
                 1);
      // Actuators left behind by erased valves.
      for (int i = 0; i < strayActuators; ++i) AddValveActuator(c, actuatorkind::Spring, 0, 0);
    };
  };
  // The cases come close to each limit from both sides: 25 cylinders still leave the full palette
  // and 26 remove both cylinder samples; 48 power junctions are fine and 49 are not. For the
  // valves, 40 actuators are accepted and 41 remove all 14 samples, whichever valves they belong
  // to.
  const std::vector<GuardCase> cases = {
      {"25 cylinders",
       repeat(25, [](C& c) { AddCylinder(c, cylinderkind::SpringReturn, 400, 500); }),
       28,
       {},
       true},
      {"26 cylinders",
       repeat(26, [](C& c) { AddCylinder(c, cylinderkind::SpringReturn, 400, 500); }), 26,
       std::pair{10.f, 30.f}, true},
      {"20 valves", valves(20, 0), 28, {}, true},
      {"21 valves", valves(21, 0), 14, std::pair{270.f, 225.f}, false},
      {"20 valves, 41 actuators", valves(20, 1), 14, std::pair{608.f, 30.f}, false},
      {"no valve, 41 actuators", valves(0, 41), 14, std::pair{430.f, 170.f}, false},
      {"53 control elements",
       repeat(53, [](C& c) { AddControlElement(c, elementkind::PushButton, 1, 9, 9); }),
       28,
       {},
       true},
      {"54 control elements",
       repeat(54, [](C& c) { AddControlElement(c, elementkind::PushButton, 1, 9, 9); }), 22,
       std::pair{120.f, 450.f}, true},
      {"19 memories", repeat(19, [](C& c) { AddMemory(c, 1, 400, 500); }), 27,
       std::pair{50.f, 220.f}, true},
      {"4 sequencers", repeat(4, [](C& c) { AddSequencer(c, 2, 400, 500); }), 27,
       std::pair{20.f, 330.f}, true},
      {"49 power sources", repeat(49, [](C& c) { AddPowerSource(c, 1, 1); }), 27,
       std::pair{640.f, 460.f}, true},
      {"49 control sources", repeat(49, [](C& c) { AddControlSource(c, 1, 1); }), 27,
       std::pair{640.f, 500.f}, true},
      {"48 power junctions", repeat(48, [](C& c) { AddPowerJunction(c, 1, 1); }), 28, {}, true},
      {"49 power junctions", repeat(49, [](C& c) { AddPowerJunction(c, 1, 1); }), 27,
       std::pair{680.f, 460.f}, true},
      {"49 control junctions", repeat(49, [](C& c) { AddControlJunction(c, 1, 1); }), 27,
       std::pair{680.f, 500.f}, true},
  };
  for (const GuardCase& gc : cases) {
    SCOPED_TRACE(gc.name);
    Session session;
    Workspace& w = session.ws;
    PromptHost& h = session.host;
    RecordingSurface& s = session.surface;
    gc.fill(w.circuit);
    const Circuit before = w.circuit;
    h.RightClick();

    NewComponent(w);

    EXPECT_EQ(w.app.markers.count, gc.markers);
    // Every remaining marker has to be more than a pixel from where the missing sample would
    // stand.
    if (gc.missingSample) {
      const PickMarkers& m = w.app.markers;
      for (int i = 1; i <= m.count; ++i)
        EXPECT_GT(std::hypot(m.x[i] - gc.missingSample->first * 1.1,
                             m.y[i] - gc.missingSample->second * 1.1),
                  1.0);
    }
    // This caption belongs to the valve group and must disappear with it, so no label is left over
    // an empty area.
    bool captions = false;
    for (const test::DrawnText& t : s.texts) captions = captions || t.text == "monostables";
    EXPECT_EQ(captions, gc.valveCaptions);
    ExpectSameRecords(w.circuit, before);
  }
}

// With the actuator table as full as the palette allows, a valve still fits.
TEST(Palette, AValvePlacedWithThirtyFreeActuatorsStaysWithinTheTable) {
  Session session;
  Workspace& ws = session.ws;
  PromptHost& host = session.host;
  for (int i = 0; i < 5; ++i)
    AddValve(ws.circuit, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 300,
             500, 1);
  for (int i = 0; i < 30; ++i)
    AddValveActuator(ws.circuit, actuatorkind::Spring, 0, 0);  // left by erased valves
  // Five valves use 10 actuators and the strays 30, which makes 40 in a table of 70. The 14 sample
  // valves need 28 of the 30 free places while the palette is shown.
  ASSERT_EQ(ws.circuit.valveActuator.capacity - ws.circuit.valveActuator.count, 30);
  host.Click(PalettePixel(608), PalettePixel(85)).Click(200, 100);

  NewComponent(ws);

  EXPECT_EQ(ws.circuit.valve.count, 6);
  // 40 before, plus the two of the new valve. A higher count would mean that sample actuators were
  // still in the table when the valve was created.
  EXPECT_EQ(ws.circuit.valveActuator.count, 42);
  const Valve& v = ws.circuit.valve[6];
  EXPECT_EQ(v.valveType, valvetype::FiveThree);
  // The valve refers to its actuators by index, left one first, and they follow directly on the 40
  // that were there.
  EXPECT_EQ(v.leftActuator, 41);
  EXPECT_EQ(v.rightActuator, 42);
}

struct OutlineCase {
  const char* name;
  float sampleX, sampleY;
  // Absolute pixels for a pointer at (300, 200). The push button's segment, for example, starts 12
  // to the left of the pointer and runs 48 down.
  Pixel from, to;  // one segment of the outline that follows the pointer at (300, 200)
};

// Logic cells get their own outline; the other samples the outline of their kind.
TEST(Palette, TheDragShowsTheOutlineOfThePickedKind) {
  // One typical segment is enough to recognise an outline. The AND and inhibit cells share theirs,
  // while the roller switch has the same one as the push button.
  const std::vector<OutlineCase> cases = {
      {"push button", 20, 450, {288, 200}, {288, 248}},
      {"AND cell", 150, 160, {288, 206}, {250, 206}},
      {"inhibit cell", 30, 160, {288, 206}, {250, 206}},
      {"roller switch", 120, 450, {288, 200}, {288, 248}},
      {"valve", 270, 225, {300, 182}, {372, 182}},
      {"cylinder", 10, 95, {456, 179}, {456, 221}},
      {"power junction", 680, 460, {280, 200}, {320, 200}},
  };
  for (const OutlineCase& oc : cases) {
    SCOPED_TRACE(oc.name);
    Session session(1.0f);
    Workspace& w = session.ws;
    PromptHost& h = session.host;
    RecordingSurface& s = session.surface;
    h.Click(PalettePixel(oc.sampleX), PalettePixel(oc.sampleY)).Move(300, 200);
    // Forgets the palette and what the drag has drawn so far. Only lines drawn afterwards count,
    // with the pointer still at (300, 200).
    h.Do([&s] { s.Clear(); });
    h.RightClick(300, 200);

    NewComponent(w);

    bool found = false;
    for (const test::DrawnLine& l : s.lines) {
      // A segment counts in either direction, so the outline may be traced from whichever end.
      const bool same =
          l.from.x == oc.from.x && l.from.y == oc.from.y && l.to.x == oc.to.x && l.to.y == oc.to.y;
      const bool reversed =
          l.from.x == oc.to.x && l.from.y == oc.to.y && l.to.x == oc.from.x && l.to.y == oc.from.y;
      // Drawing a line a second time with an inverting pen restores what was underneath. Asking
      // for that mode keeps ordinary lines of the redrawn circuit from passing for the outline.
      found = found || ((same || reversed) && l.pen.mode == PenMode::Invert);
    }
    EXPECT_TRUE(found);
  }
}

struct ReachCase {
  float x, y;
  bool reachable;
};

TEST(SwitchReach, TheRollerMustLieWithinTheRodEndsTravelJustBelowTheAxis) {
  Circuit c;
  AddCylinder(c, cylinderkind::DoubleActing, 100, 100);
  // With the origin at (100, 100), x 275 is 175 to the right and just inside the lower limit, and
  // x 440 is 340 and just inside the upper one. All four limits are exclusive.
  const std::vector<ReachCase> cases = {
      {275, 120, true}, {274, 120, false},  // more than 174.2 right of the origin
      {440, 120, true}, {441, 120, false},  // less than 340.6 right of it
      {275, 101, true}, {275, 100, false},  // strictly below the origin
      {275, 139, true}, {275, 140, false},  // less than 40 below
      {275, 80, false},                     // above
  };
  for (const ReachCase& rc : cases) {
    SCOPED_TRACE(testing::Message() << rc.x << ", " << rc.y);
    EXPECT_EQ(SwitchReachableByCylinder(c, rc.x, rc.y), rc.reachable);
  }
  // With no cylinder in the circuit nothing can reach the switch, wherever it is.
  EXPECT_FALSE(SwitchReachableByCylinder(Circuit{}, 275, 120));
  AddCylinder(c, cylinderkind::SpringReturn, 0,
              50);  // a second cylinder that reaches where the first does not
  // From the first cylinder the point is only 100 to the right, which is too near. From the
  // second, at (0, 50), it is 200 to the right and 10 below, so one cylinder in reach is enough.
  EXPECT_TRUE(SwitchReachableByCylinder(c, 200, 60));
}

TEST(Palette, ARollerSwitchOutOfReachIsWarnedAboutAndDrawnInRedButKept) {
  // Both switches are at x 200. At y 120 the switch is 20 below the cylinder's axis and in reach;
  // at y 80 it is above the axis and gets the warning.
  for (auto [y, warned] : {std::pair{120, false}, {80, true}}) {
    SCOPED_TRACE(y);
    Session session;
    Workspace& w = session.ws;
    PromptHost& h = session.host;
    RecordingSurface& s = session.surface;
    // An origin at x 25 puts the switch 175 to the right, just past the lower limit of 174.2, so
    // only the height differs between the two passes.
    AddCylinder(w.circuit, cylinderkind::DoubleActing, 25, 100);
    h.Click(PalettePixel(120), PalettePixel(450));
    h.Do([&s] { s.Clear(); });  // forget the palette, which has red supplies
    h.Click(200, y);

    NewComponent(w);

    // The warning does not undo the placement: the switch is in the circuit in both passes.
    ASSERT_EQ(w.circuit.controlElement.count, 1);
    EXPECT_EQ(w.circuit.controlElement[1].kind, elementkind::RollerSwitch);
    EXPECT_EQ(w.circuit.controlElement[1].y, static_cast<float>(y));
    bool red = false;
    for (const test::DrawnLine& l : s.lines) red = red || l.pen.colour == Red;
    EXPECT_EQ(red, warned);
    if (warned) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text,
                "Ce capteur fin de course ne semble pas pouvoir être actionné par un vérin "
                "existant  !");
      EXPECT_EQ(h.messages[0].caption, "(pas) Vorn");
      EXPECT_EQ(h.messages[0].icon, MessageIcon::Exclamation);
    } else {
      EXPECT_TRUE(h.messages.empty());
    }
  }
}

struct StepCase {
  // An entry without a value stands for a box that returned no text. It does not end the question;
  // the box opens again.
  std::vector<std::optional<std::string>> answers;
  std::vector<std::string> defaults;  // the text each box offered
  int steps;
};

TEST(Palette, TheStepCountIsAskedUntilASingleDigitFromTwoToEight) {
  // The first offer is "9", which is itself out of range, so accepting it unchanged is refused.
  // After that each box offers the last text received, which is why a box without text leaves "x"
  // on offer. " 3" and "3 " are refused because the answer must be one character long.
  const std::vector<StepCase> cases = {
      {{"1", "9", "12", "", "2"}, {"9", "1", "9", "12", ""}, 2},
      {{"8"}, {"9"}, 8},
      {{std::nullopt, "x", std::nullopt, "5"}, {"9", "9", "x", "x"}, 5},
      {{"0", " 3", "3 ", "3"}, {"9", "0", " 3", "3 "}, 3},
  };
  for (const StepCase& sc : cases) {
    SCOPED_TRACE(sc.steps);
    Session session;
    Workspace& w = session.ws;
    PromptHost& h = session.host;
    h.Click(PalettePixel(20), PalettePixel(330)).Click(200, 100);
    for (const auto& a : sc.answers) h.AnswerText(a);

    NewComponent(w);

    EXPECT_EQ(h.defaults, sc.defaults);
    // One box per answer: nothing is asked after the first valid one, and none of the scripted
    // answers is left over.
    ASSERT_EQ(h.textPrompts.size(), sc.answers.size());
    EXPECT_EQ(h.textPrompts[0], "Entrez le nombre d'étapes (2 à 8)");
    ASSERT_EQ(w.circuit.sequencer.count, 1);
    EXPECT_EQ(w.circuit.sequencer[1].stepCount, sc.steps);
    EXPECT_EQ(w.circuit.sequencer[1].currentStep, 0);
    // Refused answers produce no message of their own. The only one is the wiring warning that
    // follows every sequencer.
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Attention : les sorties du séquenceur doivent alimenter DIRECTEMENT les "
              "distributeurs (du fait d'un bug persistant)");
  }
}

}  // namespace
}  // namespace vorn
