#pragma once

#include "catalogue/tables.h"
#include "pages/item_codec.h"
#include "ui/dialog.h"

namespace qelvo::pages {

// What a parameter page uses of the run's state; the application owns all of it.
struct PageContext {
  ui::Backend& backend;
  const catalogue::DescriptionTables& tables;
  Image image;
  const bool& imageValid;
};

}  // namespace qelvo::pages
