#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/tables.h"
#include "link/controller_data.h"

namespace qelvo::monitor {

// The text of a one-byte (pro 1) or multi-byte (pro 2) item, except the pro 2 fault item,
// whose text comes from the fault names. Empty when the edit is to keep its text: unknown
// code or pro, a width the code cannot show, or bytes outside the buffer.
std::optional<std::u16string> ItemText(const catalogue::MonitorItem& item,
                                       const link::MonitorBuffer& buffer);

// The item whose value is the fault word: pro 2 with code "h".
bool IsFaultWordItem(const catalogue::MonitorItem& item);

// The fault word the item holds: its unsigned big-endian value, 0 for a negative pos (no
// bytes). Empty when its bytes do not lie inside the buffer or number more than four.
std::optional<std::uint32_t> FaultWordValue(const catalogue::MonitorItem& item,
                                            const link::MonitorBuffer& buffer);

}  // namespace qelvo::monitor
