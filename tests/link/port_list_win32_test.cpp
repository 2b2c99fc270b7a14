#include "link/port_list_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/registry_test_key_win32.h"

namespace qelvo::link {
namespace {

using test_support::RegistryTestKey;
using Names = std::vector<std::string>;

// The value names sort as they were made, so the registry reports them in that order whether
// it keeps values in order of making (Windows) or of name (wine); the port names do not.
TEST(EnumeratePortsWin32Test, ListsEveryPortInTheRegistrysOrderWhateverTheLengthOfItsName) {
  RegistryTestKey key;
  ASSERT_TRUE(key.valid());
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial00)", L"COM12"));
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial01)", L"COM3"));
  // Ten characters or more once ended the list, with this port and every one after it.
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial02)", L"COM-Bluetooth-Serial-Link-0007"));
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial03)", L"COM1"));
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial04)", L"COM-Gerät-2"));
  // Data stored without its terminating zero.
  const std::wstring unterminated = L"COM7";
  ASSERT_TRUE(key.SetValue(
      LR"(\Device\Serial05)", REG_SZ,
      {reinterpret_cast<const BYTE*>(unterminated.data()), unterminated.size() * sizeof(wchar_t)}));
  // A value name longer than any buffer of 260 characters.
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial06-)" + std::wstring(300, L'x'), L"COM30"));
  // Values that name no port.
  ASSERT_TRUE(key.SetString(LR"(\Device\Serial07)", L""));
  const DWORD number = 5;
  ASSERT_TRUE(key.SetValue(LR"(\Device\Serial08)", REG_DWORD,
                           {reinterpret_cast<const BYTE*>(&number), sizeof number}));
  ASSERT_TRUE(key.SetString(L"", L"COM99"));  // the key's unnamed value

  const Names expected = {"COM12", "COM3", "COM-Bluetooth-Serial-Link-0007", "COM1", "COM-Gerät-2",
                          "COM7",  "COM30"};
  EXPECT_EQ(EnumeratePorts(key.portListKey()), expected);
}

TEST(EnumeratePortsWin32Test, AMissingOrEmptyKeyListsNoPorts) {
  RegistryTestKey key;
  ASSERT_TRUE(key.valid());
  EXPECT_EQ(EnumeratePorts(key.portListKey()), Names{});

  PortListKey missing = key.portListKey();
  missing.path += R"(\none)";
  EXPECT_EQ(EnumeratePorts(missing), Names{});
}

}  // namespace
}  // namespace qelvo::link
