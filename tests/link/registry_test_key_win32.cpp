/*
 * Gives each test its own volatile key under HKEY_CURRENT_USER\Software, named by process id and a
 * per-process counter so keys made at the same time never share a path. Values go in through the
 * open handle, and the destructor closes it and deletes the whole tree.
 */
#include "link/registry_test_key_win32.h"

#include <atomic>

namespace qelvo::test_support {

namespace {

std::wstring Wide(const std::string& ascii) {
  // Widens each char unchanged, which is correct only for ASCII text like the path built below.
  return {ascii.begin(), ascii.end()};
}

}  // namespace

RegistryTestKey::RegistryTestKey() {
  static std::atomic<int> made{0};
  path_ = R"(Software\Qelvo-test-)" + std::to_string(::GetCurrentProcessId()) + "-" +
          std::to_string(made++);
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, Wide(path_).c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key_, nullptr) != ERROR_SUCCESS) {
    key_ = nullptr;
  }
}

RegistryTestKey::~RegistryTestKey() {
  if (key_ == nullptr)
    return;
  ::RegCloseKey(key_);
  ::RegDeleteTreeW(HKEY_CURRENT_USER, Wide(path_).c_str());
}

link::PortListKey RegistryTestKey::portListKey() const {
  return {.hive = link::PortListKey::Hive::CurrentUser, .path = path_};
}

bool RegistryTestKey::SetString(const std::wstring& name, const std::wstring& data) {
  const auto* bytes = reinterpret_cast<const BYTE*>(data.c_str());
  // The size counts the terminating zero: "abc" gives (3 + 1) * 2 = 8 bytes.
  return SetValue(name, REG_SZ, {bytes, (data.size() + 1) * sizeof(wchar_t)});
}

bool RegistryTestKey::SetValue(const std::wstring& name, DWORD type, std::span<const BYTE> data) {
  return ::RegSetValueExW(key_, name.c_str(), 0, type, data.data(),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

}  // namespace qelvo::test_support
