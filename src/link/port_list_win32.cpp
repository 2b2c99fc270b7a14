#include "link/port_list_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "text/utf.h"

namespace qelvo::link {

namespace {

// The longest value name the registry allows, and its terminating zero.
constexpr DWORD kValueNameCapacity = 16384;

std::wstring Wide(const std::string& text) {
  const std::u16string wide = text::FromUtf8(text);
  return {wide.begin(), wide.end()};
}

// A REG_SZ value's data: its size in bytes, with or without the terminating zero.
std::string PortName(const std::vector<wchar_t>& data, DWORD size) {
  const auto end = data.begin() + static_cast<std::ptrdiff_t>(size / sizeof(wchar_t));
  return text::ToUtf8(std::u16string(data.begin(), std::find(data.begin(), end, L'\0')));
}

// Each value names one port ("COM5") as its data; the value names are the drivers' own
// ("\Device\Serial4") and mean nothing here. Names of any length are taken.
std::vector<std::string> PortsIn(HKEY key) {
  DWORD longestData = 0;
  if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<wchar_t> name(kValueNameCapacity);
  std::vector<wchar_t> data(longestData / sizeof(wchar_t) + 1);
  std::vector<std::string> ports;
  for (DWORD index = 0;;) {
    DWORD nameSize = kValueNameCapacity;
    DWORD type = 0;
    DWORD dataSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    const LSTATUS status = ::RegEnumValueW(key, index, name.data(), &nameSize, nullptr, &type,
                                           reinterpret_cast<BYTE*>(data.data()), &dataSize);
    if (status == ERROR_MORE_DATA) {
      // The value grew since the key was measured: read it again with room for what it is now.
      data.resize(std::max<std::size_t>(dataSize / sizeof(wchar_t) + 1, data.size() * 2));
      continue;
    }
    if (status != ERROR_SUCCESS)
      break;  // no more values, or the key went away
    ++index;
    if (type != REG_SZ || nameSize == 0)
      continue;
    std::string port = PortName(data, dataSize);
    if (!port.empty())
      ports.push_back(std::move(port));
  }
  return ports;
}

}  // namespace

std::vector<std::string> EnumeratePorts(const PortListKey& key) {
  const HKEY hive =
      key.hive == PortListKey::Hive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  HKEY opened = nullptr;
  if (::RegOpenKeyExW(hive, Wide(key.path).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return {};
  std::vector<std::string> ports = PortsIn(opened);
  ::RegCloseKey(opened);
  return ports;
}

}  // namespace qelvo::link
