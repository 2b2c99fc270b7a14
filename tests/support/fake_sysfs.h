#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "link/port_list_posix.h"
#include "support/temp_dir.h"

namespace qelvo::test_support {

// A /sys/class/tty look-alike with a folder for the device nodes: class entries are links to
// device directories, as in sysfs. A port can be added while a program is using the tree.
class FakeSysfs {
 public:
  FakeSysfs();

  std::filesystem::path ttyClass() const { return dir_.path() / "class" / "tty"; }
  std::filesystem::path devices() const { return dir_.path() / "dev"; }
  // The roots for the port list: this tree, and its device folder.
  link::PortListRoots roots() const { return {ttyClass().string(), devices().string()}; }
  const std::filesystem::path& path() const { return dir_.path(); }

  // drivers: the driver of the device, of its parent and so on; "" for a level without one.
  void AddPort(const std::string& name, const std::vector<std::string>& drivers);
  // An entry with no device behind it: a virtual terminal, ptmx, the console.
  void AddVirtual(const std::string& name);

 private:
  TempDir dir_;
};

}  // namespace qelvo::test_support
