#include "model/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace vorn
