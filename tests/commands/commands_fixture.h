// A workspace wired to a scripted host and a recording surface, with a private
// temporary folder for the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/constructors.h"
#include "support/recording_surface.h"
#include "support/scripted_host.h"
#include "workspace/workspace.h"

namespace vorn::test {

class CommandsTest : public ::testing::Test {
 protected:
  CommandsTest() : host(ws.input) {
    ws.host = &host;
    ws.draw.DrawSurface = &surface;
    ResetCircuit(ws.circuit);
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-app-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(dir.empty());
  }
  ~CommandsTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::string Path(const std::string& name) const { return dir + "/" + name; }

  // Whether a full redraw went to the surface since the last Clear: it wipes
  // the last row of the bitmap.
  bool Redrawn() const {
    return std::find(surface.calls.begin(), surface.calls.end(), "LineTo 797 550") !=
           surface.calls.end();
  }

  static std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // A small circuit that is not the empty one.
  static Circuit SampleCircuit(float x) {
    Circuit c;
    ResetCircuit(c);
    AddPowerSource(c, x, 460);
    AddPowerJunction(c, x + 40, 460);
    return c;
  }

  Workspace ws;
  ScriptedHost host;
  RecordingSurface surface;
  std::string dir;
};

}  // namespace vorn::test
