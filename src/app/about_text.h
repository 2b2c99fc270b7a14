#pragma once

#include <string>
#include <string_view>

#include "app/run_state.h"

namespace qelvo::app {

// What "About Qelvo User App" says: the program's version, the port in use, and the
// controller the settings were read from (module name, family, software version, table).
std::u16string AboutText(const RunState& state, std::string_view portPath);

}  // namespace qelvo::app
