// The teaching circuits of examples/: each committed file is what its builder
// makes, and each one runs through vorn-cli as its lesson says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "model/circuit_file.h"
#include "support/example_circuits.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

std::string ExamplePath(const char* name) {
  return std::string(VORN_EXAMPLES) + "/" + name;
}

// With VORN_WRITE_EXAMPLES set, the files are written instead of compared.
TEST(ExampleFiles, AreWhatTheirBuildersMake) {
  const bool write = std::getenv("VORN_WRITE_EXAMPLES") != nullptr;
  for (const ExampleCircuit& e : ExampleCircuits()) {
    SCOPED_TRACE(e.fileName);
    ExampleBuilder b;
    e.build(b);
    if (write) {
      EXPECT_FALSE(SaveCircuitFile(ExamplePath(e.fileName), b.circuit()).has_value());
      continue;
    }
    EXPECT_EQ(ReadBytes(ExamplePath(e.fileName)), SerializeCircuit(b.circuit()));
  }
}

}  // namespace
}  // namespace vorn::test
