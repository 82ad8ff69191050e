// SPDX-License-Identifier: LicenseRef-Tavelcor
// A run that only looked leaves no copy: opened on a site, or on a copy of
// it (an hour folder set aside, a session copy, a copy as the version
// before left it), left open past the backup interval and ended (closed
// without its save, or with the session), it makes no hour folder and no
// session copy. A run that changed something (a point added, a setting
// changed in 条件) keeps its copies as before.
#include "earlier_work_fixture.h"

#include "main/core/state/settings.h"
#include "main/gui/ui/jyouken.h"
#include "platform/gui/forms/modal_answer.h"

namespace tavelcor::apptest {
namespace {

// What is opened to look at.
enum class Opened {
    Site,               // the site itself, through its sign file
    HourFolder,         // the hour folder of a killed run, set aside by the site's start (EARLIER-9)
    SessionCopy,        // the session copy of a run closed without saving (SESSION-091000)
    CopyOfVersionBefore,  // EARLIER-9 as the version before left it: without the attribute and settings files
};

// What the run does before the interval ends.
enum class Done {
    Looked,
    PointAdded,
    SettingChanged,  // the font size, in 条件
};

struct LookRow {
    const char* name;
    Opened opened;
    Done done;
    bool closed;  // closed without its save; else ended with the session
};

class LookOnlyTest : public EarlierWorkTest {
protected:
    // Opens what row.opened names in a fresh site's folder, at 9:20; the
    // folder it lies in.
    QString open(Opened opened)
    {
        const QString sign = freshSite();
        site = QFileInfo(sign).path();
        QString copy;
        switch (opened) {
        case Opened::Site:
            break;
        case Opened::HourFolder:
        case Opened::CopyOfVersionBefore:
            copy = killedAfterABackup(sign, QStringLiteral("最初の点"));
            if (opened == Opened::CopyOfVersionBefore) {
                EXPECT_TRUE(leaveAsTheVersionBefore(site + kDay + QStringLiteral("/9")));
            }
            break;
        case Opened::SessionCopy: {
            Plot& first = startOn(sign);
            addPoint(QStringLiteral("最初の点"));
            now = QDateTime(QDate(2024, 1, 5), QTime(9, 10));
            closeWithoutSaving(first);
            copy = site + kDay + QStringLiteral("/SESSION-091000");
            break;
        }
        }
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 20));
        if (copy.isEmpty()) {
            startOn(sign);
            return site;
        }
        startOn(sign, copy);
        startOn(copy + QStringLiteral("/TAVELCOR.TVX"));
        return copy;
    }

    // The settings dialog 条件 opened and closed with Ｏ　Ｋ, the font size
    // changed in it.
    void changeTheFontSize(Plot& window)
    {
        script().expectModal(platform::onForm<Jyouken>([](Jyouken& dialog) {
                                 dialog.Text2.setText(QStringLiteral("14"));
                                 dialog.Command1.setValue(true);
                             }),
                             QStringLiteral("条件"));
        Command19_Click(window);
        ASSERT_EQ(FontSize, 14);
    }

    // The backup interval passes twice with the window open; `backedUp`:
    // each time an hour backup is due.
    void letTheIntervalPass(Plot& window, bool backedUp)
    {
        for (int minute = 0; minute < 2 * BackupMinutes; ++minute) {
            if (backedUp && plotRunState().BackupTicks + 1 == BackupMinutes)
                script().expectModal({}, QStringLiteral("バックアップ"));
            window.Timer2.Timer();
        }
    }

    QString site;
};

// The copies a run leaves: none where it only looked, an hour folder at
// the interval where it changed anything, and at its end a session copy
// where its work is not in the folder it was opened from: a point added
// anywhere, a setting changed on a copy that lacked the settings files
// (the copy keeps lacking them, opened_copy.h); a setting changed on a
// site or a copy that holds its settings files is written there at once.
TEST_F(LookOnlyTest, ARunLeavesCopiesOnlyWhereItChangedSomething)
{
    const LookRow rows[] = {
        {"the site looked at, closed", Opened::Site, Done::Looked, true},
        {"the site looked at, the session's end", Opened::Site, Done::Looked, false},
        {"an hour folder looked at, closed", Opened::HourFolder, Done::Looked, true},
        {"an hour folder looked at, the session's end", Opened::HourFolder, Done::Looked, false},
        {"a session copy looked at, closed", Opened::SessionCopy, Done::Looked, true},
        {"a session copy looked at, the session's end", Opened::SessionCopy, Done::Looked, false},
        {"the version before's copy looked at, closed", Opened::CopyOfVersionBefore, Done::Looked, true},
        {"the version before's copy looked at, the session's end", Opened::CopyOfVersionBefore, Done::Looked,
         false},
        {"the site given a point, closed", Opened::Site, Done::PointAdded, true},
        {"an hour folder given a point, the session's end", Opened::HourFolder, Done::PointAdded, false},
        {"a session copy given a point, closed", Opened::SessionCopy, Done::PointAdded, true},
        {"the version before's copy given a point, closed", Opened::CopyOfVersionBefore, Done::PointAdded, true},
        {"the site's setting changed, closed", Opened::Site, Done::SettingChanged, true},
        {"an hour folder's setting changed, closed", Opened::HourFolder, Done::SettingChanged, true},
        {"a session copy's setting changed, the session's end", Opened::SessionCopy, Done::SettingChanged, false},
        {"the version before's copy's setting changed, closed", Opened::CopyOfVersionBefore, Done::SettingChanged,
         true},
        {"the version before's copy's setting changed, the session's end", Opened::CopyOfVersionBefore,
         Done::SettingChanged, false},
    };
    for (const LookRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString opened = open(row.opened);
        Plot& window = plot();
        const QMap<QString, QByteArray> openedFiles = siteFiles(opened);
        const QStringList before = dayFolders(site);
        if (row.done == Done::PointAdded)
            addPoint(QStringLiteral("足した点"));
        else if (row.done == Done::SettingChanged)
            changeTheFontSize(window);
        const bool changed = row.done != Done::Looked;
        letTheIntervalPass(window, changed);
        QStringList made = dayFolders(site);
        for (const QString& name : before)
            made.removeAll(name);
        EXPECT_EQ(made.size(), changed ? 1 : 0) << made.join(u' ').toStdString();
        EXPECT_FALSE(made.join(u' ').contains(QStringLiteral("SESSION-")));

        now = QDateTime(QDate(2024, 1, 5), QTime(9, 40));
        if (row.closed)
            closeWithoutSaving(window);
        else
            endTheSession();
        const bool kept = row.done == Done::PointAdded
                          || (row.done == Done::SettingChanged && row.opened == Opened::CopyOfVersionBefore);
        EXPECT_EQ(QFileInfo::exists(site + kDay + QStringLiteral("/SESSION-094000")), kept);
        if (row.done == Done::Looked) {
            EXPECT_EQ(siteFiles(opened), openedFiles) << "nothing was written where it was opened";
        }
        endRun();
    }
}

// A site whose LINE.DAT holds a line with both ends on one spot (as a save
// writes a line shorter than the file's decimals show): the reader takes it,
// the writer leaves it out again. A run that only looked, closed without
// its save or ended with the session, keeps no copy; one that added a
// point still does.
TEST_F(LookOnlyTest, ALineWithoutLengthInTheSitesFileIsNoWorkAtRisk)
{
    struct Case {
        const char* what;
        bool closed;
        bool pointAdded;
    };
    const Case cases[] = {
        {"looked at, closed", true, false},
        {"looked at, the session's end", false, false},
        {"given a point, closed", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString sign = freshSite();
        site = QFileInfo(sign).path();
        const QString lines = site + QStringLiteral("/LINE.DAT");
        ASSERT_TRUE(writeBytes(lines, fileBytes(lines) + "2,12,1010.001,2010.002,1010.001,2010.002\r\n"));
        Plot& window = startOn(sign);
        if (c.pointAdded)
            addPoint(QStringLiteral("足した点"));
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 40));
        if (c.closed)
            closeWithoutSaving(window);
        else
            endTheSession();
        EXPECT_EQ(sessionCopies(site).size(), c.pointAdded ? 1 : 0);
        endRun();
    }
}

}  // namespace
}  // namespace tavelcor::apptest
