// SPDX-License-Identifier: LicenseRef-Tavelcor
// Who builds in the place of a folder built aside (staged_folder.h): the
// machine and the process, written into the place when it is made, so that
// a sweep removes a place only when it knows that its builder has ended.
//
// The machine is its host name, the boot of its system (a new one after
// each start of the machine) and its process space (containers share the
// boot of their host, not its processes); the process is its id and the time
// it started, counted from the boot (field 22 of /proc/<pid>/stat), so that
// another process that was given the same id later is not taken for it.
// A process id means something only where /proc numbers processes as the
// process itself does (/proc/self names its own id): in a sandbox with
// process ids of its own that keeps the machine's /proc, the id is written
// as not known, and a sweep there judges every builder as one of another
// machine.
//
// The record is a few lines of text:
//     tavelcor builder
//     host=<host name>
//     boot=<boot id>
//     pids=<process space>
//     pid=<process id>
//     start=<start time>
//     end
// A value this machine cannot tell is written as "-". A record cut short,
// of another form, or of an earlier version (which left its lock file
// empty) is no record at all.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace platform {

/// Longer than any record: a reader need take no more bytes than this, and
/// judgeBuilder takes a longer text for no record.
inline constexpr qsizetype kBuilderRecordLimit = 4096;

/// The record of this process as a builder.
QByteArray thisBuilderRecord();

enum class BuilderSeen {
    AtWork,   // a process of this machine that still runs
    Ended,    // a process of this machine that has ended (or was replaced by another of its id)
    Unknown,  // a process of another machine, one whose id /proc does not tell here, or no readable
              // record: only the place's age tells
};

/// What `record` (as read from a place) says of its builder, seen from this
/// process. A process of this machine whose start cannot be read counts as
/// at work.
BuilderSeen judgeBuilder(QByteArrayView record);

/// What `record` says of the run of a program that wrote it into the copies
/// of a site, seen from this process: as judgeBuilder, but a record of this
/// host under another boot of its system is of an ended run, whatever its
/// process space: no process outlives the boot it ran in (the machine was
/// started again since: a power cut, a crash, a restart). Whether a run has
/// ended only decides whether its copies are named; a builder's place, which
/// may hold the only copy of a folder it moved aside, is still judged by
/// judgeBuilder.
BuilderSeen judgeRun(QByteArrayView record);

}  // namespace platform
