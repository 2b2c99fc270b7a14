#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "link/port_list_win32.h"

namespace qelvo::test_support {

// A registry key of the test's own under HKEY_CURRENT_USER\Software, removed with everything
// in it when it goes.
class RegistryTestKey {
 public:
  RegistryTestKey();
  ~RegistryTestKey();
  RegistryTestKey(const RegistryTestKey&) = delete;
  RegistryTestKey& operator=(const RegistryTestKey&) = delete;

  // False when the key could not be made.
  bool valid() const { return key_ != nullptr; }
  // The key as the port list reads it.
  link::PortListKey portListKey() const;

  // A string value with its terminating zero.
  bool SetString(const std::wstring& name, const std::wstring& data);
  // A value of any type with exactly these bytes.
  bool SetValue(const std::wstring& name, DWORD type, std::span<const BYTE> data);

 private:
  std::string path_;
  HKEY key_ = nullptr;
};

}  // namespace qelvo::test_support
