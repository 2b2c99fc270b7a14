#pragma once

#include <string>
#include <string_view>

namespace qelvo::text {

// The texts of the tables and the window are UTF-16; files and terminals take UTF-8. What
// does not decode becomes U+FFFD. ASCII is UTF-8, so FromUtf8 also widens digits and the
// like to UTF-16.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace qelvo::text
