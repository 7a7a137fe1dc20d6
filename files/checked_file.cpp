// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/checked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace ormelage {
namespace {

// Closes a descriptor on every way out.
class Descriptor {
 public:
  // Takes ownership even of a failed open's negative result, so callers can test get() and the
  // destructor skips it.
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and says whether the close itself reported an error (NFS may, only here).
  int Close() {
    const int result = ::close(fd_);
    // Set to -1 whether or not close succeeded, so the destructor never closes the same number
    // twice.
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Returns 0 only for a regular file. A link can be reported only when the stat did not follow
// links.
int Failure(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return 0;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (S_ISLNK(status.st_mode)) return kSymbolicLink;
  return kNotRegularFile;
}

// Builds a hidden sibling name such as ".notes.txt.k3f0a9zq.tmp", with eight base-36 characters
// from a generator seeded once per process. Nothing makes the name unique, so the caller retries
// on EEXIST.
std::string Temporary(const std::string& name) {
  static std::mt19937_64 random{std::random_device{}()};
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix(8, '0');
  for (char& c : suffix) c = kDigits[random() % 36];
  return "." + name + "." + suffix + ".tmp";
}

// write may take only part of the buffer, so it loops until all is written. A zero-byte write
// becomes EIO so the loop cannot spin.
int WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

// Returns an empty string for 0, French text for known codes, and "erreur système N" for any other
// number.
std::string FileFailureReason(int failure) {
  switch (failure) {
    case 0:
      return {};
    case kNotRegularFile:
      return "ce n'est pas un fichier ordinaire";
    case kFileTooLarge:
      return "il est trop grand";
    case ENOENT:
      return "fichier ou dossier introuvable";
    case ENOTDIR:
      return "un élément du chemin n'est pas un dossier";
    case EACCES:
    case EPERM:
      return "permission refusée";
    case EISDIR:
      return "c'est un dossier";
    case kSymbolicLink:
      return "c'est un lien symbolique";
    case ELOOP:
      return "liens symboliques en boucle";
    case EIO:
      return "erreur d'entrée-sortie";
    case ENAMETOOLONG:
      return "chemin trop long";
    case ENOSPC:
      return "disque plein";
    case EDQUOT:
      return "quota de disque dépassé";
    case EFBIG:
      return "fichier trop grand pour ce disque ou cette session";
    case EROFS:
      return "disque en lecture seule";
    case ENXIO:
    case ENODEV:
      return "périphérique absent";
    case ENOMEM:
      return "mémoire insuffisante";
    default:
      return "erreur système " + std::to_string(failure);
  }
}

FileContent ReadRegularFile(const std::string& path, std::size_t limit) {
  // O_NONBLOCK keeps the open of a FIFO or device from blocking before fstat rejects it. fstat on
  // this descriptor checks the very file that is read.
  const Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.get() < 0) return {{}, errno};
  struct stat status {};
  if (::fstat(in.get(), &status) != 0) return {{}, errno};
  if (const int failure = Failure(status); failure != 0) return {{}, failure};
  // Rejects a too-large file before reading anything, so no buffer grows past the limit.
  if (static_cast<std::size_t>(status.st_size) > limit) return {{}, kFileTooLarge};
  FileContent content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    // A read interrupted by a signal is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {{}, errno};
    if (n == 0) break;
    content.bytes.append(buffer, static_cast<std::size_t>(n));
    // It may have grown since it was looked at.
    if (content.bytes.size() > limit) return {{}, kFileTooLarge};
  }
  return content;
}

int WriteFileAtomically(const std::string& path, std::string_view content, std::optional<mode_t> mode) {
  const std::size_t slash = path.rfind('/');
  // "a/b.txt" gives folder "a", "/b.txt" gives "/", and "b.txt" gives ".". The temporary is made
  // in that folder so the rename stays on one file system.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path ending in '/' or naming a dot entry cannot be replaced as a file.
  if (name.empty() || name == "." || name == "..") return EISDIR;

  const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) return errno;
  struct stat old {};
  // The name is not followed, so a link there is seen and refused by Failure.
  const bool exists = ::fstatat(directory.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists) {
    if (const int failure = Failure(old); failure != 0) return failure;
  }

  std::string temporary;
  int fd = -1;
  // O_EXCL makes each attempt create a new file. Only a name collision is retried, at most 16
  // times; any other error ends the write.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = Temporary(name);
    fd = ::openat(directory.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  Descriptor out(fd);
  int failure = WriteAll(out.get(), content);
  // The content reaches the disk before the rename can make it visible under the name.
  if (failure == 0 && ::fsync(out.get()) != 0) failure = errno;
  // Uses the given mode, else the old file's permission bits, else none, leaving the 0666 creation
  // mode as reduced by the umask.
  const std::optional<mode_t> wanted = mode ? mode : exists ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt;
  if (failure == 0 && wanted && ::fchmod(out.get(), *wanted) != 0) failure = errno;
  // A close error is reported only when nothing failed before it.
  if (const int closed = out.Close(); failure == 0) failure = closed;
  // The name is looked at again just before the rename: a link made meanwhile is refused,
  // and rename itself replaces a link rather than writing through it.
  if (failure == 0 && ::fstatat(directory.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) failure = Failure(old);
  if (failure == 0 && ::renameat(directory.get(), temporary.c_str(), directory.get(), name.c_str()) != 0) {
    failure = errno;
  }
  // On any failure the temporary is removed and the target is left as it was.
  if (failure != 0) {
    ::unlinkat(directory.get(), temporary.c_str(), 0);
    return failure;
  }
  // The new name reaches the disk with its folder. The file is in place whatever this says
  // (some file systems cannot sync a folder), so a failure here is no failure of the write.
  ::fsync(directory.get());
  return 0;
}

}  // namespace ormelage
