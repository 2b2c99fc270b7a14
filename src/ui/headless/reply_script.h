#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace qelvo::ui {

// The replies a test has prepared for the dialogs of one kind to come (file dialogs, list
// dialogs), and the record of every such dialog shown with the reply it gave.
template <class Request, class Reply>
class ReplyScript {
 public:
  struct Record {
    Request request;
    Reply reply;
    // False when the script had no reply left, or its next reply could not come from this
    // dialog; the dialog then gave up.
    bool scripted = true;
  };

  void Queue(Reply reply) { replies_.push_back(std::move(reply)); }

  // The reply to a dialog being shown now: the next scripted one when `fits` accepts it,
  // otherwise `givingUp`. The dialog joins the record.
  Reply Answer(const Request& request, Reply givingUp,
               const std::function<bool(const Reply&)>& fits = {}) {
    Record record{request, std::move(givingUp), false};
    if (replies_.empty()) {
      ranDry_ = true;
    } else {
      Reply next = std::move(replies_.front());
      replies_.pop_front();
      if (!fits || fits(next)) {
        record.reply = std::move(next);
        record.scripted = true;
      } else {
        misfit_ = true;
      }
    }
    shown_.push_back(record);
    return record.reply;
  }

  std::size_t Pending() const { return replies_.size(); }
  const std::vector<Record>& Shown() const { return shown_; }
  bool RanDry() const { return ranDry_; }
  bool Misfit() const { return misfit_; }
  void ClearRecord() {
    shown_.clear();
    ranDry_ = false;
    misfit_ = false;
  }

 private:
  std::deque<Reply> replies_;
  std::vector<Record> shown_;
  bool ranDry_ = false;
  bool misfit_ = false;
};

}  // namespace qelvo::ui
