/*
 * Reads a version text out of a named section of a 64-bit ELF file. The file is opened and checked
 * with fstat, then its header, its section header table and its section-name table are read in
 * turn, and the section named SONVARRO_FILE_VERSION_SECTION gives the text up to its first NUL.
 * Every read goes through ReadAt, bounded by the size fstat gave. A malformed file fails with
 * ENOEXEC, a missing or unusable section with ENODATA, and a folder with EISDIR; OpenFile closes
 * the descriptor on every return.
 */
#include "services/platform/FileVersion.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "services/platform/Attempts.h"

namespace sonvarro::platform {
namespace {

constexpr const char* kAttempt = attempts::kReadFileVersion;

// A version is a short text; anything longer is not one of ours.
constexpr uint64_t kMaxVersionBytes = 256;
// Caps on what a header may ask for, so that a corrupt file cannot make the vectors below grow
// without bound: 4096 section headers of 64 bytes are 256 KiB at most.
constexpr uint16_t kMaxSections = 4096;
constexpr uint64_t kMaxNameTableBytes = 1 << 20;

class OpenFile {
 public:
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; anything that is not a
  // regular file is turned away after fstat.
  explicit OpenFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

bool ReadAt(int fd, uint64_t offset, void* into, uint64_t size, uint64_t fileSize) {
  // Written as size > fileSize - offset rather than offset + size > fileSize, so a huge offset or
  // size cannot wrap around and pass.
  if (offset > fileSize || size > fileSize - offset) return false;
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 means the file ended early because it shrank after fstat, which fails the read
    // as well.
    if (got <= 0) return false;
    bytes += got;
    offset += static_cast<uint64_t>(got);
    size -= static_cast<uint64_t>(got);
  }
  return true;
}

}  // namespace

Result<std::string> FileVersionOf(const std::string& path) {
  const OpenFile file(path);
  if (file.Fd() < 0) return Status::FailedWithErrno(kAttempt, path);
  struct stat info {};
  if (fstat(file.Fd(), &info) != 0) return Status::FailedWithErrno(kAttempt, path);
  if (S_ISDIR(info.st_mode)) return Status::Failed(kAttempt, path, EISDIR);
  const Status notElf = Status::Failed(kAttempt, path, ENOEXEC);
  if (!S_ISREG(info.st_mode) || info.st_size <= 0) return notElf;
  const auto fileSize = static_cast<uint64_t>(info.st_size);
  const int fd = file.Fd();

  Elf64_Ehdr header{};
  if (!ReadAt(fd, 0, &header, sizeof header, fileSize)) return notElf;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return notElf;
  // The entry size must match the struct, or the table could not be read into the vector in one
  // block.
  if (header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 || header.e_shnum > kMaxSections ||
      header.e_shstrndx >= header.e_shnum) {
    return notElf;
  }
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(fd, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr), fileSize)) return notElf;

  const Elf64_Shdr& nameTable = sections[header.e_shstrndx];
  if (nameTable.sh_size == 0 || nameTable.sh_size > kMaxNameTableBytes) return notElf;
  std::vector<char> names(nameTable.sh_size);
  if (!ReadAt(fd, nameTable.sh_offset, names.data(), names.size(), fileSize)) return notElf;
  // The last byte is forced to NUL so every strcmp below stops inside the table, even if the
  // file's own table does not end in one.
  names.back() = '\0';

  const Status noVersion = Status::Failed(kAttempt, path, ENODATA);
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= names.size() || std::strcmp(&names[section.sh_name], SONVARRO_FILE_VERSION_SECTION) != 0) {
      continue;
    }
    if (section.sh_type == SHT_NOBITS || section.sh_size == 0 || section.sh_size > kMaxVersionBytes) return noVersion;
    std::vector<char> text(section.sh_size);
    if (!ReadAt(fd, section.sh_offset, text.data(), text.size(), fileSize)) return notElf;
    // strnlen takes the text up to its first NUL, or the whole section if it has none.
    return std::string(text.data(), strnlen(text.data(), text.size()));
  }
  return noVersion;
}

}  // namespace sonvarro::platform
