/*
 * Converts the UTF-16 texts of the numbered messages and of the status line to UTF-8.
 */
#include "text/messages.h"

#include "text/utf.h"

namespace qelvo::text {

std::string MessageUtf8(MessageId id) {
  return ToUtf8(MessageText(id));
}

std::string StatusUtf8(Status status) {
  return ToUtf8(StatusText(status));
}

}  // namespace qelvo::text
