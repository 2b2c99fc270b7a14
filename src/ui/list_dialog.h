#pragma once

#include <string>
#include <vector>

namespace qelvo::ui {

// What the modal list dialog shows: a message above a table of texts, and its buttons (OK, or
// OK and Cancel).
struct ListDialogRequest {
  std::u16string title;
  std::u16string message;
  std::vector<std::u16string> columns;
  std::vector<std::vector<std::u16string>> rows;  // one text per column
  bool offerCancel = false;
};

}  // namespace qelvo::ui
