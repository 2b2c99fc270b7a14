/*
 * Replays every fuzz target's check on its seeds and on the inputs kept in its own folder, as one
 * parameterized suite with an instance per entry of kFuzzTargets. A check passes an input by
 * returning std::nullopt; anything else fails the test and names the seed or file. Both tests
 * insist on at least one input, so a target with nothing to replay fails rather than passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "harness/fuzz_targets.h"
#include "seeds/seed_set.h"

namespace qelvo::fuzz {

// Test names and messages show a target by its name.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << target.name;
}

namespace {

// A file that cannot be opened reads as no bytes.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::filesystem::path KeptInputFolder(std::string_view target) {
  return std::filesystem::path(QELVO_FUZZ_REGRESSIONS_DIR) / std::string(target);
}

// The kept inputs of a target in name order; README files describe them and are no input.
std::vector<std::filesystem::path> KeptInputs(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> inputs;
  // The error_code form makes a missing folder yield no entries instead of throwing; the caller
  // then fails on the empty list.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() != ".md")
      inputs.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the replay order the same from run to run.
  std::ranges::sort(inputs);
  return inputs;
}

class FuzzTargetReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzTargetReplay, SeedsPassTheCheck) {
  const std::vector<Seed> seeds = SeedsFor(GetParam().name);
  // An empty seed set would pass without checking anything.
  ASSERT_FALSE(seeds.empty());
  for (const Seed& seed : seeds) {
    EXPECT_EQ(GetParam().check(seed.bytes), std::nullopt) << "seed " << seed.name;
  }
}

// A missing or empty folder would pass without checking anything.
TEST_P(FuzzTargetReplay, KeptInputsPassTheCheck) {
  const std::filesystem::path folder = KeptInputFolder(GetParam().name);
  const std::vector<std::filesystem::path> inputs = KeptInputs(folder);
  ASSERT_FALSE(inputs.empty()) << "no kept inputs in " << folder;
  for (const std::filesystem::path& input : inputs) {
    EXPECT_EQ(GetParam().check(ReadBytes(input)), std::nullopt) << input;
  }
}

// Each instance is named after its target, so a target name must be one gtest accepts: letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllTargets, FuzzTargetReplay, ::testing::ValuesIn(kFuzzTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qelvo::fuzz
