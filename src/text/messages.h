#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qelvo::text {

// The program's numbered messages: the window shows them in message boxes (with their buttons
// and icons, which are the window's), the command-line tool prints them.
enum class MessageId : unsigned {
  kSettingError = 147,
  kNoController = 149,
  kReadError = 151,
  kWriteError = 152,
  kWriteSuccess = 153,
  kConfirmExit = 154,
  kVersionNotSupported = 156,
  kModelNotSupported = 157,
  kMotorWarning = 158,
  kModuleNameMismatch = 161,
  kModuleNameUnreadable = 163,
};

struct MessageWords {
  MessageId id;
  std::u16string_view text;
};

inline constexpr std::u16string_view kMotorWarningText =
    u"Warning:Prohibit doing any configuration in user program while running motor.\r\n"
    u"\r\n"
    u"1.\"Yes\" to continue if the motor is not running.\r\n"
    u"2.\"No\" if the motor is running. Please reconnect user program after stopping motor.";

inline constexpr auto kMessages = std::to_array<MessageWords>({
    {MessageId::kSettingError, u"RS232 setting error. "},
    {MessageId::kNoController, u"Controller no power or RS232 cable disconnect."},
    {MessageId::kReadError, u"Read data error."},
    {MessageId::kWriteError, u"Error writing data."},
    {MessageId::kWriteSuccess, u"Written to success."},
    {MessageId::kConfirmExit, u"Sure to exit?"},
    {MessageId::kVersionNotSupported,
     u"Software version does not match, please use the latest software."},
    {MessageId::kModelNotSupported,
     u"Does not support this model, please choose the right software."},
    {MessageId::kMotorWarning, kMotorWarningText},
    {MessageId::kModuleNameMismatch,
     u"the control's Module Name is not match with the writing data."},
    {MessageId::kModuleNameUnreadable, u"Read the controller's Module Name Error!"},
});

// Every MessageId has its row; the window's catalogue test walks them all.
constexpr std::u16string_view MessageText(MessageId id) {
  for (const MessageWords& message : kMessages)
    if (message.id == id)
      return message.text;
  return {};
}

// What the main window's status line says after a Read or a Write.
enum class Status { kReadSuccess, kReadFailure, kWriteSuccess, kWriteFailure };

constexpr std::u16string_view StatusText(Status status) {
  switch (status) {
    case Status::kReadSuccess:
      return u"Read success!";
    case Status::kReadFailure:
      return u"Read failure!";
    case Status::kWriteSuccess:
      return u"Write success!";
    case Status::kWriteFailure:
      return u"Write failure!";
  }
  return {};
}

// The same texts in UTF-8, for a terminal.
std::string MessageUtf8(MessageId id);
std::string StatusUtf8(Status status);

}  // namespace qelvo::text
