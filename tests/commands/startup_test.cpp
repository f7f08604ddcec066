/*
 * Checks how the program's first argument becomes a circuit path and what start-up does with it.
 * CommandLineCircuitPath swaps the extension and consults the disk for its letter case; StartUp
 * then loads that file, resets the view and input state, draws on the given bitmap and returns the
 * window caption. A file that is missing or refused costs one message and leaves an empty circuit
 * without a name, but the drawing still takes place.
 */
#include "commands/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands_fixture.h"
#include "support/pipe_watchdog.h"

namespace vorn::test {
namespace {

using StartupTest = CommandsTest;

// The last extension is dropped and .VRN tried first, then a file whose extension differs only in
// case; with no match the name keeps .VRN. So "archive.tar.gz" loses only ".gz", and "mixed.txt"
// finds mixed.Vrn.
TEST_F(StartupTest, CommandLineNameGetsTheCircuitExtension) {
  std::filesystem::create_directories(Path("sub.d"));
  WriteBytes(Path("plan.VRN"), {});
  WriteBytes(Path("lower.vrn"), {});
  WriteBytes(Path("mixed.Vrn"), {});
  // This pair needs a file system that tells upper from lower case, or the two names would be one
  // file.
  WriteBytes(Path("both.VRN"), {});
  WriteBytes(Path("both.vrn"), {});
  WriteBytes(Path("Other.vrn"), {});
  WriteBytes(Path("sub.d/x.vrn"), {});

  const struct {
    const char* argument;
    const char* expected;
  } cases[] = {
      {"plan.txt", "plan.VRN"},
      {"plan", "plan.VRN"},
      {"plan.vrn", "plan.VRN"},
      {"lower", "lower.vrn"},  // only the lower-case file exists
      {"lower.VRN", "lower.vrn"},
      {"mixed.txt", "mixed.Vrn"},
      {"both.vrn", "both.VRN"},    // the exact name wins
      {"other.vrn", "other.VRN"},  // only the extension may differ in case
      {"absent.txt", "absent.VRN"},
      {"sub.d/x", "sub.d/x.vrn"},  // the dot of the folder is not an extension
      {"sub.d/x.txt", "sub.d/x.vrn"},
      {"archive.tar.gz", "archive.tar.VRN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(CommandLineCircuitPath(Path(c.argument)), Path(c.expected));
  }
}

// The working directory belongs to the whole process, so it is put back at the end for the tests
// that follow. The checks are EXPECTs, which let a failing run still get there.
TEST_F(StartupTest, ARelativeArgumentStaysRelative) {
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  WriteBytes("rel.vrn", {});
  EXPECT_EQ(CommandLineCircuitPath("rel"), "rel.vrn");
  EXPECT_EQ(CommandLineCircuitPath("none"), "none.VRN");
  std::filesystem::current_path(cwd);
}

TEST_F(StartupTest, CommandLineFileIsOpened) {
  const Circuit saved = SampleCircuit(300);
  WriteBytes(Path("plan.VRN"), SerializeCircuit(saved));
  // These values differ from the start-up state on purpose, so the checks below prove a reset and
  // not just an untouched default.
  ws.draw.ZoomFactor = 3;
  ws.app.CircuitModified = true;
  ws.input.RunPickActive = true;
  ws.input.HoldTicks = 7;

  RecordingSurface bitmap;
  const std::string caption = StartUp(ws, bitmap, {Path("plan.txt")});
  EXPECT_EQ(caption, "VORN plan.VRN");
  // The circuits are compared through their serialized bytes, which covers what the file format
  // stores without listing fields.
  EXPECT_EQ(SerializeCircuit(ws.circuit), SerializeCircuit(saved));
  EXPECT_EQ(ws.app.CircuitFileName, Path("plan.VRN"));
  EXPECT_TRUE(host.messages.empty());
  // Start-up redirects drawing from the fixture's surface to the bitmap; the empty call list at
  // the end shows that nothing went to the old one.
  EXPECT_EQ(ws.draw.DrawSurface, &bitmap);
  EXPECT_EQ(ws.draw.ZoomFactor, 1.1f);
  EXPECT_FALSE(ws.draw.SvgMode);
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_FALSE(ws.input.RunPickActive);
  EXPECT_EQ(ws.input.HoldTicks, 0);
  // Drawn, and the pen left in copy mode.
  EXPECT_NE(std::find(bitmap.calls.begin(), bitmap.calls.end(), "LineTo 797 550"),
            bitmap.calls.end());
  EXPECT_EQ(bitmap.pen.mode, PenMode::Copy);
  EXPECT_TRUE(surface.calls.empty());
}

TEST_F(StartupTest, MissingFileLeavesAnEmptyCircuit) {
  // Filled beforehand, so the zero counts show that a failed load empties the circuit instead of
  // keeping the previous one.
  ws.circuit = SampleCircuit(300);
  RecordingSurface bitmap;
  const std::string caption = StartUp(ws, bitmap, {Path("plan.txt"), "ignored"});
  EXPECT_EQ(caption, "Vorn");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Fichier introuvable");
  EXPECT_EQ(ws.circuit.powerSource.count, 0);
  EXPECT_EQ(ws.circuit.powerJunction.count, 0);
  EXPECT_EQ(ws.app.CircuitFileName, "");
  // Start-up goes on: the window opens with its drawing.
  EXPECT_NE(std::find(bitmap.calls.begin(), bitmap.calls.end(), "LineTo 797 550"),
            bitmap.calls.end());
  EXPECT_EQ(bitmap.pen.mode, PenMode::Copy);
}

// Opening a pipe for reading normally blocks until a writer appears, which would hang the program
// before its window shows. The watchdog reports whether the call returned without such a wait. The
// pipe also gets its own message, distinct from that of a missing file.
TEST_F(StartupTest, APipeOnTheCommandLineIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(Path("tube.VRN").c_str(), 0600), 0);
  RecordingSurface bitmap;
  std::string caption;
  EXPECT_TRUE(FinishesWithoutWaitingOn(Path("tube.VRN"),
                                       [&] { caption = StartUp(ws, bitmap, {Path("tube")}); }));
  EXPECT_EQ(caption, "Vorn");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Nom de fichier incorrect");
  EXPECT_EQ(ws.app.CircuitFileName, "");
  EXPECT_NE(std::find(bitmap.calls.begin(), bitmap.calls.end(), "LineTo 797 550"),
            bitmap.calls.end());
}

// Having no argument is not an error, so unlike a missing file it gives no message.
TEST_F(StartupTest, NoArgumentStartsEmpty) {
  ws.circuit = SampleCircuit(300);
  RecordingSurface bitmap;
  EXPECT_EQ(StartUp(ws, bitmap, {}), "Vorn");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(ws.circuit.powerSource.count, 0);
  EXPECT_EQ(ws.app.CircuitFileName, "");
}

}  // namespace
}  // namespace vorn::test
