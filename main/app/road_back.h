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
// the run changed merged in, and a DAT file whose rows the copy lacks
// stays byte for byte and is said with why (the copy's chain kept it
// unread; where the chain does not say, the site's file has a row its
// reader refuses; this run could not read the copy's file); where the copy
// holds rows of it, those stay unsaved and the copy stays named, with
// words that say how to carry them by hand. A save from the run into
// another folder carries such a site file there as it lies. Before it
// writes, it tells what it knows of every file it would write whole (the
// tables, ZAHYO.SIM, the attribute and settings files; never the sign
// file, whose view window only a close's save may change), as its reader
// reads it, whatever its bytes or times: a file that holds what the copy's
// run read or saved, what the copy holds, what the last road back of a
// copy that the taken one holds gave back (GIVEN-BACK, by the bytes each
// file held, or what the copy given back still holds as its reader reads
// it), or what this run wrote there itself,
// tells nothing; any other tells that work was saved into the site after
// the copy's run last read or saved it, naming the time of the newest such
// file where its time is after the copy, where the copy's note says what
// that file held, and that it cannot tell what the site holds since,
// with the true reason, where the note does not say what each file held (a
// copy of an earlier version, a copy of a run on one), where the copy's
// run could not tell what a file held, or where a record of the version
// before no longer tells what was given back. Then it asks whether to
// write over it, and いいえ leaves the site byte for byte. Once every file
// is written, the road back is over: the copies the taken one holds
// (own_copies.h) are named no more, the taken one too unless it keeps rows
// the site lacks, what it gave back is noted, and the run's later saves
// there ask only what any save asks.
#pragma once

#include "main/core/site/site_messages.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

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

/// A DAT file of the site that the road back leaves as the site holds it
/// (above): its name, why, and whether the copy (at copyFolder) holds rows
/// of it, which then stay unsaved.
struct KeptOnTheRoadBack {
    QString name;
    KeptBecause why;
    bool copyHoldsRows = false;
    QString copyFolder;
};

/// The DAT files of the site folder `folder` that the road back into it
/// leaves as they are (above), noted as kept for this run
/// (files_of_run.h) before anything is written. None where the save is
/// no road back.
std::vector<KeptOnTheRoadBack> keepFilesTheCopyLacks(const QString& folder);

/// A DAT file of the site of the copy the run was opened from whose rows
/// the copy lacks (why), and where it lies in the site.
struct SiteFileTheCopyLacks {
    QString name;
    QString sitePath;
    KeptBecause why;
};

/// For a save into folder by a run opened from a copy, neither into the
/// copy's own folder nor the road back: the site's files the copy lacks the
/// rows of (above), which the save carries there as they lie. None for any
/// other save.
std::vector<SiteFileTheCopyLacks> siteFilesTheCopyLacks(const QString& folder);

/// What the road back into the site whose sign file is at signFile tells
/// before it writes (above).
struct RoadBackTelling {
    enum class Kind {
        Nothing,     // nothing would be replaced that the road back does not know of
        SavedSince,  // work was saved into the site after the copy
        CannotTell,  // what the site held, or what was given back, is not known
    };
    Kind kind = Kind::Nothing;
    /// SavedSince: the time of the newest file so saved, where one is after
    /// the copy; invalid otherwise.
    QDateTime newest;
    /// CannotTell: the files that differ from the copy's own; of those, the
    /// files the copy's run could not tell what they held (changed while
    /// it was open, before it noted them), and those whose road back of a
    /// version before can no longer be told. Where neither names a file,
    /// the note keeps no record of what each file held.
    QStringList differing;
    QStringList changedWhileOpen;
    QStringList givenBackUnknown;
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
/// back, every copy the taken one holds is held (own_copies.h), the taken
/// one too where workBack (the site now holds all of its work), the files
/// `writtenAsRead` (written as the copy held them) are noted as given back,
/// and the run's later saves there are saves of the site.
void noteRoadBackDone(const QString& savedFolder, const QStringList& writtenAsRead, bool workBack);

}  // namespace tavelcor
