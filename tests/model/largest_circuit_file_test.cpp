// The page's service worker keeps no lesson file longer than the largest
// circuit file: the size the build wrote into it is the one of a circuit with
// every table full and the largest extension block, as the program's own
// tables give it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/circuit_file.h"

namespace vorn {
namespace {

// The number in the worker's line "const largestCircuitFile = N;", if any.
std::optional<std::size_t> WorkerLargestCircuitFile(std::ifstream& worker) {
  const std::string start = "const largestCircuitFile = ";
  for (std::string line; std::getline(worker, line);) {
    if (line.rfind(start, 0) == 0) return std::stoul(line.substr(start.size()));
  }
  return std::nullopt;
}

TEST(LargestCircuitFile, IsAFileWithEveryTableFullAndTheSizeTheWebPagesWorkerKeepsAtMost) {
  auto full = std::make_unique<Circuit>();
  full->ForEachTable([](auto& table) { table.count = table.capacity; });
  const std::size_t room = MaxExtensionBlockSize - ExtensionHeaderSize - SectionOverhead;
  const KeptSections largestBlock{
      {{'F', 'U', 'L', 'L'}, false, 2, std::vector<std::uint8_t>(room)}};
  const std::size_t largest = SerializeCircuit(*full, largestBlock).size();
  EXPECT_EQ(MaxCircuitFileSize(), largest);

  std::ifstream worker(VORN_WEB_PAGE "/sw.js");
  if (!worker) GTEST_SKIP() << "The web page is not built (scripts/web --build-only)";
  EXPECT_EQ(WorkerLargestCircuitFile(worker), largest);
}

}  // namespace
}  // namespace vorn
