// Appends to, bounds and reads the history file. The name is resolved once
// and its folder opened without following links (posix/resolved_name.h), so
// the append, the rewrite and the read reach the file the name led to.
#include "history/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "history/history_line.h"
#include "posix/io.h"
#include "posix/lock.h"
#include "posix/read_file.h"
#include "posix/replace_file.h"
#include "posix/resolved_name.h"
#include "posix/retry.h"
#include "posix/safe_text.h"
#include "posix/unique_fd.h"

namespace history {

namespace {

// How long an append waits for others to finish with the file (each takes
// milliseconds, a rewrite some tens of them); a file held longer is held by
// something else.
constexpr auto kLockWait = std::chrono::seconds(10);

// Why the resolution of a name failed, in words.
std::string resolutionProblem(const posix::ResolvedName& r) {
  if (r.error == ENOENT && r.exists) return "it is a symbolic link that leads nowhere";
  return std::strerror(r.error);
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The bytes from the start of the (count - keep + 1)-th last line: the last
// `keep` lines of text that ends in a line end.
std::string_view lastLines(std::string_view text, size_t keep) {
  size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  size_t at = 0;
  while (lines > keep) {
    at = text.find('\n', at) + 1;
    --lines;
  }
  return text.substr(at);
}

// What one attempt at the append came to.
struct Attempt {
  Attempt() = default;
  Attempt(const char* w) : why(w) {}  // NOLINT: a reason is an attempt that failed
  Attempt(std::string w, bool a = false, bool r = false) : why(std::move(w)), added(a), retry(r) {}

  std::string why;     // "" when all went well
  bool added = false;  // the line is in the file (only the rewrite failed)
  bool retry = false;  // the file was replaced while it waited: start again
};

// Why the name's entry may not be opened for writing: anything but a regular
// file (or no file yet) is never opened so; "" when it may.
std::string entryProblem(int folder, const char* entry) {
  struct stat st {};
  if (::fstatat(folder, entry, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) return "a symbolic link took its place";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  } else if (errno != ENOENT) {
    return std::strerror(errno);
  }
  return "";
}

// Why the file opened (st) is not one to append to; "" when it is.
std::string openedFileProblem(const posix::ResolvedName& r, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (r.viaLink && !posix::mayFollowLink(r.linkOwner, st.st_uid))
    return posix::refusedLink(r.linkOwner, st.st_uid);
  // Root keeps out of other users' files, as the options save does.
  if (::geteuid() == 0 && st.st_uid != 0)
    return "it belongs to " + posix::userName(st.st_uid) +
           ", not to root (root writes only its own files)";
  return "";
}

// Reads the file's text into `old`; why it could not, or "".
std::string readOld(int fd, std::string& old) {
  if (const int err = posix::readAtMost(fd, kMaxFileBytes + 1, old)) return std::strerror(err);
  if (old.size() > kMaxFileBytes)
    return "it is larger than " + std::to_string(kMaxFileBytes >> 20) +
           " MiB, which no history of the game's is; move it away";
  return "";
}

// Adds `added` at the end of the file, durably, or takes it back; why it
// could not, or "".
std::string appendDurably(int fd, const std::string& added) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::strerror(errno);
  const off_t before = st.st_size;
  // One write, so the line goes in whole or is taken back whole.
  const ssize_t n =
      posix::retryInterrupted([&] { return ::write(fd, added.data(), added.size()); });
  if (n != static_cast<ssize_t>(added.size())) {
    const int err = n < 0 ? errno : ENOSPC;
    if (n > 0) (void)::ftruncate(fd, before);
    return std::strerror(err);
  }
  if (::fdatasync(fd) != 0) {
    const int err = errno;
    (void)::ftruncate(fd, before);
    return std::strerror(err);
  }
  return "";
}

Attempt appendOnce(const std::string& path, const std::string& line,
                   std::chrono::steady_clock::time_point deadline) {
  const posix::ResolvedName r = posix::resolveName(path);
  if (r.error != 0) return resolutionProblem(r);
  const posix::UniqueFd folder(posix::openResolvedFolder(r.folder));
  if (folder.get() < 0) return std::strerror(errno);
  const char* entry = r.entry.c_str();

  if (std::string why = entryProblem(folder.get(), entry); !why.empty()) return why;
  const posix::UniqueFd fd(posix::retryInterrupted([&] {
    return ::openat(folder.get(), entry,
                    O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                    0600);
  }));
  if (fd.get() < 0) return errno == ELOOP ? "a symbolic link took its place" : std::strerror(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return std::strerror(errno);
  if (std::string why = openedFileProblem(r, st); !why.empty()) return why;

  if (posix::lockWithin(fd.get(), deadline - std::chrono::steady_clock::now()) != 0)
    return "it is held locked by another program";
  struct stat now {};
  if (::fstatat(folder.get(), entry, &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, st))
    return {"it kept being replaced by another program", false,
            std::chrono::steady_clock::now() < deadline};

  std::string old;
  if (std::string why = readOld(fd.get(), old); !why.empty()) return why;
  const std::string added = (!old.empty() && old.back() != '\n' ? "\n" : "") + line;
  if (std::string why = appendDurably(fd.get(), added); !why.empty()) return why;

  const std::string all = old + added;
  if (static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) <= kMaxMatches) return {};
  // The lock is held until the new file is in place: an append that waited
  // for it then finds another file at the name and starts again.
  const std::string why =
      posix::replaceFile(path, lastLines(all, static_cast<size_t>(kMaxMatches)), r.target());
  return {why, true};
}

}  // namespace

std::string appendMatch(const MatchRecord& record, const std::string& path) {
  const std::string shown = posix::terminalSafe(path);
  Attempt attempt{recordProblem(record)};
  if (attempt.why.empty()) {
    const std::string line = formatLine(record) + "\n";
    // A rewrite by another append replaces the file while this one waits for
    // it; the append then starts again with the new file.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    attempt.retry = true;
    while (attempt.retry) attempt = appendOnce(path, line, deadline);
  }
  if (attempt.why.empty()) return "";
  if (attempt.added)
    return "The match was added to " + shown +
           ", but its oldest matches could not be dropped: " + attempt.why;
  return "Cannot add the match to " + shown + ": " + attempt.why;
}

HistoryRead parseHistory(std::string_view bytes, const std::string& shown) {
  HistoryRead out;
  out.found = true;
  const std::string name = posix::terminalSafe(shown);
  size_t number = 0;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++number;
    if (line.empty() || line == "\r") continue;
    ParsedLine parsed = parseLine(line);
    if (parsed.record) {
      out.matches.push_back(std::move(*parsed.record));
      continue;
    }
    if (++out.skipped <= kMaxNotes)
      out.notes.push_back(name + " line " + std::to_string(number) +
                          ": skipped: " + parsed.problem);
  }
  if (out.skipped > kMaxNotes)
    out.notes.push_back(name + ": " + std::to_string(out.skipped - kMaxNotes) +
                        " more damaged lines skipped");
  return out;
}

HistoryRead readHistory(const std::string& path, const std::string& shown) {
  HistoryRead out;
  const std::string& name = shown.empty() ? path : shown;
  const auto refused = [&](const std::string& why) {
    out.found = true;
    out.error = "cannot read " + posix::terminalSafe(name) + ": " + why;
    return out;
  };
  const posix::ResolvedName r = posix::resolveName(path);
  // No file, or no folder on the way: no matches yet.
  if (!r.exists && (r.error == 0 || r.error == ENOENT)) return out;
  if (r.error != 0) return refused(resolutionProblem(r));
  const posix::ReachedFile reached = posix::openResolved(r);
  if (!reached.refusal.empty()) return refused(reached.refusal);
  if (reached.gone) return out;  // removed meanwhile
  const posix::OpenedFile& f = reached.opened;
  if (!S_ISREG(f.st.st_mode))
    return refused("it is not a regular file (a pipe, a device or a folder stands there)");
  std::string bytes;
  if (const int err = posix::readAtMost(f.fd.get(), kMaxFileBytes + 1, bytes))
    return refused(std::strerror(err));
  if (bytes.size() > kMaxFileBytes)
    return refused("it is larger than " + std::to_string(kMaxFileBytes >> 20) +
                   " MiB, which no history of the game's is");
  return parseHistory(bytes, name);
}

}  // namespace history
