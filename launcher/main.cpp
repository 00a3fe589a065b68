// qav-rummy, the command that starts the game: it finds the installed programs
// and shipped files beside its own file, makes sure the user's own folder holds
// the options file and the documentation, changes to it and starts the menu
// there, in its own place (no shell, no PATH search). With --history it shows
// the matches kept there instead.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/report.h"
#include "launcher/data_home.h"
#include "launcher/error.h"
#include "launcher/options.h"
#include "launcher/user_folder.h"
#include "posix/executable.h"
#include "posix/safe_text.h"

#ifndef QAV_VERSION
#error "the build defines QAV_VERSION, QAV_PROGRAMS_FROM_COMMAND and QAV_DATA_FROM_COMMAND"
#endif

namespace {

namespace fs = std::filesystem;
using launcher::LauncherError;

// The folder this command's file is in, with every link resolved, so the
// installed tree is found wherever it was unpacked and whatever led here.
fs::path ownFolder() {
  int error = 0;
  const std::string dir = posix::executableDir(&error);
  if (error != 0)
    throw LauncherError(std::string("cannot find where it is installed (/proc/self/exe): ") +
                        std::strerror(error));
  return dir;
}

std::string folderForHelp() {
  try {
    return posix::terminalSafe(launcher::userFolder(launcher::processEnvironment()).string());
  } catch (const LauncherError&) {
    return "$XDG_DATA_HOME/qav-rummy (or ~/.local/share/qav-rummy)";
  }
}

int play() {
  // The menu reads keys from its input and draws on its output.
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
    throw LauncherError("needs a terminal (at least 40 x 25) for its input and output");
  const fs::path here = ownFolder();
  const fs::path programs = (here / QAV_PROGRAMS_FROM_COMMAND).lexically_normal();
  const fs::path shipped = (here / QAV_DATA_FROM_COMMAND).lexically_normal();
  const fs::path menu = programs / "qavmenu";
  if (access(menu.c_str(), X_OK) != 0)
    throw LauncherError("cannot find the menu program " + posix::terminalSafe(menu.string()) +
                        ": the installation is incomplete");

  const launcher::UserFolder folder(launcher::userFolder(launcher::processEnvironment()));
  for (const std::string& notice : launcher::fillFolder(shipped, folder))
    std::fprintf(stderr, "qav-rummy: %s\n", notice.c_str());
  folder.enter();

  char name[] = "qavmenu";
  char* argv[] = {name, nullptr};
  execv(menu.c_str(), argv);
  throw LauncherError("cannot start " + posix::terminalSafe(menu.string()) + ": " +
                      std::strerror(errno));
}

// qav-rummy --history: the summary of the matches kept in the user's folder
// and the last of them, on standard output; damaged lines are named on
// standard error. The folder is checked as for a game but never made: where
// there is none, there are no matches yet.
int showHistory(size_t shown) {
  const launcher::UserFolder folder(launcher::userFolder(launcher::processEnvironment()),
                                    launcher::UserFolder::Use::kRead);
  history::HistoryRead read;
  if (folder.exists()) {
    folder.enter();
    read = history::readHistory(history::kHistoryFile,
                                (folder.path() / history::kHistoryFile).string());
  }
  // The file's name in these is made safe already.
  if (!read.error.empty()) throw LauncherError(read.error);
  for (const std::string& note : read.notes) std::fprintf(stderr, "qav-rummy: %s\n", note.c_str());
  const std::string report = history::historyReport(read.matches, shown);
  if (std::fputs(report.c_str(), stdout) == EOF || std::fflush(stdout) != 0)
    throw LauncherError(std::string("cannot write the history: ") + std::strerror(errno));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const launcher::Parsed parsed =
      launcher::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case launcher::Action::kHelp:
      std::fputs(launcher::usageText(folderForHelp()).c_str(), stdout);
      return 0;
    case launcher::Action::kVersion:
      std::printf("qav-rummy %s\n", QAV_VERSION);
      return 0;
    case launcher::Action::kUsageError:
      // One line, so a script's log shows the whole refusal where it looks.
      std::fprintf(stderr, "qav-rummy: %s (qav-rummy --help shows the usage)\n",
                   posix::terminalSafe(parsed.error).c_str());
      return launcher::kUsageStatus;
    case launcher::Action::kPlay:
    case launcher::Action::kHistory:
      break;
  }
  try {
    return parsed.action == launcher::Action::kHistory ? showHistory(parsed.shown) : play();
  } catch (const LauncherError& e) {
    // Its outside parts (folder names) are made safe where it is written.
    std::fprintf(stderr, "qav-rummy: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qav-rummy: %s\n", posix::terminalSafe(e.what()).c_str());
  }
  return 1;
}
