// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/builder_record.h"

#include <QList>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>
#include <optional>
#include <utility>

namespace platform {

namespace {

const QByteArray kHeader = QByteArrayLiteral("tavelcor builder");
const QByteArray kEnd = QByteArrayLiteral("end");
const QByteArray kUnknown = QByteArrayLiteral("-");
// What is longer than any record is read no further.
constexpr qsizetype kRecordLimit = kBuilderRecordLimit;
// The field of /proc/<pid>/stat that holds the process's start.
constexpr int kStartField = 22;

struct Builder {
    QByteArray host;
    QByteArray boot;
    QByteArray pids;
    QByteArray pid;
    QByteArray start;
};

// The keys of the record, in their order, with their values.
constexpr std::array<std::pair<const char*, QByteArray Builder::*>, 5> kFields{{
    {"host", &Builder::host},
    {"boot", &Builder::boot},
    {"pids", &Builder::pids},
    {"pid", &Builder::pid},
    {"start", &Builder::start},
}};

// The first bytes of a small file of the system (below /proc); empty when
// it cannot be read.
QByteArray readSmallFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    char buffer[1024];
    ssize_t got = 0;
    while (bytes.size() < kRecordLimit && (got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

struct ProcessState {
    char state = '?';
    QByteArray start;
};

// The state (field 3) and the start (field 22) of a process; the command's
// name before them (field 2) stands in parentheses and may hold blanks and
// parentheses of its own. None when the process cannot be looked at.
std::optional<ProcessState> processState(const QByteArray& pid)
{
    const QByteArray stat = readSmallFile("/proc/" + pid + "/stat");
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    constexpr int kFirstField = 3;
    if (fields.size() <= kStartField - kFirstField || fields.front().isEmpty())
        return std::nullopt;
    return ProcessState{fields.front().front(), fields[kStartField - kFirstField]};
}

// A value as the record holds it: one line, "-" when not known.
QByteArray recorded(QByteArray value)
{
    value = value.trimmed();
    return value.isEmpty() || value.contains('\n') || value.contains('\r') ? kUnknown : value;
}

Builder thisMachine()
{
    Builder machine;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        machine.host = recorded(host);
    machine.boot = recorded(readSmallFile("/proc/sys/kernel/random/boot_id"));
    char space[256] = {};
    const ssize_t length = ::readlink("/proc/self/ns/pid", space, sizeof space - 1);
    machine.pids = recorded(length > 0 ? QByteArray(space, length) : QByteArray());
    return machine;
}

std::optional<Builder> parseRecord(QByteArrayView record)
{
    if (record.size() > kRecordLimit)
        return std::nullopt;
    const QList<QByteArray> lines = record.toByteArray().split('\n');
    // The header, the fields, the end and nothing after its line break.
    if (lines.size() != qsizetype(kFields.size()) + 3 || lines.front() != kHeader
        || lines[lines.size() - 2] != kEnd || !lines.back().isEmpty())
        return std::nullopt;
    Builder builder;
    for (std::size_t field = 0; field < kFields.size(); ++field) {
        const QByteArray key = QByteArray(kFields[field].first) + '=';
        const QByteArray& line = lines[qsizetype(field) + 1];
        if (!line.startsWith(key) || line.size() == key.size())
            return std::nullopt;
        builder.*kFields[field].second = line.mid(key.size());
    }
    return builder;
}

// True when /proc numbers this process as the process itself does. In a
// process space of its own whose /proc is the machine's (a sandbox started
// with its own process ids and without a /proc of its own), getpid() gives
// a number that /proc gives to another process: neither an id written there
// nor one read there can be looked up.
bool procNumbersAsThisProcess()
{
    char self[32] = {};
    const ssize_t length = ::readlink("/proc/self", self, sizeof self - 1);
    return length > 0 && QByteArray(self, length) == QByteArray::number(::getpid());
}

// The builder runs on this machine, in this process space: known for sure.
bool onThisMachine(const Builder& builder)
{
    const Builder machine = thisMachine();
    for (QByteArray Builder::*value : {&Builder::host, &Builder::boot, &Builder::pids}) {
        if (builder.*value == kUnknown || builder.*value != machine.*value)
            return false;
    }
    return true;
}

}  // namespace

QByteArray thisBuilderRecord()
{
    Builder builder = thisMachine();
    builder.pid = procNumbersAsThisProcess() ? QByteArray::number(::getpid()) : kUnknown;
    const std::optional<ProcessState> self = processState(QByteArrayLiteral("self"));
    builder.start = recorded(self ? self->start : QByteArray());
    QByteArray record = kHeader + '\n';
    for (const auto& [key, value] : kFields)
        record += QByteArray(key) + '=' + builder.*value + '\n';
    return record + kEnd + '\n';
}

BuilderSeen judgeBuilder(QByteArrayView record)
{
    const std::optional<Builder> builder = parseRecord(record);
    if (!builder || !onThisMachine(*builder) || !procNumbersAsThisProcess())
        return BuilderSeen::Unknown;
    bool isNumber = false;
    const qlonglong pid = builder->pid.toLongLong(&isNumber);
    if (!isNumber || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return BuilderSeen::Unknown;
    // A process of another account answers EPERM: it runs.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return BuilderSeen::Ended;
    const std::optional<ProcessState> now = processState(QByteArray::number(pid));
    if (!now)
        return BuilderSeen::AtWork;  // hidden from this account, or ended this instant: the next sweep sees
    if (now->state == 'Z' || now->state == 'X')
        return BuilderSeen::Ended;  // ended, not yet waited for by its parent
    if (builder->start != kUnknown && now->start != builder->start)
        return BuilderSeen::Ended;  // another process took its id
    return BuilderSeen::AtWork;
}

BuilderSeen judgeRun(QByteArrayView record)
{
    if (const std::optional<Builder> builder = parseRecord(record)) {
        const Builder machine = thisMachine();
        if (builder->host != kUnknown && builder->host == machine.host && builder->boot != kUnknown
            && machine.boot != kUnknown && builder->boot != machine.boot)
            return BuilderSeen::Ended;
    }
    return judgeBuilder(record);
}

}  // namespace platform
