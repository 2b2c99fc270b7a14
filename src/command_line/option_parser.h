#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelvo::command_line {

// What an option does with a value.
enum class Takes {
  Nothing,      // a flag: "--verify"; "--verify=yes" is refused
  Value,        // "--port PATH" or "--port=PATH"
  EqualsValue,  // only after '=': "--simulate" or "--simulate=QV:0x0109"
};

// One row of a program's option table.
struct Option {
  std::string_view name;         // "--output"
  std::string_view shortName{};  // "-o", or empty
  Takes takes = Takes::Nothing;
  // What the value is, for "--csv needs a FILE" when it is missing.
  std::string_view needs = "a value";
  bool repeatable = false;  // else a second one is refused
  // Stores the value (empty for a flag, and for an EqualsValue option given without one);
  // false with a message when the value is wrong.
  std::function<bool(std::string_view value, std::string& error)> set{};
};

// "--csv needs a FILE": the refusal of a missing value, for setters that refuse an empty one
// in the same words.
std::string NeedsValue(std::string_view name, std::string_view needs);

// A row whose value, a path or a name, goes into `field`; an empty one is refused as missing.
Option TextOption(std::string_view name, std::string_view needs, std::string& field);
// The same, repeatable: each value is added to `values`, in order.
Option ListOption(std::string_view name, std::string_view needs, std::vector<std::string>& values);
// A flag that sets `field`.
Option FlagOption(std::string_view name, bool& field, std::string_view shortName = {});

// Reads a program's command line by the rows of its option tables. The rules every program
// shares:
// - a value follows its option as the next word or after '=';
// - the next word is never taken as a value when it is an option: "--port --trace x" is a
//   forgotten path, not a port called "--trace" ("--port=--trace" says it is one). A lone
//   "-" (standard output) and a negative number are values;
// - a flag takes no value, an option that is not repeatable is given once, and two options
//   declared exclusive are not given together;
// - every other word that starts with '-' is an unknown option; the rest are operands;
// - once every word is read, the checks a program adds look at the options together.
class OptionParser {
 public:
  OptionParser() = default;
  explicit OptionParser(std::vector<Option> rows);

  OptionParser& Add(std::vector<Option> rows);
  // `why`, when given, follows the refusal: "--port and --simulate cannot be used together: why".
  OptionParser& Exclude(std::string_view first, std::string_view second, std::string_view why = {});
  // How the program words an unknown option: "unknown option '--baud'" unless it says otherwise.
  OptionParser& TellUnknownAs(std::string (*tell)(std::string_view word));
  // A rule between options, run after the exclusions: false with a message when broken.
  using Check = std::function<bool(const OptionParser& parser, std::string& error)>;
  OptionParser& AddCheck(Check check);

  // Every word, in order: the options go to their rows, the operands to `operands`. False with
  // a message at the first word that is wrong.
  bool Parse(std::span<const std::string_view> words, std::vector<std::string>& operands,
             std::string& error);
  bool Parse(std::span<const std::string> words, std::vector<std::string>& operands,
             std::string& error);

  // The option at words[index] alone: the number of words it took (1 or 2), 0 when the word is
  // no option of the tables, -1 with `error` set when its value is wrong or missing.
  int ParseOne(std::span<const std::string_view> words, std::size_t index, std::string& error);

  // The options given so far, by name, in the order given (each once).
  const std::vector<std::string_view>& given() const { return given_; }
  bool Given(std::string_view name) const;

 private:
  struct Exclusion {
    std::string_view first;
    std::string_view second;
    std::string_view why;
  };

  const Option* Find(std::string_view name) const;
  bool CheckTogether(std::string& error) const;

  std::vector<Option> rows_;
  std::vector<Exclusion> exclusions_;
  std::vector<Check> checks_;
  std::string (*tellUnknown_)(std::string_view word) = nullptr;
  std::vector<std::string_view> given_;
};

}  // namespace qelvo::command_line
