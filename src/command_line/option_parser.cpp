/*
 * Implements a table-driven command-line parser. Builder functions make Option rows whose setters
 * write into fields the caller owns. OptionParser walks the words with ParseOne, matching each
 * word by long or short name, taking its value, recording it in given_ and calling the row's
 * setter. Words that match no row become unknown-option errors or operands. CheckTogether then
 * applies the exclusions and added checks against given_.
 */
#include "command_line/option_parser.h"

#include <algorithm>
#include <utility>

namespace qelvo::command_line {
namespace {

constexpr char kOptionMark = '-';
constexpr char kValueMark = '=';

// "-o", "--port": a mark and then no digit, so that "-" (standard output) and "-5" are values.
bool LooksLikeOption(std::string_view word) {
  return word.size() > 1 && word[0] == kOptionMark && (word[1] < '0' || word[1] > '9');
}

std::string DefaultTellUnknown(std::string_view word) {
  return "unknown option '" + std::string(word) + "'";
}

}  // namespace

std::string NeedsValue(std::string_view name, std::string_view needs) {
  return std::string(name) + " needs " + std::string(needs);
}

namespace {

// A row whose value is stored by `store` unless it is empty, which is refused as missing.
Option NonEmptyOption(std::string_view name, std::string_view needs,
                      std::function<void(std::string_view value)> store) {
  return {
      .name = name,
      .takes = Takes::Value,
      .needs = needs,
      .set = [name, needs, store = std::move(store)](std::string_view value, std::string& error) {
        if (value.empty()) {
          error = NeedsValue(name, needs);
          return false;
        }
        store(value);
        return true;
      }};
}

}  // namespace

Option TextOption(std::string_view name, std::string_view needs, std::string& field) {
  // The field is captured by reference, so it must outlive every Parse call.
  return NonEmptyOption(name, needs, [&field](std::string_view value) { field = value; });
}

Option ListOption(std::string_view name, std::string_view needs, std::vector<std::string>& values) {
  Option row = NonEmptyOption(name, needs,
                              [&values](std::string_view value) { values.emplace_back(value); });
  row.repeatable = true;
  return row;
}

Option FlagOption(std::string_view name, bool& field, std::string_view shortName) {
  // The value is ignored here; because takes stays Nothing, ParseOne refuses "--flag=x" before
  // this setter runs.
  return {.name = name, .shortName = shortName, .set = [&field](std::string_view, std::string&) {
            field = true;
            return true;
          }};
}

OptionParser::OptionParser(std::vector<Option> rows) : rows_(std::move(rows)) {}

OptionParser& OptionParser::Add(std::vector<Option> rows) {
  std::ranges::move(rows, std::back_inserter(rows_));
  return *this;
}

OptionParser& OptionParser::Exclude(std::string_view first, std::string_view second,
                                    std::string_view why) {
  exclusions_.push_back({first, second, why});
  return *this;
}

OptionParser& OptionParser::TellUnknownAs(std::string (*tell)(std::string_view word)) {
  tellUnknown_ = tell;
  return *this;
}

OptionParser& OptionParser::AddCheck(Check check) {
  checks_.push_back(std::move(check));
  return *this;
}

const Option* OptionParser::Find(std::string_view name) const {
  // The empty-shortName guard keeps a word such as "=x", whose name part is empty, from matching a
  // row without a short name.
  for (const Option& row : rows_)
    if (row.name == name || (!row.shortName.empty() && row.shortName == name))
      return &row;
  return nullptr;
}

bool OptionParser::Given(std::string_view name) const {
  return std::ranges::find(given_, name) != given_.end();
}

int OptionParser::ParseOne(std::span<const std::string_view> words, std::size_t index,
                           std::string& error) {
  if (index >= words.size())
    return 0;
  const std::string_view word = words[index];
  // The name is the part before the first '=': "--port=a=b" looks up "--port" with the value
  // "a=b". With no '=', substr takes the whole word.
  const std::size_t mark = word.find(kValueMark);
  const Option* row = Find(word.substr(0, mark));
  if (row == nullptr)
    return 0;
  const bool valueAttached = mark != std::string_view::npos;
  // The duplicate check comes before the value is read, so "--port a --port b" fails at the second
  // "--port" even though its value is fine.
  if (!row->repeatable && Given(row->name)) {
    error = std::string(row->name) + " is given twice";
    return -1;
  }

  int taken = 1;
  std::string_view value;
  switch (row->takes) {
    case Takes::Nothing:
      if (valueAttached) {
        error = std::string(row->name) + " takes no value";
        return -1;
      }
      break;
    case Takes::EqualsValue:
      // Without '=', the value stays empty and the next word is never taken, so in "--simulate x"
      // the x stays an operand.
      if (valueAttached) {
        value = word.substr(mark + 1);
        if (value.empty()) {
          error = NeedsValue(std::string(row->name) + kValueMark, row->needs);
          return -1;
        }
      }
      break;
    case Takes::Value:
      if (valueAttached) {
        // An attached value may be empty: "--port=" reaches the setter with an empty value, which
        // TextOption refuses as missing.
        value = word.substr(mark + 1);
      } else if (index + 1 < words.size() && !LooksLikeOption(words[index + 1])) {
        value = words[index + 1];
        taken = 2;
      } else {
        error = NeedsValue(row->name, row->needs);
        return -1;
      }
      break;
  }
  // The name is recorded before the setter runs, so it stays in given_ even when the setter
  // refuses the value.
  given_.push_back(row->name);
  if (row->set && !row->set(value, error))
    return -1;
  return taken;
}

bool OptionParser::Parse(std::span<const std::string_view> words,
                         std::vector<std::string>& operands, std::string& error) {
  for (std::size_t index = 0; index < words.size();) {
    const int taken = ParseOne(words, index, error);
    if (taken < 0)
      return false;
    if (taken > 0) {
      index += static_cast<std::size_t>(taken);
      continue;
    }
    if (LooksLikeOption(words[index])) {
      error = (tellUnknown_ ? tellUnknown_ : DefaultTellUnknown)(words[index]);
      return false;
    }
    operands.emplace_back(words[index]);
    ++index;
  }
  return CheckTogether(error);
}

bool OptionParser::Parse(std::span<const std::string> words, std::vector<std::string>& operands,
                         std::string& error) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  return Parse(views, operands, error);
}

bool OptionParser::CheckTogether(std::string& error) const {
  for (const Exclusion& exclusion : exclusions_) {
    // A pair is refused only when both options are given, and the first such pair in declaration
    // order is the one reported.
    if (!Given(exclusion.first) || !Given(exclusion.second))
      continue;
    error = std::string(exclusion.first) + " and " + std::string(exclusion.second) +
            " cannot be used together";
    if (!exclusion.why.empty())
      error += ": " + std::string(exclusion.why);
    return false;
  }
  // all_of stops at the first failing check, so that check's message is the one left in error.
  return std::ranges::all_of(checks_, [&](const Check& check) { return check(*this, error); });
}

}  // namespace qelvo::command_line
