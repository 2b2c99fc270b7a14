/*
 * Builds a fake sysfs tree inside a temporary folder. The constructor creates the tty class
 * folder, the device folder and a drivers folder. AddPort adds a device chain with driver links
 * and a class entry linked to it, and AddVirtual adds a class folder with no device behind it.
 */
#include "support/fake_sysfs.h"

namespace qelvo::test_support {

namespace fs = std::filesystem;

FakeSysfs::FakeSysfs() {
  fs::create_directories(ttyClass());
  fs::create_directories(devices());
  fs::create_directories(dir_.path() / "drivers");
}

// For drivers {"a", "", "c"}, the device directory is devices/dev-NAME/child1/child2. "a" is
// linked at child2, child1 gets no driver, and "c" is linked at dev-NAME. An empty list gives
// dev-NAME with no drivers. Adding the same name twice throws, because the links already exist.
void FakeSysfs::AddPort(const std::string& name, const std::vector<std::string>& drivers) {
  fs::path device = dir_.path() / "devices" / ("dev-" + name);
  for (std::size_t level = 1; level < drivers.size(); ++level) {
    device /= "child" + std::to_string(level);
  }
  fs::create_directories(device);
  fs::path level = device;
  for (const auto& driver : drivers) {
    if (!driver.empty()) {
      fs::create_directories(dir_.path() / "drivers" / driver);
      fs::create_directory_symlink(dir_.path() / "drivers" / driver, level / "driver");
    }
    level = level.parent_path();
  }
  const fs::path classDir = dir_.path() / "devices" / ("tty-" + name);
  fs::create_directories(classDir);
  fs::create_directory_symlink(device, classDir / "device");
  fs::create_directory_symlink(classDir, ttyClass() / name);
}

void FakeSysfs::AddVirtual(const std::string& name) {
  fs::create_directories(ttyClass() / name);
}

}  // namespace qelvo::test_support
