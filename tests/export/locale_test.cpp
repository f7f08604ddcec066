// Numbers written as text keep their decimal point under a locale whose
// separator is a comma, as the window's application object sets it from a
// French environment: the SVG export and the circuit file give the same bytes
// as under "C".
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "export/svg_export.h"
#include "model/circuit_file.h"
#include "support/circuit_fixtures.h"
#include "support/comma_locale.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::CommaLocale;
using test::ReadBytes;
using test::TempDir;

struct Written {
  std::string svg;
  std::vector<std::uint8_t> file;
};

Written WriteAll(const Circuit& c, const TempDir& dir, const std::string& name) {
  const std::string path = dir.File(name);
  EXPECT_FALSE(SaveCircuitFile(path, c).has_value());
  return {SvgFileBytes(c, "14:03:27"), ReadBytes(path)};
}

TEST(CommaLocale, SvgExportAndCircuitFileAreTheSameBytesAsUnderC) {
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  TempDir dir;
  const Written plain = WriteAll(*c, dir, "c.vrn");
  ASSERT_TRUE(std::regex_search(plain.svg, std::regex("[0-9]\\.[0-9]")))
      << "the drawing has numbers with decimals";

  CommaLocale comma;
  ASSERT_TRUE(comma.active()) << test::CommaLocaleName << " is missing: scripts/deps makes it";
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  ASSERT_STREQ(probe, "2,5") << "the locale writes decimals with a comma";

  const Written underComma = WriteAll(*c, dir, "fr.vrn");
  EXPECT_EQ(underComma.svg, plain.svg);
  EXPECT_EQ(underComma.file, plain.file);
}

}  // namespace
}  // namespace vorn
