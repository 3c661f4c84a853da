// SPDX-License-Identifier: BSL-1.0

// Random sequences of every list operation, checked against a model: the
// program of ListProgram.h on each list configuration, its choices drawn
// from a seeded std::mt19937.
//
// The run is seeded and bounded. On a mismatch the test prints the seed,
// the step, the operation and both lists. TALLOX_RANDOM_SEED=<n> runs that
// seed alone; TALLOX_RANDOM_STEPS=<n> changes the number of steps.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ListConfigurations.h"
#include "ListProgram.h"

namespace {

using TalloxTest::ModelCheck::Item;

// The random source. Only the engine's output is used, which the standard
// fixes, so a seed gives the same run with every standard library.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  // A number in [0, n); 0 when n is 0.
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : engine_() % n; }
  // A number in [low, high].
  std::size_t Between(std::size_t low, std::size_t high) { return low + Below(high - low + 1); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }
  int Key() { return static_cast<int>(Below(8)); }

 private:
  std::mt19937 engine_;
};

int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read once, one thread
  return text == nullptr ? fallback : std::atoi(text);
}

template <class Config>
class RandomizedTest : public ::testing::Test {};

TYPED_TEST_SUITE(RandomizedTest, TalloxTest::ListConfigurations, TalloxTest::ConfigurationNames);

TYPED_TEST(RandomizedTest, EveryOperationAgreesWithTheModel) {
  using Config = TypeParam;
  using L = typename Config::template List<Item>;
  const int steps = EnvironmentNumber("TALLOX_RANDOM_STEPS", 5000);
  const int only = EnvironmentNumber("TALLOX_RANDOM_SEED", -1);
  std::vector<std::uint32_t> seeds = {1, 2, 3, 4, 5, 6, 7, 8};
  if (only >= 0) seeds = {static_cast<std::uint32_t>(only)};
  for (std::uint32_t seed : seeds) {
    Random random(seed);
    const auto report = [seed](const std::string& failure) {
      ADD_FAILURE() << failure << "\nreproduce with TALLOX_RANDOM_SEED=" << seed;
    };
    TalloxTest::ModelCheck::ListProgram<L, Random, decltype(report)> program(
        random, report, "seed " + std::to_string(seed),
        typename Config::template Allocator<Item>());
    for (int step = 0; step < steps && program.Step(); ++step) {
    }
  }
}

}  // namespace
