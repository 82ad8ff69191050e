// SPDX-License-Identifier: LicenseRef-Tavelcor
// A write to a peer that has gone is an error the writer sees, not the end of
// the process; programs started afterwards still get the default.
#include "platform/core/system/termination_signals.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The bit of SIGPIPE in the masks of /proc/<pid>/status.
constexpr unsigned long long kPipeBit = 1ULL << (SIGPIPE - 1);

// What /proc/self/status says of a program this process starts now by fork
// and exec, as it stands when that program begins. (Qt's own process starter
// sets SIGPIPE back to its default in every child, so it cannot show what a
// plain exec inherits.)
std::optional<QString> statusOfAProgramStartedNow()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString path = dir.filePath(QStringLiteral("status"));
    const QByteArray out = QFile::encodeName(path);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char program[] = "cat";
    char file[] = "/proc/self/status";
    char* arguments[] = {program, file, nullptr};
    pid_t child = 0;
    const int started = ::posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (started != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromLatin1(written.readAll());
}

// The signal mask named `field` ("SigIgn", "SigCgt") of such a status.
std::optional<unsigned long long> maskIn(const QString& status, const QString& field)
{
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^%1:\\s*([0-9a-f]+)$").arg(field), QRegularExpression::MultilineOption)
            .match(status);
    if (!line.hasMatch())
        return std::nullopt;
    bool ok = false;
    const unsigned long long mask = line.captured(1).toULongLong(&ok, 16);
    return ok ? std::optional(mask) : std::nullopt;
}

TEST(WritesToGonePeers, FailWithEPipeAndTheProgramGoesOnWhileProgramsItStartsKeepTheDefault)
{
    ASSERT_TRUE(platform::surviveWritesToGonePeers());

    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    errno = 0;
    const ssize_t written = ::write(ends[1], "x", 1);
    const int error = errno;
    ::close(ends[1]);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(error, EPIPE);

    const std::optional<QString> status = statusOfAProgramStartedNow();
    ASSERT_TRUE(status);
    const std::optional<unsigned long long> ignored = maskIn(*status, QStringLiteral("SigIgn"));
    const std::optional<unsigned long long> caught = maskIn(*status, QStringLiteral("SigCgt"));
    ASSERT_TRUE(ignored && caught);
    EXPECT_EQ(*ignored & kPipeBit, 0U) << "a started program would not end when its reader leaves";
    EXPECT_EQ(*caught & kPipeBit, 0U);
}

}  // namespace
