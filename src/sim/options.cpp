/*
 * Turns simulator command-line words into SimOptions and SimOptions into a controller.
 * SimOptionRows gives one parser row for each option, and its setter lambdas hold a reference to
 * the options they fill, so the rows must not outlive them. ParseSimOptions runs those rows, plus
 * any the caller adds, over the words and reports a leftover operand as an unknown option. Numbers
 * pass through ParseNumber, which accepts decimal or 0x-prefixed hexadecimal up to a limit per
 * option. ParseFamilyVersion reads a "family:version" pair on its own, and MakeController applies
 * the options in a fixed order.
 */
#include "sim/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <utility>

namespace qelvo::sim {
namespace {

using std::string_view;

constexpr string_view kHexPrefix = "0x";
constexpr std::size_t kVoltageClassSize = 2;
constexpr std::size_t kComMarkerSize = 2;
constexpr std::size_t kModuleNameMax = 8;
// Upper limit, in milliseconds, for the delay options.
constexpr std::uint32_t kMaxDelayMs = 60000;
// Upper limit for the counting options.
constexpr std::uint32_t kMaxCount = 1'000'000;

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "\"" + string.
std::string Quoted(string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// A decimal number, or a hexadecimal one after "0x".
bool ParseNumber(string_view text, std::uint32_t max, std::uint32_t& value) {
  int base = 10;
  // "0x" alone is not taken as hexadecimal; it falls through to decimal and fails at the 'x'.
  // "0x0109" is read in base 16 as 265.
  if (text.size() > kHexPrefix.size() &&
      (text.substr(0, 2) == kHexPrefix || text.substr(0, 2) == "0X")) {
    text.remove_prefix(kHexPrefix.size());
    base = 16;
  }
  // Sixty-four bits, so a value above a uint32 limit, such as 4294967296, is still read and then
  // refused by the max check.
  std::uint64_t number = 0;
  const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  // Empty text, a sign, a space or trailing characters such as "12ms" fail, and `value` is left
  // untouched.
  if (text.empty() || result != std::errc() || end != text.data() + text.size() || number > max) {
    return false;
  }
  value = static_cast<std::uint32_t>(number);
  return true;
}

bool Printable(string_view text) {
  // Printable ASCII only: control characters fail, and so do bytes from 0x80 up.
  return std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool ParseFamily(string_view value, std::string& family, std::string& error) {
  // Exact and case-sensitive: "qv" is refused.
  if (value != "QV" && value != "RN") {
    error = "--family takes QV or RN, not " + Quoted(value);
    return false;
  }
  family = value;
  return true;
}

bool ParseVersion(string_view value, std::uint16_t& version, std::string& error) {
  std::uint32_t number = 0;
  if (!ParseNumber(value, std::numeric_limits<std::uint16_t>::max(), number)) {
    error = "the software version is a number from 0 to 65535 (such as 0x0109 or 265), not " +
            Quoted(value);
    return false;
  }
  version = static_cast<std::uint16_t>(number);
  return true;
}

std::string TellUnknownSimOption(string_view word) {
  return "unknown simulator option " + Quoted(word);
}

// Reads a count or a duration into `field`, or explains what the option takes.
template <typename T>
bool SetNumber(string_view option, string_view value, std::uint32_t max, T& field,
               std::string& error) {
  // The cast keeps the number only when max fits in T; the uint16 fields below pass 65535 for this
  // reason.
  std::uint32_t number = 0;
  if (!ParseNumber(value, max, number)) {
    error = std::string(option) + " takes a number from 0 to " + std::to_string(max) + ", not " +
            Quoted(value);
    return false;
  }
  field = static_cast<T>(number);
  return true;
}

bool SetMilliseconds(string_view option, string_view value, std::chrono::milliseconds& field,
                     std::string& error) {
  // Zero to 60000 ms is accepted, and 0 is passed through as it is.
  std::uint32_t ms = 0;
  if (!SetNumber(option, value, kMaxDelayMs, ms, error)) {
    return false;
  }
  field = std::chrono::milliseconds(ms);
  return true;
}

// A flag takes no value: its setter ignores the value argument and always succeeds.
command_line::Option Flag(string_view name, std::function<void()> set) {
  return {.name = name, .set = [set = std::move(set)](string_view, std::string&) {
            set();
            return true;
          }};
}

// The parser hands the option's value to `set`, which reports a refusal through `error`.
command_line::Option Valued(string_view name,
                            std::function<bool(string_view value, std::string& error)> set) {
  return {.name = name, .takes = command_line::Takes::Value, .set = std::move(set)};
}

// Each option listed here has its own row in SimOptionRows; the two have to be changed together.
constexpr string_view kHelp =
    "  --family QV|RN            controller family (QV)\n"
    "  --version N               software version, such as 0x0109 (0x0109)\n"
    "  --voltage CC              voltage class, two characters (48)\n"
    "  --controller-voltage N    controller voltage (that of the voltage class)\n"
    "  --com-marker CC           image bytes 84..85; 2Q hides the COM page\n"
    "  --module-name NAME        module name of up to 8 characters\n"
    "  --paced, --unpaced        answer at the speed of a 19200 baud line, or at once\n"
    "  --seed N                  seed of the zero-point noise (1)\n"
    "  --link PATH               symbolic link to the port, such as /tmp/qelvo-sim\n"
    "  --fault-word N            pin the fault word of the live data\n"
    "Faults:\n"
    "  --silent                  never answer\n"
    "  --bad-checksum            replies with a wrong checksum\n"
    "  --wrong-command           replies with another command byte\n"
    "  --split                   replies in pieces a few milliseconds apart\n"
    "  --short                   replies with half their payload\n"
    "  --delay MS                wait before each reply\n"
    "  --other-module            another module name once the first read is done\n"
    "  --other-module-after N    ... once N reads of the name are done (0: at once)\n"
    "  --vanish-after-blocks N   the port vanishes after N Write blocks\n"
    "  --vanish-for MS           and comes back after MS milliseconds (2000; 0: never)\n"
    "  --drop-write-block N      the Nth Write block of a write is not kept\n"
    "  --fault-command CODE      the faults above hit only this command\n"
    "  --fault-after N           ... only after N such requests\n"
    "  --fault-count N           ... only for N requests\n";

}  // namespace

// Each lambda captures `o` by reference: the returned rows write into `o` and are usable only
// while it lives.
std::vector<command_line::Option> SimOptionRows(SimOptions& o) {
  using std::string;
  return {
      Flag("--paced", [&o] { o.paced = true; }),
      Flag("--unpaced", [&o] { o.paced = false; }),
      Flag("--silent", [&o] { o.faults.silent = true; }),
      Flag("--bad-checksum", [&o] { o.faults.badChecksum = true; }),
      Flag("--wrong-command", [&o] { o.faults.wrongCommand = true; }),
      Flag("--split", [&o] { o.faults.split = true; }),
      Flag("--short", [&o] { o.faults.shortReply = true; }),
      Flag("--other-module", [&o] { o.faults.otherModule = true; }),
      Valued("--family",
             [&o](string_view v, string& e) { return ParseFamily(v, o.identity.family, e); }),
      Valued("--version",
             [&o](string_view v, string& e) {
               return ParseVersion(v, o.identity.softwareVersion, e);
             }),
      Valued("--voltage",
             [&o](string_view v, string& e) {
               // Exactly two printable characters, such as "48".
               if (v.size() != kVoltageClassSize || !Printable(v)) {
                 e = "--voltage takes a voltage class of two characters, such as 48, not " +
                     Quoted(v);
                 return false;
               }
               o.identity.voltageClass = v;
               // The controller voltage follows the class unless --controller-voltage was seen, so
               // the result does not depend on the order: set first, it is kept, and set later, it
               // overwrites. An unknown class gives 48.
               if (!o.controllerVoltageGiven) {
                 o.identity.controllerVoltage = NominalVoltage(o.identity.voltageClass);
               }
               return true;
             }),
      Valued("--controller-voltage",
             [&o](string_view v, string& e) {
               // The flag is set before the number is checked, so a later --voltage leaves the
               // controller voltage alone even after a refused value.
               o.controllerVoltageGiven = true;
               return SetNumber("--controller-voltage", v,
                                std::numeric_limits<std::uint16_t>::max(),
                                o.identity.controllerVoltage, e);
             }),
      Valued("--com-marker",
             [&o](string_view v, string& e) {
               if (v.size() != kComMarkerSize || !Printable(v)) {
                 e = "--com-marker takes two characters, such as 2Q, not " + Quoted(v);
                 return false;
               }
               o.identity.comMarker = v;
               return true;
             }),
      Valued("--module-name",
             [&o](string_view v, string& e) {
               // One to eight printable characters; ModuleName pads shorter names with blanks.
               if (v.empty() || v.size() > kModuleNameMax || !Printable(v)) {
                 e = "--module-name takes 1 to 8 printable characters, not " + Quoted(v);
                 return false;
               }
               o.identity.moduleName = v;
               return true;
             }),
      Valued("--delay",
             [&o](string_view v, string& e) {
               return SetMilliseconds("--delay", v, o.faults.delay, e);
             }),
      Valued("--vanish-after-blocks",
             [&o](string_view v, string& e) {
               return SetNumber("--vanish-after-blocks", v, kMaxCount,
                                o.faults.vanishAfterWriteBlocks, e);
             }),
      Valued("--vanish-for",
             [&o](string_view v, string& e) {
               return SetMilliseconds("--vanish-for", v, o.faults.vanishFor, e);
             }),
      Valued("--other-module-after",
             [&o](string_view v, string& e) {
               // The option implies --other-module, whatever value follows.
               o.faults.otherModule = true;
               return SetNumber("--other-module-after", v, kMaxCount,
                                o.faults.otherModuleAfterReads, e);
             }),
      Valued("--drop-write-block",
             [&o](string_view v, string& e) {
               return SetNumber("--drop-write-block", v, kMaxCount, o.faults.dropWriteBlock, e);
             }),
      Valued("--fault-command",
             [&o](string_view v, string& e) {
               std::uint32_t code = 0;
               // A command code is one byte, from 0 to 0xFF.
               if (!ParseNumber(v, 0xFF, code)) {
                 e = "--fault-command takes a command code from 0 to 0xFF (such as 0xF3), not " +
                     Quoted(v);
                 return false;
               }
               o.faults.onlyCommand = static_cast<std::uint8_t>(code);
               return true;
             }),
      Valued("--fault-after",
             [&o](string_view v, string& e) {
               return SetNumber("--fault-after", v, kMaxCount, o.faults.afterRequests, e);
             }),
      Valued("--fault-count",
             [&o](string_view v, string& e) {
               return SetNumber("--fault-count", v, kMaxCount, o.faults.requestCount, e);
             }),
      Valued("--fault-word",
             [&o](string_view v, string& e) {
               // The word goes into the optional only when it parses, so MakeController pins it
               // only when the option was given and valid.
               std::uint16_t word = 0;
               if (!SetNumber("--fault-word", v, std::numeric_limits<std::uint16_t>::max(), word,
                              e)) {
                 return false;
               }
               o.faultWord = word;
               return true;
             }),
      Valued("--seed",
             [&o](string_view v, string& e) {
               // A seed may take the whole uint32 range.
               return SetNumber("--seed", v, std::numeric_limits<std::uint32_t>::max(), o.seed, e);
             }),
      Valued("--link",
             [&o](string_view v, string& e) {
               // Only an empty path is refused; the path itself is not checked here.
               if (v.empty()) {
                 e = "--link takes a path, such as /tmp/qelvo-sim";
                 return false;
               }
               o.linkPath = v;
               return true;
             }),
  };
}

// The parser's rows write straight into result.options, which start from the SimOptions defaults.
// Rows from the caller are added after the simulator's own.
SimOptionsResult ParseSimOptions(std::span<const std::string> words,
                                 std::vector<command_line::Option> moreRows) {
  SimOptionsResult result;
  command_line::OptionParser parser(SimOptionRows(result.options));
  // Unknown option words are reported with the same message as leftover operands below.
  parser.Add(std::move(moreRows)).TellUnknownAs(TellUnknownSimOption);
  std::vector<std::string> operands;
  // Only the first leftover operand is reported, and only when Parse itself succeeded; otherwise
  // Parse's own error stands.
  if (parser.Parse(words, operands, result.error) && !operands.empty()) {
    result.error = TellUnknownSimOption(operands.front());
  }
  return result;
}

// Reads "QV" or "QV:0x0109". Text before the colon is the family and text after it is the version,
// so "RN:265" gives family RN and version 265, while "QV:" fails on the empty version.
bool ParseFamilyVersion(string_view text, Identity& identity, std::string& error) {
  const std::size_t colon = text.find(':');
  // Both parts are read into a copy, so `identity` changes only when the whole text is valid.
  Identity parsed = identity;
  // With no colon, substr(0, npos) is the whole text, and the version is left as it was.
  if (!ParseFamily(text.substr(0, colon), parsed.family, error)) {
    return false;
  }
  if (colon != string_view::npos &&
      !ParseVersion(text.substr(colon + 1), parsed.softwareVersion, error)) {
    return false;
  }
  identity = parsed;
  return true;
}

// Pacing is applied first, then the faults, and the fault word is pinned only when one was given.
std::unique_ptr<SimulatedController> MakeController(const SimOptions& options) {
  auto controller = std::make_unique<SimulatedController>(options.identity, options.seed);
  controller->SetPaced(options.paced);
  controller->SetFaults(options.faults);
  if (options.faultWord) {
    controller->PinFaultWord(*options.faultWord);
  }
  return controller;
}

// The view refers to a constant with static storage, so it stays valid for the life of the
// program.
std::string_view SimOptionsHelp() {
  return kHelp;
}

}  // namespace qelvo::sim
