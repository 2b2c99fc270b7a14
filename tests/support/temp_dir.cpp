/*
 * Creates a folder with owner-only permissions under the system temporary directory, trying up to
 * 100 random names, and removes it with its contents on destruction. When no attempt succeeds,
 * path_ stays empty and nothing is removed.
 */
#include "support/temp_dir.h"

#include <random>
#include <string>

namespace qelvo::test_support {
namespace {

constexpr int kNameAttempts = 100;

}  // namespace

TempDir::TempDir() {
  std::random_device random;
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  // An error, whether from finding the base directory or from create_directory, ends the loop; a
  // name that is merely taken does not.
  for (int attempt = 0; !error && attempt < kNameAttempts; ++attempt) {
    const std::filesystem::path candidate = base / ("qelvo-test-" + std::to_string(random()));
    // False when the name is taken: another one is tried.
    if (std::filesystem::create_directory(candidate, error)) {
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
      path_ = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  if (!path_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
}

}  // namespace qelvo::test_support
