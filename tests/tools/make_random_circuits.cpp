// Writes random circuits and click sequences for comparing two builds of
// vorn-cli: FOLDER/circuit_NNN.vrn and FOLDER/circuit_NNN.actions (one
// vorn-cli run action per line). Usage: make_random_circuits FOLDER COUNT [SEED]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "model/circuit_file.h"
#include "support/random_circuit.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: make_random_circuits FOLDER COUNT [SEED]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int count = std::atoi(argv[2]);
  std::mt19937 rng(argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1u);
  auto c = std::make_unique<vorn::Circuit>();
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "circuit_%03d", i);
    const std::string base = folder + "/" + name;
    vorn::test::BuildRandomCircuit(rng, *c);
    if (auto error = vorn::SaveCircuitFile(base + ".vrn", *c)) {
      std::fprintf(stderr, "%s.vrn: %s\n", base.c_str(), error->c_str());
      return 1;
    }
    std::ofstream actions(base + ".actions");
    for (const std::string& a : vorn::test::RandomActions(rng, *c, 40)) actions << a << '\n';
    if (!actions) return 1;
  }
  return 0;
}
