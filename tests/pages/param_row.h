/*
 * Builds catalogue::ParamItem rows for tests, starting from the defaults described below. Each
 * setter changes one field and returns the Row, so calls chain. The conversion lets a Row stand
 * wherever a ParamItem is expected, such as in the rows given to PageFixture::SetRows.
 */
#pragma once

#include <string>
#include <utility>

#include "catalogue/tables.h"

namespace qelvo::test_pages {

// A table row for tests: shown, editable, 0..255 unless told otherwise.
class Row {
 public:
  Row(int address, int pro, int pos, std::u16string sw) {
    item_.address = address;
    item_.layout = catalogue::ItemLayout(pro, pos, std::move(sw));
    item_.show = 1;
    item_.en = 1;
    item_.rangeL = 0;
    item_.rangeH = 255;
  }
  Row& Name(std::u16string name) {
    item_.name = std::move(name);
    return *this;
  }
  Row& Tips(std::u16string tips) {
    item_.tips = std::move(tips);
    return *this;
  }
  Row& Range(int low, int high) {
    item_.rangeL = low;
    item_.rangeH = high;
    return *this;
  }
  Row& En(int en) {
    item_.en = en;
    return *this;
  }
  Row& Show(int show) {
    item_.show = show;
    return *this;
  }
  // Gives a copy of the item, so the Row can be changed afterwards without affecting rows already
  // taken.
  operator catalogue::ParamItem() const { return item_; }

 private:
  catalogue::ParamItem item_;
};

}  // namespace qelvo::test_pages
