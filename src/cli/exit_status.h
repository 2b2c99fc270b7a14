#pragma once

namespace qelvo::cli {

// Exit statuses of `qelvo`.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the controller or a file refused
inline constexpr int kExitUsage = 2;    // the command line was wrong

}  // namespace qelvo::cli
