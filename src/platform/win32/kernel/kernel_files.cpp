// File handles over POSIX descriptors: CreateFileA/W, ReadFile, WriteFile,
// SetFilePointer, GetFileSize, CloseHandle.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/win32/codepage.h"
#include "platform/win32/kernel.h"
#include "platform/win32/kernel/kernel_share.h"

namespace win32 {

namespace {

using detail::FileId;
using detail::ShareRequest;

// One open file. It lives while its handle is open or a call on it is still running; the
// last owner gives the share access back and closes the descriptor.
class OpenFile {
 public:
  OpenFile(int fd, FileId id, ShareRequest share) : fd_(fd), id_(id), share_(share) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { detail::ReleaseShareAccessAndClose(fd_, id_, share_); }

  int fd() const { return fd_; }
  bool can_read() const { return share_.read; }
  bool can_write() const { return share_.write; }
  // Calls on one handle run one at a time, as Windows runs them on a synchronous handle,
  // so that a multi-step read or a seek is never interleaved with another thread's call.
  std::mutex& io() { return io_; }

 private:
  int fd_;
  FileId id_;
  ShareRequest share_;
  std::mutex io_;
};

// Handle values are multiples of 4 counted up from 4 and never reused. Never destroyed,
// like the share table: files still open at exit stay valid until the process ends.
class HandleTable {
 public:
  HANDLE Add(std::shared_ptr<OpenFile> file) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::uintptr_t value = next_++ * 4;
    files_.emplace(value, std::move(file));
    return reinterpret_cast<HANDLE>(value);
  }

  std::shared_ptr<OpenFile> Find(HANDLE h) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = files_.find(reinterpret_cast<std::uintptr_t>(h));
    return it == files_.end() ? nullptr : it->second;
  }

  // Takes the file out of the table; the caller drops it outside the table's lock.
  std::shared_ptr<OpenFile> Remove(HANDLE h) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = files_.find(reinterpret_cast<std::uintptr_t>(h));
    if (it == files_.end()) return nullptr;
    std::shared_ptr<OpenFile> file = std::move(it->second);
    files_.erase(it);
    return file;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::uintptr_t, std::shared_ptr<OpenFile>> files_;
  std::uintptr_t next_ = 1;
};

HandleTable& Handles() {
  static HandleTable* table = new HandleTable;
  return *table;
}

DWORD ErrorFromErrno(int e) {
  switch (e) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EFBIG:
      return ERROR_FILE_TOO_LARGE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EIO:
      return ERROR_IO_DEVICE;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    default:
      return ERROR_GEN_FAILURE;
  }
}

HANDLE Fail(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// Windows tells a missing file in an existing folder (ERROR_FILE_NOT_FOUND) from a path
// whose folder is missing (ERROR_PATH_NOT_FOUND).
DWORD MissingFileError(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD OpenError(int e, const std::string& path) { return e == ENOENT ? MissingFileError(path) : ErrorFromErrno(e); }

// A Windows path as the bytes Linux names files with: UTF-8, "\" read as "/". A name
// that is not valid UTF-16 has no such form and is refused rather than altered.
bool NativePath(LPCWSTR path, std::string& native) {
  std::u16string p(path);
  if (p.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  std::replace(p.begin(), p.end(), u'\\', u'/');
  const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, p.data(), int(p.size()), nullptr, 0, nullptr, nullptr);
  if (n == 0) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  native.resize(std::size_t(n));
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, p.data(), int(p.size()), native.data(), n, nullptr, nullptr);
  return true;
}

constexpr DWORD kAccessBits = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareBits = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kFlagBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL |
                            FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_RANDOM_ACCESS;

// Opens the descriptor for a disposition: fd, and whether this call created the file.
// Opening without O_CREAT first tells "was there" from "created" as Windows reports it;
// O_EXCL keeps two creators apart.
int OpenForDisposition(const std::string& path, int oflags, mode_t mode, DWORD disposition, bool& created) {
  created = false;
  // A name that vanishes between the attempts (or a dangling link, which O_EXCL will not
  // follow) stops after a few rounds instead of looping.
  for (int round = 0; round < 4; ++round) {
    if (disposition != CREATE_NEW) {
      const int fd = open(path.c_str(), oflags);
      if (fd >= 0 || errno != ENOENT || disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) return fd;
    }
    const int fd = open(path.c_str(), oflags | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
      created = true;
      return fd;
    }
    if (errno != EEXIST || disposition == CREATE_NEW) return -1;
  }
  errno = EACCES;
  return -1;
}

HANDLE OpenNative(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  const bool read = (access & GENERIC_READ) != 0;
  const bool write = (access & GENERIC_WRITE) != 0;
  // O_NONBLOCK keeps an open of a FIFO from hanging; such files are refused below.
  const int oflags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  const mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;

  bool created = false;
  const int fd = OpenForDisposition(path, oflags, mode, disposition, created);
  if (fd < 0) return Fail(OpenError(errno, path));

  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Fail(ERROR_ACCESS_DENIED);  // directories and devices are not files to Windows' CreateFile either
  }
  // The read-only attribute: no write permission bit refuses writing to everyone.
  if (write && !created && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    close(fd);
    return Fail(ERROR_ACCESS_DENIED);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  const FileId id{st.st_dev, st.st_ino};
  const ShareRequest request{read, write, (share & FILE_SHARE_READ) != 0, (share & FILE_SHARE_WRITE) != 0};
  if (!detail::AcquireShareAccess(fd, id, request)) {
    close(fd);
    return Fail(ERROR_SHARING_VIOLATION);
  }
  // From here the file owns the descriptor and the share grant.
  auto file = std::make_shared<OpenFile>(fd, id, request);
  if (!created && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING) && ftruncate(fd, 0) != 0) {
    return Fail(ErrorFromErrno(errno));
  }
  const HANDLE h = Handles().Add(std::move(file));
  const bool reports_existing = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  SetLastError(reports_existing && !created ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

bool ValidOpenArguments(DWORD dwDesiredAccess, DWORD dwShareMode, DWORD dwCreationDisposition,
                        DWORD dwFlagsAndAttributes) {
  return dwDesiredAccess != 0 && (dwDesiredAccess & ~kAccessBits) == 0 && (dwShareMode & ~kShareBits) == 0 &&
         dwCreationDisposition >= CREATE_NEW && dwCreationDisposition <= TRUNCATE_EXISTING &&
         (dwFlagsAndAttributes & ~kFlagBits) == 0 &&
         (dwCreationDisposition != TRUNCATE_EXISTING || (dwDesiredAccess & GENERIC_WRITE) != 0);
}

HANDLE CreateFileFromWide(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  if (lpFileName == nullptr || hTemplateFile != nullptr ||
      !ValidOpenArguments(dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  std::string path;
  if (!NativePath(lpFileName, path)) return INVALID_HANDLE_VALUE;
  return OpenNative(path, dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes);
}

BOOL FailBool(DWORD error) {
  SetLastError(error);
  return FALSE;
}

DWORD FailDword(DWORD error, DWORD result) {
  SetLastError(error);
  return result;
}

}  // namespace

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  if (lpFileName == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  if (*lpFileName == '\0') return Fail(ERROR_PATH_NOT_FOUND);
  const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, lpFileName, -1, nullptr, 0);
  if (n == 0) return Fail(ERROR_INVALID_NAME);
  std::u16string wide(std::size_t(n), u'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, lpFileName, -1, wide.data(), n);
  return CreateFileFromWide(wide.c_str(), dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes,
                            hTemplateFile);
}

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  return CreateFileFromWide(lpFileName, dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes,
                            hTemplateFile);
}

HANDLE CreateFileNative(const char* path, DWORD dwDesiredAccess, DWORD dwShareMode, DWORD dwCreationDisposition,
                        DWORD dwFlagsAndAttributes) {
  if (path == nullptr || !ValidOpenArguments(dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes))
    return Fail(ERROR_INVALID_PARAMETER);
  if (*path == '\0') return Fail(ERROR_PATH_NOT_FOUND);
  return OpenNative(path, dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes);
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesRead != nullptr) *lpNumberOfBytesRead = 0;
  const std::shared_ptr<OpenFile> file = Handles().Find(hFile);
  if (file == nullptr) return FailBool(ERROR_INVALID_HANDLE);
  if (lpOverlapped != nullptr || lpNumberOfBytesRead == nullptr) return FailBool(ERROR_INVALID_PARAMETER);
  if (!file->can_read()) return FailBool(ERROR_ACCESS_DENIED);
  if (lpBuffer == nullptr && nNumberOfBytesToRead > 0) return FailBool(ERROR_NOACCESS);

  std::lock_guard<std::mutex> lock(file->io());
  auto* out = static_cast<char*>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToRead) {
    const ssize_t r = read(file->fd(), out + done, nNumberOfBytesToRead - done);
    if (r > 0) {
      done += DWORD(r);
    } else if (r == 0) {
      break;  // end of file: what came so far is the result
    } else if (errno != EINTR) {
      *lpNumberOfBytesRead = done;
      return FailBool(ErrorFromErrno(errno));
    }
  }
  *lpNumberOfBytesRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
  if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = 0;
  const std::shared_ptr<OpenFile> file = Handles().Find(hFile);
  if (file == nullptr) return FailBool(ERROR_INVALID_HANDLE);
  if (lpOverlapped != nullptr || lpNumberOfBytesWritten == nullptr) return FailBool(ERROR_INVALID_PARAMETER);
  if (!file->can_write()) return FailBool(ERROR_ACCESS_DENIED);
  if (lpBuffer == nullptr && nNumberOfBytesToWrite > 0) return FailBool(ERROR_NOACCESS);

  std::lock_guard<std::mutex> lock(file->io());
  const auto* in = static_cast<const char*>(lpBuffer);
  DWORD done = 0;
  while (done < nNumberOfBytesToWrite) {
    const ssize_t w = write(file->fd(), in + done, nNumberOfBytesToWrite - done);
    if (w > 0) {
      done += DWORD(w);
    } else if (w == 0) {
      *lpNumberOfBytesWritten = done;
      return FailBool(ERROR_DISK_FULL);  // nothing more fits; never spin on it
    } else if (errno != EINTR) {
      *lpNumberOfBytesWritten = done;
      return FailBool(ErrorFromErrno(errno));
    }
  }
  *lpNumberOfBytesWritten = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  const std::shared_ptr<OpenFile> file = Handles().Find(hFile);
  if (file == nullptr) return FailDword(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
  if (dwMoveMethod > FILE_END) return FailDword(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  const std::int64_t distance =
      lpDistanceToMoveHigh != nullptr
          ? std::int64_t((std::uint64_t(std::uint32_t(*lpDistanceToMoveHigh)) << 32) | std::uint32_t(lDistanceToMove))
          : std::int64_t(lDistanceToMove);

  std::lock_guard<std::mutex> lock(file->io());
  std::int64_t base = 0;
  if (dwMoveMethod == FILE_CURRENT) {
    base = lseek(file->fd(), 0, SEEK_CUR);
  } else if (dwMoveMethod == FILE_END) {
    struct stat st;
    base = fstat(file->fd(), &st) == 0 ? st.st_size : -1;
  }
  if (base < 0) return FailDword(ErrorFromErrno(errno), INVALID_SET_FILE_POINTER);
  std::int64_t target = 0;
  if (__builtin_add_overflow(base, distance, &target)) return FailDword(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  if (target < 0) return FailDword(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
  if (lpDistanceToMoveHigh == nullptr && target > std::int64_t(UINT32_MAX)) {
    return FailDword(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  }
  if (lseek(file->fd(), off_t(target), SEEK_SET) < 0) return FailDword(ErrorFromErrno(errno), INVALID_SET_FILE_POINTER);
  if (lpDistanceToMoveHigh != nullptr) *lpDistanceToMoveHigh = LONG(target >> 32);
  SetLastError(ERROR_SUCCESS);
  return DWORD(std::uint64_t(target) & 0xFFFFFFFF);
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  const std::shared_ptr<OpenFile> file = Handles().Find(hFile);
  if (file == nullptr) return FailDword(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
  struct stat st;
  if (fstat(file->fd(), &st) != 0) return FailDword(ErrorFromErrno(errno), INVALID_FILE_SIZE);
  const auto size = std::uint64_t(st.st_size);
  if (lpFileSizeHigh != nullptr) *lpFileSizeHigh = DWORD(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return DWORD(size & 0xFFFFFFFF);
}

BOOL CloseHandle(HANDLE hObject) {
  std::shared_ptr<OpenFile> file = Handles().Remove(hObject);
  if (file == nullptr) return FailBool(ERROR_INVALID_HANDLE);
  return TRUE;  // the descriptor closes when the last running call on it is done
}

}  // namespace win32
