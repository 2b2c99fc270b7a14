#pragma once

#include <chrono>

namespace qelvo::link {

// The time-outs every port keeps, the real ones and the simulated line alike. A read returns
// when all its bytes have arrived, kReadIntervalTimeout after the last byte once one has, or
// kReadTotalConstant + kReadTotalPerByte per byte asked for after the call; a write gives up
// after kWriteTotalConstant + kWriteTotalPerByte per byte.
inline constexpr std::chrono::milliseconds kReadIntervalTimeout{20};
inline constexpr std::chrono::milliseconds kReadTotalPerByte{5};
inline constexpr std::chrono::milliseconds kReadTotalConstant{50};
inline constexpr std::chrono::milliseconds kWriteTotalPerByte{20};
inline constexpr std::chrono::milliseconds kWriteTotalConstant{50};

}  // namespace qelvo::link
