#include "commands/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "commands_fixture.h"
#include "support/pipe_watchdog.h"
#include "support/tmpfs_mount.h"

namespace vorn::test {
namespace {

using FileCommandsTest = CommandsTest;

TEST_F(FileCommandsTest, CloseQuestion) {
  struct Case {
    const char* what;
    bool toolActive;
    bool modified;
    std::vector<Answer> questionAnswers;
    std::vector<std::optional<std::string>> saveAnswers;  // "@" = a file in the test folder
    bool closes;
    bool saved;
  };
  const std::optional<std::string> cancelled;
  const Case cases[] = {
      {"a running tool refuses without a question", true, true, {}, {}, false, false},
      {"unmodified closes without a question", false, false, {}, {}, true, false},
      {"No closes without saving", false, true, {Answer::No}, {}, true, false},
      {"Cancel refuses", false, true, {Answer::Cancel}, {}, false, false},
      {"Yes then a cancelled save dialog refuses",
       false,
       true,
       {Answer::Yes},
       {cancelled},
       false,
       false},
      {"Yes then a save closes", false, true, {Answer::Yes}, {"@"}, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.questions.clear();
    host.fileDialogs.clear();
    ws.app.ToolActive = c.toolActive;
    ws.app.CircuitModified = c.modified;
    const std::string target = Path("close" + std::to_string(++n) + ".vrn");
    for (Answer a : c.questionAnswers) host.AnswerQuestion(a);
    for (const auto& a : c.saveAnswers) host.AnswerFile(a && *a == "@" ? target : a);

    EXPECT_EQ(ConfirmClose(ws), c.closes);
    EXPECT_EQ(host.questions.size(), c.questionAnswers.size());
    for (const std::string& q : host.questions) EXPECT_EQ(q, "Sauver le fichier ?");
    EXPECT_EQ(host.fileDialogs.size(), c.saveAnswers.size());
    EXPECT_EQ(std::filesystem::exists(target), c.saved);
    // Only a save that wrote the file clears the flag.
    EXPECT_EQ(ws.app.CircuitModified, c.modified && !c.saved);
  }
}

// Unlike a cancelled dialog, a save that was tried and failed refuses the close, so the edits are
// not lost with the window. The missing folder makes the write fail.
TEST_F(FileCommandsTest, CloseIsRefusedWhenTheSaveFails) {
  ws.app.CircuitModified = true;
  host.AnswerQuestion(Answer::Yes).AnswerFile(Path("no-such-folder/plan.vrn"));
  EXPECT_FALSE(ConfirmClose(ws));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, Path("no-such-folder/plan.vrn") + " : Fichier introuvable");
  EXPECT_EQ(host.messages[0].caption, "Vorn");
}

TEST_F(FileCommandsTest, SaveWritesTheCircuitAndClearsTheFlag) {
  ws.circuit = SampleCircuit(640);
  ws.app.CircuitModified = true;
  // Both answers are queued now: the first save takes the path, the second finds its dialog
  // cancelled.
  host.AnswerFile(Path("a.vrn")).AnswerFile(std::nullopt);

  EXPECT_EQ(SaveCircuitAs(ws), SaveOutcome::Saved);
  EXPECT_EQ(FileBytes(Path("a.vrn")), SerializeCircuit(ws.circuit));
  EXPECT_EQ(ws.app.CircuitFileName, Path("a.vrn"));
  EXPECT_FALSE(ws.app.CircuitModified);
  // The caption shows the file name without its folder, while CircuitFileName keeps the whole
  // path.
  EXPECT_EQ(WindowCaption(ws.app), "VORN a.vrn");
  EXPECT_FALSE(Redrawn());

  // The dialog proposes the name last chosen in it; cancelling keeps the
  // name, and an edit made since stays unsaved.
  ws.app.CircuitModified = true;
  EXPECT_EQ(SaveCircuitAs(ws), SaveOutcome::Cancelled);
  EXPECT_TRUE(ws.app.CircuitModified);
  ASSERT_EQ(host.fileDialogs.size(), 2u);
  for (const AskedFileDialog& d : host.fileDialogs) {
    EXPECT_TRUE(d.save);
    EXPECT_EQ(d.spec.defaultExtension, "*.vrn");
    EXPECT_EQ(d.spec.filter, "Fichier Vorn|*.vrn");
  }
  // The first dialog has nothing to propose; the second starts from the path chosen in the first.
  EXPECT_EQ(host.fileDialogs[0].spec.initialPath, "");
  EXPECT_EQ(host.fileDialogs[1].spec.initialPath, Path("a.vrn"));
  EXPECT_EQ(ws.app.CircuitFileName, Path("a.vrn"));
}

TEST_F(FileCommandsTest, FailedSaveIsReportedAndLeavesNoFile) {
  // A folder where the file should be: the write fails even for root.
  std::filesystem::create_directory(Path("taken.vrn"));
  ws.app.CircuitModified = true;
  host.AnswerFile(Path("taken.vrn"));
  EXPECT_EQ(SaveCircuitAs(ws), SaveOutcome::Failed);
  ASSERT_EQ(host.messages.size(), 1u);
  // The message names the file, as vorn-cli does.
  EXPECT_EQ(host.messages[0].text, Path("taken.vrn") + " : Nom de fichier incorrect");
  EXPECT_TRUE(ws.app.CircuitModified);
  // The caption still has no file name, so a failed save must not adopt the name that was chosen.
  EXPECT_EQ(WindowCaption(ws.app), "Vorn");
  EXPECT_TRUE(std::filesystem::is_directory(Path("taken.vrn")));
  EXPECT_EQ(std::filesystem::directory_iterator(dir)->path(), Path("taken.vrn"));
}

// "Enregistrer" writes over the file the circuit came from, without a
// dialog, by replacing it whole: a link to the old file keeps the old bytes.
// The circuit is then unmodified, and undoing back to it says so.
TEST_F(FileCommandsTest, SaveWritesTheCurrentFileInPlaceByReplacingIt) {
  const std::vector<std::uint8_t> old = SerializeCircuit(SampleCircuit(100));
  WriteBytes(Path("plan.vrn"), old);
  host.AnswerFile(Path("plan.vrn"));
  OpenCircuit(ws);
  ASSERT_EQ(ws.app.CurrentFile, Path("plan.vrn"));
  std::filesystem::create_hard_link(Path("plan.vrn"), Path("ancien.vrn"));
  ws.history.Adopt(ws.circuit, false);
  AddPowerSource(ws.circuit, 300, 300);
  ws.history.Record(ws.circuit, ChangeKind::Component);
  ws.app.CircuitModified = true;

  EXPECT_EQ(SaveCircuit(ws), SaveOutcome::Saved);
  EXPECT_EQ(host.fileDialogs.size(), 1u) << "only the open dialog";
  EXPECT_EQ(FileBytes(Path("plan.vrn")), SerializeCircuit(ws.circuit));
  EXPECT_EQ(FileBytes(Path("ancien.vrn")), old);
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_TRUE(ws.history.AtSaved());
  EXPECT_EQ(WindowCaption(ws.app), "VORN plan.vrn");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            2)
      << "no temporary file left";
  EXPECT_TRUE(host.messages.empty());
}

// Without a file of its own the circuit is saved as "Enregistrer sous..."
// saves it, the dialog first; a failed write is reported as that command
// reports it and keeps the circuit modified.
TEST_F(FileCommandsTest, SaveWithoutAFileAsksForOneAndAFailureKeepsTheCircuitModified) {
  ws.circuit = SampleCircuit(640);
  ws.app.CircuitModified = true;
  host.AnswerFile(std::nullopt).AnswerFile(Path("neuf.vrn"));
  EXPECT_EQ(SaveCircuit(ws), SaveOutcome::Cancelled);
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_EQ(SaveCircuit(ws), SaveOutcome::Saved);
  ASSERT_EQ(host.fileDialogs.size(), 2u);
  EXPECT_TRUE(host.fileDialogs[1].save);
  EXPECT_EQ(FileBytes(Path("neuf.vrn")), SerializeCircuit(ws.circuit));
  EXPECT_EQ(ws.app.CurrentFile, Path("neuf.vrn"));
  EXPECT_FALSE(ws.app.CircuitModified);

  // The file replaced by a folder: the write fails even for root.
  std::filesystem::remove(Path("neuf.vrn"));
  std::filesystem::create_directory(Path("neuf.vrn"));
  ws.app.CircuitModified = true;
  EXPECT_EQ(SaveCircuit(ws), SaveOutcome::Failed);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, Path("neuf.vrn") + " : Nom de fichier incorrect");
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_EQ(host.fileDialogs.size(), 2u);
}

// On a full disk the write fails half way and the file saved before is
// left as it was.
TEST_F(FileCommandsTest, SaveOnAFullDiskKeepsTheFileAsItWas) {
  TmpfsMount disk(Path("disque"), "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to fill: " << disk.WhyNot();
  const std::string plan = disk.Folder() + "/plan.vrn";
  const std::vector<std::uint8_t> old = SerializeCircuit(SampleCircuit(100));
  WriteBytes(plan, old);
  host.AnswerFile(plan);
  OpenCircuit(ws);
  for (float x = 10; x < 450; x += 10) AddPowerSource(ws.circuit, x, 300);
  ws.app.CircuitModified = true;
  ASSERT_TRUE(TmpfsMount::FillUp(disk.Folder() + "/remplissage", 0));
  EXPECT_EQ(SaveCircuit(ws), SaveOutcome::Failed);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, plan + " : Disque plein");
  EXPECT_EQ(FileBytes(plan), old);
  EXPECT_TRUE(ws.app.CircuitModified);
}

TEST_F(FileCommandsTest, NewAsksWhenModified) {
  enum class Save { Writes, Fails, Cancelled };
  struct Case {
    const char* what;
    bool modified;
    std::optional<Answer> answer;
    Save save;
    bool cleared;
  };
  const Case cases[] = {
      {"unmodified: no question", false, std::nullopt, Save::Writes, true},
      {"No discards", true, Answer::No, Save::Writes, true},
      {"Cancel keeps everything", true, Answer::Cancel, Save::Writes, false},
      {"Yes saves, then discards", true, Answer::Yes, Save::Writes, true},
      {"Yes with a failed save keeps everything", true, Answer::Yes, Save::Fails, false},
      {"Yes with a cancelled save keeps everything", true, Answer::Yes, Save::Cancelled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.questions.clear();
    surface.Clear();
    ws.circuit = SampleCircuit(640);
    const auto before = SerializeCircuit(ws.circuit);
    ws.app.CircuitModified = c.modified;
    ws.app.CurrentFile = Path("before.vrn");
    ws.draw.ZoomFactor = 1.1f;
    const std::string target =
        Path(std::string(c.save == Save::Fails ? "missing/" : "") + "new-" + c.what + ".vrn");
    if (c.answer) host.AnswerQuestion(*c.answer);
    if (c.answer == Answer::Yes)
      host.AnswerFile(c.save == Save::Cancelled ? std::nullopt : std::optional(target));

    NewCircuit(ws);
    EXPECT_EQ(host.questions.size(), c.answer ? 1u : 0u);
    if (c.answer == Answer::Yes && c.save == Save::Writes) {
      EXPECT_EQ(FileBytes(target), before);
    }
    if (c.cleared) {
      EXPECT_EQ(WindowCaption(ws.app), "Vorn");
      EXPECT_EQ(ws.circuit.powerSource.count, 0);
      EXPECT_EQ(ws.circuit.powerJunction.count, 0);
      EXPECT_FALSE(ws.app.CircuitModified);
      EXPECT_EQ(ws.draw.ZoomFactor, 1.0f);
      EXPECT_TRUE(Redrawn());
    } else {
      EXPECT_EQ(SerializeCircuit(ws.circuit), before);
      EXPECT_TRUE(ws.app.CircuitModified);
      EXPECT_EQ(WindowCaption(ws.app), "VORN before.vrn");
      EXPECT_EQ(ws.draw.ZoomFactor, 1.1f);
      EXPECT_FALSE(Redrawn());
    }
  }
}

TEST_F(FileCommandsTest, OpenLoadsTheChosenFile) {
  const Circuit saved = SampleCircuit(300);
  WriteBytes(Path("b.vrn"), SerializeCircuit(saved));
  ws.app.CircuitModified = true;
  // This name must not reach the open dialog, which is expected below to start with an empty path:
  // it proposes what was last chosen in it, not the name of the current circuit.
  ws.app.CircuitFileName = "old.vrn";
  host.AnswerQuestion(Answer::No).AnswerFile(Path("b.vrn"));

  OpenCircuit(ws);
  EXPECT_EQ(SerializeCircuit(ws.circuit), SerializeCircuit(saved));
  EXPECT_EQ(ws.app.CircuitFileName, Path("b.vrn"));
  EXPECT_EQ(WindowCaption(ws.app), "VORN b.vrn");
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_EQ(ws.draw.ZoomFactor, 1.0f);
  EXPECT_TRUE(Redrawn());
  ASSERT_EQ(host.fileDialogs.size(), 1u);
  EXPECT_FALSE(host.fileDialogs[0].save);
  EXPECT_EQ(host.fileDialogs[0].spec.defaultExtension, "*.vrn");
  // The label starts with a small letter here and with a capital in the save dialog; the two
  // strings are checked separately.
  EXPECT_EQ(host.fileDialogs[0].spec.filter, "fichier Vorn|*.vrn");
  EXPECT_EQ(host.fileDialogs[0].spec.initialPath, "");

  // Unmodified now: no question, and the dialog proposes the last choice.
  // Cancelling it still redraws.
  surface.Clear();
  host.AnswerFile(std::nullopt);
  OpenCircuit(ws);
  // The list was not cleared, so one question in all means that the second opening asked none.
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.fileDialogs[1].spec.initialPath, Path("b.vrn"));
  EXPECT_EQ(ws.app.CircuitFileName, Path("b.vrn"));
  EXPECT_TRUE(Redrawn());
}

// A Cancel at the question stops before the dialog and without a redraw, whereas cancelling the
// dialog itself does redraw.
TEST_F(FileCommandsTest, OpenCancelledAtTheQuestionDoesNothing) {
  ws.app.CircuitModified = true;
  host.AnswerQuestion(Answer::Cancel);
  OpenCircuit(ws);
  EXPECT_TRUE(host.fileDialogs.empty());
  EXPECT_FALSE(Redrawn());
  EXPECT_TRUE(ws.app.CircuitModified);
}

TEST_F(FileCommandsTest, OpenAfterYesAndACancelledSaveStopsThere) {
  WriteBytes(Path("c.vrn"), SerializeCircuit(SampleCircuit(200)));
  ws.circuit = SampleCircuit(640);
  const auto before = SerializeCircuit(ws.circuit);
  ws.app.CircuitModified = true;
  ws.app.CircuitFileName = Path("current.vrn");
  host.AnswerQuestion(Answer::Yes).AnswerFile(std::nullopt);
  OpenCircuit(ws);
  // Only the save dialog was shown: no open dialog, no redraw, nothing written.
  ASSERT_EQ(host.fileDialogs.size(), 1u);
  EXPECT_TRUE(host.fileDialogs[0].save);
  EXPECT_EQ(SerializeCircuit(ws.circuit), before);
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_EQ(ws.app.CircuitFileName, Path("current.vrn"));
  EXPECT_FALSE(Redrawn());
  EXPECT_EQ(std::filesystem::directory_iterator(dir)->path(), Path("c.vrn"));
}

TEST_F(FileCommandsTest, RejectedFileChangesNothing) {
  // The header announces a cylinder that the file does not hold.
  std::vector<std::uint8_t> truncated(30, 0);
  truncated[0] = 1;
  WriteBytes(Path("short.vrn"), truncated);
  std::vector<std::uint8_t> tooMany(30, 0);
  tooMany[0] = 31;  // more cylinders than the table holds
  WriteBytes(Path("big.vrn"), tooMany);
  Circuit slowed;
  ResetCircuit(slowed);
  AddFlowControl(slowed, 300, 150);
  slowed.valve.Extra(1).settings.value = 10;  // beyond the slowdown's range
  WriteBytes(Path("slowed.vrn"), SerializeCircuit(slowed));

  struct Case {
    const char* name;
    const char* message;  // nullptr: any text
  };
  for (const Case& c : {Case{"short.vrn", "Lecture au-delà de la fin de fichier"},
                        Case{"big.vrn", nullptr}, Case{"missing.vrn", "Fichier introuvable"},
                        Case{"slowed.vrn",
                             "Fichier de circuit invalide : distributeur 1 : réglage 10. Valeur "
                             "refusée : le ralentissement va de 1 à 9."}}) {
    SCOPED_TRACE(c.name);
    ws.circuit = SampleCircuit(640);
    const auto before = SerializeCircuit(ws.circuit);
    ws.app.CircuitModified = true;
    ws.app.CircuitFileName = Path("current.vrn");
    ws.app.CurrentFile = Path("current.vrn");
    ws.draw.ZoomFactor = 1.1f;
    host.messages.clear();
    host.AnswerQuestion(Answer::No).AnswerFile(Path(c.name));

    OpenCircuit(ws);
    ASSERT_EQ(host.messages.size(), 1u);
    if (c.message) {
      EXPECT_EQ(host.messages[0].text, c.message);
    }
    EXPECT_FALSE(host.messages[0].text.empty());
    EXPECT_EQ(SerializeCircuit(ws.circuit), before);
    EXPECT_TRUE(ws.app.CircuitModified);
    EXPECT_EQ(ws.app.CircuitFileName, Path("current.vrn"));
    EXPECT_EQ(WindowCaption(ws.app), "VORN current.vrn");
    EXPECT_EQ(ws.draw.ZoomFactor, 1.1f);
  }
}

// A pipe, a device or a folder chosen in the open dialog is refused at once,
// and the circuit stays as it was.
TEST_F(FileCommandsTest, OpeningWhatIsNotAPlainFileIsRefusedAtOnce) {
  // Opening a pipe for reading waits until a writer comes, and /dev/zero never ends, so code that
  // simply opened and read these paths would hang.
  ASSERT_EQ(mkfifo(Path("tube.vrn").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("dossier.vrn"));
  for (const std::string& path :
       {Path("tube.vrn"), std::string("/dev/zero"), Path("dossier.vrn")}) {
    SCOPED_TRACE(path);
    ws.circuit = SampleCircuit(640);
    const auto before = SerializeCircuit(ws.circuit);
    ws.app.CircuitFileName = Path("current.vrn");
    host.messages.clear();
    // No answer to the save question is needed: assigning the circuit directly does not set the
    // modified flag.
    host.AnswerFile(path);

    EXPECT_TRUE(FinishesWithoutWaitingOn(path, [&] { OpenCircuit(ws); }));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Nom de fichier incorrect");
    EXPECT_EQ(SerializeCircuit(ws.circuit), before);
    EXPECT_EQ(ws.app.CircuitFileName, Path("current.vrn"));
  }
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// The sections of a later version that a file brings are saved back with the
// circuit, after any change of it, until another circuit replaces it; an
// opened file that is refused keeps the ones of the circuit shown.
TEST_F(FileCommandsTest, SectionsOfALaterVersionGoBackIntoTheSavedFile) {
  const KeptSections later{{{'N', 'O', 'T', 'E'}, false, 5, {'a', 'b'}}};
  const Circuit opened = SampleCircuit(300);
  const std::vector<std::uint8_t> file = SerializeCircuit(opened, later);
  WriteBytes(Path("later.vrn"), file);
  host.AnswerFile(Path("later.vrn"));
  OpenCircuit(ws);
  ASSERT_EQ(ws.keptSections, later);

  WriteBytes(Path("bad.vrn"), {1, 2, 3});
  host.AnswerFile(Path("bad.vrn"));
  OpenCircuit(ws);
  EXPECT_EQ(ws.keptSections, later);

  ws.circuit.powerSource[1].x += 10;
  ws.app.CircuitModified = true;
  host.AnswerFile(Path("saved.vrn"));
  ASSERT_EQ(SaveCircuitAs(ws), SaveOutcome::Saved);
  EXPECT_EQ(FileBytes(Path("saved.vrn")), SerializeCircuit(ws.circuit, later));
  EXPECT_NE(SerializeCircuit(ws.circuit, later), file);

  host.AnswerQuestion(Answer::No);
  NewCircuit(ws);
  EXPECT_TRUE(ws.keptSections.empty());
}

}  // namespace
}  // namespace vorn::test
