#include "model/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/pipe_watchdog.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

using Bytes = std::vector<std::uint8_t>;

TEST(FileErrorText, MapsErrnoToTheUsersTexts) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "Fichier introuvable"},
      {ENAMETOOLONG, "Nom de fichier incorrect"},
      {EINVAL, "Nom de fichier incorrect"},
      {ENOTDIR, "Nom de fichier incorrect"},
      {EISDIR, "Nom de fichier incorrect"},
      {EMFILE, "Trop de fichiers ouverts"},
      {ENFILE, "Trop de fichiers ouverts"},
      {EACCES, "Accès au fichier refusé"},
      {EPERM, "Accès au fichier refusé"},
      {EROFS, "Accès au fichier refusé"},
      {ENOSPC, "Disque plein"},
      {EDQUOT, "Disque plein"},
      {EIO, "Erreur E/S 5"},
      {EFBIG, "Erreur E/S 27"},
  };
  for (const auto& [err, text] : cases) EXPECT_EQ(FileErrorText(err), text) << err;
}

TEST(ReadFileBytes, StopsAtTheLimit) {
  TempDir dir;
  WriteBytes(dir.File("f"), Bytes(100, 7));
  Bytes out;
  ASSERT_EQ(ReadFileBytes(dir.File("f"), 40, out), std::nullopt);
  EXPECT_EQ(out, Bytes(40, 7));
  ASSERT_EQ(ReadFileBytes(dir.File("f"), 1000, out), std::nullopt);
  EXPECT_EQ(out, Bytes(100, 7));
}

// Anything but a plain file is refused at once, however it would behave when
// read: a pipe nobody writes to, a device that never ends, a folder.
TEST(ReadFileBytes, RefusesWhatIsNotAPlainFileWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("tube.vrn").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("dossier.vrn"));
  for (const std::string& path :
       {dir.File("tube.vrn"), std::string("/dev/zero"), dir.File("dossier.vrn")}) {
    SCOPED_TRACE(path);
    Bytes out{1, 2};
    std::optional<std::string> result;
    EXPECT_TRUE(
        test::FinishesWithoutWaitingOn(path, [&] { result = ReadFileBytes(path, 1000, out); }));
    EXPECT_EQ(result, "Nom de fichier incorrect");
    EXPECT_TRUE(out.empty());
  }
}

TEST(WriteFileAtomically, ReplacesTheFileKeepingItsModeAndFollowingALink) {
  TempDir dir;
  const std::string target = dir.File("plan.vrn");
  WriteBytes(target, Bytes(500, 1));
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  std::filesystem::create_symlink("plan.vrn", dir.File("lien.vrn"));

  ASSERT_EQ(WriteFileAtomically(dir.File("lien.vrn"), Bytes{1, 2, 3}), std::nullopt);
  EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("lien.vrn")));
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"lien.vrn", "plan.vrn"}));
}

// Paths a save cannot use, even as root: the error comes back, what was on
// disk stays, and no temporary file is left behind.
TEST(WriteFileAtomically, FailedSaveReportsAndLeavesTheFolderAsItWas) {
  TempDir dir;
  const Bytes old(300, 0x5C);
  WriteBytes(dir.File("ancien.vrn"), old);
  std::filesystem::create_directory(dir.File("dossier.vrn"));
  ASSERT_EQ(mkfifo(dir.File("tube.vrn").c_str(), 0600), 0);
  const std::pair<std::string, const char*> cases[] = {
      {dir.File("dossier.vrn"), "Nom de fichier incorrect"},          // a folder is in the way
      {dir.File("manque/plan.vrn"), "Fichier introuvable"},           // no such folder
      {dir.File("ancien.vrn/plan.vrn"), "Nom de fichier incorrect"},  // a file as folder
      {dir.File(std::string(256, 'n')), "Nom de fichier incorrect"},  // name too long
  };
  for (const auto& [path, text] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WriteFileAtomically(path, Bytes(80, 9)), text);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"ancien.vrn", "dossier.vrn", "tube.vrn"}));
    EXPECT_EQ(ReadBytes(dir.File("ancien.vrn")), old);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("tube.vrn")));
  }
}

// The file size limit makes the write itself fail half way, after the
// temporary file was created: the previous file must not have been touched.
TEST(WriteFileAtomically, WriteFailingHalfWayKeepsThePreviousFile) {
  TempDir dir;
  const std::string target = dir.File("plan.vrn");
  const Bytes old(300, 0x5C);
  WriteBytes(target, old);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 40;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto result = WriteFileAtomically(target, Bytes(82, 1));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(result, "Erreur E/S 27");  // EFBIG
  EXPECT_EQ(ReadBytes(target), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"});
}

// A save killed between naming its new file and renaming it over the target
// leaves a whole hidden file; the next save in that folder removes it. It
// leaves alone the file of a save still at work (locked), other users' files
// and other names.
TEST(WriteFileAtomically, RemovesWhatKilledSavesLeftButNothingElse) {
  TempDir dir;
  const std::string target = dir.File("plan.vrn");
  WriteBytes(target, Bytes(300, 0x5C));
  for (const char* name : {".vorn-123.tmp", ".vorn-456.tmp", ".vorn-789.tmp", ".vorn-x1.tmp",
                           ".vorn-12.tmp.vrn", "autre.tmp"})
    WriteBytes(dir.File(name), Bytes(300, 1));
  const int atWork = open(dir.File(".vorn-456.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(atWork, 0);
  ASSERT_EQ(flock(atWork, LOCK_EX), 0);
  const bool otherUser =
      geteuid() == 0 && chown(dir.File(".vorn-789.tmp").c_str(), 65534, 65534) == 0;

  ASSERT_EQ(WriteFileAtomically(target, Bytes{1, 2, 3}), std::nullopt);
  close(atWork);
  std::vector<std::string> kept = {".vorn-12.tmp.vrn", ".vorn-456.tmp", ".vorn-789.tmp",
                                   ".vorn-x1.tmp",     "autre.tmp",     "plan.vrn"};
  if (!otherUser) kept.erase(kept.begin() + 2);
  EXPECT_EQ(dir.Names(), kept);
  EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3}));
}

// Where the unnamed file cannot be given a name (without /proc, as here in a
// child with a private view of the mounts), a hidden temporary file takes its
// place: the save works, and a failed one still leaves nothing behind.
TEST(WriteFileAtomically, WorksWhereUnnamedFilesCannotBeNamed) {
  TempDir dir;
  const std::string target = dir.File("plan.vrn");
  WriteBytes(target, Bytes(300, 0x5C));
  constexpr int CannotHideProc = 2;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") != 0 || access("/proc/self", F_OK) == 0)
      _exit(CannotHideProc);
    bool ok = WriteFileAtomically(target, Bytes{1, 2, 3}) == std::nullopt;
    signal(SIGXFSZ, SIG_IGN);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 40;
    ok = ok && setrlimit(RLIMIT_FSIZE, &small) == 0 &&
         WriteFileAtomically(target, Bytes(82, 1)) == "Erreur E/S 27";
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == CannotHideProc) GTEST_SKIP() << "no private mounts here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3}));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"});
}

// A link planted in a shared sticky folder (such as the temporary folder) is
// followed only when it belongs to the user or to the folder's owner, as the
// system does for the links it follows itself; anywhere else links are
// followed whoever made them. A refused link leaves everything as it was.
TEST(WriteFileAtomically, FollowsALinkInASharedStickyFolderOnlyFromTheUserOrTheFolderOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "links of other users need root";
  constexpr uid_t FolderOwner = 65533;
  constexpr uid_t Stranger = 65534;
  TempDir dir;
  const std::string shared = dir.File("partage");
  const std::string ordinary = dir.File("ordinaire");
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(chown(shared.c_str(), FolderOwner, FolderOwner), 0);
  ASSERT_EQ(mkdir(ordinary.c_str(), 0755), 0);
  const std::string target = dir.File("cible.vrn");
  const Bytes old(300, 0x5C);

  struct Link {
    std::string path;
    std::string to;
    uid_t owner;
  };
  const struct {
    const char* what;
    std::vector<Link> links;  // the first one is saved to
    bool followed;
  } cases[] = {
      {"planted by another user", {{shared + "/lien.vrn", target, Stranger}}, false},
      {"the user's own", {{shared + "/lien.vrn", target, geteuid()}}, true},
      {"the folder owner's", {{shared + "/lien.vrn", target, FolderOwner}}, true},
      {"another user's, elsewhere", {{ordinary + "/lien.vrn", target, Stranger}}, true},
      {"relative, planted", {{shared + "/lien.vrn", "../cible.vrn", Stranger}}, false},
      {"reached through another link",
       {{ordinary + "/lien.vrn", shared + "/relais.vrn", geteuid()},
        {shared + "/relais.vrn", target, Stranger}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(target, old);
    for (const Link& l : c.links) {
      ASSERT_EQ(symlink(l.to.c_str(), l.path.c_str()), 0);
      ASSERT_EQ(lchown(l.path.c_str(), l.owner, l.owner), 0);
    }
    const auto result = WriteFileAtomically(c.links[0].path, Bytes{1, 2, 3});
    if (c.followed) {
      EXPECT_EQ(result, std::nullopt);
      EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3}));
    } else {
      EXPECT_EQ(result, ForeignLinkText);
      EXPECT_EQ(ReadBytes(target), old);
    }
    for (const Link& l : c.links) {
      EXPECT_TRUE(std::filesystem::is_symlink(l.path));
      std::filesystem::remove(l.path);
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"cible.vrn", "ordinaire", "partage"}));
    EXPECT_TRUE(std::filesystem::is_empty(shared));
    EXPECT_TRUE(std::filesystem::is_empty(ordinary));
  }
}

}  // namespace
}  // namespace vorn
