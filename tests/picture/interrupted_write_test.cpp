// Saves and exports killed at random moments: the file they replace is always
// either the old or the new complete file, and nothing else is ever left in
// its folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/circuit_file.h"
#include "model/file_io.h"
#include "picture/emf_surface.h"
#include "picture/picture_export.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "support/circuit_fixtures.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

const ReferenceDevice Reference{1280, 1024, 339, 271};

// A large circuit: every text slot used, `shift` apart from the other version.
std::unique_ptr<Circuit> LargeCircuit(float shift) {
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  while (c->textLabel.count < limit::TextLabels) c->textLabel.Append() = c->textLabel[1];
  for (int i = 1; i <= c->textLabel.count; ++i) {
    c->textLabel[i].x = shift + 7.0f * static_cast<float>(i % 100);
    c->textLabel[i].y = shift + 5.0f * static_cast<float>(i);
  }
  return c;
}

Bytes Bitmap(const Circuit& c) {
  RasterSurface surface;
  DrawState d;
  d.DrawSurface = &surface;
  Redraw(c, d, false);
  return BmpFileBytes(surface.Image()).value();
}

// One version of three files, each written the way the program replaces a
// file: the circuit save, a picture written from memory (the bitmap, the
// largest) and the metafile that libUEMF writes itself.
struct Outputs {
  explicit Outputs(float shift) : circuit(LargeCircuit(shift)), bitmap(Bitmap(*circuit)) {}

  bool Write(const std::string& folder) const {
    EmfSurface metafile;
    DrawState d;
    return !SaveCircuitFile(folder + "/plan.vrn", *circuit) &&
           !WriteFileAtomically(folder + "/plan.bmp", bitmap) &&
           !WriteEmfFile(*circuit, d, metafile, DrawingWidth, DrawingHeight + 1, Reference,
                         folder + "/plan.emf");
  }

  std::unique_ptr<Circuit> circuit;
  Bytes bitmap;
};

const std::vector<std::string> Names = {"plan.bmp", "plan.emf", "plan.vrn"};

// The whole file in one read.
Bytes Contents(const std::string& path) {
  Bytes bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && fstat(fd, &st) == 0) {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    if (read(fd, bytes.data(), bytes.size()) != st.st_size) bytes.clear();
  }
  if (fd >= 0) close(fd);
  return bytes;
}

// A child writes the two versions in turn, without end, and is killed at a
// random moment of a round. Right after, every file in the folder is whole: a
// target holds the old or the new version, and the only other file there can
// be is a copy of the new one, left by a kill in the instant between naming it
// and renaming it over the target, which the next save in the folder removes.
TEST(InterruptedWrite, KilledAtRandomMomentsLeavesOnlyWholeFiles) {
  const Outputs a(0);
  const Outputs b(40);

  // The complete files of both versions, and how long a round of both takes.
  TempDir model;
  std::map<std::string, Bytes> complete[2];
  std::chrono::steady_clock::duration round{};
  for (int v = 0; v < 2; ++v) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE((v == 0 ? a : b).Write(model.path()));
    round += std::chrono::steady_clock::now() - start;
    for (const std::string& name : Names) complete[v][name] = Contents(model.File(name));
  }
  auto isVersionOf = [&](const std::string& name, const Bytes& bytes) {
    return bytes == complete[0][name] || bytes == complete[1][name];
  };

  TempDir dir;
  ASSERT_TRUE(a.Write(dir.path()));
  std::mt19937 random(11);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(round).count());
  constexpr int Kills = 60;
  int strays = 0;
  int broken = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;)
        if (!b.Write(dir.path()) || !a.Write(dir.path())) _exit(1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "a write failed in the child";

    for (const std::string& name : dir.Names()) {
      const Bytes bytes = Contents(dir.File(name));
      if (complete[0].contains(name)) {
        broken += !isVersionOf(name, bytes);
      } else {
        ++strays;
        broken += std::none_of(Names.begin(), Names.end(),
                               [&](const std::string& n) { return isVersionOf(n, bytes); });
      }
    }
    ASSERT_TRUE(a.Write(dir.path()));
    EXPECT_EQ(dir.Names(), Names) << "after kill " << kill << " and one more save";
  }
  EXPECT_EQ(broken, 0) << "files neither old nor new after " << Kills << " kills";
  RecordProperty("strays", strays);
}

}  // namespace
}  // namespace vorn
