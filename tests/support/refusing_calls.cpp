// SPDX-License-Identifier: LicenseRef-Tavelcor
// A library preloaded into a test's process (LD_PRELOAD) that makes system
// calls fail as a network share fails them, where no NFS or SMB mount is at
// hand. It does nothing until the environment asks for it:
//
//   TAVELCOR_REFUSE   items "<call>=<error>", separated by commas; calls:
//                     exchange   renameat2() with RENAME_EXCHANGE
//                     noreplace  renameat2() with RENAME_NOREPLACE
//                     flock      flock() that locks (LOCK_SH or LOCK_EX)
//                     fdatasync  fdatasync() and fsync()
//                     foldersync fsync() and fdatasync() of a folder
//                     close      close(): the descriptor is closed, and the
//                                error is reported, as a network client does
//                     held       rename() onto a name that is held (a folder
//                                with contents, or a file where a folder
//                                goes and the reverse) answers this error
//                                instead of ENOTEMPTY, EEXIST, ENOTDIR or
//                                EISDIR: sshfs answers EPERM, as its server
//                                names no such failure, and an SMB server
//                                may answer EACCES
//                     opendir    opendir() of a folder that is there: it
//                                cannot be listed, as a share's folder
//                                without the right to read it
//                     tmpfile    open() of a file without a name in a
//                                folder (O_TMPFILE), which network file
//                                systems and FAT cannot make (EOPNOTSUPP)
//                     errors: EINVAL ENOSYS EOPNOTSUPP EXDEV ENOLCK EIO
//                     EDQUOT ENOSPC EPERM EACCES
//                     An item that is not understood (an unknown call or
//                     error, a missing "=") ends the process at once with
//                     status 3, naming the item: a misspelt item would
//                     otherwise refuse nothing and let a run pass on local
//                     calls.
//   TAVELCOR_REFUSE_UNDER
//                     when set, only calls on files below this folder fail
//   TAVELCOR_KILL_AFTER_RENAME_INTO
//                     the process kills itself (SIGKILL, as a session
//                     manager does) right after a rename() whose new name
//                     contains this text
//
// and, for a process that is to act as another machine on the same share:
//
//   TAVELCOR_HOST_NAME
//                     gethostname() gives this name
//   TAVELCOR_CLOCK_AHEAD
//                     seconds (negative: behind) that the wall clock of
//                     time(), gettimeofday() and clock_gettime() is ahead
//                     of the file system's, whose file times stay as they are
//   TAVELCOR_LOCKS_HERE_ONLY
//                     when set, flock() that locks (below the folder of
//                     TAVELCOR_REFUSE_UNDER) takes the lock at once without
//                     asking the file system, as a lock that holds only on
//                     the machine that took it is seen from another machine
//   TAVELCOR_NETWORK_SHARE
//                     when set, statfs() of a path below the folder of
//                     TAVELCOR_REFUSE_UNDER gives NFS's file system type, as
//                     for a share mounted there
//   TAVELCOR_OWN_PID
//                     getpid() gives this number (a positive one; anything
//                     else ends the process as an item not understood does),
//                     as a process in a process space of its own sees its
//                     id where /proc is the machine's and numbers it
//                     otherwise
//
// The tests reach it through refused_calls.h.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

struct ErrorName {
    const char* name;
    int value;
};

constexpr ErrorName kErrors[] = {
    {"EINVAL", EINVAL}, {"ENOSYS", ENOSYS}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EXDEV", EXDEV},
    {"ENOLCK", ENOLCK}, {"EIO", EIO},       {"EDQUOT", EDQUOT},         {"ENOSPC", ENOSPC},
    {"EPERM", EPERM},   {"EACCES", EACCES},
};

constexpr const char* kCalls[] = {"exchange",   "noreplace", "flock",   "fdatasync", "foldersync",
                                  "close",      "held",      "opendir", "tmpfile"};

// The status a process ends with when it was asked for what it does not
// understand.
constexpr int kNotUnderstood = 3;

// Ends the process: what it was asked is not understood.
[[noreturn]] void notUnderstood(const char* variable, const char* text, std::size_t length)
{
    char message[512];
    const int size = std::snprintf(message, sizeof message, "%s: \"%.*s\" is not understood\n", variable,
                                   int(std::min<std::size_t>(length, 256)), text);
    if (size > 0) {
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, message, std::min(std::size_t(size), sizeof message - 1));
    }
    ::_exit(kNotUnderstood);
}

bool sameWord(const char* word, const char* text, std::size_t length)
{
    return std::strlen(word) == length && std::strncmp(word, text, length) == 0;
}

// The error of an item's error name; 0 when it names none.
int errorNamed(const char* name, std::size_t length)
{
    for (const ErrorName& known : kErrors) {
        if (sameWord(known.name, name, length))
            return known.value;
    }
    return 0;
}

bool isCall(const char* name, std::size_t length)
{
    for (const char* known : kCalls) {
        if (sameWord(known, name, length))
            return true;
    }
    return false;
}

// The error that `call` (one of kCalls, or empty to check the list alone)
// is to fail with; 0 when it is not refused. Every item of the list is
// checked on the way: one that is not understood ends the process.
int refusedWith(const char* call)
{
    const char* list = std::getenv("TAVELCOR_REFUSE");
    if (list == nullptr)
        return 0;
    int refused = 0;
    for (const char* item = list; *item != '\0';) {
        const char* end = std::strchr(item, ',');
        const std::size_t length = end != nullptr ? std::size_t(end - item) : std::strlen(item);
        if (length > 0) {
            const char* equals = static_cast<const char*>(std::memchr(item, '=', length));
            const std::size_t callLength = equals != nullptr ? std::size_t(equals - item) : length;
            const int error = equals != nullptr ? errorNamed(equals + 1, length - callLength - 1) : 0;
            if (error == 0 || !isCall(item, callLength))
                notUnderstood("TAVELCOR_REFUSE", item, length);
            if (refused == 0 && sameWord(call, item, callLength))
                refused = error;
        }
        item += length;
        if (*item == ',')
            ++item;
    }
    return refused;
}

// The id getpid() is to give (TAVELCOR_OWN_PID); 0 for the process's own.
pid_t pretendedPid()
{
    const char* pid = std::getenv("TAVELCOR_OWN_PID");
    if (pid == nullptr)
        return 0;
    // getpid() leaves errno as it was.
    const int saved = errno;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(pid, &end, 10);
    if (end == pid || *end != '\0' || errno != 0 || value <= 0 || value > std::numeric_limits<pid_t>::max())
        notUnderstood("TAVELCOR_OWN_PID", pid, std::strlen(pid));
    errno = saved;
    return pid_t(value);
}

// The environment is checked as soon as the library is loaded, so that a
// run asked for what it does not understand ends before anything runs.
__attribute__((constructor)) void checkTheEnvironment()
{
    refusedWith("");
    pretendedPid();
}

// True when path lies below the folder of TAVELCOR_REFUSE_UNDER (or when
// that is not set).
bool isUnder(const char* path)
{
    const char* folder = std::getenv("TAVELCOR_REFUSE_UNDER");
    if (folder == nullptr || *folder == '\0')
        return true;
    const std::size_t length = std::strlen(folder);
    return path != nullptr && std::strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

bool fdIsUnder(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n < 0)
        return false;
    path[n] = '\0';
    return isUnder(path);
}

// The error a call on fd is to fail with; 0 when it goes through.
int refusedOn(const char* call, int fd)
{
    const int error = refusedWith(call);
    return error != 0 && fdIsUnder(fd) ? error : 0;
}

// The error a sync of fd is to fail with, as "foldersync" when fd is a
// folder; 0 when it goes through.
int syncRefusedOn(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        if (const int error = refusedOn("foldersync", fd); error != 0)
            return error;
    }
    return refusedOn("fdatasync", fd);
}

// The system's own function of that name, looked up on first use (without
// a guarded static: the look-up itself may close a file).
template <typename Function>
Function next(Function& slot, const char* name)
{
    if (slot == nullptr)
        slot = reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
    return slot;
}

// Seconds the wall clock is to be ahead (TAVELCOR_CLOCK_AHEAD).
time_t clockAhead()
{
    const char* ahead = std::getenv("TAVELCOR_CLOCK_AHEAD");
    return ahead != nullptr ? time_t(std::strtoll(ahead, nullptr, 10)) : 0;
}

int failWith(int error)
{
    errno = error;
    return -1;
}

// The file system type statfs() gives for a network share (NFS).
constexpr long kNfsType = 0x6969;

// An open() with these flags: the file's mode follows them where they make
// a file (O_CREAT, O_TMPFILE); a file without a name is refused where
// TAVELCOR_REFUSE asks.
template <typename Open>
int openAs(Open real, const char* path, int flags, va_list args)
{
    const bool makesAFile = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    const mode_t mode = makesAFile ? mode_t(va_arg(args, unsigned)) : 0;
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        const int error = refusedWith("tmpfile");
        if (error != 0 && isUnder(path))
            return failWith(error);
    }
    return real(path, flags, mode);
}

// statfs() as a share mounted below TAVELCOR_REFUSE_UNDER answers it.
template <typename Info>
void asANetworkShare(const char* path, Info* info)
{
    if (std::getenv("TAVELCOR_NETWORK_SHARE") != nullptr && isUnder(path))
        info->f_type = kNfsType;
}

}  // namespace

extern "C" {

// Present while the library is loaded: the tests look for it.
__attribute__((visibility("default"))) int tavelcor_refusing_calls_loaded = 1;

__attribute__((visibility("default"))) int renameat2(int olddirfd, const char* oldpath, int newdirfd,
                                                     const char* newpath, unsigned int flags) noexcept
{
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
    static Renameat2 real = nullptr;
    // A network file system refuses each flag of its own.
    for (const auto& [flag, call] : {std::pair{RENAME_EXCHANGE, "exchange"}, std::pair{RENAME_NOREPLACE, "noreplace"}}) {
        if ((flags & flag) == 0)
            continue;
        const int error = refusedWith(call);
        if (error != 0 && isUnder(newpath))
            return failWith(error);
    }
    return next(real, "renameat2")(olddirfd, oldpath, newdirfd, newpath, flags);
}

__attribute__((visibility("default"))) int rename(const char* oldpath, const char* newpath) noexcept
{
    using Rename = int (*)(const char*, const char*);
    static Rename real = nullptr;
    const int result = next(real, "rename")(oldpath, newpath);
    if (result != 0 && (errno == ENOTEMPTY || errno == EEXIST || errno == ENOTDIR || errno == EISDIR)) {
        const int held = errno;
        const int error = refusedWith("held");
        return failWith(error != 0 && isUnder(newpath) ? error : held);
    }
    const char* marker = std::getenv("TAVELCOR_KILL_AFTER_RENAME_INTO");
    if (result == 0 && marker != nullptr && *marker != '\0' && std::strstr(newpath, marker) != nullptr)
        std::raise(SIGKILL);
    return result;
}

__attribute__((visibility("default"))) int flock(int fd, int operation) noexcept
{
    using Flock = int (*)(int, int);
    static Flock real = nullptr;
    if ((operation & (LOCK_SH | LOCK_EX)) != 0) {
        if (const int error = refusedOn("flock", fd); error != 0)
            return failWith(error);
        if (std::getenv("TAVELCOR_LOCKS_HERE_ONLY") != nullptr && fdIsUnder(fd))
            return 0;
    }
    return next(real, "flock")(fd, operation);
}

__attribute__((visibility("default"))) int fdatasync(int fd)
{
    using Sync = int (*)(int);
    static Sync real = nullptr;
    if (const int error = syncRefusedOn(fd); error != 0)
        return failWith(error);
    return next(real, "fdatasync")(fd);
}

__attribute__((visibility("default"))) int fsync(int fd)
{
    using Sync = int (*)(int);
    static Sync real = nullptr;
    if (const int error = syncRefusedOn(fd); error != 0)
        return failWith(error);
    return next(real, "fsync")(fd);
}

__attribute__((visibility("default"))) int close(int fd)
{
    using Close = int (*)(int);
    static Close real = nullptr;
    const int error = refusedOn("close", fd);
    const int result = next(real, "close")(fd);
    return error != 0 && result == 0 ? failWith(error) : result;
}

__attribute__((visibility("default"))) DIR* opendir(const char* name)
{
    using OpenDir = DIR* (*)(const char*);
    static OpenDir real = nullptr;
    DIR* opened = next(real, "opendir")(name);
    if (opened == nullptr)
        return nullptr;
    const int error = refusedWith("opendir");
    if (error == 0 || !isUnder(name))
        return opened;
    ::closedir(opened);
    errno = error;
    return nullptr;
}

__attribute__((visibility("default"))) int open(const char* path, int flags, ...)
{
    using Open = int (*)(const char*, int, ...);
    static Open real = nullptr;
    va_list args;
    va_start(args, flags);
    const int result = openAs(next(real, "open"), path, flags, args);
    va_end(args);
    return result;
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...)
{
    using Open = int (*)(const char*, int, ...);
    static Open real = nullptr;
    va_list args;
    va_start(args, flags);
    const int result = openAs(next(real, "open64"), path, flags, args);
    va_end(args);
    return result;
}

__attribute__((visibility("default"))) int statfs(const char* path, struct statfs* info) noexcept
{
    using StatFs = int (*)(const char*, struct statfs*);
    static StatFs real = nullptr;
    const int result = next(real, "statfs")(path, info);
    if (result == 0)
        asANetworkShare(path, info);
    return result;
}

__attribute__((visibility("default"))) int statfs64(const char* path, struct statfs64* info) noexcept
{
    using StatFs = int (*)(const char*, struct statfs64*);
    static StatFs real = nullptr;
    const int result = next(real, "statfs64")(path, info);
    if (result == 0)
        asANetworkShare(path, info);
    return result;
}

__attribute__((visibility("default"))) pid_t getpid() noexcept
{
    using GetPid = pid_t (*)();
    static GetPid real = nullptr;
    const pid_t pretended = pretendedPid();
    return pretended != 0 ? pretended : next(real, "getpid")();
}

__attribute__((visibility("default"))) int gethostname(char* name, std::size_t length) noexcept
{
    using GetHostName = int (*)(char*, std::size_t);
    static GetHostName real = nullptr;
    const char* pretended = std::getenv("TAVELCOR_HOST_NAME");
    if (pretended == nullptr)
        return next(real, "gethostname")(name, length);
    if (std::strlen(pretended) >= length)
        return failWith(ENAMETOOLONG);
    std::strcpy(name, pretended);
    return 0;
}

__attribute__((visibility("default"))) int clock_gettime(clockid_t clock, struct timespec* now) noexcept
{
    using ClockGetTime = int (*)(clockid_t, struct timespec*);
    static ClockGetTime real = nullptr;
    const int result = next(real, "clock_gettime")(clock, now);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE))
        now->tv_sec += clockAhead();
    return result;
}

__attribute__((visibility("default"))) int gettimeofday(struct timeval* now, void* zone) noexcept
{
    using GetTimeOfDay = int (*)(struct timeval*, void*);
    static GetTimeOfDay real = nullptr;
    const int result = next(real, "gettimeofday")(now, zone);
    if (result == 0)
        now->tv_sec += clockAhead();
    return result;
}

__attribute__((visibility("default"))) time_t time(time_t* now) noexcept
{
    using Time = time_t (*)(time_t*);
    static Time real = nullptr;
    const time_t result = next(real, "time")(nullptr) + clockAhead();
    if (now != nullptr)
        *now = result;
    return result;
}

}  // extern "C"
