#include "text_saver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "errors.h"

namespace {

// Closes the descriptor on every way out; removes the file it was made for unless kept.
class OpenFile {
 public:
  OpenFile(int fd, std::string removeOnFailure = {})
      : fd_(fd), remove_(std::move(removeOnFailure)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!remove_.empty()) ::unlink(remove_.c_str());
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }
  void Keep() { remove_.clear(); }
  // Closes now, so that a failure the close reports is seen.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
  std::string remove_;
};

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return ::fsync(fd) == 0 || errno == EINVAL;
}

// The file the name leads to, through every symbolic link, so that a link stays a link.
std::string LinkTarget(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// A new file, made with the user's umask as any program would make it.
void WriteNewFile(const std::string& path, const std::string& bytes) {
  OpenFile file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), path);
  if (file.get() < 0) throw linkload::FileCreateError(path);
  if (!WriteAll(file.get(), bytes) || !file.Close()) throw linkload::StreamWriteError();
  file.Keep();
}

// The existing file emptied and written, as the file itself: its owner, group, mode and other
// names stay, but a write that falls short leaves it cut off.
void WriteInPlace(OpenFile& file, const std::string& bytes) {
  if (::ftruncate(file.get(), 0) != 0 || !WriteAll(file.get(), bytes) || !file.Close()) {
    throw linkload::StreamWriteError();
  }
}

// A temporary file beside the target, given the target's owner, group and mode; false when none
// can be made or the target's identity cannot be given to it, so the target is written in place.
bool ReplaceAtomically(const std::string& path, const struct stat& seen, const std::string& bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  OpenFile file(fd, temporary);
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  // The owner first: changing it clears the set-user and set-group bits the mode may hold.
  if ((made.st_uid != seen.st_uid || made.st_gid != seen.st_gid) &&
      ::fchown(fd, seen.st_uid, seen.st_gid) != 0) {
    return false;
  }
  if (::fchmod(fd, seen.st_mode & 07777) != 0) return false;
  if (!WriteAll(fd, bytes) || !file.Close() || ::rename(temporary.c_str(), path.c_str()) != 0) {
    throw linkload::StreamWriteError();
  }
  file.Keep();
  return true;
}

}  // namespace

// Where the name leads decides how it is written:
//   nothing yet: a new file;
//   a regular file with one name whose owner, group and mode a new file can be given: a complete
//     temporary file replaces it, so a failure leaves the old text whole;
//   a regular file with other names, another owner, or in a folder that takes no new file: the
//     file itself is emptied and written, which keeps all of these;
//   a regular file the user may not write, and anything else (FIFO, socket, device, folder, a
//     loop of links): refused; what is not a regular file is never opened, since opening a FIFO
//     would wait for a reader.
void SaveTextFile(const QString& name, const std::string& bytes) {
  const std::string path = QFile::encodeName(name).toStdString();
  struct stat seen {};
  if (::stat(path.c_str(), &seen) != 0) {
    if (errno != ENOENT) throw linkload::FileCreateError(path);
    WriteNewFile(path, bytes);
    return;
  }
  if (!S_ISREG(seen.st_mode)) throw linkload::FileCreateError(path);
  // Opened for writing first, whichever way it is then written: a file the user may not write
  // is not replaced behind its back. O_NONBLOCK: should the name have become a FIFO meanwhile,
  // the open does not wait, and the check below refuses it.
  const std::string target = LinkTarget(path);
  OpenFile file(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0 || ::fstat(file.get(), &seen) != 0 || !S_ISREG(seen.st_mode)) {
    throw linkload::FileCreateError(path);
  }
  ::fcntl(file.get(), F_SETFL, 0);
  if (seen.st_nlink == 1 && ReplaceAtomically(target, seen, bytes)) return;
  WriteInPlace(file, bytes);
}
