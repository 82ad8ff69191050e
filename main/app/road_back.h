// SPDX-License-Identifier: LicenseRef-Tavelcor
// The road back from a copy of a site (an hour folder or session copy,
// copy_places.h) into the site it was made of.
//
// A run opened from a copy of a sign file's site works on that site until
// its work is back there: from its start it reads, for each parcel
// attribute or settings file the copy lacks, its site's file
// (opened_copy.h), and its own copies are copies of that site. Its save
// into the site's folder, the road back, writes the copy's work whole, but
// leaves as the site holds them the files the copy does not hold: a
// parcel attribute or settings file the copy lacks gets only the values
// the run changed merged in, and a DAT file that the copy's run or this
// run could not read (kept as it is, files_of_run.h) stays byte for byte,
// is said, and its rows of the run stay unsaved, the copy named. Before it
// writes, it tells what it knows of every file it would write whole (the
// tables, ZAHYO.SIM, the attribute and settings files; never the sign
// file, whose view window only a close's save may change), as its reader
// reads it, whatever its bytes or times: a file that holds what the copy's
// run read or saved, what the copy holds, what the last road back of a
// copy that the taken one holds gave back (GIVEN-BACK, by its run and what
// it wrote), or what this run wrote there itself, tells nothing; any other
// tells that work was saved into the site after the copy, naming the time
// of the newest such file where its time is after the copy, where the
// copy's note says what that file held, and that it cannot tell what the
// site holds since where the note does not say (a copy of an earlier
// version, a copy of a run on one, a file the run could not digest) or
// where what was given back can no longer be told (a file touched since,
// the copy given back removed). Then
// it asks whether to write over it, and いいえ leaves the site byte for
// byte. Once every file is written, the copies the road back holds
// (own_copies.h) are named no more and what it gave back is noted;
// the run's later saves there ask only what any save asks.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tavelcor {

/// Right after start-up chose the folder of the site to open, before any
/// settings or attribute file is read: where the folder is a copy of a
/// sign file's site, the run reads its site's files for those the copy
/// lacks (openedcopy::noteCopyOpening).
void noteCopyBeingOpened();

/// Notes the site just opened: its sign file as read (PlotRunState::
/// siteSign), and whether it is a copy of a site (the road back above;
/// copyWorkedOn, copy_worked_on.h); what the road back wrote before is
/// forgotten.
void noteCopyOpened();

/// The DAT files of the site folder `folder` that the road back into it
/// leaves as they are (above), noted as kept for this run
/// (files_of_run.h) before anything is written. None where the save is
/// no road back.
QStringList keepFilesTheCopyLacks(const QString& folder);

/// What the road back into the site whose sign file is at signFile tells
/// before it writes (above).
struct RoadBackTelling {
    enum class Kind {
        Nothing,     // nothing would be replaced that the road back does not know of
        SavedSince,  // work was saved into the site after the copy
        CannotTell,  // the copy's note does not say what the site held
    };
    Kind kind = Kind::Nothing;
    /// SavedSince: the time of the newest file so saved, where one is after
    /// the copy; invalid otherwise.
    QDateTime newest;
    /// CannotTell: the files that differ from the copy's own.
    QStringList differing;
};
RoadBackTelling roadBackTelling(const QString& signFile);

/// The road back over the site whose sign file is at signFile: tells what
/// roadBackTelling finds and asks whether to write over it. False for the
/// user's いいえ.
bool mayTakeTheCopyBack(const QString& signFile);

/// The road back's save has written the file at path (before its other
/// files, which may yet fail): what it holds now is this run's own.
void noteWrittenOnTheRoadBack(const QString& path);

/// A save has ended without taking the copy back (failed part way, or left
/// a file unwritten): what its road back wrote is noted by what it holds,
/// while it still lies so, for a retried road back to know it as the run's.
void noteRoadBackSaveEnded();

/// A save into savedFolder that wrote every file: where it was the road
/// back, every copy it holds is held (own_copies.h), the files
/// `writtenAsRead` (written as the copy held them) are noted as given back,
/// and the run's later saves there are saves of the site.
void noteRoadBackDone(const QString& savedFolder, const QStringList& writtenAsRead);

}  // namespace tavelcor
