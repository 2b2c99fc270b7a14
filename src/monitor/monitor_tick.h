#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/tables.h"
#include "link/commands.h"
#include "link/packet.h"
#include "monitor/monitor_controls.h"

namespace qelvo::monitor {

inline constexpr std::u16string_view kAnsweredText = u"Success!";
inline constexpr std::u16string_view kNotAnsweredText = u"Failure!";

// What one tick has to show: the status box and the edit of each item slot.
struct TickTexts {
  bool answered = false;  // Monitor block 1 was answered
  std::u16string status;
  int itemCount = 0;  // items[0 .. itemCount) belong to the table's items
  // Empty: the edit keeps its text.
  std::array<std::optional<std::u16string>, kItemSlots> items;
  // The fault word of each fault item whose text this tick rewrites, while its name is still
  // to be picked (PickFaultTexts).
  std::array<std::optional<std::uint32_t>, kItemSlots> faultWords;
};

// The monitor's state across ticks and one tick's work, without threads or dialogs.
class MonitorTick {
 public:
  // Runs the three monitor exchanges and builds the texts of the table's items from the
  // monitor buffer. Failed blocks leave their third of the buffer as it was. The fault texts
  // are picked at once, with this object's fault cursor: for a caller that shows every tick.
  TickTexts RunTick(link::Link& link, const catalogue::DescriptionTables& tables);
  // The same, leaving the fault texts as fault words, for a caller that may drop a tick
  // unshown: it picks them with PickFaultTexts when it shows them, so that no fault name
  // is passed over unseen.
  TickTexts RunTickDeferringFaultTexts(link::Link& link,
                                       const catalogue::DescriptionTables& tables);

  std::uint8_t counter() const { return counter_; }
  std::uint8_t faultCursor() const { return faultCursor_; }
  bool answered() const { return answered_; }
  const link::MonitorBuffer& buffer() const { return buffer_; }

 private:
  std::uint8_t counter_ = 0;  // wraps from 255 to 0 and is never reset
  std::uint8_t faultCursor_ = 0;
  bool answered_ = false;
  link::MonitorBuffer buffer_{};
};

// Turns the tick's fault words into fault texts, the active faults one at a time from
// `cursor`, which moves past each name given (see NextFaultText).
void PickFaultTexts(TickTexts& texts, const catalogue::DescriptionTables& tables,
                    std::uint8_t& cursor);

// The number of the table's items that have an item slot.
int SlottedItemCount(const catalogue::DescriptionTables& tables);

// The fault word whose faults count: that of the last fault item in table order (the one the
// page marks) that lies inside the buffer. Empty when there is none.
std::optional<std::uint32_t> ActiveFaultWord(const catalogue::DescriptionTables& tables,
                                             const link::MonitorBuffer& buffer);

}  // namespace qelvo::monitor
