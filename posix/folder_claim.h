// A claim that a program of ours makes on something of a folder for as long
// as it runs (a game on the match it keeps there), so that another program in
// the same folder can tell that it is taken. The claim ends when the program
// ends, however it ends (an exec included), and it never blocks anything: it
// only tells.
#pragma once

#include <sys/types.h>

#include "posix/unique_fd.h"

namespace posix {

class FolderClaim {
 public:
  enum class State {
    kOurs,       // nobody else claims it: it is this program's now
    kElsewhere,  // another program claims it
    kUnknown,    // the folder cannot be claimed (not found, no locks there)
  };

  // Claims what `slot` stands for (any number of the caller's choice) in the
  // folder. Two claims made at the same moment may both find the other's:
  // then neither is taken, and nothing is lost.
  FolderClaim(const char* folder, off_t slot);

  State state() const { return state_; }

 private:
  UniqueFd fd_;
  State state_ = State::kUnknown;
};

}  // namespace posix
