/*
 * Joins what was tried and the standard library's generic text for an errno value, with a colon
 * between them.
 */
#include "text/system_error.h"

#include <system_error>

namespace qelvo::text {

std::string SystemErrorText(std::string_view what, int error) {
  return std::string(what) + ": " + std::generic_category().message(error);
}

}  // namespace qelvo::text
