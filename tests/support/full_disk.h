// SPDX-License-Identifier: LicenseRef-Tavelcor
// Test helper: a disk that is really full.
//
// onFullDisk() runs a piece of the test in a child process that has a mount
// namespace of its own, with a small RAM file system (tmpfs) mounted on a
// folder and filled up to its last few kilobytes: a write of more than that
// stops part-way with "No space left on device", as on a surveyor's full
// disk, and nothing of it is seen outside the child. The piece gets the
// folder and returns a text, which the test then checks; the child's own
// state (tables, windows) goes with it.
//
// Making the namespace needs the right to mount (root, or user namespaces
// that the system allows); where neither is there, onFullDisk() says why in
// its result and the caller skips.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace testing_support {

struct FullDiskRun {
    bool ran = false;    // false: no full disk could be made here (why says why)
    std::string result;  // what the piece returned
    std::string why;
};

namespace fulldisk_detail {

inline bool writeWhole(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

inline bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeWhole(fd, text);
    ::close(fd);
    return written;
}

// A mount namespace of this (single-threaded) process: as root directly,
// else inside a user namespace that maps the user to root.
inline std::string enterMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return {};
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return "no mount namespace: neither root nor user namespaces";
    writeProcFile("/proc/self/setgroups", "deny");
    if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")
        || !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
        return "the user namespace's ids could not be mapped";
    return {};
}

// Mounts a tmpfs of `bytes` on folder and fills it up to about `room`
// bytes.
inline std::string mountFullDisk(const QString& folder, std::size_t bytes, std::size_t room)
{
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "the mounts could not be made private";
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.c_str()) != 0)
        return "no tmpfs could be mounted";
    const QByteArray filler = QFile::encodeName(folder + QStringLiteral("/.filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return "the filler could not be made";
    const std::string block(bytes > room ? bytes - room : 0, 'x');
    const bool filled = writeWhole(fd, block);
    ::close(fd);
    return filled ? std::string() : "the tmpfs took less than it was given";
}

}  // namespace fulldisk_detail

/// Runs piece(folder) in a child process where folder (made empty in a
/// temporary folder) is a full disk with about `room` bytes left, and gives
/// back what it returned.
inline FullDiskRun onFullDisk(const std::function<std::string(const QString& folder)>& piece,
                              std::size_t bytes = 256 * 1024, std::size_t room = 16 * 1024)
{
    FullDiskRun run;
    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/full");
    if (!root.isValid() || !QDir().mkpath(folder)) {
        run.why = "no temporary folder";
        return run;
    }
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        run.why = "no pipe";
        return run;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string why = fulldisk_detail::enterMountNamespace();
        if (why.empty())
            why = fulldisk_detail::mountFullDisk(folder, bytes, room);
        const std::string message = why.empty() ? "R" + piece(folder) : "N" + why;
        fulldisk_detail::writeWhole(channel[1], message);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    if (child < 0) {
        run.why = "no child process";
        return run;
    }
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || message.empty()) {
        // The piece itself broke down: that is the test's failure, not a
        // machine that cannot run it.
        run.ran = true;
        run.result = "<the child process ended without a result>";
        return run;
    }
    run.ran = message[0] == 'R';
    (run.ran ? run.result : run.why) = message.substr(1);
    return run;
}

}  // namespace testing_support
