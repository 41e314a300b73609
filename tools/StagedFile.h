#pragma once

#include <string>

#include "Descriptor.h"

namespace waldci::cli {

// The output under way, in a file of its own that takes its name only when
// the run is done. Where the kernel offers it the file has no name at all
// until then (O_TMPFILE), so that nothing is left behind whatever ends the
// process, SIGKILL included; elsewhere it has a hidden name beside the final
// one, removed on every way out that can be caught.
// Each call that fails raises std::system_error with the errno value.
class StagedFile {
 public:
  // Makes the file in `folder` ("" for the working folder), for the final
  // name `name` there.
  StagedFile(const std::string& folder, const std::string& name);
  // Removes the hidden name, if the file still has it.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  int descriptor() const { return file_.get(); }

  // Gives the file its final name in one step, replacing what held it.
  void takeFinalName();

  // Writes the file's contents over those of `target`, an open regular file,
  // keeping `target` itself: its inode, links, mode and owner. The room is
  // reserved first, so that a full disk leaves `target` as it was; only the
  // copy itself, once under way, can be cut short.
  void copyOver(int target) const;

 private:
  // Links the unnamed file under a fresh hidden name.
  void linkUnderHiddenName();
  void dropHiddenName();

  std::string folder_;  // "" or ending in '/'
  std::string name_;
  Descriptor file_;
  std::string hiddenPath_;  // empty while the file has no name of its own
};

}  // namespace waldci::cli
