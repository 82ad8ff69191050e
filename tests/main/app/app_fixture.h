// SPDX-License-Identifier: LicenseRef-Tavelcor
// A fixture for the main window's life cycle: fresh tables, the program
// folder (TAVELCOR_HOME), the system temporary folder (TMPDIR) and the user's
// runtime folder (XDG_RUNTIME_DIR, which holds the work folder and the local
// raster folder) inside one temporary folder, a clipboard in memory, a fixed clock, and a scripted prompter that
// fails the test on any prompt it was not told about. The start-up,
// save, backup and shut-down handlers are wired; plot() loads the window and
// so runs the start-up.
#pragma once

#include "main/app/app_context.h"
#include "main/app/earlier_backups.h"
#include "main/app/save_command.h"
#include "main/app/shutdown.h"
#include "main/app/site_wiring.h"
#include "main/app/window_layout.h"
#include "main/core/state/program_state.h"
#include "main/core/state/tables.h"
#include "main/gui/background/background_drawing.h"
#include "main/gui/background/tile_mosaic.h"
#include "main/gui/window/plot.h"
#include "platform/core/prompt/testing.h"
#include "platform/core/system/builder_record.h"
#include "platform/core/system/clipboard.h"
#include "platform/core/text/cp932.h"
#include "platform/gui/forms/form_holder.h"
#include "tests/platform/core/serial/scoped_env.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tavelcor::apptest {

// Questions of the save command that several tests answer.
inline const QString kOverwrite = QStringLiteral("　に上書き保存しますか");
inline const QString kChangedByOthers =
    QStringLiteral("作業中に他からデータが書き換えられました。無視して更新しますか ?");

// The start's message of earlier work begins so; each folder follows on a
// line of its own.
inline const QString kEarlierWork = QStringLiteral("保存されていない作業が残っています\n");

// The start's message of earlier work on the site opened from the file
// `opened`, naming `folders` (the newest first): the road back after them
// for the folder's own site (a sign file, its ZAHYO.SIM), the dismissal for
// a site of a SIMA, map XML or format-2000 file, which a save never writes.
inline QString earlierWorkSaid(const QString& opened, const QStringList& folders)
{
    const QString name = QFileInfo(opened).fileName();
    const bool foldersOwnSite = name.endsWith(QStringLiteral(".TVX"), Qt::CaseInsensitive)
                                || name.compare(QStringLiteral("ZAHYO.SIM"), Qt::CaseInsensitive) == 0;
    return kEarlierWork + folders.join(u'\n') + u'\n'
           + QString::fromUtf16(foldersOwnSite ? kTakeBackLine : kDismissLine);
}

// What the road back tells before its question where work was saved into
// the site after the copy's run last read or saved it: with the time
// `saved` of the newest file so saved, or without a time (empty) where
// none can be dated after the copy.
inline const QString kSavedAfterTheCopy =
    QStringLiteral("この現場には、開いたコピーを作った作業が現場を最後に読み込んだか保存した後に、保存された作業があります");
inline QString savedAfterTheCopy(const QString& saved)
{
    return kSavedAfterTheCopy + (saved.isEmpty() ? QString() : QStringLiteral("（最後の保存 ") + saved + u'）')
           + QStringLiteral("。\nコピーを保存すると、その作業は置き換えられます。"
                            "残すには、次の問いに「いいえ」と答えてください。");
}

// Why the road back cannot tell what the site holds since the copy: the
// copy's note does not say what the site's files held (a copy of an earlier
// version, or of a run on one), or the copy's run could not tell what some
// of them held (another program wrote or touched them after it read the
// site, before it took their digest).
enum class CannotTellBecause { NoRecord, FilesChangedWhileOpen };

// What the road back tells before its question where it cannot tell what
// the site holds since the copy, for the reason `because` (with the files
// `changed` whose contents the copy's run could not tell), naming the
// files that differ from the copy's; the question follows
// (kReplaceWithTheCopy).
inline QString cannotTellSince(const QStringList& differing, CannotTellBecause because = CannotTellBecause::NoRecord,
                               const QStringList& changed = {})
{
    const QString why =
        because == CannotTellBecause::NoRecord
            ? QStringLiteral("このコピーには、作られたときに現場のファイルがそれぞれ何を保持していたかの記録がないため、")
            : QStringLiteral("このコピーを作った作業の間に現場の") + changed.join(QStringLiteral("、"))
                  + QStringLiteral("が他から書き換えられたか触れられたため、その作業が読み込んだ内容の記録がなく、");
    return why + QStringLiteral("その後に現場へ保存された作業があるかどうか分かりません（コピーと異なるファイル: ")
           + differing.join(QStringLiteral("、"))
           + QStringLiteral("）。\nコピーを保存すると、これらのファイルはコピーの内容に置き換えられます。"
                            "残すには、次の問いに「いいえ」と答えてください。");
}
inline const QString kReplaceWithTheCopy = QStringLiteral("現場のファイルをコピーの内容に置き換えますか ?");

// The builder record of a program of another machine, as its lock file or
// a copy's note holds it.
inline QByteArray recordOfAnotherMachine()
{
    QList<QByteArray> lines = platform::thisBuilderRecord().split('\n');
    for (QByteArray& line : lines) {
        if (line.startsWith("host="))
            line = "host=elsewhere";
    }
    return lines.join('\n');
}

// The stored fixtures of these tests.
inline QString fixtureFolder()
{
    return QStringLiteral(TAVELCOR_TEST_DATA "/main/app");
}

// lines joined with CR LF after each line, in CP932.
inline QByteArray cp932Lines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += platform::toCp932(line) + "\r\n";
    return bytes;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline bool writeLines(const QString& path, const QStringList& lines)
{
    return writeBytes(path, cp932Lines(lines));
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The lines of a CP932 file (line ends CR LF), without the last empty one.
inline QStringList fileLines(const QString& path)
{
    QString text = platform::fromCp932(fileBytes(path));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Every file below folder (hidden ones too, in the folders below it) with
// its bytes, by its path below folder.
inline QMap<QString, QByteArray> folderBytes(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(folder.size()), fileBytes(path));
    }
    return files;
}

// Copies every file of folder `from` into `to` (made when missing).
inline bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QStringList names = QDir(from).entryList(QDir::Files);
    for (const QString& name : names) {
        QFile::remove(to + u'/' + name);
        if (!QFile::copy(from + u'/' + name, to + u'/' + name))
            return false;
    }
    return !names.isEmpty();
}

// The copies that ends of the desktop session kept in the backup folders of
// the site in folder `site` (TVXBAK<yyyymmdd>/SESSION-<hhmmss>, a further
// one of the same second with "-2", "-3", ...), as paths, oldest first.
inline QStringList sessionCopies(const QString& site)
{
    QStringList copies;
    const QStringList days = QDir(site).entryList({QStringLiteral("TVXBAK*")}, QDir::Dirs, QDir::Name);
    for (const QString& day : days) {
        const QString dayFolder = site + u'/' + day;
        QStringList names = QDir(dayFolder).entryList({QStringLiteral("SESSION-*")}, QDir::Dirs);
        // "-10" after "-9": by the time, then by the number after it
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            const auto number = [](const QString& name) { return name.section(u'-', 2).toInt(); };
            return a.left(14) != b.left(14) ? a < b : number(a) < number(b);
        });
        for (const QString& name : names)
            copies << dayFolder + u'/' + name;
    }
    return copies;
}

// Adds `text` as a user does: the text tool (Command33), a text of its own
// (他, Option23(7)) typed into Text8, then a press on the plot at the
// picture's (x, y).
inline void addTextOnThePlot(Plot& window, const QString& text, double x = 0.0, double y = 0.0)
{
    window.Command33.setValue(true);
    window.Option22.setValue(true);
    window.Option23(7).setValue(true);
    window.Text8.setText(text);
    window.Picture1.MouseDown(1, 0, x, y);
    window.Picture1.MouseUp(1, 0, x, y);
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        mHome = mRoot.path() + QStringLiteral("/home");
        mTemp = mRoot.path() + QStringLiteral("/tmp");
        ASSERT_TRUE(QDir().mkpath(mHome));
        ASSERT_TRUE(QDir().mkpath(mTemp));
        mHomeEnv.emplace("TAVELCOR_HOME", mHome);
        mTempEnv.emplace("TMPDIR", mTemp);
        mRuntimeEnv.emplace("XDG_RUNTIME_DIR", mTemp);
        ASSERT_EQ(QDir::tempPath(), mTemp);

        allocateTables();
        resetTables();
        resetAppContext();
        appServices().clipboard = &clipboardText;
        appServices().now = [this] { return now; };
        mScript.emplace();
        clearPlotWirings();
        addPlotWiring(wireWindowLayout);
        addPlotWiring(wireSiteLifecycle);
        // The redraw draws its backgrounds as the program does.
        addPlotWiring(wireBackground);
    }

    void TearDown() override
    {
        platform::destroyAllForms();
        clearPlotWirings();
        mScript.reset();
        resetAppContext();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mRuntimeEnv.reset();
        mTempEnv.reset();
        mHomeEnv.reset();
    }

    platform::ScriptedPrompter& script() { return mScript->get(); }

    // A folder inside the test's temporary folder (made), path without "/".
    QString folder(const QString& name) const
    {
        const QString path = mRoot.path() + u'/' + name;
        QDir().mkpath(path);
        return path;
    }

    // A site of a format-2000 file set of its own (three points, one
    // line); the path of its .HED file.
    QString formatTwoThousandSite()
    {
        const QString site = folder(QStringLiteral("f2k"));
        EXPECT_TRUE(writeLines(site + QStringLiteral("/F2K.HED"), {QStringLiteral("2000,試験,9,地区")}));
        EXPECT_TRUE(writeLines(site + QStringLiteral("/F2K.PNT"),
                               {QStringLiteral("1,100.000,200.000,0,0,0,0"),
                                QStringLiteral("2,140.000,280.000,0,0,0,0"),
                                QStringLiteral("3,100.000,280.000,0,0,0,0")}));
        EXPECT_TRUE(writeLines(site + QStringLiteral("/F2K.LIN"),
                               {QStringLiteral("1,2"), QStringLiteral("1"), QStringLiteral("2")}));
        return site + QStringLiteral("/F2K.HED");
    }

    // A copy of the stored fixture folder `fixture` as folder `name`.
    QString copyFixture(const QString& fixture, const QString& name)
    {
        const QString target = folder(name);
        EXPECT_TRUE(copyFolder(fixtureFolder() + u'/' + fixture, target)) << fixture.toStdString();
        return target;
    }

    QString programFolder() const { return mHome; }
    QString workFolder() const { return mTemp + QStringLiteral("/tavelcor/Eld"); }
    QString rasterCopyFolder() const { return mTemp + QStringLiteral("/tavelcor/TVXTEMP"); }

    // Loads the main window: start-up runs.
    Plot& startProgram()
    {
        Plot& window = plot();
        if (mTilesToBeSaid) {
            mTilesToBeSaid = false;
            QCoreApplication::processEvents();
            const QString said = script().records().empty() ? QString() : script().records().back().text;
            EXPECT_TRUE(said.startsWith(QString::fromUtf16(kTilesNotFetchedMessage) + u'\n')) << said.toStdString();
        }
        return window;
    }

    // Ends the run so that the next startProgram() starts afresh: every form
    // unloaded, the tables and the main window's run state as at start.
    static void endRun()
    {
        platform::destroyAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetTables();
        plotRunState() = PlotRunState{};
    }
    StartupEnd startupEnd() const { return plotRunState().startupEnd; }

    // The chooser answers with path (nullopt: cancelled).
    void chooseFile(const std::optional<QString>& path)
    {
        script().expectOpenFile(path, QStringLiteral("TVX SIMA 呼び出し"));
    }

    // Start-up asks whether to show the map alone, and `answer` answers.
    // Yes draws the map, whose tiles the test programs' tile service (a
    // port of this machine that refuses) cannot give: that is said once,
    // with the address and the reason, when the event loop runs after the
    // redraw (startProgram() lets it run).
    void answerMapOnly(platform::MsgResult answer)
    {
        script().expectMessage(answer, QStringLiteral("地理院地図のみでも表示しますか"));
        if (answer == platform::MsgResult::Yes) {
            script().expectMessage(platform::MsgResult::Ok);
            mTilesToBeSaid = true;
        }
    }

    // Loads the main window with `chosen` from the chooser (nullopt:
    // cancelled) opening no site; answerMapOnly(answer) answers the map
    // question.
    Plot& startWithoutASite(platform::MsgResult answer, const std::optional<QString>& chosen = std::nullopt)
    {
        chooseFile(chosen);
        answerMapOnly(answer);
        return startProgram();
    }

    // The desktop session ends (a signal's handler calls endSession); the
    // event loop it ends is run out.
    static void endTheSession()
    {
        endSession();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    // The save command with its sign file where the site's is.
    void saveTheSite(Plot& window)
    {
        const QString sign = SiteFolder + QStringLiteral("TAVELCOR.TVX");
        script().expectSaveFile(sign, QStringLiteral("TVX 現場登録"));
        script().expectMessage(platform::MsgResult::Yes, sign + QStringLiteral("　に上書き保存しますか"));
        EXPECT_EQ(saveSite(window), SaveEnd::Saved);
    }

    platform::MemoryClipboard clipboardText;
    QDateTime now = QDateTime(QDate(2024, 1, 5), QTime(9, 0));

private:
    QTemporaryDir mRoot;
    QString mHome;
    QString mTemp;
    std::optional<testing_support::ScopedEnv> mHomeEnv;
    std::optional<testing_support::ScopedEnv> mTempEnv;
    std::optional<testing_support::ScopedEnv> mRuntimeEnv;
    std::optional<platform::testing::GTestScriptedPrompter> mScript;
    bool mTilesToBeSaid = false;  // the map-only start's tiles are said after it
};

}  // namespace tavelcor::apptest
