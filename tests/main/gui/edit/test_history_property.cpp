// SPDX-License-Identifier: LicenseRef-Tavelcor
// The edit history as a whole, by seeded random edit sequences made the way
// a user makes them: the panels opened by their buttons, their options
// chosen, and presses, drags, releases and double clicks on the plot (point
// add, move, attribute and delete; the line chain, end move, colour and
// delete; a point dropped on a line; text add, edit, move and delete; hand
// strokes; the range deletes and recolours; the four-point intersection;
// coordinates typed in the key-in window SIMA編集), with "Undo" pressed one to three times and
// "Rdo" pressed between them, now and then between a pick and its put-down
// or commit (a move whose pick the Undo ended stops there), in one line
// chain or stroke of two right after its first press, which records
// nothing yet, and in one intersection of two right after it, followed by
// a coordinate typed in SIMA編集 at the number Undo took back. The state
// each edit press leaves with nothing to redo is noted at its place in the
// history, within a step too. Every "Rdo" must give back the points, lines
// and texts made at the place of the history it returns to (places as the
// tables hold them), and a step that wrote one
// history step is undone by one "Undo" press to the state before it and
// redone by one "Rdo", both exactly. One sequence
// in three also opens the raster placement window from the background
// dialog with a bitmap, picks Ａ点 and Ｂ点 among its steps (and picks one
// of them again now and then), moves, renames or deletes a pick (and the
// steps between may too), and ends the window
// with 実行 or the close box, which take the picks out of the site. 実行
// must place the bitmap by the picks the window made last that still
// stand (not undone, deleted or renamed away), Ａ点 and Ｂ点 each: the
// definition beside the bitmap and the raster slot hold what the
// placement by the two points the test noted gives, or 実行 refuses when
// no such placement can be made.
// Each sequence runs on a small real site: the hand-written fixture site,
// and a site imported from a published map XML sample, each with its
// parcel attributes and settings files of its own (tavelcor.jkn with the
// coordinate zone 9 and a backup every 7 minutes, HAIKEI.JKN, LINEWID.JKN
// and COLSELECT.JKN with values of their own, none the program's start
// values). Each start of the program begins as a new process of it does:
// every value and table of the shared state and every state object of its
// parts at its start value. The site is saved
// before the edits and in its newest state: after the edits, or, when the
// sequence ends with steps left to redo (one sequence in three is made to
// end on Undo presses), right after the press that last left the history
// at its top. Then Undo is pressed until nothing is left to
// undo and the site saved again, then Redo until nothing is left to redo
// and saved once more; then Undo of everything once again, and its save.
// Every file of the undone saves must equal the save before the edits (with
// the coordinates typed in SIMA編集, which no Undo takes out, in its
// ZAHYO.SIM) and every file of the redone save the newest save, byte for
// byte: what the
// user undid before going on editing never comes back. And a point the
// checks refuse, at the press or at 確定, must leave the points and lines as
// they stood before its step (a cut it made taken back), which the saves
// alone would not show, as Undo and Redo take a cut left standing back and
// make it again like any other step. Two differences the history keeps on
// purpose: a hand stroke taken back by Undo stays in the stroke table with
// pen code 0 and is written so, so TEGAKI.DAT is compared without rows of
// pen code 0 (and the settings HAIKEI.JKN and tavelcor.jkn are not
// compared: the placement's 実行 changes the background, and a step may
// choose a setting for one edit, neither of which is part of the history).
// While Undo and Redo run, the clipboard holds coordinate rows the user
// copied; they must stay there untouched.
//
// After its saves, the run goes on in the newest state, saved (of the
// suite's sequences, one in two on the fixture site and one in three on
// the imported map, whose starts take longer; all of those the
// environment asks for): up to six more edits, in one of three a session
// of the placement window with a pick made again and 実行, up to three
// display steps ("条  件" with its line widths "線の太さ変更", SXF heights,
// mark output and label rows, then Ｏ　Ｋ or CANCEL; "表示色" clicked once,
// its dialog's boxes changed, or twice or three times; "背景" with its
// brightness bars and a background chosen), and one to three hourly
// backups among them, the clock moved on by minutes or into the next hour
// before each (before a kill, one after all the edits). In one of four runs
// with a backup, another program on the site (a process of its own and a
// run of its own, which opened the site as this run did) backs it up right
// after the run's first backup, at the same hour, while the run writes the
// record of a process that has gone: the other program takes that hour's
// folder over, and the run's next backup of the hour, right after, must
// leave it alone. Then the run ends in one of five ways: saved (over its
// sign file or into a new folder), then killed; saved, then a clean end
// (the close box saving, or the session's end); killed with work the last
// save did not write; a clean end without saving (the close box with its
// save dialog cancelled, or the session's end); the edits since the save
// taken back by Undo, then a clean end.
//
// Then, as a random stream of the seed's own says, on the site folder:
// another site of it (a SIMA file of another name in it) opened, edited
// with backups among the steps and saved into a folder of its own, killed,
// or closed without saving, and now and then opened again; another program
// on the site (a process of its own) started, edited, backed up and left
// open; a start with the clock a year or more ahead (a run there killed
// after a backup of its edits, or not), the clock then set right; the user
// deleting a named copy or moving it out of its day folder; every copy of
// the run left as the version before left them; the next start (now and
// then days later); a run told of the copies, with edits and
// backups, saved over its sign file then killed or closed, killed, or
// closed without saving; the other programs' processes ended and a start
// after it; and the road back from the newest or an older named copy of a
// run: now and then a run on that copy first (its sign file opened, edits
// and hour backups, which go into the site's day folders, then killed or
// closed, and the site's start naming its copies), the road back then from
// the newest of those or from the copy opened; another program's change
// of one decimal in a site file that keeps its size, a file only touched,
// or a file of the copy copied over the site's, right before it; the copy's sign file opened, settings changed
// in 条件 now and then, and the site saved into the site's folder over its
// sign file, the question whether to write over another program's work
// now and then answered いいえ; then a start.
//
// The test keeps a model of the copies the runs leave (Model): each copy's
// run and place in its run's order, whether it holds work at risk (its run
// held work that its last complete save had not written), the site as the
// run held it when it wrote it (the tables and coordinates as the files
// hold them, the parcel attributes, HAIKEI.JKN, LINEWID.JKN and COLSELECT.JKN
// as their tables hold them, and the settings of tavelcor.jkn the steps
// change), what its note says the site's files held as its run last read
// or saved them (for a copy of a run on a copy, what that copy says), and
// the order in which the notes were written. A copy at risk
// is named at every start of its site once its run has ended, as the
// process its notes name says (the runs this test drives one after another
// are ended to each other, and open to another program's run while the test
// runs; another program's run is open until its process is gone), newest
// first, until its work is
// back in its site or the user removed it: a save of its run that wrote
// every file, or a clean end of its run with nothing unsaved (a close that
// keeps a session copy leaves that copy at risk); the road back, which holds
// every copy of the copy's run told to be not newer than it (by their runs'
// counts, else, for copies of the version before, by the day and hour
// their places give: two hour folders of one hour hold each other not),
// and, where the copy's run was opened from a copy that gives its count,
// the copies of that copy's run up to it, and so on back; its folder
// deleted or moved out of its day folder. Nothing else holds it: not a
// save of a run told of it, not another site's save, no clock. Each start of a site must
// say "保存されていない作業が残っています" exactly when one of its copies is
// named so, naming every one of them, newest first (an hour folder set
// aside whole as its day folder's EARLIER-<name>, the first free of that,
// "-2", ...; a session copy as SESSION-<hhmmss>), never another site's nor
// one of a program still open; each backup must go into the folder the
// rules give (the first of "<hour>", "<hour>-2", ... that is free, the
// run's own, or a copy of the site whose run has ended, one at risk set
// aside first), never into another site's copy nor one of a run still
// open; each copy the next start and the start after the other programs
// ended name opens as a site holding what its run held when it wrote it;
// and the road back tells of work saved since and asks "作業中に他からデータが
// 書き換えられました。無視して更新しますか ?" exactly when a file it writes
// whole (the tables, ZAHYO.SIM, the attribute and settings files; not the
// sign file) holds neither what the copy's run last read or saved of it
// (the model notes what each run read, saved and wrote itself, file by
// file; a copy of the version before does not say, and the copy's own
// files are then all that is known) nor what the copy holds, but for the
// files the copy lacks. いいえ leaves the site's files byte for byte and
// every copy named as before; else the site holds the copy with the run's
// settings change, the settings files the copy lacked being the site's own
// with the values the run changed and nothing else. The summary of a run of
// seeds counts what happened after the runs' ends.
//
// Which parcel attribute and settings files a copy lacks, the model knows
// from what it holds (a copy left as the version before lacks them all; a
// copy a run writes holds them), never from the disk: a write into a copy
// must not make the copy pass for one holding the site's files. A run on
// a copy that lacks them holds its site's values of them from the moment
// it opens; a run on such a copy changes settings in 条件 (Ｏ　Ｋ) and
// answers the tile question ("地理院サーバーへの接続を停止しますか") はい
// among its steps, and after its road back looks at 条件 (CANCEL), changes
// it (Ｏ　Ｋ) or answers the tile question, then closes without saving or is
// killed; now and then another program changes a value of the site's
// tavelcor.jkn right after such a run opened the copy, which the run's
// merges keep. Each copy such a run writes, and the site after its road
// back and after each of those writes there, holds the site's file with
// only the values the run changed since it last wrote into the site, byte
// for byte otherwise (where the site has none, a copy holds the run's own
// and the site gets one only of values the run changed); the copy opened never gets one of the files it lacked; and
// looking at the settings, or settings written already, leave nothing
// unsaved (the close keeps a copy only of a line width changed). From a
// copy that does not say what the site held (of the version before, or of
// a run opened on such a copy) the road back says that it cannot tell what
// the site holds since and asks exactly where a file it writes whole holds
// otherwise than the copy's own, as their readers read them, naming those
// files; from any other, that the site was saved after the copy, naming
// the newest modification time of the files so saved where that is after
// the copy (its note's time), else no time. Every save is heard whole: what
// it says with its OK button must be what said:: gives, the one place that
// names the program's words.
//
// Seeds beyond the suite's first ones draw more roads (addNewRoads, a
// stream of their own). The site a sequence runs on holds now and then a
// DAT file its reader refuses, as an earlier version could write it
// (TEXT.DAT with a row over 1 MB, LINE.DAT with a colour out of range,
// the first so spelt "text.dat"): every start of its folder (its sign
// file, the other SIMA file) names the row and opens without it at the
// user's はい. That file must lie in the site folder byte for byte on every
// road: no road back writes over it, from any copy of any chain of copies
// (a run on a copy, its copies, copies left as the version before, whose
// notes do not say which files their run kept, and runs on those), and
// each says so; 保存 into another folder carries it there as it lies onto
// the one name that folder reads (now and then a folder that already holds
// another site's TEXT.DAT, the user registering the site there), from the
// site and from a run on a copy whose chain kept it, and says so. Rows of
// that file a run holds stay unsaved by any save (a run on the site opened
// without them; one on a copy read the copy's): its copies stay named, its
// close keeps a copy; the road back, over once every file is written,
// leaves the copy it took named, holding them (a close with nothing changed
// since keeps no copy beside it). Now and then the site loses some of its parcel
// attribute and settings files after the run's end; runs that only looked
// end by the close box or the session's end, after the next start, on a
// named copy and right after the road back, and must leave no copy and no
// hour folder, whatever files the site or the copy lacks. The road back now
// and then fails part way (a folder in place of a file it writes after the
// tables, one the site lacks) and, the folder removed, is saved again: the
// retry must tell nothing of what the failed save wrote itself. Now and
// then a second road back of the same run follows the first, oldest first,
// after the copy given back was deleted, moved out of its day folder or
// its files touched, and after a sync tool set the time of every file of
// the site folder, copies included, to one time or to times in reverse
// order: it must tell nothing of what the first gave back (a start then
// orders the copies of each run by its count, those of different runs as
// their times come). And in one of four such seeds the run's copies are
// left as the version before left them and a run on one of them (lacking
// the parcel attributes and settings files) comes before the road back.
//
// A fixed set of seeds runs in the suite. More run with the environment:
//   TAVELCOR_HISTORY_SEEDS=<count>   seeds per site (the fixed set is
//                                    replaced),
//   TAVELCOR_HISTORY_SEED=<first>    the first seed of that run (default 1),
//   TAVELCOR_HISTORY_SHRINK=0        a failing seed is reported with its
//                                    whole sequence, not shrunk.
// A failing seed is shrunk: steps are left out as long as the sequence
// still fails, and the shortest failing sequence is printed step by step.
// Every save syncs its files to the disk; long runs go much faster with the
// temporary folder in memory (TMPDIR=/dev/shm).
//
// Every question is answered both ways, as the step's random values say:
// a point dropped onto a line or not, a known name kept or not (the
// addition then withdrawn, or the edited point keeping its name). Points
// are often given another point's name, at the add or at 確定, and now and
// then added on another point's place, so that the checks withdraw them.
// Moves are made on the plot and by typed coordinates ("XY入力"), and now
// and then the point panel's 取消 takes the last move back, right after it
// or after Undo presses.
//
// Also here: a history driven past 20000 entries, whose compaction keeps
// Undo and Redo exact over the records it keeps, and a SIMA reload from the
// workbook between edits.
#include "tests/main/app/earlier_work_fixture.h"
#include "tests/main/gui/edit/road_back_files.h"
#include "tests/main/core/site/written_bytes.h"
#include "tests/support/state_samples.h"

#include "geodesy/format_fixed.h"
#include "main/app/backup.h"
#include "main/app/wirings.h"
#include "main/core/site/display_settings.h"
#include "main/core/site/parcel_attr_file.h"
#include "main/core/site/settings_file.h"
#include "main/core/site/site_file_result.h"
#include "main/core/site/site_files.h"
#include "main/core/site/site_messages.h"
#include "main/core/site/shared_utilities.h"
#include "main/core/site/site_files_held.h"
#include "platform/core/system/files.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/state_resets.h"
#include "main/core/state/undo_history.h"
#include "main/core/state/view_state.h"
#include "main/core/edit/undo_steps.h"
#include "main/core/background/raster_placement.h"
#include "main/core/state/background_state.h"
#include "main/gui/background/background_drawing.h"
#include "main/gui/background/haikei.h"
#include "main/gui/background/raster_set.h"
#include "main/core/state/pointer_state.h"
#include "main/gui/edit/crtext.h"
#include "main/gui/edit/xyin.h"
#include "main/gui/edit/xyin2.h"
#include "main/gui/render/cselect.h"
#include "main/gui/render/dialog_support.h"
#include "main/gui/render/linewidth.h"
#include "main/gui/ui/command_buttons.h"
#include "main/gui/ui/jyouken.h"
#include "main/gui/window/ui_services.h"
#include "main/gui/survey/survey_services.h"
#include "platform/core/prompt/prompter.h"
#include "platform/core/text/strings.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/forms/modal_answer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace tavelcor::apptest {
namespace {

using platform::MsgResult;

const QString kSignFile = QStringLiteral("TAVELCOR.TVX");
const QString kMapSample = QStringLiteral("46505-3411-1.xml");

// ---- what the program says -------------------------------------------------------------

// The one place of this test that names what the program says on the roads
// of the copies, each built from the texts the tests share (app_fixture.h)
// or the product's own message functions: a rewording is one change here.
namespace said {

// What the road back tells before its question where work was saved into
// the site after the copy's run read or saved it: with the time of the
// newest file so saved where one is after the copy, "yyyy/MM/dd HH:mm"
// (local), else with no time (newest invalid).
QString savedSince(const QDateTime& newest)
{
    return savedAfterTheCopy(newest.isValid() ? newest.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QString());
}

// What the road back tells before its question where it cannot tell what
// the site holds since (the copy's note does not say what the site held:
// a copy of the version before, or of a run opened on such a copy), naming
// the files that differ from the copy's, in the order of the work files.
QString cannotTell(const QStringList& differing)
{
    return cannotTellSince(differing);
}

// The questions that follow those.
const QString& savedSinceQuestion()
{
    return kChangedByOthers;
}
const QString& cannotTellQuestion()
{
    return kReplaceWithTheCopy;
}

// How a save came to leave or carry the site's DAT file that its reader
// refuses (the test's RefusedFile).
enum class Kept {
    LeftAsItIs,               // a save into the folder that holds it
    Carried,                  // a save of the site into another folder
    CarriedFromTheCopysSite,  // a save into another folder of a run on a copy whose chain kept it
    LeftByTheRoadBack,        // the road back into the site that holds it, or a save of a run on a copy over its site's folder
};

// What a save says of that file (`name` as the site's files name it):
// `rows`, the run's tables hold rows of it (which no file then holds);
// `folder`, the folder a save carried it into, or the copy taken back;
// `told`, the note of the copy the run is on says whole which files its
// chain kept (else it does not, and the site's file is refused now).
QString keptFile(Kept how, const QString& name, bool rows, const QString& folder = {}, bool told = true)
{
    const KeptBecause why = told ? KeptBecause::CopysRunCouldNotRead : KeptBecause::SiteFileRefused;
    switch (how) {
    case Kept::LeftAsItIs: return keptAsItIsMessage(name, rows);
    case Kept::Carried: return carriedAsItIsMessage(name, QDir::cleanPath(folder), rows);
    case Kept::CarriedFromTheCopysSite: return carriedFromTheSiteMessage(name, QDir::cleanPath(folder), why, rows);
    case Kept::LeftByTheRoadBack: return keptOnTheRoadBackMessage(name, why, rows ? QDir::cleanPath(folder) : QString());
    }
    return {};
}

// What a save that failed at the file at path says: the product's message
// with the reason the file writer gives for it.
QString saveFailedAt(const QString& path)
{
    platform::TextFileWriter probe(path);
    return saveFailedMessage({WriteOutcome::Failed, path, probe.errorString()});
}

}  // namespace said

// ---- prompts ----------------------------------------------------------------------------

// The answers a user gives to the questions the edits ask: a point dropped
// onto a line and a known name kept as the step says, the range caps, the
// refused intersection and a keyed move without a picked point
// acknowledged, the save questions answered Yes and the dialogs with the
// paths the test gives. Any other prompt is noted as
// unexpected and fails the run.
class UserAnswers final : public platform::Prompter {
public:
    MsgResult message(const platform::MessageRequest& request) override
    {
        const QString& text = request.text;
        if (text.startsWith(QStringLiteral("線上にポイントを落としますか")))
            return dropOnLine ? MsgResult::Yes : MsgResult::No;
        if (text.contains(QStringLiteral("すでに登録済みです"))) {
            // Each question takes the next of the step's answers.
            const bool keep = (nameAnswers & 1U) != 0;
            nameAnswers = (nameAnswers >> 1) | (nameAnswers << 31);
            return keep ? MsgResult::Yes : MsgResult::No;
        }
        if (text.startsWith(QStringLiteral("sima座標が"))
            || text.contains(QStringLiteral("に上書き保存しますか")))
            return MsgResult::Yes;
        if (text.startsWith(QStringLiteral("同位置に(")) || text.startsWith(QStringLiteral("5000件"))
            || text == QStringLiteral("４点交点が求まりません") || text == QStringLiteral("移動番０"))
            return MsgResult::Ok;
        // A start says where an earlier run's unsaved work lies: noted, for
        // the run's end to compare with what its copies hold.
        if (text.startsWith(kEarlierWork)) {
            earlierWork << text;
            return MsgResult::Ok;
        }
        // The road back asks this where work was saved into the site after
        // what the copy's run read or saved (after telling so): counted for
        // the run to compare, and answered はい, or いいえ where the run
        // refuses.
        if (text == said::savedSinceQuestion()) {
            ++changedByOthers;
            return refuseOverOthers ? MsgResult::No : MsgResult::Yes;
        }
        // From a copy that does not say what the site held, the road back
        // asks this after saying that it cannot tell what the site holds
        // since.
        if (text == said::cannotTellQuestion()) {
            ++askedCannotTell;
            return refuseOverOthers ? MsgResult::No : MsgResult::Yes;
        }
        // A start on a site whose DAT file its reader refuses names the row,
        // then asks whether to open the site without that file: はい.
        if (refusal && text == refusal->row) {
            ++refusal->rowsSaid;
            return MsgResult::Ok;
        }
        if (refusal && text == openWithoutFileQuestion(refusal->name)) {
            ++refusal->asked;
            return MsgResult::Yes;
        }
        // The tile question, 30 seconds after tiles were drawn: はい where
        // the user means to answer it (its Yes writes tavelcor.jkn).
        if (text == QString::fromUtf16(kStopGsiQuestion) && stopTiles) {
            ++tileQuestions;
            return MsgResult::Yes;
        }
        // A copy of another site saved over the site's sign file.
        if (text == QStringLiteral("他の現場に登録しようとしています。登録しますか ?") && anotherSite)
            return MsgResult::Yes;
        // The close box, when the run ends by it.
        if (text == QStringLiteral("プログラムを終了します。よろしいですか？") && closing)
            return MsgResult::Ok;
        // The raster placement's 実行: done, or refused while a pick is
        // missing, both lie on one spot or the drawing placed by them could
        // not be drawn, and the rotation reported.
        if (text == QString::fromUtf16(kPlacedForNow) || text == QString::fromUtf16(kClickPointAFirst)
            || text == QString::fromUtf16(kClickPointBFirst) || text == QString::fromUtf16(kPointsCoincide)
            || text == QString::fromUtf16(kPlacementTooLarge) || text == QString::fromUtf16(kPlacementTooSmall)
            || text.startsWith(QStringLiteral("図面が真北より")))
            return MsgResult::Ok;
        // What a save says with its OK button (what the road back tells
        // before its question, the DAT file it left or carried, a failure):
        // noted in order, for the run to compare with what it should say.
        if (hearingSave && request.buttons == platform::MsgButtons::OkOnly) {
            saidBySave << text;
            return MsgResult::Ok;
        }
        unexpected << QStringLiteral("message: ") + text;
        return platform::neutralAnswer(request.buttons);
    }

    std::optional<QString> input(const platform::InputRequest& request) override
    {
        unexpected << QStringLiteral("input: ") + request.prompt;
        return std::nullopt;
    }

    std::optional<platform::FileChoice> file(const platform::FileRequest& request) override
    {
        std::optional<QString>& answer = request.mode == platform::FileDialogMode::Open ? openPath : savePath;
        if (!answer && request.mode == platform::FileDialogMode::Save && cancelSave)
            return std::nullopt;
        if (!answer) {
            unexpected << QStringLiteral("file dialog: ") + request.title;
            return std::nullopt;
        }
        platform::FileChoice choice{*answer, 1};
        answer.reset();
        return choice;
    }

    std::optional<std::uint32_t> color(const platform::ColorRequest&) override
    {
        unexpected << QStringLiteral("colour dialog");
        return std::nullopt;
    }

    std::optional<QString> printer(const platform::PrinterRequest&) override
    {
        unexpected << QStringLiteral("printer choice");
        return std::nullopt;
    }

    std::optional<platform::MenuPath> popupMenu(const platform::PopupMenuRequest&) override
    {
        unexpected << QStringLiteral("pop-up menu");
        return std::nullopt;
    }

    void runModal(platform::ModalWindow& window) override
    {
        window.modalShow();
        if (modal) {
            const platform::ModalAction act = std::exchange(modal, {});
            act(window);
        } else {
            unexpected << QStringLiteral("modal window: ") + window.modalCaption();
        }
        if (window.modalIsOpen())
            window.modalClose();
    }

    // What the user does in the next modal window.
    platform::ModalAction modal;

    bool dropOnLine = true;
    // The answers to "…は、すでに登録済みです。この名称で登録しますか？",
    // one bit a question (1: はい).
    std::uint32_t nameAnswers = ~0U;
    std::optional<QString> openPath;
    std::optional<QString> savePath;
    // The messages of earlier work the starts said, whole.
    QStringList earlierWork;
    // How often the road back asked whether to write over what another
    // program changed, and whether to replace the site's files where it
    // cannot tell what the site holds since.
    int changedByOthers = 0;
    int askedCannotTell = 0;
    // While a save runs: what it says with its OK button, in order.
    bool hearingSave = false;
    QStringList saidBySave;
    // A start on a site whose DAT file `name` its reader refuses: the row
    // it names (`row`, the reader's message), and how often the row was
    // named and the question asked.
    struct Refusal {
        QString name;
        QString row;
        int rowsSaid = 0;
        int asked = 0;
    };
    std::optional<Refusal> refusal;
    // The tile question is answered はい; how often it came.
    bool stopTiles = false;
    int tileQuestions = 0;
    // The question whether to write over another program's work is
    // answered いいえ.
    bool refuseOverOthers = false;
    // The run is being ended by its close box: its question is answered OK.
    bool closing = false;
    // A save over another site's file is meant: its question is answered はい.
    bool anotherSite = false;
    // The save dialog is cancelled when no path is given.
    bool cancelSave = false;
    // The bitmap the user loads into the raster placement window.
    QString bitmap;
    QStringList unexpected;
};

// ---- saves ------------------------------------------------------------------------------

// Every file of a saved site folder by name.
using SavedSite = std::map<QString, QByteArray>;

SavedSite readFolder(const QString& folder)
{
    SavedSite files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = fileBytes(folder + u'/' + name);
    return files;
}

// The rows of a file, their fields split at the commas, but for the rows
// `leftOut` names.
template <typename RowTest>
QByteArray withoutRows(const QByteArray& bytes, RowTest leftOut)
{
    QByteArray kept;
    for (const QByteArray& row : bytes.split('\n')) {
        if (!row.isEmpty() && !leftOut(row.split(',')))
            kept += row + '\n';
    }
    return kept;
}

// TEGAKI.DAT without the rows of pen code 0 (index, pen, colour, X, Y).
QByteArray withoutTakenBackStrokes(const QByteArray& bytes)
{
    return withoutRows(bytes, [](const QList<QByteArray>& fields) {
        return fields.size() > 1 && fields[1].trimmed() == "0";
    });
}

// The first rows in which two files differ, for the report.
QString firstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("(none)");
        const QByteArray y = i < b.size() ? b[i] : QByteArray("(none)");
        if (x != y)
            return QStringLiteral("row %1: expected \"%2\", got \"%3\"")
                .arg(i + 1)
                .arg(platform::fromCp932(x.trimmed()), platform::fromCp932(y.trimmed()));
    }
    return QStringLiteral("same rows");
}

// How two saves are compared beyond byte for byte.
enum class Leeway {
    None,
    /// TEGAKI.DAT without its rows of pen code 0, a file of such rows alone
    /// standing for no file (a site without strokes writes none).
    StrokesTakenBack,
};

// "" when the two saves agree file by file; else what differs.
QString compareSaves(const SavedSite& expected, const SavedSite& actual, Leeway leeway)
{
    // The settings are no part of the edit history: the raster placement's
    // 実行 installs its raster in the background settings, and no Undo
    // takes that back; and some steps choose a setting for one edit (the
    // input of points, the text editor), which a save of the newest state
    // right after a press of that edit writes.
    const QStringList settings = {QStringLiteral("HAIKEI.JKN"), QStringLiteral("tavelcor.jkn")};
    const QString strokes = QStringLiteral("TEGAKI.DAT");
    QStringList names;
    for (const SavedSite* site : {&expected, &actual})
        for (const auto& entry : *site)
            if (!names.contains(entry.first))
                names << entry.first;
    QString report;
    for (const QString& name : names) {
        if (settings.contains(name))
            continue;
        const auto want = expected.find(name);
        const auto got = actual.find(name);
        if (leeway == Leeway::StrokesTakenBack && name == strokes) {
            const QByteArray a = withoutTakenBackStrokes(want != expected.end() ? want->second : QByteArray());
            const QByteArray b = withoutTakenBackStrokes(got != actual.end() ? got->second : QByteArray());
            if (a != b)
                report += name + QStringLiteral(" differs, ") + firstDifference(a, b) + QStringLiteral("; ");
            continue;
        }
        if (want == expected.end())
            report += name + QStringLiteral(" added; ");
        else if (got == actual.end())
            report += name + QStringLiteral(" missing; ");
        else if (want->second != got->second)
            report += name + QStringLiteral(" differs, ") + firstDifference(want->second, got->second)
                      + QStringLiteral("; ");
    }
    return report;
}

// The number of a coordinate row "A01,n,..." of ZAHYO.SIM; nullopt for
// another row.
std::optional<int> coordinateRowNumber(const QByteArray& row)
{
    if (!row.startsWith("A01,"))
        return std::nullopt;
    bool number = false;
    const int n = row.split(',').value(1).trimmed().toInt(&number);
    return number ? std::optional<int>(n) : std::nullopt;
}

// The saved site `site` with the coordinates typed in the key-in window
// (`typed`, their rows as the save at the end of the edits, `end`, holds
// them) in its ZAHYO.SIM, where the writer puts them, by number: no Undo
// takes a typed coordinate out, and no Redo brings it in, so every state
// after the edits holds them.
SavedSite withTypedCoordinates(SavedSite site, const SavedSite& end, const std::set<int>& typed)
{
    const QString name = QStringLiteral("ZAHYO.SIM");
    const auto from = end.find(name);
    const auto to = site.find(name);
    if (typed.empty() || from == end.end() || to == site.end())
        return site;
    std::map<int, QByteArray> rows;
    for (const QByteArray& row : from->second.split('\n')) {
        if (const std::optional<int> n = coordinateRowNumber(row); n && typed.count(*n) != 0)
            rows[*n] = row;
    }
    QList<QByteArray> lines;
    for (const QByteArray& line : to->second.split('\n')) {
        if (const std::optional<int> n = coordinateRowNumber(line); !n || typed.count(*n) == 0)
            lines << line;
    }
    for (const auto& [n, row] : rows) {
        qsizetype at = 0;
        while (at < lines.size() && !lines[at].startsWith("A99,")
               && (!coordinateRowNumber(lines[at]) || *coordinateRowNumber(lines[at]) < n))
            ++at;
        lines.insert(at, row);
    }
    to->second = lines.join('\n');
    return site;
}

// ---- steps ------------------------------------------------------------------------------

enum class Op {
    PointAdd,
    PointOnLine,
    PointMove,
    PointKeyedMove,
    PointAttribute,
    PointDelete,
    PointRangeDelete,
    LineChain,
    LineEndMove,
    LineColour,
    LineDelete,
    LineRangeDelete,
    LineRangeRecolour,
    TextAdd,
    TextEdit,
    TextMove,
    TextDelete,
    TextRangeDelete,
    TextRangeRecolour,
    StrokeDraw,
    StrokeDelete,
    StrokeRangeDelete,
    Intersection,
    Undo,
    Redo,
    // The raster placement window, in one sequence of three (not drawn by
    // weight, see generateSteps): opened with the bitmap, Ａ点 and Ｂ点
    // picked, edits on the picks, and its end, with other steps between.
    PlacementOpen,
    PlacementPick,
    PlacementPickEdit,
    PlacementEnd,
    // The hourly backup, among the steps a run makes after its saves (see
    // addRunEnd), at the clock moved on by minutes or into the next hour.
    Backup,
    // The display settings, among the steps a run makes after its saves
    // (addDisplaySteps): "条  件" with its line widths ("線の太さ変更"), SXF
    // heights and label rows; "表示色" clicked once (its dialog), twice or
    // three times; "背景" with a brightness bar moved and a background
    // chosen.
    Settings,
    ShownColours,
    Background,
    // Another program on the site backs it up at this run's clock, right
    // after a backup of this run (addTakeOver).
    OtherBackup,
    // The tile question ("地理院サーバーへの接続を停止しますか"), which the
    // background part asks 30 seconds after tiles were drawn, answered はい
    // (it writes tavelcor.jkn): on runs on a copy that lacks the settings
    // files and after their road back (addLackedSettingsSteps).
    TileQuestion,
};

// How often each operation is drawn.
struct OpWeight {
    Op op;
    int weight;
};
constexpr OpWeight kOpWeights[] = {
    {Op::PointAdd, 8}, {Op::PointOnLine, 5}, {Op::PointMove, 8}, {Op::PointKeyedMove, 4},
    {Op::PointAttribute, 6}, {Op::PointDelete, 3}, {Op::PointRangeDelete, 2}, {Op::LineChain, 7},
    {Op::LineEndMove, 8}, {Op::LineColour, 4}, {Op::LineDelete, 3}, {Op::LineRangeDelete, 2},
    {Op::LineRangeRecolour, 3}, {Op::TextAdd, 5}, {Op::TextEdit, 4}, {Op::TextMove, 5},
    {Op::TextDelete, 2}, {Op::TextRangeDelete, 2}, {Op::TextRangeRecolour, 3}, {Op::StrokeDraw, 5},
    {Op::StrokeDelete, 2}, {Op::StrokeRangeDelete, 2}, {Op::Intersection, 4}, {Op::Undo, 7},
    {Op::Redo, 3},
};

// One step: the operation and the random numbers that choose its items and
// places when it runs, so that a step keeps a meaning when others are left
// out.
struct Step {
    Op op = Op::PointAdd;
    std::array<std::uint32_t, 8> r{};
};

// The suite's seeds from before sequences opened the raster placement
// window (runSeeds says what each holds). They get no session among their
// edits, so that they keep the steps they were chosen for (the steps after
// the saves may hold one).
const std::vector<std::uint32_t> kSeedsWithoutPlacement = {1,  2,  3,  4,  5,   6,   7,   8,   11,  15,
                                                           17, 24, 28, 81, 137, 147, 150, 156, 192, 244};

// A session of the raster placement window among `steps`, drawn from
// `random`: its opening, the picks of Ａ点 and Ｂ点, one or two edits on a
// pick, now and then a pick made again, and its end, among up to ten of the
// steps, which may act on the picks too and press Undo and Rdo.
void insertPlacementSession(std::mt19937& random, std::vector<Step>& steps, std::uint32_t againAtLeast)
{
    const auto step = [&random](Op op) {
        Step made;
        made.op = op;
        for (std::uint32_t& value : made.r)
            value = random();
        return made;
    };
    std::vector<Step> between = {step(Op::PlacementPick), step(Op::PlacementPick)};
    between[0].r[0] = 0;  // Ａ点
    between[1].r[0] = 1;  // Ｂ点
    for (std::uint32_t k = 0, edits = 1 + random() % 2; k < edits; ++k)
        between.push_back(step(Op::PlacementPickEdit));
    std::shuffle(between.begin() + 1, between.end(), random);
    // Where each goes: before the main step of that index (the size: at the end).
    const std::size_t open = random() % (steps.size() + 1);
    const std::size_t end = std::min(steps.size(), open + random() % 11);
    std::vector<std::pair<std::size_t, Step>> session = {{open, step(Op::PlacementOpen)}};
    std::vector<std::size_t> places;
    for (std::size_t k = 0; k < between.size(); ++k)
        places.push_back(open + random() % (end - open + 1));
    std::sort(places.begin(), places.end());
    for (std::size_t k = 0; k < between.size(); ++k)
        session.emplace_back(places[k], between[k]);
    session.emplace_back(end, step(Op::PlacementEnd));
    // In two sessions of three, Ａ点 or Ｂ点 picked once or twice more (with
    // `againAtLeast` 1, once to three times more in every session), as a
    // user does after 実行 refused the picks or to correct one; drawn after
    // all the rest, so that the session keeps its other steps. Each goes
    // after the steps already at its place, before the window's end.
    for (std::uint32_t k = 0, again = againAtLeast + random() % 3; k < again; ++k) {
        Step pick = step(Op::PlacementPick);
        pick.r[0] = random() % 2;
        const std::size_t place = open + random() % (end - open + 1);
        const auto later = std::find_if(session.begin() + 1, session.end() - 1,
                                        [place](const auto& placed) { return placed.first > place; });
        session.emplace(later, place, pick);
    }
    std::vector<Step> merged;
    std::size_t next = 0;
    for (std::size_t i = 0; i <= steps.size(); ++i) {
        for (; next < session.size() && session[next].first == i; ++next)
            merged.push_back(session[next].second);
        if (i < steps.size())
            merged.push_back(steps[i]);
    }
    steps = std::move(merged);
}

// One sequence in three gets a session among its steps. A random stream of
// its own chooses all of it, so the sequence's other steps are those of the
// seed as before.
void addPlacementSession(std::uint32_t seed, std::vector<Step>& steps)
{
    std::mt19937 random(seed ^ 0x52415354U);
    if (random() % 3 != 0
        || std::find(kSeedsWithoutPlacement.begin(), kSeedsWithoutPlacement.end(), seed)
               != kSeedsWithoutPlacement.end())
        return;
    insertPlacementSession(random, steps, 0);
}

// A step drawn by the weights of the edits.
Step drawnStep(std::mt19937& random)
{
    int total = 0;
    for (const OpWeight& w : kOpWeights)
        total += w.weight;
    Step step;
    int pick = static_cast<int>(random() % static_cast<std::uint32_t>(total));
    for (const OpWeight& w : kOpWeights) {
        if (pick < w.weight) {
            step.op = w.op;
            break;
        }
        pick -= w.weight;
    }
    for (std::uint32_t& value : step.r)
        value = random();
    return step;
}

std::vector<Step> generateSteps(std::uint32_t seed, int minSteps, int maxSteps)
{
    std::mt19937 random(seed);
    const int count = minSteps + static_cast<int>(random() % static_cast<std::uint32_t>(maxSteps - minSteps + 1));
    std::vector<Step> steps(static_cast<std::size_t>(count));
    for (Step& step : steps)
        step = drawnStep(random);
    // One sequence in three ends on Undo presses, so that Redo of everything
    // has steps to give back that the user took back last.
    std::optional<Step> lastUndo;
    if (random() % 3 == 0) {
        Step undo;
        undo.op = Op::Undo;
        for (std::uint32_t& value : undo.r)
            value = random();
        lastUndo = undo;
    }
    addPlacementSession(seed, steps);
    if (lastUndo)
        steps.push_back(*lastUndo);
    return steps;
}

// ---- the run's end ----------------------------------------------------------------------

// How a run ends once its saves are done: the site saved first (over its
// own sign file, or into a new folder, which the run then moves to) or not,
// the edits since the last save taken back by Undo first or not, then the
// process killed (gone without any shut-down), the close box (OK, and the
// save it offers answered as `save` says or its dialog cancelled), or the
// end of the desktop session.
struct RunEnd {
    enum class Save { None, OverItsSign, IntoANewFolder };
    enum class Finish { Kill, CloseBox, SessionEnd };
    Save save = Save::None;
    Finish finish = Finish::Kill;
    bool undoToTheSave = false;
};

// A sequence: the edits, and in some sequences the run going on after the
// saves (`after`: a few more edits with hour backups among them) to its
// end.
// How a later run on the site folder ends (see Afterlife).
enum class LaterEnd {
    SavedThenKilled,       // saved over its site's sign file, then killed
    SavedThenClosed,       // saved over its site's sign file, then the close box
    SavedElsewhereKilled,  // saved into a folder of its own, then killed
    SavedMidwayKilled,     // backed up, saved over its site's sign file halfway, then killed
    Killed,                // killed with its edits unsaved
    ClosedUnsaved,         // the close box, its save dialog cancelled
    LeftOpen,              // still open: its process (another program's) runs on
};

// A later run on the site folder: its steps (edits, display steps and hour
// backups) and its end.
struct LaterRun {
    std::vector<Step> steps;
    LaterEnd end = LaterEnd::Killed;
};

// What happens on the site folder after the run's end, up to its last
// start (addAfterlife). Each start of a site must name the copies at risk
// of that site whose runs have ended, newest first; each of the site's named
// copies opens as the site the run held when it wrote it.
struct Afterlife {
    // Another program on the site backs it up right after a backup of the
    // run, at the same hour (Op::OtherBackup in the run's steps): the run
    // writes the record of a process that has gone, so that the other
    // program takes that hour's folder over, and the run's next backup of
    // the hour (the step after) must go elsewhere.
    bool takeOver = false;
    // Another site of the folder (a SIMA file of another name in it)
    // opened, edited and ended; now and then opened once more after it.
    std::optional<LaterRun> otherSite;
    bool otherSiteAgain = false;
    // Another program on the site, run with its own process and left open:
    // its copies are never named nor written into while the process runs;
    // the process is killed before the last start.
    std::optional<LaterRun> otherProgram;
    // A start with the clock far ahead (a year or two) before the next one,
    // with a run there killed after a backup of its edits, or not; the
    // clock is then set right.
    std::optional<LaterRun> clockAhead;
    // The next start that many days after the run's end.
    int days = 0;
    // The user takes one named copy away before a start: 1 deletes its
    // folder, 2 moves it out of its day folder.
    int removes = 0;
    // A run after the next start, told of the copies at risk.
    std::optional<LaterRun> nextRun;
    // The road back from a named copy of a run: its newest for 0, else
    // the one of its named copies that roadBackPick - 1 counts to, oldest
    // first.
    bool roadBack = false;
    std::uint32_t roadBackPick = 0;
    // The machine restarted after the run was killed: the run's notes name
    // this host under another boot.
    bool restart = false;
    // The oldest copy the next start names opened as a site and saved into
    // a folder of its own, not its site's.
    bool copySavedElsewhere = false;
    // Every copy of the run left as the version before left its copies:
    // without the parcel attributes and the settings files, their notes
    // without the run's count, the site's sign file and the process.
    bool earlierVersionCopy = false;
    // At the end, the other site's newest named copy saved over the site's
    // sign file.
    bool otherSiteCopySaved = false;
    // Before the road back (addRoadBackSteps): a run on the copy it would
    // take (opened through its sign file, edited, backed up, then killed or
    // closed), whose copies go into the site's day folders; the road back
    // then from the newest of those that the site's start names
    // (`backFromWorked`), else from the copy opened.
    std::optional<LaterRun> onCopy;
    bool backFromWorked = false;
    // The road back's run changes settings in 条件 (Ｏ　Ｋ) before its save.
    std::optional<Step> settingsFirst;
    // The road back's question whether to write over another program's
    // work answered いいえ.
    bool refuse = false;
    // Right before the road back, another program on the site: one decimal
    // of a number in a table or ZAHYO.SIM changed, the file's size kept and
    // its time moved on; a file only touched (its time moved on, its bytes
    // kept); or a file of the copy taken back copied over the site's by
    // hand. `otherWritePick` chooses the file and the number.
    enum class OtherWrite { None, OneDecimal, Touch, FileOfTheCopy };
    OtherWrite otherWrite = OtherWrite::None;
    std::uint32_t otherWritePick = 0;
    // Where the copy a run is opened on lacks the settings files: these
    // steps among the steps of the run on it (条件 with its fields changed
    // and Ｏ　Ｋ, the tile question answered はい), none of which may write
    // into the copy.
    std::vector<Step> onLackingCopy;
    // After the road back from a copy that lacked them, on the site: 条件
    // only looked at (CANCEL), or changed and Ｏ　Ｋ, the tile question, or
    // nothing; then the close box without saving (`closeAfterRoadBack`),
    // else a kill.
    std::vector<Step> afterRoadBack;
    bool closeAfterRoadBack = false;
    // Right after a run opened a copy that lacks tavelcor.jkn (the run on
    // the copy, the road back's run), another program changes a value of the
    // site's file (anotherProgramEditsSettings).
    bool settingsEditedElsewhere = false;

    // The roads of addNewRoads, which the suite's seeds chosen before them
    // get none of.
    // How a run that only looked ends: not so, by the close box (its save
    // dialog cancelled), or by the session's end.
    enum class LookOnly { None, CloseBox, SessionEnd };
    // The run of the next start only looks and ends so.
    LookOnly lookAtSite = LookOnly::None;
    // The first copy the next start names, opened as a site, only looked
    // at, ends so.
    LookOnly lookAtCopy = LookOnly::None;
    // Right after the road back, its run only looks and ends so.
    LookOnly lookAfterRoadBack = LookOnly::None;
    // Right after the run's end, the site folder loses these of its parcel
    // attribute and settings files (a copy of the site made without them).
    QStringList siteLacks;
    // The road back's save fails part way (a folder in place of a file the
    // site lacks, written after the tables), then, the folder removed, is
    // made again.
    bool failPartWay = false;
    // The new folder the run's end saves into, and the one a named copy is
    // saved into, hold another site's TEXT.DAT where the site's refused
    // file is spelt otherwise.
    bool anotherSitesTexts = false;
    // The road back takes a copy of the sequence's run where the start
    // names one (its copies left as the version before, a run on one).
    bool roadBackOfTheRun = false;
    // After the road back, a second one from the next copy of the same run
    // (oldest first); between them the copy given back dismissed or
    // touched, and a sync tool setting the times of every file of the site
    // folder.
    bool secondRoadBack = false;
    enum class Dismissal { None, Delete, MoveOut, Touch };
    Dismissal dismissGiven = Dismissal::None;
    enum class Sync { None, OneTime, ReverseOrder };
    Sync sync = Sync::None;
};

struct Sequence {
    std::vector<Step> steps;
    std::vector<Step> after;
    std::optional<RunEnd> end;
    Afterlife life;
    // The site the sequence runs on holds a DAT file its reader refuses:
    // 0 none, else the kind (siteWithARefusedFile).
    std::uint32_t refusedFile = 0;
};

// The run going on after its saves, in one sequence of `every`: up to six
// edits, in one of three a session of the raster placement window among
// them, one to three hour backups, and one of the ends: saved (mostly into
// a new folder, which leaves the copies in the folder the run came from),
// then killed; saved, then a clean end (the close box saving, or the
// session's end after the save); killed with the edits since the save
// unsaved; a clean end without saving (the close box with its save dialog
// cancelled, or the session's end); and the edits taken back by Undo, then
// a clean end. The kill after a save comes twice as often as a clean end
// and the kill with the edits unsaved three times as often: only a kill
// leaves the run's own copies as they were, its hour folders at risk or
// not. A random stream of its own chooses all of it, so the
// sequence's edits are those of the seed as before, and a sequence that
// goes on does so alike whatever `every` is.
void addRunEnd(std::uint32_t seed, std::uint32_t every, Sequence& sequence)
{
    std::mt19937 random(seed ^ 0x454E4453U);
    if (random() % every != 0)
        return;
    const auto cleanFinish = [&random] {
        return random() % 2 == 0 ? RunEnd::Finish::CloseBox : RunEnd::Finish::SessionEnd;
    };
    const auto save = [&random] {
        return random() % 4 == 0 ? RunEnd::Save::OverItsSign : RunEnd::Save::IntoANewFolder;
    };
    RunEnd end;
    switch (random() % 8) {
    case 0:
    case 1:
        end.save = save();
        break;
    case 2:
        end.save = save();
        end.finish = cleanFinish();
        break;
    case 3:
    case 4:
    case 5: break;
    case 6: end.finish = cleanFinish(); break;
    default:
        end.undoToTheSave = true;
        end.finish = cleanFinish();
        break;
    }
    sequence.end = end;
    for (std::uint32_t k = 0, edits = random() % 7; k < edits; ++k)
        sequence.after.push_back(drawnStep(random));
    // In one of three, a session of the placement window among them, a pick
    // made again in each and ended by 実行, which must place by the newest
    // picks that stand.
    if (random() % 3 == 0) {
        insertPlacementSession(random, sequence.after, 1);
        for (Step& step : sequence.after) {
            if (step.op == Op::PlacementEnd)
                step.r[0] &= ~1U;
        }
    }
    // The backups among the steps; before a kill, the first after them all,
    // so that it catches what they left.
    for (std::uint32_t k = 0, backups = 1 + random() % 3; k < backups; ++k) {
        Step backup;
        backup.op = Op::Backup;
        for (std::uint32_t& value : backup.r)
            value = random();
        const std::size_t place = k == 0 && end.finish == RunEnd::Finish::Kill
                                      ? sequence.after.size()
                                      : random() % (sequence.after.size() + 1);
        sequence.after.insert(sequence.after.begin() + static_cast<std::ptrdiff_t>(place), backup);
    }
}

// The sequence of `seed`, going on after its saves in one sequence of
// `endEvery`.
// A display step: 条件, 表示色 or 背景, with its random values.
Step displayStep(std::mt19937& random)
{
    static constexpr Op kDisplay[] = {Op::Settings, Op::ShownColours, Op::Background};
    Step step;
    step.op = kDisplay[random() % std::size(kDisplay)];
    for (std::uint32_t& value : step.r)
        value = random();
    return step;
}

// A backup step that moves the clock on by minutes only, within the hour
// (unless the hour is at its end).
Step backupWithinTheHour(std::mt19937& random)
{
    Step backup;
    backup.op = Op::Backup;
    for (std::uint32_t& value : backup.r)
        value = random();
    backup.r[0] = backup.r[0] / 3 * 3 + 1;
    backup.r[1] %= 10;
    return backup;
}

// The steps of a later run: up to `edits` edits and two display steps, and
// `backups` hour backups among them, the first after them all when the run
// is killed, so that it catches what they left.
LaterRun laterRun(std::mt19937& random, std::uint32_t edits, std::uint32_t backups, LaterEnd end)
{
    LaterRun run;
    run.end = end;
    for (std::uint32_t k = 0, n = random() % (edits + 1); k < n; ++k)
        run.steps.push_back(drawnStep(random));
    for (std::uint32_t k = 0, n = random() % 3; k < n; ++k) {
        const std::size_t place = random() % (run.steps.size() + 1);
        run.steps.insert(run.steps.begin() + static_cast<std::ptrdiff_t>(place), displayStep(random));
    }
    const bool killed = end == LaterEnd::Killed || end == LaterEnd::LeftOpen;
    for (std::uint32_t k = 0; k < backups; ++k) {
        Step backup;
        backup.op = Op::Backup;
        for (std::uint32_t& value : backup.r)
            value = random();
        const std::size_t place = k == 0 && killed ? run.steps.size() : random() % (run.steps.size() + 1);
        run.steps.insert(run.steps.begin() + static_cast<std::ptrdiff_t>(place), backup);
    }
    return run;
}

// Of a sequence that goes on after its saves: display steps among the steps
// after the saves, now and then another program's backup taking the hour
// over, and what happens on the site folder after the run's end
// (Afterlife). A random stream of its own chooses all of it, so that the
// sequence's other steps are those of the seed as before.
void addAfterlife(std::uint32_t seed, Sequence& sequence)
{
    if (!sequence.end)
        return;
    std::mt19937 random(seed ^ 0x4C494645U);
    std::vector<Step>& after = sequence.after;
    for (std::uint32_t k = 0, n = random() % 4; k < n; ++k) {
        const std::size_t place = random() % (after.size() + 1);
        after.insert(after.begin() + static_cast<std::ptrdiff_t>(place), displayStep(random));
    }
    Afterlife& life = sequence.life;
    // Right after the run's first backup, another program's backup of the
    // hour, then (a display step now and then, and) the run's backup of the
    // hour again.
    const auto firstBackup =
        std::find_if(after.begin(), after.end(), [](const Step& step) { return step.op == Op::Backup; });
    if (random() % 4 == 0 && firstBackup != after.end()) {
        life.takeOver = true;
        std::vector<Step> over;
        Step other;
        other.op = Op::OtherBackup;
        over.push_back(other);
        if (random() % 2 == 0)
            over.push_back(displayStep(random));
        over.push_back(backupWithinTheHour(random));
        after.insert(firstBackup + 1, over.begin(), over.end());
    }
    // (Each value drawn on a line of its own: the order of a call's
    // arguments is the compiler's.)
    if (random() % 3 == 0) {
        static constexpr LaterEnd kEnds[] = {LaterEnd::SavedElsewhereKilled, LaterEnd::Killed, LaterEnd::ClosedUnsaved};
        const LaterEnd end = kEnds[random() % std::size(kEnds)];
        const std::uint32_t backups = random() % 3;
        life.otherSite = laterRun(random, 3, backups, end);
        life.otherSiteAgain = random() % 2 == 0;
    }
    if (random() % 3 == 0) {
        const std::uint32_t backups = 1 + random() % 2;
        life.otherProgram = laterRun(random, 3, backups, LaterEnd::LeftOpen);
    }
    if (random() % 4 == 0) {
        const std::uint32_t backups = random() % 2;
        life.clockAhead = laterRun(random, 2, backups, LaterEnd::Killed);
    }
    if (random() % 2 == 0)
        life.days = 1 + static_cast<int>(random() % 40);
    if (random() % 6 == 0)
        life.removes = 1 + static_cast<int>(random() % 2);
    if (random() % 2 == 0) {
        static constexpr LaterEnd kEnds[] = {LaterEnd::SavedThenKilled, LaterEnd::SavedThenClosed, LaterEnd::Killed,
                                             LaterEnd::ClosedUnsaved};
        const LaterEnd end = kEnds[random() % std::size(kEnds)];
        const std::uint32_t backups = random() % 3;
        life.nextRun = laterRun(random, 3, backups, end);
    }
    life.roadBack = random() % 2 == 0;
    // (Drawn after all the rest, so that the seeds keep what they held.)
    const std::uint32_t pick = random();
    life.roadBackPick = pick % 2 == 0 ? 0 : pick / 2 + 1;
    const bool restart = random() % 3 == 0;
    life.restart = restart && sequence.end->finish == RunEnd::Finish::Kill && !life.takeOver;
    life.copySavedElsewhere = random() % 4 == 0;
    life.earlierVersionCopy = random() % 5 == 0;
    // The told run killed after it backed up, saved halfway through its
    // steps and backed up its edits since within the hour.
    const bool midway = random() % 2 == 0;
    if (midway && life.nextRun && life.nextRun->end == LaterEnd::Killed)
        life.nextRun->end = LaterEnd::SavedMidwayKilled;
    life.otherSiteCopySaved = random() % 2 == 0;
}

// The suite's seeds beyond kSeedsWithoutPlacement (runSeeds says what
// each holds): those chosen for the placement window and the backups of
// edits no panel marks, those that go on after their saves whatever the
// suite's share, and those chosen for the roads of addNewRoads (which go on
// too).
const std::vector<std::uint32_t> kSeedsOfThePlacement = {18, 211, 659, 798, 685, 1121};
const std::vector<std::uint32_t> kSeedsGoingOn = {13,       105,      160,      165,      3,        10,
                                                  20,       40,       182,      7,        9,        6032,
                                                  12500199, 12600130, 12700269, 12900336, 13400119, 14700196,
                                                  21728,    30000058, 30000105, 30000281};
const std::vector<std::uint32_t> kSeedsOfTheNewRoads = {45, 51, 63, 69, 72, 74, 116};

// True for the suite's seeds chosen before the roads of addNewRoads: they
// get none of them, so that they keep what they were chosen for.
bool chosenBeforeTheNewRoads(std::uint32_t seed)
{
    for (const std::vector<std::uint32_t>* list : {&kSeedsWithoutPlacement, &kSeedsOfThePlacement, &kSeedsGoingOn}) {
        if (std::find(list->begin(), list->end(), seed) != list->end())
            return true;
    }
    return false;
}

// The suite's seeds that hold a road back of their own (runSeeds says
// which): they get nothing more with it, so that it stays the one they
// were chosen for.
const std::vector<std::uint32_t> kSeedsKeepingTheirRoadBack = {10,       40,       182,      6032,     12500199,
                                                               12600130, 12700269, 12900336, 13400119, 14700196};

// 条件 with its fields changed (and its line widths now and then), then
// Ｏ　Ｋ.
Step settingsChanged(std::mt19937& random)
{
    Step settings;
    settings.op = Op::Settings;
    for (std::uint32_t& value : settings.r)
        value = random();
    settings.r[2] &= ~1U;
    settings.r[3] &= ~1U;
    return settings;
}

// Of a sequence that goes on after its saves: what comes with its road
// back (Afterlife): a run on the copy first, in one of two; settings
// changed by its run before the save, in two of three; いいえ to the
// question, in one of four; and another program's change of one decimal,
// a file only touched, or a file of the copy copied over the site's, each
// in one of five. A random stream of its own
// chooses all of it, so that the sequence's other steps are those of the
// seed as before.
// True when the sequence of seed gets steps of the road back added: it
// ends its run, and it is none of the suite's seeds that keep their own.
bool takesRoadBackSteps(std::uint32_t seed, const Sequence& sequence)
{
    return sequence.end
           && std::find(kSeedsKeepingTheirRoadBack.begin(), kSeedsKeepingTheirRoadBack.end(), seed)
                  == kSeedsKeepingTheirRoadBack.end();
}

void addRoadBackSteps(std::uint32_t seed, Sequence& sequence)
{
    if (!takesRoadBackSteps(seed, sequence))
        return;
    std::mt19937 random(seed ^ 0x524F4144U);
    Afterlife& life = sequence.life;
    if (random() % 2 == 0) {
        const LaterEnd end = random() % 2 == 0 ? LaterEnd::Killed : LaterEnd::ClosedUnsaved;
        const std::uint32_t backups = 1 + random() % 2;
        life.onCopy = laterRun(random, 3, backups, end);
        life.backFromWorked = random() % 3 != 0;
    }
    if (random() % 3 != 0)
        life.settingsFirst = settingsChanged(random);
    life.refuse = random() % 4 == 0;
    static constexpr Afterlife::OtherWrite kWrites[] = {
        Afterlife::OtherWrite::None, Afterlife::OtherWrite::None, Afterlife::OtherWrite::OneDecimal,
        Afterlife::OtherWrite::Touch, Afterlife::OtherWrite::FileOfTheCopy};
    life.otherWrite = kWrites[random() % std::size(kWrites)];
    life.otherWritePick = random();
}

// Of a sequence that goes on after its saves: what a run does with the
// settings where the copy it is opened on lacks the settings files, on the
// copy and after the road back (Afterlife::onLackingCopy, afterRoadBack):
// on the copy, 条件 changed and Ｏ　Ｋ in two of three and the tile question
// in two of three; after the road back, nothing, 条件 only looked at, 条件
// as it comes (its fields and line widths changed or not, Ｏ　Ｋ or
// CANCEL), the tile question, or 条件 changed and the tile question; then
// the close box without saving in one of two. A random stream of its own
// chooses all of it, so that the sequence's other steps are those of the
// seed as before; the suite's seeds that keep their road back get none.
void addLackedSettingsSteps(std::uint32_t seed, Sequence& sequence)
{
    if (!takesRoadBackSteps(seed, sequence))
        return;
    std::mt19937 random(seed ^ 0x4A4B4E53U);
    Afterlife& life = sequence.life;
    Step tiles;
    tiles.op = Op::TileQuestion;
    if (random() % 3 != 0)
        life.onLackingCopy.push_back(settingsChanged(random));
    if (random() % 3 != 0) {
        const std::size_t place = random() % (life.onLackingCopy.size() + 1);
        life.onLackingCopy.insert(life.onLackingCopy.begin() + static_cast<std::ptrdiff_t>(place), tiles);
    }
    switch (random() % 5) {
    case 0: break;
    case 1: {
        // Opened, nothing changed, CANCEL.
        Step looked;
        looked.op = Op::Settings;
        looked.r = {0, 0, 1, 1, 0, 0, 0, 0};
        life.afterRoadBack.push_back(looked);
        break;
    }
    case 2: {
        Step settings;
        settings.op = Op::Settings;
        for (std::uint32_t& value : settings.r)
            value = random();
        life.afterRoadBack.push_back(settings);
        break;
    }
    case 3: life.afterRoadBack.push_back(tiles); break;
    default:
        life.afterRoadBack.push_back(settingsChanged(random));
        life.afterRoadBack.push_back(tiles);
        break;
    }
    life.closeAfterRoadBack = random() % 2 == 0;
    life.settingsEditedElsewhere = random() % 2 == 0;
}

// How a look-only end is drawn: in one of three not at all, else the close
// box or the session's end.
Afterlife::LookOnly lookOnlyEnd(std::mt19937& random)
{
    static constexpr Afterlife::LookOnly kEnds[] = {Afterlife::LookOnly::None, Afterlife::LookOnly::CloseBox,
                                                    Afterlife::LookOnly::SessionEnd};
    return kEnds[random() % std::size(kEnds)];
}

// Of a sequence that goes on after its saves, none of the suite's chosen
// before them: in one of four, a site holding a DAT file its reader
// refuses (TEXT.DAT with a row over 1 MB, LINE.DAT with a colour out of
// range, text.dat so spelt with a row over 1 MB), and in one of two of
// those the folders saved into holding another site's TEXT.DAT; in one of
// four the site losing some of its parcel attribute and settings files
// after the run's end; runs that only looked ending by the close box or
// the session's end, after the next start, on a named copy and right after
// the road back; in one of four the road back failing part way (the site
// then lacking a display settings file at least); in one of three a second
// road back of the same run, oldest first, the copy given back dismissed or
// touched and the times set by a sync tool between; and in one of four a
// run on a copy of the sequence's run left as the version before (without
// the parcel attributes and settings files), which the road back then
// takes back. A random stream of its own chooses all of it, so that the
// sequence's other steps are those of the seed as before.
void addNewRoads(std::uint32_t seed, Sequence& sequence)
{
    if (!sequence.end || chosenBeforeTheNewRoads(seed))
        return;
    std::mt19937 random(seed ^ 0x4E455753U);
    Afterlife& life = sequence.life;
    // (Each value drawn on a line of its own: the order of a call's
    // arguments is the compiler's.)
    if (random() % 4 == 0)
        sequence.refusedFile = 1 + random() % 3;
    life.anotherSitesTexts = random() % 2 == 0;
    if (random() % 4 == 0) {
        for (const QString& name : kLackedByTheVersionBefore) {
            if (random() % 2 == 0)
                life.siteLacks << name;
        }
    }
    life.lookAtSite = lookOnlyEnd(random);
    life.lookAtCopy = lookOnlyEnd(random);
    life.lookAfterRoadBack = lookOnlyEnd(random);
    if (random() % 4 == 0) {
        life.failPartWay = true;
        life.roadBack = true;
        static const QStringList kDisplay = {QStringLiteral("HAIKEI.JKN"), QStringLiteral("LINEWID.JKN"),
                                             QStringLiteral("COLSELECT.JKN")};
        const QString& lacked = kDisplay[static_cast<qsizetype>(random() % kDisplay.size())];
        if (!life.siteLacks.contains(lacked))
            life.siteLacks << lacked;
    }
    if (random() % 3 == 0) {
        life.secondRoadBack = true;
        life.roadBack = true;
        life.roadBackPick = 1;
        life.refuse = false;
        life.dismissGiven = static_cast<Afterlife::Dismissal>(random() % 4);
        life.sync = static_cast<Afterlife::Sync>(random() % 3);
        // The run's strokes in two hours, each backed up in its hour and the
        // run then killed: two copies of it, the newer holding more of a
        // file the older already changed, which only what the first road
        // back gave back tells from another's work.
        for (int hour = 0; hour < 2; ++hour) {
            Step stroke;
            stroke.op = Op::StrokeDraw;
            for (std::uint32_t& value : stroke.r)
                value = random();
            Step backup;
            backup.op = Op::Backup;
            for (std::uint32_t& value : backup.r)
                value = random();
            backup.r[0] = 0;
            sequence.after.push_back(stroke);
            sequence.after.push_back(backup);
        }
        *sequence.end = RunEnd{};
    }
    if (random() % 4 == 0) {
        // The run killed with its work at risk, so that the version before
        // left copies of it; a run on one of them, then the road back.
        RunEnd& end = *sequence.end;
        end = RunEnd{};
        const bool edits = std::any_of(sequence.after.begin(), sequence.after.end(), [](const Step& step) {
            return step.op != Op::Backup && step.op != Op::OtherBackup;
        });
        if (!edits) {
            Step added;
            added.op = Op::PointAdd;
            for (std::uint32_t& value : added.r)
                value = random();
            sequence.after.insert(sequence.after.begin(), added);
        }
        Step last;
        last.op = Op::Backup;
        for (std::uint32_t& value : last.r)
            value = random();
        sequence.after.push_back(last);
        life.earlierVersionCopy = true;
        life.roadBack = true;
        life.roadBackOfTheRun = true;
        if (!life.onCopy) {
            const LaterEnd laterEnd = random() % 2 == 0 ? LaterEnd::Killed : LaterEnd::ClosedUnsaved;
            const std::uint32_t backups = 1 + random() % 2;
            life.onCopy = laterRun(random, 3, backups, laterEnd);
            life.backFromWorked = random() % 3 != 0;
        }
    }
}

// The sequence of `seed`, going on after its saves in one sequence of
// `endEvery`.
Sequence generateSequence(std::uint32_t seed, std::uint32_t endEvery)
{
    Sequence sequence;
    sequence.steps = generateSteps(seed, 20, 120);
    addRunEnd(seed, endEvery, sequence);
    addAfterlife(seed, sequence);
    addRoadBackSteps(seed, sequence);
    addLackedSettingsSteps(seed, sequence);
    addNewRoads(seed, sequence);
    return sequence;
}

// A number in [0, 1) from a step's random value.
double unit(std::uint32_t value)
{
    return static_cast<double>(value) / 4294967296.0;
}

// A further random value made from one of a step's values, so that a step
// can make more choices than it draws values.
std::uint32_t mixed(std::uint32_t value, std::uint32_t salt)
{
    std::uint64_t x = (std::uint64_t{value} << 32 | salt) + 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>(x ^ (x >> 31));
}

// Names the point panel takes, "|" and long second names among them.
const QStringList kNames = {QStringLiteral("K1"),           QStringLiteral("杭"),
                            QStringLiteral("A|B"),          QStringLiteral("境界点12"),
                            QStringLiteral("|"),            QStringLiteral("P-3"),
                            QStringLiteral("名前|第二"),    QStringLiteral("X")};
const QStringList kSecondNames = {QString(),
                                  QStringLiteral("済"),
                                  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                                  QStringLiteral("鋲|金属標"),
                                  QStringLiteral("コンクリート杭（既設）確認済み点"),
                                  QStringLiteral("0123456789012345678901")};
const QStringList kTexts = {QStringLiteral("宅地"), QStringLiteral("道路"), QStringLiteral("A-1"),
                            QStringLiteral("畑 田"), QStringLiteral("水路敷地"), QStringLiteral("123.45")};

// ---- the user at the plot ---------------------------------------------------------------

// The first row in which two states (the tables as text, a row a line)
// differ.
QString firstRowDifference(const QString& expected, const QString& actual)
{
    const QStringList a = expected.split(u'\n');
    const QStringList b = actual.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("(none)");
        const QString y = i < b.size() ? b[i] : QStringLiteral("(none)");
        if (x != y)
            return QStringLiteral("expected \"%1\", got \"%2\"").arg(x, y);
    }
    return QStringLiteral("same rows");
}

// Runs the event loop until done() holds or `ms` have passed; whether it
// holds.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Drives the main window as a user does and notes what each step did.
class User {
public:
    User(Plot& window, UserAnswers& answers) : w(window), mAnswers(answers), mStartCount(ZahyoMax) {}

    // What the run held of tavelcor.jkn right after 条件 last opened, which
    // reads the file anew where the run holds no change of it unwritten.
    std::optional<QByteArray> settingsAsTheDialogOpened;

    // Runs a step. Then the state it left is noted as the one Redo must give
    // back at that place in the history; and when the step wrote one
    // history step (and pressed no Undo in it), one Undo press must give
    // back the state before it and one Rdo press the state it left.
    void run(const Step& step)
    {
        mHistoryWithinStep = false;
        const QString before = historyTables();
        const std::uint32_t mark = historyMark();
        const qsizetype logged = log.size();
        perform(step);
        // The window's end takes its picks out with what was recorded on
        // them: the states noted while they stood are no longer the ones
        // Undo and Redo give.
        if (step.op == Op::PlacementEnd) {
            mMade.clear();
            noteMade();
        }
        if (log.size() > logged)
            log.last() += historyDone(mark);
        if (mHistoryWithinStep || !wroteOneStep(step.op, mark))
            return;
        pressButton(w.Command60);
        const QString undone = historyTables();
        if (undone != before)
            problems << QStringLiteral("step %1: one Undo did not give back the state before it: %2")
                            .arg(log.size())
                            .arg(firstRowDifference(before, undone));
        pressRedoButton();
    }

    // What the history holds of a step that began at `mark`: the kinds of
    // the records it wrote that stand or wait for Redo, and where the
    // history stands, for the log.
    static QString historyDone(std::uint32_t mark)
    {
        QStringList kinds;
        int withdrawn = 0;
        for (int p = 1; p <= UndoTop; ++p) {
            if (UndoSerial[p] <= mark)
                continue;
            if (UndoKind[p] == undo_kind::kWithdrawn)
                ++withdrawn;
            else
                kinds << QString::number(UndoKind[p]);
        }
        return QStringLiteral(" [records %1%2; at %3 of %4]")
            .arg(kinds.isEmpty() ? QStringLiteral("none") : kinds.join(u' '),
                 withdrawn > 0 ? QStringLiteral(", %1 withdrawn").arg(withdrawn) : QString())
            .arg(UndoPos)
            .arg(UndoTop);
    }

    // A step as the user makes it.
    void perform(const Step& step)
    {
        const std::array<std::uint32_t, 8>& r = step.r;
        switch (step.op) {
        case Op::PointAdd: pointAdd(r, false); return;
        case Op::PointOnLine: pointAdd(r, true); return;
        case Op::PointMove: pointMove(r); return;
        case Op::PointKeyedMove: pointKeyedMove(r); return;
        case Op::PointAttribute: pointAttribute(r); return;
        case Op::PointDelete: clickDelete(r, Panel::Point); return;
        case Op::PointRangeDelete: rangeDrag(r, Panel::Point, w.Option10, "point range delete"); return;
        case Op::LineChain: lineChain(r); return;
        case Op::LineEndMove: lineEndMove(r); return;
        case Op::LineColour: lineColour(r); return;
        case Op::LineDelete: clickDelete(r, Panel::Line); return;
        case Op::LineRangeDelete: rangeDrag(r, Panel::Line, w.Option21, "line range delete"); return;
        case Op::LineRangeRecolour:
            chooseLineColour(r[6]);
            rangeDrag(r, Panel::Line, w.Option25, "line range recolour");
            return;
        case Op::TextAdd: textAdd(r); return;
        case Op::TextEdit: textEdit(r); return;
        case Op::TextMove: textMove(r); return;
        case Op::TextDelete: clickDelete(r, Panel::Text); return;
        case Op::TextRangeDelete: rangeDrag(r, Panel::Text, w.Option19, "text range delete"); return;
        case Op::TextRangeRecolour:
            // A drag that starts on a text picks it for the edit first, which
            // may open the line-break editor: the user cancels it.
            mAnswers.modal = platform::onForm<Crtext>([](Crtext& editor) { editor.Command2.setValue(true); });
            rangeDrag(r, Panel::Text, w.Option18, "text range recolour", [this, &r] { stepTextColour(1 + r[6] % 3); });
            mAnswers.modal = {};
            return;
        case Op::StrokeDraw: strokeDraw(r); return;
        case Op::StrokeDelete: clickDelete(r, Panel::Stroke); return;
        case Op::StrokeRangeDelete: rangeDrag(r, Panel::Stroke, w.Option17, "stroke range delete"); return;
        case Op::Intersection: intersection(r); return;
        case Op::Undo:
            pressUndo(r[0]);
            // The point panel's 取消 now and then after Undo of a move, and
            // now and then a coordinate typed after the Undo.
            maybeCancelMove(mixed(r[1], 6));
            if (mixed(r[2], 83) % 4 == 0)
                log.last() += keyCoordinate(mixed(r[3], 84));
            return;
        case Op::Redo: pressRedo(r[0]); return;
        case Op::PlacementOpen: placementOpen(); return;
        case Op::PlacementPick: placementPick(r); return;
        case Op::PlacementPickEdit: placementPickEdit(r); return;
        case Op::PlacementEnd: placementEnd(r); return;
        case Op::Backup: log << backUp(step); return;
        case Op::Settings: settingsDialog(r); return;
        case Op::ShownColours: shownColours(r); return;
        case Op::Background: background(r); return;
        case Op::OtherBackup: log << otherBackUp(step); return;
        case Op::TileQuestion: tileQuestion(); return;
        }
    }

    QStringList log;
    // The numbers of the coordinates typed in SIMA編集, which no Undo takes
    // out.
    std::set<int> typedCoordinates;
    // What a step left wrong on its own, which the saves after Undo and
    // Redo of everything need not show (each names the step in `log`).
    QStringList problems;
    // The hourly backup of a backup step; what it did, for the log.
    std::function<QString(const Step&)> backUp = [](const Step&) { return QStringLiteral("no backup"); };
    // The backup another program on the site makes; what it did, for the log.
    std::function<QString(const Step&)> otherBackUp = [](const Step&) { return QStringLiteral("no other program"); };

private:
    enum class Panel { Point, Line, Text, Stroke };

    struct Place {
        double north = 0.0;
        double east = 0.0;
    };

    static QString at(const Place& p)
    {
        return QStringLiteral("(%1, %2)").arg(p.north, 0, 'f', 4).arg(p.east, 0, 'f', 4);
    }

    // ---- buttons and the plot

    // A user's press of a command button: its MouseDown, then its Click.
    // "Undo" and "Rdo" make no state of their own.
    void pressButton(platform::CommandButton& button)
    {
        if (button.MouseDown)
            button.MouseDown(1, 0, 0.0, 0.0);
        button.setValue(true);
        afterPress(&button != &w.Command60 && &button != &w.Command61);
    }

    void press(int button, const Place& p)
    {
        w.Picture1.MouseDown(button, 0, p.east, -p.north);
        afterPress(true);
    }
    void release(int button, const Place& p)
    {
        w.Picture1.MouseUp(button, 0, p.east, -p.north);
        afterPress(true);
    }
    void moveHeld(const Place& p)
    {
        w.Picture1.MouseMove(1, 0, p.east, -p.north);
        afterPress(true);
    }
    // The double click's own event (its press and release come apart).
    void doubleClickEvent()
    {
        w.Picture1.DblClick();
        afterPress(true);
    }

    // A click: press and release at one place.
    void click(const Place& p, int button = 1)
    {
        press(button, p);
        release(button, p);
    }

    // A drag from a to b with the left button held, through a middle place.
    void drag(const Place& a, const Place& b)
    {
        press(1, a);
        moveHeld({(a.north + b.north) / 2.0, (a.east + b.east) / 2.0});
        moveHeld(b);
        release(1, b);
    }

    // Opens a panel with its button (unless it is open) and chooses `option`.
    void open(Panel panel, platform::OptionButton& option)
    {
        switch (panel) {
        case Panel::Point:
            if (!w.Frame4.Visible())
                pressButton(w.Command20);
            break;
        case Panel::Line:
            if (!w.Frame10.Visible())
                pressButton(w.Command21);
            break;
        case Panel::Text:
            if (!w.Frame11.Visible())
                pressButton(w.Command33);
            break;
        case Panel::Stroke:
            if (!w.Frame9.Visible())
                pressButton(w.Command22);
            break;
        }
        option.setValue(true);
    }

    // Closes the open panel with its 終了.
    void closePanel()
    {
        if (w.Frame4.Visible())
            pressButton(w.Command26);
        if (w.Frame10.Visible())
            pressButton(w.Command29);
        if (w.Frame9.Visible())
            pressButton(w.Command28);
        if (w.Frame11.Visible())
            pressButton(w.Command35);
    }

    // ---- places

    Place viewPlace(std::uint32_t a, std::uint32_t b) const
    {
        const double north = ViewCX - OriginX + (unit(a) - 0.5) * 0.8 * ViewSpanX;
        const double east = ViewCY - OriginY + (unit(b) - 0.5) * 0.8 * ViewSpanY;
        return {north, east};
    }

    static std::vector<int> livePoints()
    {
        std::vector<int> items;
        for (int i = 1; i <= PointCount; ++i)
            if (PointMark[i] < 100)
                items.push_back(i);
        return items;
    }

    // The points and lines in use, with `withTexts` the texts too, each
    // place written by `place` and each second name by `second`.
    template <typename Place, typename Second>
    static QString tablesText(Place place, Second second, bool withTexts)
    {
        QString text = QStringLiteral("points %1, lines up to %2").arg(PointCount).arg(LineNext)
                       + (withTexts ? QStringLiteral(", texts %1\n").arg(TxtCount) : QStringLiteral("\n"));
        for (int i = 1; i <= PointCount; ++i)
            text += QStringLiteral("P%1 %2|%3 %4 %5 %6\n")
                        .arg(i)
                        .arg(PointName[i], second(PointName2[i]), place(PointX[i]), place(PointY[i]))
                        .arg(PointMark[i]);
        for (int j = 1; j < LineNext; ++j)
            text += QStringLiteral("L%1 %2 %3 %4 %5 %6\n")
                        .arg(j)
                        .arg(place(LineX1[j]), place(LineY1[j]), place(LineX2[j]), place(LineY2[j]))
                        .arg(LineColor[j]);
        for (int i = 1; withTexts && i <= TxtCount; ++i)
            text += QStringLiteral("T%1 %2 %3 %4 %5\n")
                        .arg(i)
                        .arg(TxtString[i], place(TxtX[i]), place(TxtY[i]))
                        .arg(TxtColor[i]);
        return text;
    }

    // The point and line tables as far as they are in use, every value in
    // full, so that two states compare exactly.
    static QString pointsAndLines()
    {
        return tablesText([](double value) { return QString::number(value, 'g', 17); },
                          [](const QString& name) { return name; }, false);
    }

    // The points, lines and texts in use as Undo and Redo give them back:
    // places as the tables hold them and second names without trailing
    // blanks (Undo of a rename cuts them).
    static QString historyTables()
    {
        return tablesText([](double value) { return QString::number(value, 'g', 17); },
                          [](const QString& name) { return platform::RTrim(name); }, true);
    }

    // The place in the history the tables stand at: the running number of
    // the newest record at or below UndoPos that is not withdrawn (0 for
    // none).
    static std::uint32_t historyPlace()
    {
        int p = UndoPos;
        while (p >= 1 && UndoKind[p] == undo_kind::kWithdrawn)
            --p;
        return p >= 1 ? UndoSerial[p] : 0U;
    }

    // With nothing left to redo, the state at this place is the one made
    // there, which Redo must give back whenever it returns to the place.
    void noteMade()
    {
        if (UndoPos == UndoTop)
            mMade[historyPlace()] = historyTables();
    }

    // After every press of the user's: the state an edit press leaves with
    // nothing to redo is noted at its place in the history (so the states
    // made at every record the history writes are known, also within a
    // step), and the press is counted, as the newest one when it leaves the
    // history at its top. "Undo" and "Rdo" make no state of their own: a
    // Rdo that gives back another state than the one made must not become
    // the state that later Rdo presses are held to. The press that the run
    // names (saveAtPress) saves the site right after it.
    void afterPress(bool edit)
    {
        ++mPresses;
        notePickAdditions(edit);
        if (edit && UndoPos == UndoTop) {
            noteMade();
            newestPress = mPresses;
        }
        if (mPresses == saveAtPress && saveHere)
            saveHere();
    }

public:
    // The count of the press after which the history last stood at its top
    // after an edit: the newest state, which Redo of everything must give
    // back, is the site as that press left it (0: as the run began).
    int newestPress = 0;
    // A press (by its count) after which saveHere is called.
    int saveAtPress = -1;
    std::function<void()> saveHere;

private:

    // "Rdo" pressed: it must give back the state made at the place it
    // returns to, exactly as the steps made it, whatever was pressed since
    // the Undo.
    void pressRedoButton()
    {
        pressButton(w.Command61);
        mHistoryWithinStep = true;
        const auto made = mMade.find(historyPlace());
        if (made == mMade.end())
            return;
        const QString now = historyTables();
        if (now != made->second)
            problems << QStringLiteral("after step %1: Rdo gave back another state than the one made: %2")
                            .arg(log.size())
                            .arg(firstRowDifference(made->second, now));
    }

    // Whether the step, of operation `op`, wrote one history step after
    // `mark` and nothing else stands above it: the operations that write
    // at most one (not a line chain, nor a line range recolour whose press
    // recoloured a line first), with the newest record its own.
    static bool wroteOneStep(Op op, std::uint32_t mark)
    {
        switch (op) {
        case Op::LineChain:
        case Op::Undo:
        case Op::Redo:
        case Op::PlacementOpen:
        case Op::PlacementPick:
        case Op::PlacementPickEdit:
        case Op::PlacementEnd:
            return false;
        default:
            break;
        }
        if (UndoPos != UndoTop || UndoTop < 1 || UndoKind[UndoTop] == undo_kind::kWithdrawn
            || UndoSerial[UndoTop] <= mark)
            return false;
        for (int p = UndoTop; p >= 1 && UndoSerial[p] > mark; --p) {
            if (op == Op::LineRangeRecolour && UndoKind[p] == undo_kind::kLineColor)
                return false;
        }
        return true;
    }

    static std::vector<int> liveLines()
    {
        std::vector<int> items;
        for (int j = 1; j < LineNext; ++j)
            if (LineColor[j] < 100 && (LineX1[j] != LineX2[j] || LineY1[j] != LineY2[j]))
                items.push_back(j);
        return items;
    }

    static std::vector<int> liveTexts()
    {
        std::vector<int> items;
        for (int i = 1; i <= TxtCount; ++i)
            if (TxtColor[i] < 20 && !TxtString[i].isEmpty())
                items.push_back(i);
        return items;
    }

    // The vertices of the strokes still drawn.
    static std::vector<int> liveStrokeVertices()
    {
        std::vector<int> items;
        for (int i = 1; i <= TegakiCount; ++i)
            if (TegakiPen[i] != 0)
                items.push_back(i);
        return items;
    }

    static int choose(const std::vector<int>& items, std::uint32_t value)
    {
        return items.empty() ? 0 : items[value % items.size()];
    }

    // The name of a live point, which the duplicate check asks about (a
    // name from the list when no point has one).
    static QString knownName(std::uint32_t value)
    {
        const int i = choose(livePoints(), value);
        return i != 0 && !PointName[i].isEmpty() ? PointName[i] : kNames[static_cast<qsizetype>(value % kNames.size())];
    }

    static Place pointPlace(int i) { return {PointX[i], PointY[i]}; }

    static Place alongLine(int j, double t)
    {
        return {LineX1[j] + t * (LineX2[j] - LineX1[j]), LineY1[j] + t * (LineY2[j] - LineY1[j])};
    }

    // Inside the first letter of text i, at any of the letter sizes the
    // presses measure with.
    Place textPlace(int i) const
    {
        const double perTwip = ViewSpanX / w.Picture1.Height();
        const double points = std::min<double>(FontSize, FontSize * static_cast<double>(TextScale));
        return {TxtX[i] - 0.3 * 22.0 * points * perTwip, TxtY[i] + 0.3 * 11.0 * points * perTwip};
    }

    // A target: a free place, a point, or a line end.
    Place target(std::uint32_t kind, std::uint32_t a, std::uint32_t b)
    {
        switch (kind % 4) {
        case 1:
            if (const int i = choose(livePoints(), a))
                return pointPlace(i);
            break;
        case 2:
            if (const int j = choose(liveLines(), a))
                return b % 2 == 0 ? Place{LineX1[j], LineY1[j]} : Place{LineX2[j], LineY2[j]};
            break;
        default: break;
        }
        return viewPlace(a, b);
    }

    // ---- points

    void pointAdd(const std::array<std::uint32_t, 8>& r, bool onLine)
    {
        const std::uint32_t more = mixed(r[7], 1);
        open(Panel::Point, w.Option12);
        w.Check13.setValue(onLine || r[0] % 2 == 0 ? 1 : 0);
        w.Check24.setValue(r[1] % 3 == 0 ? 0 : 1);
        w.Check29.setValue(0);
        if (r[2] % 3 == 0)
            w.Text6.setText(kNames[static_cast<qsizetype>(r[2] % kNames.size())]);
        else if (r[2] % 3 == 1 && (more >> 12) % 2 == 0)
            w.Text6.setText(knownName(more >> 13));
        w.Text7.setText(kSecondNames[static_cast<qsizetype>(r[3] % kSecondNames.size())]);
        w.Option13(static_cast<int>(1 + r[4] % 18)).setValue(true);
        mAnswers.dropOnLine = r[5] % 4 != 0;
        mAnswers.nameAnswers = mixed(r[6], 2);
        Place p = viewPlace(r[6], r[7]);
        QString where;
        if (onLine) {
            if (const int j = choose(liveLines(), r[6]))
                p = alongLine(j, 0.2 + 0.6 * unit(r[7]));
        } else if (more % 4 == 0) {
            // On the place of a point standing there.
            if (const int i = choose(livePoints(), more >> 2)) {
                p = pointPlace(i);
                where = QStringLiteral(" on point %1").arg(i);
            }
        }
        // The settings' input of points, for this add only: a single press,
        // or a double click (its second release follows the double click).
        const bool doubleClick = r[4] % 3 == 0;
        const auto setting = DblClickInput;
        DblClickInput = static_cast<std::uint8_t>(doubleClick ? 1 : 0);
        const auto restore = qScopeGuard([setting] { DblClickInput = setting; });
        const int countBefore = PointCount;
        const QString tablesBefore = pointsAndLines();
        click(p);
        if (doubleClick) {
            doubleClickEvent();
            release(1, p);
        }
        const bool added = PointCount > countBefore;
        // A point the checks refused at the press leaves the points and
        // lines as they were: a line it was dropped on gets its cut taken
        // back. (Undo and Redo of a cut left standing agree with each
        // other, so only this shows it.) A 確定 after it acts on the point
        // added before, so the tables are compared here.
        const bool refusedAtPress = !added && pointsAndLines() != tablesBefore;
        // Now and then the names are changed after the add and 確定 writes
        // them into the point just added; a name another point has may be
        // refused there, which withdraws the point.
        QString renamed;
        bool withdrawnAtCommit = false;
        if (r[5] % 3 == 1 && w.Command32.Visible()) {
            const QString name = kNames[static_cast<qsizetype>(r[6] % kNames.size())];
            const std::uint32_t how = (more >> 8) % 3;
            w.Text6.setText(how == 0 ? name : how == 1 ? name + QStringLiteral("b") : knownName(more >> 16));
            w.Text7.setText(kSecondNames[static_cast<qsizetype>(r[7] % kSecondNames.size())]);
            const int countAtCommit = PointCount;
            pressButton(w.Command32);
            withdrawnAtCommit = PointCount < countAtCommit;
            renamed = QStringLiteral(", 確定 as \"%1\"%2")
                          .arg(w.Text6.Text(), withdrawnAtCommit ? QStringLiteral(" (withdrawn)") : QString());
        }
        log << QStringLiteral("point add%1%2 at %3 named \"%4\" \"%5\"%6%7%8")
                   .arg(onLine ? QStringLiteral(" on a line") : QString(), where,
                        at(p) + (doubleClick ? QStringLiteral(" by double click") : QString()),
                        added ? PointName[countBefore + 1] : QStringLiteral("-"),
                        added ? PointName2[countBefore + 1] : QStringLiteral("-"),
                        onLine && !mAnswers.dropOnLine ? QStringLiteral(" (drop: No)") : QString(),
                        added ? QString() : QStringLiteral(" (withdrawn)"), renamed);
        // So does a point added and withdrawn at 確定.
        if (refusedAtPress || (added && withdrawnAtCommit && pointsAndLines() != tablesBefore))
            problems << QStringLiteral("step %1: the withdrawn point left the points or lines changed").arg(log.size());
    }

    // 取消 of the point panel, when it shows, now and then after a move.
    void maybeCancelMove(std::uint32_t value)
    {
        if (value % 3 != 0 || !w.Command31.Visible() || !w.Option11.Value())
            return;
        pressButton(w.Command31);
        log << QStringLiteral("  取消");
    }

    void pointMove(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Point, w.Option11);
        w.Check24.setValue(r[0] % 3 == 0 ? 0 : 1);
        const int i = pointToEdit(r[1]);
        if (i == 0)
            return;
        const Place from = pointPlace(i);
        click(from);
        const QString between = historyBetween(mixed(r[7], 41));
        if (MovePoint == 0) {
            log << QStringLiteral("point move of %1%2: %3").arg(i).arg(between, pickGone(between));
            return;
        }
        const Place to = target(r[2], r[3], r[4]);
        click(to);
        log << QStringLiteral("point move of %1 from %2 to %3%4").arg(i).arg(at(from), at(to), between);
        maybeCancelMove(mixed(r[5], 3));
    }

    // The move by typed coordinates: a pick on the plot, "XY入力", and in
    // its window a target typed (or the offered whole metres kept) and
    // "移動", or "Cancel".
    void pointKeyedMove(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Point, w.Option11);
        w.Check24.setValue(r[0] % 3 == 0 ? 0 : 1);
        const int i = pointToEdit(r[1]);
        if (i == 0)
            return;
        click(pointPlace(i));
        if (!w.Command47.Visible())
            return;
        const QString between = historyBetween(mixed(r[7], 43));
        if (!w.Command47.Visible()) {
            log << QStringLiteral("keyed move of %1 picked%2, XY入力 gone").arg(i).arg(between);
            return;
        }
        const Place to = target(r[2], r[3], r[4]);
        const int how = static_cast<int>(r[5] % 6);
        mAnswers.modal = platform::onForm<XYIN2>([&to, how](XYIN2& window) {
            if (how == 0) {
                window.Command2.setValue(true);
                return;
            }
            if (how != 1) {
                window.Text1.setText(QString::number(OriginX + to.north, 'f', 3));
                window.Text2.setText(QString::number(OriginY + to.east, 'f', 3));
            }
            window.Command1.setValue(true);
        });
        pressButton(w.Command47);
        mAnswers.modal = {};
        static const char* const kHow[] = {"Cancel", "in whole metres", "typed"};
        log << QStringLiteral("keyed move of %1 to %2 (%3)%4")
                   .arg(i)
                   .arg(how > 1 ? at(to) : QString(), QLatin1String(kHow[std::min(how, 2)]), between);
        maybeCancelMove(mixed(r[6], 4));
    }

    void pointAttribute(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Point, w.Option9);
        const int i = pointToEdit(r[0]);
        if (i == 0)
            return;
        click(pointPlace(i));
        const QString between = historyBetween(mixed(r[7], 45));
        // An edit on a placement pick keeps its name in one case of two, so
        // that 実行 still finds it.
        const bool keepName = mPickFocus != 0 && (mixed(r[1], 62) & 1U) == 0;
        const QString name = keepName ? PointName[i] : kNames[static_cast<qsizetype>(r[1] % kNames.size())];
        const QString second = kSecondNames[static_cast<qsizetype>(r[2] % kSecondNames.size())];
        w.Text6.setText(name);
        w.Text7.setText(second);
        w.Option13(static_cast<int>(1 + r[3] % 18)).setValue(true);
        mAnswers.nameAnswers = mixed(r[4], 5);
        // 確定 as long as it shows after a history step.
        const bool committed = between.isEmpty() || w.Command32.Visible();
        if (committed)
            pressButton(w.Command32);
        log << QStringLiteral("point attribute of %1: \"%2\" \"%3\" symbol %4%5%6")
                   .arg(i)
                   .arg(name, second)
                   .arg(1 + r[3] % 18)
                   .arg(between, committed ? QString() : QStringLiteral(", 確定 gone"));
    }

    // ---- lines

    void chooseLineColour(std::uint32_t value)
    {
        static constexpr int kColours[] = {0, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14};
        w.Option14(kColours[value % std::size(kColours)]).setValue(true);
    }

    void lineChain(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Line, w.Option20);
        w.Check25.setValue(r[0] % 2);
        chooseLineColour(r[1]);
        const int vertices = 2 + static_cast<int>(r[2] % 4);
        QString places;
        std::mt19937 random(r[3]);
        QString between;
        for (int k = 0; k < vertices; ++k) {
            const std::uint32_t kind = random() % 2;
            const std::uint32_t a = random();
            const std::uint32_t b = random();
            const Place p = target(kind, a, b);
            press(1, p);
            release(1, p);
            places += at(p) + u' ';
            if (k == 0)
                between = historyAfterFirstPress(mixed(r[7], 51));
            if (k == vertices - 1) {
                doubleClickEvent();
                release(1, p);
            }
        }
        log << QStringLiteral("line chain through ") + places + between + chainAgainAfterUndo(mixed(r[7], 53));
    }

    // In one chain of three, after the chain: "Undo" (its last segment
    // taken back), another colour chosen and a new chain started, "Rdo"
    // right after its first press (the segment must come back as it was
    // drawn, not from the new press), and the new chain's first segment
    // drawn. "" when not; else what was done, for the log.
    QString chainAgainAfterUndo(std::uint32_t value)
    {
        if (value % 3 != 0)
            return {};
        pressButton(w.Command60);
        mHistoryWithinStep = true;
        chooseLineColour(value >> 2);
        const Place start = viewPlace(mixed(value, 1), mixed(value, 2));
        press(1, start);
        release(1, start);
        const bool redo = w.Command61.Visible();
        if (redo)
            pressRedoButton();
        const Place end = viewPlace(mixed(value, 3), mixed(value, 4));
        press(1, end);
        release(1, end);
        doubleClickEvent();
        release(1, end);
        return QStringLiteral("; Undo, a chain from %1%2 to %3")
            .arg(at(start), redo ? QStringLiteral(" (Rdo after its first press)") : QString(), at(end));
    }

    void lineEndMove(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Line, w.Option6);
        w.Check25.setValue(r[0] % 3 == 0 ? 0 : 1);
        const int j = choose(liveLines(), r[1]);
        if (j == 0)
            return;
        const bool firstEnd = r[2] % 2 == 0;
        const Place from = alongLine(j, firstEnd ? 0.2 : 0.8);
        click(from);
        const QString between = historyBetween(mixed(r[7], 48));
        if (LineDragging == 0) {
            log << QStringLiteral("line end move of %1 (%2 end)%3: %4")
                       .arg(j)
                       .arg(firstEnd ? QStringLiteral("first") : QStringLiteral("second"), between,
                            pickGone(between));
            return;
        }
        // Onto the line's other end now and then: a line of no length.
        const Place to = r[3] % 5 == 0 ? (firstEnd ? Place{LineX2[j], LineY2[j]} : Place{LineX1[j], LineY1[j]})
                                       : target(r[4], r[5], r[6]);
        click(to);
        log << QStringLiteral("line end move of %1 (%2 end) to %3%4")
                   .arg(j)
                   .arg(firstEnd ? QStringLiteral("first") : QStringLiteral("second"), at(to), between);
    }

    void lineColour(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Line, w.Option25);
        chooseLineColour(r[0]);
        const int j = choose(liveLines(), r[1]);
        if (j == 0)
            return;
        const Place p = alongLine(j, 0.5);
        click(p);
        log << QStringLiteral("line colour of %1 at %2").arg(j).arg(at(p));
    }

    // ---- texts

    // 字 pressed `times` times: the text colour steps on.
    void stepTextColour(std::uint32_t times)
    {
        for (std::uint32_t k = 0; k < times; ++k)
            pressButton(w.Command36);
    }

    void textAdd(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Text, w.Option22);
        w.Option23(7).setValue(true);
        const QString text = kTexts[static_cast<qsizetype>(r[0] % kTexts.size())];
        w.Text8.setText(text);
        stepTextColour(r[1] % 3);
        const Place p = viewPlace(r[2], r[3]);
        click(p);
        log << QStringLiteral("text add \"%1\" at %2").arg(text, at(p));
    }

    // The edit in the panel, or in the line-break editor "改行テキスト" when
    // the settings choose it: the lines typed, a colour chosen, Ｏ　Ｋ.
    void textEdit(const std::array<std::uint32_t, 8>& r)
    {
        const bool inEditor = r[3] % 2 == 0;
        // The settings' choice of editor, for this edit only: the saved
        // settings stay as they are.
        const auto setting = TxtLineEdit;
        TxtLineEdit = static_cast<std::int16_t>(inEditor ? -1 : 0);
        const auto restore = qScopeGuard([setting] { TxtLineEdit = setting; });
        open(Panel::Text, w.Option18);
        const int i = choose(liveTexts(), r[0]);
        if (i == 0)
            return;
        const QString text = kTexts[static_cast<qsizetype>(r[1] % kTexts.size())];
        const QString second = r[4] % 3 == 0 ? kTexts[static_cast<qsizetype>(r[5] % kTexts.size())] : QString();
        QString between;
        if (inEditor) {
            mAnswers.modal = platform::onForm<Crtext>([&](Crtext& editor) {
                editor.Text1(0).setText(text);
                editor.Text1(1).setText(second);
                std::uint32_t k = r[2] % 12;
                for (const auto& [index, option] : editor.Option14) {
                    if (k-- == 0)
                        option->setValue(true);
                }
                editor.Command1.setValue(true);
            });
            click(textPlace(i));
            mAnswers.modal = {};
        } else {
            click(textPlace(i));
            between = historyBetween(mixed(r[7], 46));
            w.Text8.setText(text);
            stepTextColour(r[2] % 3);
            if (between.isEmpty() || w.Command34.Visible())
                pressButton(w.Command34);
        }
        log << QStringLiteral("text edit of %1 to \"%2\" \"%3\"%4%5")
                   .arg(i)
                   .arg(text, second, inEditor ? QStringLiteral(" in the line-break editor") : QString(), between);
    }

    void textMove(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Text, w.Option24);
        const int i = choose(liveTexts(), r[0]);
        if (i == 0)
            return;
        click(textPlace(i));
        const QString between = historyBetween(mixed(r[7], 47));
        if (TxtPick == 0) {
            log << QStringLiteral("text move of %1%2: %3").arg(i).arg(between, pickGone(between));
            return;
        }
        const Place to = target(r[1], r[2], r[3]);
        click(to);
        log << QStringLiteral("text move of %1 to %2%3").arg(i).arg(at(to), between);
    }

    // ---- strokes

    void strokeDraw(const std::array<std::uint32_t, 8>& r)
    {
        open(Panel::Stroke, w.Option16);
        static constexpr int kColours[] = {0, 2, 4, 9, 12, 13};
        w.Option8(kColours[r[0] % std::size(kColours)]).setValue(true);
        std::mt19937 random(r[1]);
        const std::uint32_t a = random();
        const std::uint32_t b = random();
        Place p = viewPlace(a, b);
        const Place start = p;
        press(1, p);
        const QString between = historyAfterFirstPress(mixed(r[7], 52));
        const int moves = 2 + static_cast<int>(r[2] % 6);
        for (int k = 0; k < moves; ++k) {
            p = {p.north + (unit(random()) - 0.5) * 0.1 * ViewSpanX, p.east + (unit(random()) - 0.5) * 0.1 * ViewSpanY};
            moveHeld(p);
        }
        release(1, p);
        log << QStringLiteral("stroke of %1 motions from %2%3").arg(moves).arg(at(start), between);
    }

    // ---- deletes

    void clickDelete(const std::array<std::uint32_t, 8>& r, Panel panel)
    {
        Place p;
        int item = 0;
        switch (panel) {
        case Panel::Point:
            open(panel, w.Option10);
            item = pointToEdit(r[0]);
            p = pointPlace(item);
            break;
        case Panel::Line:
            open(panel, w.Option21);
            item = choose(liveLines(), r[0]);
            p = item != 0 ? alongLine(item, 0.5) : p;
            break;
        case Panel::Text:
            open(panel, w.Option19);
            item = choose(liveTexts(), r[0]);
            p = item != 0 ? textPlace(item) : p;
            break;
        case Panel::Stroke:
            open(panel, w.Option17);
            item = choose(liveStrokeVertices(), r[0]);
            p = {TegakiX[item], TegakiY[item]};
            break;
        }
        if (item == 0)
            return;
        click(p);
        static const char* const kWhat[] = {"point", "line", "text", "stroke"};
        log << QStringLiteral("%1 delete of %2 at %3")
                   .arg(QLatin1String(kWhat[static_cast<int>(panel)]))
                   .arg(item)
                   .arg(at(p));
    }

    // A place of a live item of the panel's kind, or a free place.
    Place itemPlace(Panel panel, std::uint32_t value) const
    {
        switch (panel) {
        case Panel::Point:
            if (const int i = pointToEdit(value))
                return pointPlace(i);
            break;
        case Panel::Line:
            if (const int j = choose(liveLines(), value))
                return alongLine(j, unit(value * 2654435761U));
            break;
        case Panel::Text:
            if (const int i = choose(liveTexts(), value))
                return textPlace(i);
            break;
        case Panel::Stroke:
            if (const int i = choose(liveStrokeVertices(), value))
                return {TegakiX[i], TegakiY[i]};
            break;
        }
        return viewPlace(value, value * 2654435761U);
    }

    // A drag over a rectangle around an item (or a free place), from a
    // fiftieth to a fifth of the view on each side.
    template <typename Before = void (*)()>
    void rangeDrag(const std::array<std::uint32_t, 8>& r, Panel panel, platform::OptionButton& option,
                   const char* what, Before before = [] {})
    {
        open(panel, option);
        before();
        const Place c = r[5] % 4 == 0 ? viewPlace(r[0], r[1]) : itemPlace(panel, r[0]);
        const auto side = [](std::uint32_t value, double span) { return (0.02 + 0.18 * unit(value)) * span; };
        const Place a{c.north + side(r[1], ViewSpanX), c.east - side(r[2], ViewSpanY)};
        const Place b{c.north - side(r[3], ViewSpanX), c.east + side(r[4], ViewSpanY)};
        drag(a, b);
        log << QStringLiteral("%1 from %2 to %3").arg(QLatin1String(what), at(a), at(b));
    }

    // ---- the history buttons

    // "Undo" pressed one to three times between edits.
    void pressUndo(std::uint32_t value)
    {
        const int times = 1 + static_cast<int>(value % 3);
        for (int k = 0; k < times; ++k)
            pressButton(w.Command60);
        log << QStringLiteral("Undo pressed %1 times").arg(times);
    }

    // "Rdo" pressed one to three times, while it shows.
    void pressRedo(std::uint32_t value)
    {
        const int times = 1 + static_cast<int>(value % 3);
        int pressed = 0;
        for (; pressed < times && w.Command61.Visible(); ++pressed)
            pressRedoButton();
        log << QStringLiteral("Rdo pressed %1 times").arg(pressed);
    }

    // Why a move stops before its put-down: no pick holds, for Undo ended it
    // (`between`, what historyBetween pressed) or the press picked nothing.
    // A put-down pressed anyway would pick anew, and that pick, held past
    // the step, would be put down by the next step's first press.
    static QString pickGone(const QString& between)
    {
        return between.isEmpty() ? QStringLiteral("nothing picked, stopped")
                                 : QStringLiteral("Undo ended the pick, stopped");
    }

    // In one pick of four, between the pick and its put-down or commit:
    // "Undo" pressed once or twice, and now and then "Rdo" after it. ""
    // when not; else what was pressed, for the log.
    QString historyBetween(std::uint32_t value)
    {
        if (value % 4 != 0)
            return {};
        const int undos = 1 + static_cast<int>((value >> 2) % 2);
        for (int k = 0; k < undos; ++k)
            pressButton(w.Command60);
        mHistoryWithinStep = true;
        const bool redo = (value >> 3) % 2 == 1 && w.Command61.Visible();
        if (redo)
            pressRedoButton();
        return QStringLiteral(" (Undo x%1%2 before it)").arg(undos).arg(redo ? QStringLiteral(", Rdo") : QString());
    }

    // In one chain or stroke of two, right after its first press (which
    // records nothing yet): "Rdo" pressed once or twice, or "Undo" once or
    // twice and "Rdo" up to one more time than that, as long as it shows.
    // "" when not; else what was pressed, for the log.
    QString historyAfterFirstPress(std::uint32_t value)
    {
        if (value % 2 != 0)
            return {};
        const int undos = static_cast<int>((value >> 1) % 3);
        const int redos = (undos == 0 ? 1 : 0) + static_cast<int>((value >> 3) % (undos + 2));
        for (int k = 0; k < undos; ++k)
            pressButton(w.Command60);
        mHistoryWithinStep = mHistoryWithinStep || undos > 0;
        int redone = 0;
        for (; redone < redos && w.Command61.Visible(); ++redone)
            pressRedoButton();
        return QStringLiteral(" (Undo x%1, Rdo x%2 after the first press)").arg(undos).arg(redone);
    }

    // ---- the raster placement window

    // The picks standing in the site: added by the window's pick buttons
    // while it is shown, not deleted, still within the count.
    std::vector<int> livePicks() const
    {
        std::vector<int> items;
        for (const int i : mPicks)
            if (i <= PointCount && PointMark[i] < 100)
                items.push_back(i);
        return items;
    }

    // The point an edit of points acts on: the pick an edit on a pick
    // names; while the placement window is shown, a pick in one edit of
    // two; else any live point (with no window shown, as the seed always
    // chose).
    int pointToEdit(std::uint32_t value) const
    {
        if (mPickFocus != 0)
            return mPickFocus;
        if (rasterSetShown() && (mixed(value, 61) & 1U) == 0) {
            if (const int i = choose(livePicks(), value >> 1))
                return i;
        }
        return choose(livePoints(), value);
    }

    // "ラスター２点配置" in the background dialog, opened by the main window's
    // 背景, and the bitmap loaded ("BITMAP 呼び出し").
    void placementOpen()
    {
        if (rasterSetShown())
            return;
        pressButton(w.Command52);
        haikei().Command9.setValue(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mPicks.clear();
        mPicksMade.clear();
        mPickButton = 0;
        mPointsSeen = PointCount;
        mAnswers.openPath = mAnswers.bitmap;
        rasterSet().Command1.setValue(true);
        mAnswers.openPath.reset();
        log << QStringLiteral("raster placement window opened with the bitmap");
    }

    // "図上点指示" of Ａ点 (r[0] 0) or Ｂ点, then a press on the plot that the
    // point panel's add turns into the pick: on a free place, a line end, a
    // line (dropped onto it or not) or a point's place (refused there), with
    // the line layer and ピック as the step says.
    void placementPick(const std::array<std::uint32_t, 8>& r)
    {
        if (!rasterSetShown())
            return;
        const bool a = r[0] == 0;
        pressButton(a ? rasterSet().Command2 : rasterSet().Command3);
        mPickButton = a ? 1 : 2;
        w.Check13.setValue(r[1] % 4 == 0 ? 0 : 1);
        w.Check24.setValue(r[2] % 3 == 0 ? 0 : 1);
        w.Check29.setValue(0);
        mAnswers.dropOnLine = r[3] % 4 != 0;
        mAnswers.nameAnswers = mixed(r[4], 7);
        // Mostly a free place; a line end, a line, or a point's place now
        // and then.
        Place p = viewPlace(r[6], r[7]);
        switch (r[5] % 6) {
        case 3: p = target(2, r[6], r[7]); break;
        case 4:
            if (const int j = choose(liveLines(), r[6]))
                p = alongLine(j, 0.2 + 0.6 * unit(r[7]));
            break;
        case 5: p = target(1, r[6], r[7]); break;
        default: break;
        }
        const int countBefore = PointCount;
        click(p);
        const bool added = PointCount > countBefore;
        if (added)
            mPicks.push_back(PointCount);
        log << QStringLiteral("pick of %1 at %2%3")
                   .arg(a ? QStringLiteral("Ａ点") : QStringLiteral("Ｂ点"), at(p),
                        added ? QStringLiteral(": point %1").arg(PointCount) : QStringLiteral(" (refused)"));
    }

    // A pick moved (on the plot or by XY入力), renamed in the attribute
    // mode, or deleted (by a click or a range).
    void placementPickEdit(const std::array<std::uint32_t, 8>& r)
    {
        const int i = choose(livePicks(), r[0]);
        if (i == 0)
            return;
        static constexpr Op kEdits[] = {Op::PointMove, Op::PointMove, Op::PointKeyedMove, Op::PointAttribute,
                                        Op::PointDelete, Op::PointRangeDelete};
        Step edit;
        edit.op = kEdits[r[1] % std::size(kEdits)];
        for (std::size_t k = 0; k < edit.r.size(); ++k)
            edit.r[k] = mixed(r[2], static_cast<std::uint32_t>(k + 71));
        log << QStringLiteral("on the pick %1:").arg(i);
        mPickFocus = i;
        const auto unfocus = qScopeGuard([this] { mPickFocus = 0; });
        perform(edit);
    }

    // A press while the placement window is shown: each point it added
    // (the count grew at an edit's press, not at a Rdo) is a pick of the
    // pick button pressed last, whichever step added it. A point added at a
    // place ends the picks noted at that place and above: their additions
    // were taken back by Undo, and no Rdo gives them back any more.
    void notePickAdditions(bool edit)
    {
        if (!rasterSetShown())
            return;
        for (int i = mPointsSeen + 1; edit && i <= PointCount; ++i) {
            std::erase_if(mPicksMade, [i](const PickMade& pick) { return pick.point >= i; });
            if (mPickButton != 0)
                mPicksMade.push_back({i, mPickButton == 1});
        }
        mPointsSeen = PointCount;
    }

    // The point 実行 must take as Ａ点 (a) or Ｂ点: the newest of the
    // window's picks of that button that still stands (within the count, not
    // deleted, still named as the button named it: "Ａ点", or numbered on,
    // "Ａ点1"); with none, the first live point of that very name.
    int expectedPick(bool a) const
    {
        const QString name = QString::fromUtf16(a ? kPointAName : kPointBName);
        for (auto pick = mPicksMade.rbegin(); pick != mPicksMade.rend(); ++pick) {
            const int i = pick->point;
            if (pick->a != a || i > PointCount || PointMark[i] >= 100 || !PointName[i].startsWith(name))
                continue;
            const QString number = PointName[i].mid(name.size());
            if (std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                return i;
        }
        for (int i = 1; i <= PointCount; ++i) {
            if (PointMark[i] < 100 && PointName[i] == name)
                return i;
        }
        return 0;
    }

    // What 実行 must place, by the picks expectedPick names, the preview as
    // it lies and the true coordinates typed; nullopt when it must refuse
    // (a pick missing, the two true points or picks on one spot, a drawing
    // the redraw could not draw).
    std::optional<RasterRect> expectedPlacement(RasterSet& window, int a, int b) const
    {
        if (a == 0 || b == 0)
            return std::nullopt;
        PlacementInput in;
        in.preview = {HaikeiXMin(3, 1), HaikeiYMin(3, 1), HaikeiXMax(3, 1), HaikeiYMax(3, 1)};
        in.pickedAX = PointX[a];
        in.pickedAY = PointY[a];
        in.pickedBX = PointX[b];
        in.pickedBY = PointY[b];
        in.originX = OriginX;
        in.originY = OriginY;
        in.trueAX = typedCoordinate(window.Text1.Text());
        in.trueAY = typedCoordinate(window.Text2.Text());
        in.trueBX = typedCoordinate(window.Text3.Text());
        in.trueBY = typedCoordinate(window.Text4.Text());
        if (in.trueAX == in.trueBX && in.trueAY == in.trueBY)
            return std::nullopt;
        const std::optional<PlacementResult> placed = placeByTwoPoints(in);
        if (!placed || placedDrawingFault(placed->placed) != PlacedDrawingFault::None)
            return std::nullopt;
        return placed->placed;
    }

    // What a refused 実行 leaves as it was: the raster installed, the
    // preview, the definition beside the bitmap, the points and the history.
    QString placementState() const
    {
        QStringList state = {HaikeiDef[2], HaikeiFile(2, 0), QString::number(Haikei1Code),
                             QString::number(PointCount), QString::number(historyMark()),
                             QString::fromLatin1(fileBytes(definitionPathFor(mAnswers.bitmap)).toHex())};
        for (const double edge : {HaikeiXMin(3, 1), HaikeiYMin(3, 1), HaikeiXMax(3, 1), HaikeiYMax(3, 1)})
            state << QString::number(edge, 'g', 17);
        return state.join(u'|');
    }

    // The window's end: whatever is left to redo redone first (the newest
    // state must stand at a step's end), then 実行 with true coordinates
    // typed, or the close box; a refused 実行 (a pick missing, both on one
    // spot, a drawing that could not be drawn) changes nothing and is
    // followed by the close box.
    void placementEnd(const std::array<std::uint32_t, 8>& r)
    {
        if (!rasterSetShown())
            return;
        int redone = 0;
        for (; w.Command61.Visible(); ++redone)
            pressRedoButton();
        RasterSet& window = rasterSet();
        const bool place = r[0] % 2 == 0;
        if (place) {
            const auto coordinate = [](double origin, std::uint32_t value) {
                return QString::number(origin + 20.0 + 60.0 * unit(value), 'f', 3);
            };
            window.Text1.setText(coordinate(OriginX, r[1]));
            window.Text2.setText(coordinate(OriginY, r[2]));
            window.Text3.setText(coordinate(OriginX, r[3]));
            window.Text4.setText(coordinate(OriginY, r[4]));
            const QString before = placementState();
            const int a = expectedPick(true);
            const int b = expectedPick(false);
            const std::optional<RasterRect> expected = expectedPlacement(window, a, b);
            const QString bitmap = HaikeiFile(3, 1);
            pressButton(window.Command4);
            if (rasterSetShown() && placementState() != before)
                problems << QStringLiteral("step %1: the refused 実行 changed the placement or the history")
                                .arg(log.size() + 1);
            // 実行 places by the picks that stand, the newest of each button.
            const QString picks = QStringLiteral("Ａ点 point %1, Ｂ点 point %2").arg(a).arg(b);
            if (rasterSetShown() == expected.has_value()) {
                problems << QStringLiteral("step %1: 実行 %2 with the picks %3")
                                .arg(log.size() + 1)
                                .arg(expected ? QStringLiteral("refused") : QStringLiteral("placed"), picks);
            } else if (expected) {
                const QByteArray line = definitionLine(bareFileName(bitmap), *expected);
                const QByteArray written = fileBytes(definitionPathFor(bitmap));
                const RasterRect slot{HaikeiXMin(3, 1), HaikeiYMin(3, 1), HaikeiXMax(3, 1), HaikeiYMax(3, 1)};
                if (written != line || slot.xMin != expected->xMin || slot.yMin != expected->yMin
                    || slot.xMax != expected->xMax || slot.yMax != expected->yMax)
                    problems << QStringLiteral("step %1: 実行 placed \"%2\", not by the picks %3 (\"%4\")")
                                    .arg(log.size() + 1)
                                    .arg(QString::fromLatin1(written.trimmed()), picks,
                                         QString::fromLatin1(line.trimmed()));
            }
        }
        const bool closed = rasterSetShown();
        if (closed) {
            window.requestUnload(platform::UnloadMode::FormControlMenu);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            afterPress(true);
        }
        mPicks.clear();
        mPicksMade.clear();
        mPickButton = 0;
        log << QStringLiteral("raster placement window ended: Rdo pressed %1 times, %2")
                   .arg(redone)
                   .arg(place ? (closed ? QStringLiteral("実行 refused, close box") : QStringLiteral("実行"))
                              : QStringLiteral("close box"));
    }

    // ---- the display settings

    // Whether the raster placement window is shown, which the display steps
    // wait for (their windows close the background dialog it belongs to):
    // then the step is left out, and said so in the log.
    bool placementShown(const char* what)
    {
        if (!rasterSetShown())
            return false;
        log << QStringLiteral("%1 left out: the placement window is shown").arg(QString::fromUtf8(what));
        return true;
    }

    // "条  件", and in its window: now and then "線の太さ変更" with one to
    // three of the offered colours given a width (now and then one the
    // window refuses and shows as 2), then 閉じる, or 変更再表示 and the close
    // box, or the close box alone (which applies nothing); now and then the
    // SXF heights, the mark output and the label rows of texts and parcel
    // attributes changed; then "Ｏ　Ｋ", which applies the fields and writes
    // tavelcor.jkn, or CANCEL.
    void settingsDialog(const std::array<std::uint32_t, 8>& r)
    {
        if (placementShown("条件"))
            return;
        static const QStringList kWidths = {QStringLiteral("1"), QStringLiteral("3"),   QStringLiteral("4"),
                                            QStringLiteral("6"), QStringLiteral("9"),   QStringLiteral("20"),
                                            QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("2.5")};
        static const QStringList kHeights = {QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("2.5"),
                                             QStringLiteral("3.25"), QStringLiteral("5")};
        const bool widths = r[0] % 3 != 0;
        const std::uint32_t widthsEnd = r[1] % 3;
        const bool fields = r[2] % 2 == 0;
        const bool ok = r[3] % 2 == 0;
        QStringList done;
        mAnswers.modal = platform::onForm<Jyouken>([&](Jyouken& dialog) {
            // The dialog reads the settings file as it opens: what the run
            // holds of it now is what it read.
            settingsAsTheDialogOpened = producedSettings();
            if (widths) {
                mAnswers.modal = platform::onForm<Linewidth>([&](Linewidth& window) {
                    for (std::uint32_t k = 0, n = 1 + r[4] % 3; k < n; ++k) {
                        const int c = kOfferedColors[mixed(r[4], k) % kOfferedColors.size()];
                        const QString width = kWidths[static_cast<qsizetype>(mixed(r[5], k) % kWidths.size())];
                        window.Text1(c).setText(width);
                        done << QStringLiteral("width of %1 \"%2\"").arg(c).arg(width);
                    }
                    if (widthsEnd == 0) {
                        window.Command1.setValue(true);
                        done << QStringLiteral("閉じる");
                        return;
                    }
                    if (widthsEnd == 1) {
                        window.Command2.setValue(true);
                        done << QStringLiteral("変更再表示");
                    }
                    window.requestUnload(platform::UnloadMode::FormControlMenu);
                    done << QStringLiteral("the close box");
                });
                dialog.Command4.setValue(true);
                mAnswers.modal = {};
            }
            if (fields) {
                platform::TextBox* heights[] = {&dialog.Text4, &dialog.Text5, &dialog.Text6};
                for (std::uint32_t k = 0; k < 3; ++k) {
                    if (mixed(r[6], k) % 2 == 0) {
                        const QString height = kHeights[static_cast<qsizetype>(mixed(r[6], k + 3) % kHeights.size())];
                        heights[k]->setText(height);
                        done << QStringLiteral("SXF height %1 \"%2\"").arg(k + 4).arg(height);
                    }
                }
                (r[7] % 2 == 0 ? dialog.Option7 : dialog.Option8).setValue(true);
                for (std::uint32_t k = 0, n = 1 + r[7] % 3; k < n; ++k) {
                    const int row = static_cast<int>(mixed(r[7], k + 1) % 10);
                    platform::CheckBox& box = mixed(r[7], k + 11) % 2 == 0 ? dialog.Check1(row) : dialog.Check2(row);
                    box.setValue(box.Value() != 0 ? 0 : 1);
                }
                done << QStringLiteral("marks and label rows");
            }
            (ok ? dialog.Command1 : dialog.Command2).setValue(true);
        });
        pressButton(w.Command19);
        mAnswers.modal = {};
        log << QStringLiteral("条件: %1, %2")
                   .arg(done.join(QStringLiteral(", ")), ok ? QStringLiteral("Ｏ　Ｋ") : QStringLiteral("CANCEL"));
    }

    // The tile question as its timer asks it, answered はい: the tile
    // service is turned off and tavelcor.jkn written. It comes only while
    // the service is on; otherwise the step is left out, and said so.
    void tileQuestion()
    {
        if (GsiOffline != 0) {
            log << QStringLiteral("the tile question left out: the tile service is off");
            return;
        }
        const int asked = mAnswers.tileQuestions;
        mAnswers.stopTiles = true;
        Timer5_Timer(w);
        mAnswers.stopTiles = false;
        if (mAnswers.tileQuestions == asked)
            problems << QStringLiteral("step %1: the tile question did not come").arg(log.size() + 1);
        log << QStringLiteral("the tile question (地理院サーバーへの接続を停止しますか): はい");
    }

    // "表示色" clicked once, its dialog then shown ("表示色選択": one to four
    // boxes of the offered colours ticked or cleared, now and then a frame's
    // 全選択 or 全解除, then 閉じる, or 再表示 and the close box, which apply
    // the boxes too), or twice (red and blue points shown in turn) or three
    // times (both shown).
    void shownColours(const std::array<std::uint32_t, 8>& r)
    {
        if (placementShown("表示色"))
            return;
        const int clicks = r[0] % 4 == 3 ? 3 : r[0] % 4 == 2 ? 2 : 1;
        QStringList done;
        if (clicks == 1) {
            mAnswers.modal = platform::onForm<Cselect>([&](Cselect& dialog) {
                platform::ControlArray<platform::CheckBox>* boxes[] = {&dialog.Check1, &dialog.Check2, &dialog.Check3,
                                                                       &dialog.Check4};
                for (std::uint32_t k = 0, n = 1 + r[1] % 4; k < n; ++k) {
                    const std::uint32_t kind = mixed(r[2], k) % 4;
                    const int c = kOfferedColors[mixed(r[3], k) % kOfferedColors.size()];
                    platform::CheckBox& box = (*boxes[kind])(c);
                    box.setValue(box.Value() != 0 ? 0 : 1);
                    done << QStringLiteral("box %1 of colour %2").arg(kind + 1).arg(c);
                }
                if (r[4] % 5 == 0) {
                    platform::CommandButton* all[] = {&dialog.Command3, &dialog.Command4, &dialog.Command5,
                                                      &dialog.Command6, &dialog.Command7, &dialog.Command8,
                                                      &dialog.Command9, &dialog.Command10};
                    const std::uint32_t which = mixed(r[4], 1) % std::size(all);
                    all[which]->setValue(true);
                    done << QStringLiteral("%1 of frame %2")
                                .arg(which % 2 == 0 ? QStringLiteral("全選択") : QStringLiteral("全解除"))
                                .arg(which / 2 + 1);
                }
                if (r[5] % 2 == 0) {
                    dialog.Command2.setValue(true);
                    done << QStringLiteral("閉じる");
                } else {
                    dialog.Command1.setValue(true);
                    dialog.requestUnload(platform::UnloadMode::FormControlMenu);
                    done << QStringLiteral("再表示, the close box");
                }
            });
        }
        for (int k = 0; k < clicks; ++k)
            pressButton(w.Command55);
        if (!waitFor([] { return colorClickCount() == 0; }))
            problems << QStringLiteral("step %1: the clicks on 表示色 were not taken").arg(log.size() + 1);
        mAnswers.modal = {};
        log << QStringLiteral("表示色 clicked %1 times%2")
                   .arg(clicks)
                   .arg(done.isEmpty() ? QString() : QStringLiteral(": ") + done.join(QStringLiteral(", ")));
    }

    // "背景", and in its dialog one or two brightness bars moved (the layers
    // the background settings keep), now and then background 1 or 2 set to
    // none or a user raster, then 閉じる.
    void background(const std::array<std::uint32_t, 8>& r)
    {
        if (placementShown("背景"))
            return;
        static constexpr int kBars[] = {1, 2, 3, 5, 6, 7, 8};
        pressButton(w.Command52);
        Haikei& dialog = haikei();
        QStringList done;
        for (std::uint32_t k = 0, n = 1 + r[0] % 2; k < n; ++k) {
            const int code = kBars[mixed(r[1], k) % std::size(kBars)];
            const int value = static_cast<int>(mixed(r[2], k) % 6);
            if (platform::HScrollBar* bar = dialog.brightnessBar(code))
                bar->setValue(value);
            done << QStringLiteral("brightness of %1 at %2").arg(code).arg(value);
        }
        if (r[3] % 3 == 0) {
            const bool first = r[4] % 2 == 0;
            const int code = static_cast<int>(r[5] % 4);
            if (platform::OptionButton* option = first ? dialog.slot1Option(code) : dialog.slot2Option(code))
                option->setValue(true);
            done << QStringLiteral("background %1 set to %2").arg(first ? 1 : 2).arg(code);
        }
        dialog.Command5.setValue(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        log << QStringLiteral("背景: ") + done.join(QStringLiteral(", "));
    }

    // ---- the four-point intersection

    void intersection(const std::array<std::uint32_t, 8>& r)
    {
        std::vector<int> numbers;
        for (int n = 1; n <= ZahyoMax; ++n)
            if (ZahyoName[n] != QStringLiteral("_?>") && !ZahyoName[n].isEmpty())
                numbers.push_back(n);
        if (numbers.size() < 4)
            return;
        closePanel();
        w.Option34.setValue(true);
        QString picked;
        std::mt19937 random(r[0]);
        std::vector<int> chosen;
        while (chosen.size() < 4) {
            const int n = numbers[random() % numbers.size()];
            if (std::find(chosen.begin(), chosen.end(), n) == chosen.end())
                chosen.push_back(n);
        }
        for (const int n : chosen) {
            click({ZahyoPX[n], ZahyoPY[n]}, 2);
            picked += QString::number(n) + u' ';
        }
        // In one intersection of two, the user takes it back at once and
        // types a coordinate in SIMA編集, which 新規 mostly numbers where the
        // computed one stood.
        QString after;
        if (mixed(r[1], 81) % 2 == 0) {
            pressButton(w.Command60);
            mHistoryWithinStep = true;
            after = QStringLiteral("; Undo") + keyCoordinate(mixed(r[2], 82));
        }
        log << QStringLiteral("four-point intersection of ") + picked + after;
    }

    // Whether a computed coordinate stands in the site (one above the
    // site's own that the user did not type).
    bool computedCoordinateStands() const
    {
        for (int n = mStartCount + 1; n <= ZahyoMax; ++n) {
            if (ZahyoName[n] != freeZahyoName() && typedCoordinates.count(n) == 0)
                return true;
        }
        return false;
    }

    // The key-in: MENU表示 chosen, SIMA編集 pressed, and in its window a new
    // coordinate typed (at 新規's number, now and then a few above it), ＯＫ,
    // and the window closed. Left out while a computed coordinate stands:
    // Undo of everything cannot take that one out once a typed coordinate
    // stands above it (the history never cuts a coordinate it did not add),
    // which the saves after it would show. "" when left out; else what was
    // typed, for the log.
    QString keyCoordinate(std::uint32_t value)
    {
        if (computedCoordinateStands())
            return {};
        closePanel();
        w.Option33.setValue(true);
        pressButton(w.Command85);
        XYIN& f = xyin();
        pressButton(f.Command3);
        int n = ZahyoMax + 1;
        if (value % 4 == 0) {
            n += 1 + static_cast<int>((value >> 2) % 4);
            f.Text1.setText(QString::number(n));
        }
        const Place p = viewPlace(mixed(value, 1), mixed(value, 2));
        f.Text2.setText(QStringLiteral("KI%1").arg(n));
        f.Text3.setText(QString::number(OriginX + p.north, 'f', 3));
        f.Text4.setText(QString::number(OriginY + p.east, 'f', 3));
        f.Text5.setText(QString::number(static_cast<double>((value >> 8) % 1000) / 100.0, 'f', 2));
        pressButton(f.Command1);
        f.requestUnload(platform::UnloadMode::FormControlMenu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (n <= ZahyoMax && ZahyoName[n] == QStringLiteral("KI%1").arg(n))
            typedCoordinates.insert(n);
        else
            problems << QStringLiteral("after step %1: the coordinate typed at %2 was not stored").arg(log.size()).arg(n);
        return QStringLiteral("; SIMA編集 of %1 at %2").arg(n).arg(at(p));
    }

    Plot& w;
    UserAnswers& mAnswers;
    // The state made at each place of the history (historyPlace), as
    // historyTables writes it.
    std::map<std::uint32_t, QString> mMade;
    // Whether the step pressed Undo or Rdo (the state before its own
    // history step is then not the one it started from).
    bool mHistoryWithinStep = false;
    // The presses made so far (afterPress).
    int mPresses = 0;
    // The site's coordinate count when the user began.
    int mStartCount = 0;
    // The points the placement window's picks added while it is shown.
    std::vector<int> mPicks;
    // The picks of the placement window that may stand (notePickAdditions):
    // the point, and whether Ａ点's button (else Ｂ点's) was pressed last
    // before it was added; in the order they were added.
    struct PickMade {
        int point = 0;
        bool a = false;
    };
    std::vector<PickMade> mPicksMade;
    // The pick button pressed last while the window is shown: 0 none, 1 Ａ点,
    // 2 Ｂ点.
    int mPickButton = 0;
    // The point count after the last press while the window is shown.
    int mPointsSeen = 0;
    // The pick an edit on a pick acts on; 0 none.
    int mPickFocus = 0;
};

// ---- the site as its files hold it --------------------------------------------------------

// A coordinate as the files write it: absolute, in the fixed form of
// `decimals` decimals.
QString written(double absolute, int decimals)
{
    return QString::fromStdString(geodesy::FormatFixed(absolute, 12, decimals)).trimmed();
}

// The site as its files hold it, and so as a site opened from them holds
// it again: points by number (but the empty slots), their names without
// the blanks, commas and line breaks POINT.DAT leaves out; lines in order
// (the reader numbers them anew) but those of no length in the table, which
// the writer leaves out (a line shorter than the decimals show is written,
// its colour too, with both ends on one spot: reopenedAsHeld); texts in order
// with a line break a blank, a comma "_" and each run of blanks one, but
// the blank ones; every stroke vertex (those Undo took back too: the file
// holds them with pen 0); the coordinates ZAHYO.SIM holds (a free number
// that is a parcel's vertex with an empty name). Places absolute, at the
// files' decimals (two in the DAT files, three in ZAHYO.SIM). The deleted
// points, lines and texts are written and read back with their marks.
QString siteAsFilesHold()
{
    const auto compact = [](QString name) {
        name.remove(u' ').remove(u',').remove(u'\r').remove(u'\n');
        return name;
    };
    QString text;
    for (int i = 1; i <= PointCount; ++i) {
        if (PointMark[i] != 0)
            text += QStringLiteral("P%1 %2|%3 %4 %5 %6\n")
                        .arg(i)
                        .arg(compact(PointName[i]), compact(PointName2[i]), written(PointX[i] + OriginX, 2),
                             written(PointY[i] + OriginY, 2))
                        .arg(PointMark[i]);
    }
    for (int j = 1; j < LineNext; ++j) {
        if (LineX1[j] == LineX2[j] && LineY1[j] == LineY2[j])
            continue;
        const QString from = written(LineX1[j] + OriginX, 2) + u' ' + written(LineY1[j] + OriginY, 2);
        const QString to = written(LineX2[j] + OriginX, 2) + u' ' + written(LineY2[j] + OriginY, 2);
        // A line shorter than the file's decimals show is written with both
        // ends on one spot: read back it has no length, and no save writes
        // it again, so the files hold none.
        if (from == to)
            continue;
        text += QStringLiteral("L %1 %2 %3\n").arg(from, to).arg(LineColor[j]);
    }
    static const QRegularExpression blanks(QStringLiteral(" +"));
    for (int i = 1; i <= TxtCount; ++i) {
        QString line = TxtString[i];
        line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        line.replace(u',', u'_').replace(blanks, QStringLiteral(" "));
        if (!line.trimmed().isEmpty())
            text += QStringLiteral("T %1 %2 %3 %4\n")
                        .arg(written(double(TxtX[i]) + OriginX, 2), written(double(TxtY[i]) + OriginY, 2), line)
                        .arg(TxtColor[i]);
    }
    for (int i = 1; i <= TegakiCount; ++i)
        text += QStringLiteral("S%1 %2 %3 %4 %5\n")
                    .arg(i)
                    .arg(TegakiPen[i])
                    .arg(TegakiColor[i])
                    .arg(written(double(TegakiX[i]) + OriginX, 2), written(double(TegakiY[i]) + OriginY, 2));
    for (int n = 1; n <= ZahyoMax; ++n) {
        const QString& name = ZahyoName[n];
        const bool leftOut =
            name == freeZahyoName() || name.endsWith(QStringLiteral("_?_")) || name == QStringLiteral("n_p_m");
        if (!leftOut || ZahyoUsed[n] != 0)
            text += QStringLiteral("Z%1 %2 %3 %4 %5\n")
                        .arg(n)
                        .arg(leftOut ? QString() : name.trimmed(), written(ZahyoX[n], 3), written(ZahyoY[n], 3),
                             written(ZahyoH[n], 3));
    }
    return text;
}

// The parcel attributes as the table holds them: each parcel with any
// column, its columns 1 to 40.
QString parcelAttributes()
{
    QString text;
    for (int p = 1; p <= KakuchiCount; ++p) {
        QStringList columns;
        bool any = false;
        for (int c = 1; c <= kKakuchiAttrTop; ++c) {
            columns << KakuchiAttr(p, c);
            any = any || !columns.last().isEmpty();
        }
        if (any)
            text += QStringLiteral("A%1 %2\n").arg(p).arg(columns.join(u'|'));
    }
    return text;
}

// The site as its saves write it: the tables and coordinates as the files
// hold them, the parcel attributes, and the display settings as their
// tables hold them (HAIKEI.JKN: the brightness of the background layers,
// the user rasters, the slots' layers; LINEWID.JKN: the width of colours 0
// to 14; COLSELECT.JKN: the shown flags of points, lines, texts and hand
// strokes of colours 0 to 14). A change of any of it is unsaved work. The
// raster placement's 実行 and the display steps change the settings.
QString siteWithDisplay()
{
    QString text = siteAsFilesHold() + parcelAttributes() + QStringLiteral("display");
    for (int layer = 1; layer <= 8; ++layer)
        text += u' ' + QString::number(HaikeiBright[layer]);
    for (int n = 0; n < 3; ++n)
        text += u' ' + HaikeiDef[n];
    text += QStringLiteral(" %1 %2\nwidths").arg(Haikei1Code).arg(Haikei2Code);
    for (int c = 0; c <= 14; ++c)
        text += u' ' + QString::number(LineWidthOf[c]);
    text += QStringLiteral("\nshown");
    for (int c = 0; c <= 14; ++c)
        text += QStringLiteral(" %1%2%3%4")
                    .arg(PointColorShown[c])
                    .arg(LineColorShown[c])
                    .arg(TxtColorShown[c])
                    .arg(TegakiColorShown[c]);
    return text + u'\n';
}

// What a copy of the site holds of the run: the site as its saves write it
// (siteWithDisplay) and the settings of tavelcor.jkn that the settings
// dialog's steps change (the SXF heights and mark output, the label rows of
// texts and parcel attributes), which a copy holds as the run held them
// too, though they are no work at risk (the dialog's Ｏ　Ｋ writes them into
// the site at once).
QString copyState()
{
    QString text = siteWithDisplay() + QStringLiteral("settings %1 %2 %3 %4")
                                           .arg(SxfTextH)
                                           .arg(SxfMarkH)
                                           .arg(SxfPointTextH)
                                           .arg(SxfMarkMode);
    for (int row = 1; row <= 10; ++row)
        text += QStringLiteral(" %1%2").arg(TxtLineShow[row]).arg(KakuchiAttrShow[row]);
    return text + u'\n';
}

// The settings files a copy of the version before lacks (but the parcel
// attribute file, which no settings step changes) as the run's writers
// give them now, by name.
std::map<QString, QByteArray> producedSettingsFileBytes()
{
    std::map<QString, QByteArray> files{{sitefiles::name(sitefiles::kSettings), producedSettings()}};
    for (const char16_t* name : {sitefiles::kBackground, sitefiles::kLineWidths, sitefiles::kColorSelect})
        files.emplace(sitefiles::name(name), producedDisplaySettingsFile(name));
    return files;
}

// The same as one text: every value of them that the run holds.
QString producedSettingsFiles()
{
    QString text;
    for (const auto& [name, bytes] : producedSettingsFileBytes())
        text += name + u' ' + QString::fromLatin1(bytes.toHex()) + u'\n';
    return text;
}

// Every file a copy may lack (the parcel attributes and the settings
// files) as the run's writers give it now, by name.
std::map<QString, QByteArray> producedLackableFileBytes()
{
    std::map<QString, QByteArray> files = producedSettingsFileBytes();
    testsupport::GatheredBytes attributes;
    produceParcelAttributes(attributes);
    files.emplace(sitefiles::name(sitefiles::kParcelAttributes), attributes.gathered);
    return files;
}

// True when `held`, the site as a copy opened again holds it
// (siteAsFilesHold), is `expected`, the site as the run held it when it
// wrote the copy. Strokes and texts keep their places as single-precision
// numbers from the site origin, which a site opened again takes from the
// extent of its coordinates: where a computed coordinate lies far away, the
// origin does too, and such a place comes back within the resolution of a
// single there (beside the files' two decimals), not to the centimetre.
// A line shorter than the files' decimals is written with both ends on one
// spot and read back as a line of no length, which the tables of the site
// opened again hold but siteAsFilesHold leaves out (a save of that site
// writes it no more): such a row of `expected` is passed over.
// Every other row, and every other field of those rows, must be the same.
bool reopenedAsHeld(const QString& expected, const QString& held)
{
    const auto readBackWithLength = [](const QString& row) {
        // "L x1 y1 x2 y2 colour"
        const QStringList f = row.split(u' ');
        return !(f.size() == 6 && f[0] == QStringLiteral("L") && f[1] == f[3] && f[2] == f[4]);
    };
    QStringList a;
    for (const QString& row : expected.split(u'\n')) {
        if (readBackWithLength(row))
            a << row;
    }
    const QStringList b = held.split(u'\n');
    if (a.size() != b.size())
        return false;
    // A place of a stroke or text row: the field and its origin.
    const auto near = [](const QString& x, const QString& y, double origin) {
        bool okX = false;
        bool okY = false;
        const double u = x.toDouble(&okX);
        const double v = y.toDouble(&okY);
        return okX && okY && std::abs(u - v) <= 0.01 + std::abs(v - origin) * std::ldexp(1.0, -24) + 1e-9;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const QStringList x = a[i].split(u' ');
        const QStringList y = b[i].split(u' ');
        // "S<n> pen colour x y", "T x y text colour".
        const bool stroke = x.value(0).startsWith(u'S') && x.size() == 5;
        const bool text = x.value(0) == QStringLiteral("T") && x.size() >= 5;
        const qsizetype at = stroke ? 3 : 1;
        if ((!stroke && !text) || x.size() != y.size() || x.mid(0, at) != y.mid(0, at)
            || x.mid(at + 2) != y.mid(at + 2) || !near(x[at], y[at], OriginX) || !near(x[at + 1], y[at + 1], OriginY))
            return false;
    }
    return true;
}

// ---- the property ----------------------------------------------------------------------

// A DAT file of a site that its reader refuses (a row over 1 MB, a number
// out of range, as an earlier version could write them): its name as the
// site's files name it (TEXT.DAT, LINE.DAT), as the folder spells it, its
// bytes, and what the start says of its row.
struct RefusedFile {
    QString name;
    QString spelt;
    QByteArray bytes;
    QString row;
};

// What one run of a sequence gave.
struct RunResult {
    QString failure;  // empty: passed
    QStringList log;
    int records = 0;
    std::map<int, int> kinds;  // records written by the edits, by kind
    QString ending;            // how the run ended, and what the next start named
    std::map<QString, int> events;  // what happened after the run's end, counted (noteEvent)
};

// The kinds of record the edits of the generator write.
const std::vector<int> kEditKinds = {11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34,
                                     41, 42, 51, 112, 122, 123, 124, 125, 126, 132, 133, 142};

class HistoryProperty : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        clearPlotWirings();
        registerPlotWirings();
        surveyServices().clipboard = &clipboardText;
        // A series of clicks on 表示色 ends a millisecond after its last.
        uiServices().doubleClickMs = [] { return 1; };
        auto answers = std::make_unique<UserAnswers>();
        mAnswers = answers.get();
        mScripted = platform::setPrompter(std::move(answers));
        // The scanned drawing the raster placement window loads.
        const QString bitmap = folder(QStringLiteral("drawing")) + QStringLiteral("/plan.bmp");
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        ASSERT_TRUE(image.save(bitmap, "BMP"));
        mAnswers->bitmap = bitmap;
    }

    void TearDown() override
    {
        platform::setPrompter(std::move(mScripted));
        surveyServices() = SurveyServices{};
        uiServices().doubleClickMs = {};
        AppTest::TearDown();
    }

    // Ends the run as its process ends, so that the next start begins with
    // what a new process of the program holds: every value and table of the
    // shared state (the settings of tavelcor.jkn among them, not only those
    // the settings reader sets before it reads) and every state object of
    // the program's parts at its start value. What this test carries from
    // run to run is no state of the program and stays: the services it put
    // in (the clock, the clipboard, the process record of the notes, the
    // click interval), the plot's wirings, its prompter. A value left over
    // from the run before is a failure of the sequence (mLeftOver).
    void endProcess()
    {
        endRun();
        for (const char* name : statesNotAtStart())
            mLeftOver << QStringLiteral("a start began with the %1 of the run before").arg(QString::fromLatin1(name));
        for (const char* name : testing_support::groupsNotAtStart())
            mLeftOver << QStringLiteral("a start began with the %1 of the run before").arg(QString::fromLatin1(name));
    }

    // Starts a fresh run of the program on the sign file at `sign` (the
    // sequence's site, whose refused DAT file, where it holds one, the
    // start names and opens without).
    bool openSite(const QString& sign)
    {
        endProcess();
        clipboardText.clear();
        mAnswers->openPath = sign;
        refusalExpected(mSiteRefused);
        startProgram();
        refusalHeard(QStringLiteral("the start of the sequence's site"));
        // No run leaves work in the sites the sequences start from: their
        // copies lie in the folders of the saves.
        for (const QString& said : std::exchange(mAnswers->earlierWork, {}))
            mAnswers->unexpected << QStringLiteral("said at the start of a site no run ended in: ") + said;
        // Points are added by a single press unless a step says otherwise.
        DblClickInput = 0;
        return startupEnd() == StartupEnd::Drawn;
    }

    // The start about to come names the row of `refused` and asks whether
    // to open the site without it, where it is given (the site's file
    // that its reader refuses); else neither may come.
    void refusalExpected(const std::optional<RefusedFile>& refused)
    {
        mAnswers->refusal.reset();
        if (refused)
            mAnswers->refusal = UserAnswers::Refusal{refused->name, refused->row};
    }

    // After that start: the row was named and the question asked once each,
    // else it is noted as unexpected.
    void refusalHeard(const QString& what)
    {
        if (const std::optional<UserAnswers::Refusal>& r = mAnswers->refusal; r && (r->rowsSaid != 1 || r->asked != 1))
            mAnswers->unexpected << QStringLiteral("%1 named the row its reader refuses %2 times and asked %3 times "
                                                   "whether to open the site without %4")
                                        .arg(what)
                                        .arg(r->rowsSaid)
                                        .arg(r->asked)
                                        .arg(r->name);
        mAnswers->refusal.reset();
    }

    // "" where `folder` holds `refused` as it lies, once (no other file of
    // its name in any letter case), under the name `spelt`; else what it
    // holds instead, for the report.
    static QString holdsAsItLies(const RefusedFile& refused, const QString& folder, const QString& spelt)
    {
        QStringList found;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (name.compare(refused.name, Qt::CaseInsensitive) == 0)
                found << name;
        }
        if (found != QStringList{spelt})
            return QStringLiteral("%1 where it should hold %2 alone")
                .arg(found.isEmpty() ? QStringLiteral("no ") + refused.name : found.join(QStringLiteral(" and ")), spelt);
        if (fileBytes(folder + u'/' + spelt) != refused.bytes)
            return QStringLiteral("%1 otherwise than the file its reader refuses, as it lay").arg(spelt);
        return {};
    }

    // "" where a save carried `refused` into `folder` as it lies, onto the
    // name the folder read (`before`: the folder's own spelling of it,
    // empty where it held none: the site's); else what went wrong.
    static QString carriedAsItLies(const RefusedFile& refused, const QString& folder, const QString& before)
    {
        const QString wrong = holdsAsItLies(refused, folder, before.isEmpty() ? refused.spelt : before);
        return wrong.isEmpty() ? QString()
                               : QStringLiteral("the save into %1 left there %2; ").arg(folder, wrong);
    }

    // Saves the site with 保存 into a new folder and reads it back. A DAT
    // file of the site that its reader refuses is carried there as it
    // lies, and said so.
    SavedSite save(const QString& name)
    {
        // Each save goes to a new folder, which becomes the site folder; the
        // one before the last is removed.
        const QString target = folder(QStringLiteral("saves/%1-").arg(++mSaves) + name);
        const QStringList expected =
            mSiteRefused ? QStringList{said::keptFile(said::Kept::Carried, mSiteRefused->name,
                                                      tableHoldsRowsOf(mSiteRefused->name), target)}
                         : QStringList{};
        QString failure;
        saidAsExpected(saveHearing(target + u'/' + kSignFile), expected, QStringLiteral("the save into ") + target,
                       failure);
        if (mSiteRefused)
            failure += carriedAsItLies(*mSiteRefused, target, QString());
        if (!failure.isEmpty())
            mSaveProblems << failure;
        SavedSite files = readFolder(target);
        if (!mLastSave.isEmpty())
            QDir(mLastSave).removeRecursively();
        mLastSave = target;
        return files;
    }

    // Undo until nothing is left; false when Undo stops moving.
    bool undoAll(Plot& w)
    {
        for (int guard = 0; standingRecordAtOrBelow(UndoPos); ++guard) {
            if (guard > kUndoTop + 10)
                return false;
            w.Command60.setValue(true);
        }
        return true;
    }

    // Whether a record that is not withdrawn stands at entry p or below it:
    // Undo passes over withdrawn records (a window's end may leave nothing
    // but withdrawn ones below the position), so only such a record is left
    // to undo.
    static bool standingRecordAtOrBelow(int p)
    {
        for (; p >= 1; --p) {
            if (UndoKind[p] != 0 && UndoKind[p] != undo_kind::kWithdrawn)
                return true;
        }
        return false;
    }

    // Redo until Rdo hides itself.
    bool redoAll(Plot& w)
    {
        for (int guard = 0; w.Command61.Visible(); ++guard) {
            if (guard > kUndoTop + 10)
                return false;
            w.Command61.setValue(true);
        }
        return UndoPos == UndoTop;
    }

    void runSteps(User& user, const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
            user.run(step);
    }

    // The save before, the edits, the save of the newest state, Undo of
    // everything and its save, Redo of everything and its save. When the
    // steps end with steps left to redo (on Undo presses, perhaps with Rdo
    // presses after them), the newest state lies before their end, right
    // after the press that last left the history at its top (within a step
    // or at its end): the sequence runs once more from the start, and the
    // site is saved right after that press.
    RunResult runSequence(const QString& sign, const Sequence& sequence)
    {
        const std::vector<Step>& steps = sequence.steps;
        RunResult result;
        mEvents.clear();
        mLeftOver.clear();
        mSaveProblems.clear();
        if (!openSite(sign)) {
            result.failure = QStringLiteral("the site did not open");
            return result;
        }
        const SavedSite before = save(QStringLiteral("before"));
        auto user = std::make_unique<User>(plot(), *mAnswers);
        runSteps(*user, steps);
        result.log = user->log;
        const QString stepProblems = user->problems.isEmpty() ? QString() : user->problems.join(QStringLiteral("; ")) + QStringLiteral("; ");
        SavedSite newest;
        SavedSite end;
        if (UndoPos == UndoTop) {
            newest = save(QStringLiteral("after"));
            end = newest;
        } else {
            const std::pair<int, int> stepsEnd{UndoPos, UndoTop};
            const int newestPress = user->newestPress;
            if (!openSite(sign)) {
                result.failure = QStringLiteral("the site did not open again");
                return result;
            }
            user = std::make_unique<User>(plot(), *mAnswers);
            user->saveAtPress = newestPress;
            user->saveHere = [this, &newest] { newest = save(QStringLiteral("newest")); };
            if (newestPress == 0)
                newest = save(QStringLiteral("newest"));
            runSteps(*user, steps);
            if (std::pair<int, int>{UndoPos, UndoTop} != stepsEnd || newest.empty()) {
                result.failure = QStringLiteral("the sequence run again left the history otherwise");
                return result;
            }
            end = save(QStringLiteral("end"));
        }
        result.records = UndoTop;
        for (int p = 1; p <= UndoTop; ++p)
            ++result.kinds[UndoKind[p]];
        result.failure =
            stepProblems + undoAndRedo(plot(), before, newest, {user->typedCoordinates, end});
        result.failure += std::exchange(mSaveProblems, {}).join(QString());
        if (sequence.end) {
            const qsizetype logged = user->log.size();
            user->problems.clear();
            result.failure += goOnAndEnd(*user, sequence.after, *sequence.end, sequence.life, result.ending);
            result.log << user->log.mid(logged);
        }
        if (!mAnswers->unexpected.isEmpty())
            result.failure += QStringLiteral("unexpected prompts: ") + mAnswers->unexpected.join(QStringLiteral(" / "));
        mAnswers->unexpected.clear();
        if (!mLeftOver.isEmpty())
            result.failure += mLeftOver.join(QStringLiteral("; ")) + QStringLiteral("; ");
        mLeftOver.clear();
        result.events = std::exchange(mEvents, {});
        return result;
    }

    // ---- the copies the runs leave, as the rules say they stand

    // A run on the site folder: the sequence's run (the first) and the runs
    // after it, on the site or on another site of the folder.
    // The copy a run was opened from, as the run read it: whose copy it is
    // and which of its run's (`hasSeq`: its note gives the count), what its
    // note says the site's files held (nullopt where it does not say), the
    // copy's files as the run read them and those of the parcel attribute
    // and settings files it lacked, as the model knows the copy (never as
    // the disk shows it later: a write into the copy must not make it hold
    // what it lacked).
    struct OpenedCopy {
        int run = 0;
        int seq = 0;
        bool hasSeq = false;
        std::optional<WorkFiles> read;
        WorkFiles asRead;
        QStringList lacked;
        QString folder;
        // What the run's writer gave for each file lacked right after the
        // run opened the copy, renewed at each write of the run into the
        // site: what the run changed since is what it merges into the
        // site's file.
        std::map<QString, QByteArray> asWritten;
        // The copy's note names the copy its own run was opened from, and
        // says whole which DAT files its chain kept.
        bool namesItsOpened = false;
        bool keptTold = true;

        // Whether it lacked a settings file (not only the parcel attribute
        // file, which a site without attributes has none of).
        bool lacksSettings() const
        {
            return std::any_of(lacked.begin(), lacked.end(), [](const QString& name) {
                return name != sitefiles::name(sitefiles::kParcelAttributes);
            });
        }
    };

    struct ModelRun {
        QString site;  // the bare name of its site's file
        // The process its notes name: another program's (running or gone),
        // or, for none, this test's own, which runs throughout.
        const OtherProgram* process = nullptr;
        // The site's files as it last read or saved them, each file written
        // by the run itself (a settings file) as it wrote it.
        WorkFiles read;
        int copies = 0;  // the notes it wrote
        // Its notes name this host under a boot before the machine's
        // restart: ended to every run.
        bool rebooted = false;
        // A run opened from a copy of the site: that copy.
        std::optional<OpenedCopy> opened;
        // It saved into the site's folder from the copy (the road back):
        // its copies since say what it saved, and name no copy opened.
        bool savedIntoTheSite = false;
        // That save took the copy back: it wrote every file, and no row of
        // the run's lay in a file the save left as it lies.
        bool backInTheSite = false;
        // It saved since it read the site's refused file's rows (none, on
        // the site; the copy's, on a copy): a save left the file as it lies
        // or carried it, so that the rows of it the run holds are unsaved.
        bool savedKeeping = false;
    };

    // A copy a run left in the site folder's backups: where it lies now,
    // whose it is, which of its run's copies it is (a later one has a
    // greater seq), whether it holds work at risk, what the run held when
    // it wrote it (copyState), when its note was last written (in the
    // order of all notes), and what its note says the site's files held as
    // its run had last read or saved them (nullopt where it does not say).
    struct ModelCopy {
        QString folder;
        int run = 0;
        int seq = 0;
        bool atRisk = false;
        QString state;
        int written = 0;
        std::optional<WorkFiles> read;
        // Its run's settings came from a copy that lacked the site's
        // settings files: it holds the site's files with the run's changes,
        // not the run's values whole.
        bool settingsOfTheSite = false;
        // Left as the version before left its copies (Afterlife): it holds
        // the tables and coordinates alone. (Only runs of this test's own
        // process look after that, which judge the run ended as before.)
        bool earlierVersion = false;
        // The parcel attribute and settings files it lacks: those the
        // version before left out (earlierVersion); a copy a run writes holds
        // them all, but the attribute file where the run holds no attributes
        // (and its opened copy did not lack one that the site has).
        QStringList lacks;
        // A copy of a run on a copy that did not say what the site held
        // (read is empty): what its note names in its place, the files of
        // that copy as the run read them and, for each it lacked, the
        // site's file as the copy was written. A site's file that still
        // holds that holds nothing the road back does not know of.
        std::optional<WorkFiles> standIn{};
        // Its note names the copy its run was opened from (fromrun): a run
        // on a copy wrote it while on the copy's folder.
        bool namesOpened = false;
        // Its note says whole which DAT files its run and the runs of the
        // copies it was opened from kept as they lay: none of those is a
        // copy the version before left.
        bool keptTold = true;
    };

    static bool sameSite(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

    // The copies of the site folder as the rules say they stand. A copy at
    // risk is named at every start of its site once its run has ended,
    // newest first, until its work is back in the site or
    // the user took it away: a save of its run that wrote every file, or a
    // clean end of its run with nothing unsaved (a close that keeps a
    // session copy leaves that one at risk); the road back, a copy of its
    // run not older than it saved into the site's folder; its folder
    // deleted or moved out of its day folder. Nothing else holds it: not a
    // save of a run that was told of it, nor of another site, no clock.
    struct Model {
        QString site;  // the site folder
        std::vector<ModelRun> runs;
        // (A list: the copies a start named stay where they are while runs
        // write more.)
        std::list<ModelCopy> copies;
        std::vector<std::unique_ptr<OtherProgram>> processes;
        int writes = 0;
        WorkFiles siteContent;  // the site's files as last seen
        // The site's DAT file that its reader refuses, while the site holds
        // it so.
        std::optional<RefusedFile> refused;
        // The last road back that took its copy back: the copy, and each
        // file it wrote as the copy held it (the run changed nothing of
        // it), as the site held it right after.
        struct GivenBack {
            ModelCopy copy;
            WorkFiles files;
        };
        std::optional<GivenBack> givenBack;
        // A sync tool set the times of every file of the site folder, the
        // copies' notes among them: the start orders the copies of one run
        // by their counts, but those of different runs no longer by when
        // their notes were written.
        bool timesSynced = false;

        // Whether `run` keeps the site's refused file as it lies: every run
        // here opened the site folder (its sign file or another SIMA file of
        // it, whose start reads the folder's DAT files too) without it, or a
        // copy of a run that kept it.
        bool keeps(int) const { return refused.has_value(); }

        // Whether `run` may still be open as run `viewer` judges it: by the
        // process its notes name, unless that is the viewer's own (a
        // process holds one run at a time). This test's own process runs
        // throughout: the runs it drove one after another are ended to each
        // other, and open to another program's run.
        bool open(int run, int viewer) const
        {
            const OtherProgram* process = runs[static_cast<std::size_t>(run)].process;
            if (runs[static_cast<std::size_t>(run)].rebooted || process == runs[static_cast<std::size_t>(viewer)].process)
                return false;
            return process == nullptr || process->running();
        }
        const QString& siteOf(int run) const { return runs[static_cast<std::size_t>(run)].site; }
        // A run about to start, which reads the site's files as they are.
        int newRun(const QString& siteFile, const OtherProgram* process = nullptr)
        {
            ModelRun run;
            run.site = siteFile;
            run.process = process;
            run.read = workFilesIn(site);
            runs.push_back(std::move(run));
            return static_cast<int>(runs.size()) - 1;
        }
        ModelRun& of(int run) { return runs[static_cast<std::size_t>(run)]; }
        const ModelRun& of(int run) const { return runs[static_cast<std::size_t>(run)]; }
        ModelCopy* at(const QString& folder)
        {
            const auto found = std::find_if(copies.begin(), copies.end(),
                                            [&folder](const ModelCopy& copy) { return copy.folder == folder; });
            return found != copies.end() ? &*found : nullptr;
        }
        // Every copy of `run` holds no work at risk.
        void held(int run)
        {
            for (ModelCopy& copy : copies) {
                if (copy.run == run)
                    copy.atRisk = false;
            }
        }
        // `run` saved the site over its sign file: what its files hold now
        // is what the run saved.
        void savedSite(int run)
        {
            siteContent = workFilesIn(site);
            of(run).read = siteContent;
        }
        // After a step of `run` on the site: a file of the site that changed
        // since it was last seen is the run's own write (the settings
        // dialog's Ｏ　Ｋ, a display setting), which the run now holds as read.
        void notedWritesOf(int run)
        {
            const WorkFiles now = workFilesIn(site);
            for (auto file = now.begin(); file != now.end(); ++file) {
                if (file.value() != siteContent.value(file.key()))
                    of(run).read.insert(file.key(), file.value());
            }
            siteContent = now;
        }
        // What a copy of `run` written now says the site's files held: what
        // the run last read or saved; for a run on a copy, what that copy's
        // note says, or, where it does not say (a copy of the version
        // before), nothing either: the road back from such a copy cannot
        // tell what the site holds since.
        std::optional<WorkFiles> readOfCopy(int run) const
        {
            const ModelRun& r = of(run);
            if (!r.opened || r.savedIntoTheSite)
                return r.read;
            return r.opened->read;
        }
        // `run` wrote a copy at folder, replacing what the model held there.
        // `none`: the files its opened copy lacked that the copy holds none
        // of (the site has none, and the run changed none of its values).
        void wrote(int run, const QString& folder, bool atRisk, const QString& state, const QStringList& none)
        {
            std::erase_if(copies, [&folder](const ModelCopy& copy) { return copy.folder == folder; });
            ModelRun& r = of(run);
            const bool settingsOfTheSite = r.opened && r.opened->lacksSettings();
            const QString attributes = sitefiles::name(sitefiles::kParcelAttributes);
            const bool merged = r.opened && r.opened->lacked.contains(attributes);
            QStringList lacks = none;
            if (parcelAttributes().isEmpty() && !merged)
                lacks << attributes;
            std::optional<WorkFiles> standIn;
            const bool onTheCopy = r.opened && !r.savedIntoTheSite;
            if (onTheCopy && !r.opened->read) {
                standIn = r.opened->asRead;
                for (const QString& name : r.opened->lacked)
                    standIn->insert(name, fileBytes(platform::findFileNoCase(site, name)));
            }
            copies.push_back({folder, run, ++r.copies, atRisk, state, ++writes, readOfCopy(run), settingsOfTheSite,
                              false, lacks, standIn, onTheCopy, !onTheCopy || r.opened->keptTold});
        }
        // The copies a start of `viewer`'s site names, newest first.
        std::vector<ModelCopy*> named(int viewer)
        {
            std::vector<ModelCopy*> found;
            for (ModelCopy& copy : copies) {
                if (copy.atRisk && sameSite(siteOf(copy.run), siteOf(viewer)) && !open(copy.run, viewer))
                    found.push_back(&copy);
            }
            std::sort(found.begin(), found.end(),
                      [](const ModelCopy* a, const ModelCopy* b) { return a->written > b->written; });
            return found;
        }
        // The newest copy of `run` among `copies`.
        static const ModelCopy* newestOf(const std::vector<ModelCopy*>& among, int run)
        {
            const ModelCopy* newest = nullptr;
            for (const ModelCopy* copy : among) {
                if (copy->run == run && (newest == nullptr || copy->seq > newest->seq))
                    newest = copy;
            }
            return newest;
        }
    };

    // A name of an hour folder: the hour, and "-<n>" for a further one.
    static bool isHourFolderName(const QString& name)
    {
        static const QRegularExpression hour(QStringLiteral("^\\d{1,2}(-\\d+)?$"));
        return hour.match(name).hasMatch();
    }

    // The first of `first`, first-2, first-3, ... that no folder holds and
    // `taken` does not name.
    static QString freeName(const QString& first, const QStringList& taken = {})
    {
        for (int n = 1;; ++n) {
            const QString name = n == 1 ? first : first + u'-' + QString::number(n);
            if (!QFileInfo::exists(name) && !taken.contains(name))
                return name;
        }
    }

    QString dayFolderOf(const Model& m) const
    {
        return m.site + QStringLiteral("/TVXBAK") + now.toString(QStringLiteral("yyyyMMdd"));
    }

    // The folder of a session copy kept now: SESSION-<hhmmss>, or the first
    // free of that, "-2", ...
    QString sessionCopyAt(const Model& m) const
    {
        return freeName(dayFolderOf(m) + QStringLiteral("/SESSION-") + now.toString(QStringLiteral("HHmmss")));
    }

    // The clock of a backup step: on by minutes, or into the next hour.
    void clockForBackup(const Step& step)
    {
        const QTime time = now.time();
        if (step.r[0] % 3 == 0 && time.hour() < 23)
            now = QDateTime(now.date(), QTime(time.hour() + 1, static_cast<int>(step.r[1] % 60)));
        else
            now = now.addSecs(60 * (1 + static_cast<int>(step.r[1] % 50)));
    }

    // A start of the program on `file` as run `run` of the model (-1: a
    // copy's sign file, whose start names nothing): it must name the copies
    // the model says, newest first, each hour folder set aside as
    // EARLIER-<name> (the first free of that, "-2", ...); the model then
    // holds their new places. The copies it named; nullopt, with the
    // failure noted, when the start did not open or named otherwise.
    std::optional<std::vector<ModelCopy*>> startNamed(Model& m, const QString& file, int run, const QString& what,
                                                      QString& failure, QStringList& log)
    {
        std::vector<ModelCopy*> expected = run < 0 ? std::vector<ModelCopy*>{} : m.named(run);
        QStringList places;
        for (const ModelCopy* copy : expected) {
            const QFileInfo folder(copy->folder);
            places << (isHourFolderName(folder.fileName())
                           ? freeName(folder.path() + QStringLiteral("/EARLIER-") + folder.fileName(), places)
                           : copy->folder);
        }
        // A start of the site folder (its sign file, or another SIMA file of
        // it, whose start reads the folder's DAT files too) names its refused
        // file's row and opens without it; a copy's start reads no such file.
        const bool refusing = m.refused && QFileInfo(file).path() == m.site;
        refusalExpected(refusing ? m.refused : std::nullopt);
        const QStringList said = startAndHear(file);
        refusalHeard(what);
        log << QStringLiteral("%1 (%2) names %3")
                   .arg(what, now.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                        said.isEmpty() ? QStringLiteral("nothing") : said.join(u' '));
        if (startupEnd() != StartupEnd::Drawn) {
            failure += what + QStringLiteral(" did not open; ");
            return std::nullopt;
        }
        // Once a sync tool set the times of the notes, the copies of
        // different runs come in whatever order those times give; each
        // run's own still newest first by its count.
        if (m.timesSynced && said != places && inTheOrderOfEachRun(expected, places, said)) {
            std::vector<ModelCopy*> reordered;
            for (const QString& place : said)
                reordered.push_back(expected[static_cast<std::size_t>(places.indexOf(place))]);
            expected = reordered;
            places = said;
        }
        if (said != places) {
            failure += QStringLiteral("%1 named %2, where the copies at risk are %3; ")
                           .arg(what, said.isEmpty() ? QStringLiteral("nothing") : said.join(u' '),
                                places.isEmpty() ? QStringLiteral("none") : places.join(u' '));
            return std::nullopt;
        }
        for (std::size_t k = 0; k < expected.size(); ++k)
            expected[k]->folder = places[static_cast<qsizetype>(k)];
        if (run >= 0)
            noteEvent(expected.empty() ? QStringLiteral("starts naming nothing")
                                       : QStringLiteral("starts naming copies at risk"));
        return expected;
    }

    // Whether `said` names the copies `expected` (at `places`) each once,
    // and those of each run in the order `places` gives them, but for the
    // copies the version before left, whose notes give no count (any order).
    static bool inTheOrderOfEachRun(const std::vector<ModelCopy*>& expected, const QStringList& places,
                                    const QStringList& said)
    {
        if (said.size() != places.size())
            return false;
        std::map<int, QStringList> byRun;
        std::map<int, QStringList> saidByRun;
        for (std::size_t k = 0; k < expected.size(); ++k)
            byRun[expected[k]->run] << places[static_cast<qsizetype>(k)];
        for (const QString& place : said) {
            const qsizetype at = places.indexOf(place);
            if (at < 0)
                return false;
            saidByRun[expected[static_cast<std::size_t>(at)]->run] << place;
        }
        for (const ModelCopy* copy : expected) {
            if (copy->earlierVersion) {
                byRun[copy->run].sort();
                saidByRun[copy->run].sort();
            }
        }
        return byRun == saidByRun;
    }

    // The hourly backup of run `run` at the clock. It must go into the
    // first of "<hour>", "<hour>-2", ... that is free, the run's own copy,
    // or a copy of the same site whose run has ended (one at risk set aside
    // first as EARLIER-<name>, one held written over): never another site's
    // copy nor one of a run still open. The model then holds the copy
    // (at risk when `atRisk`); what was done, for the log.
    QString backUpAs(Model& m, int run, bool atRisk, QString& failure)
    {
        const QString hour = dayFolderOf(m) + u'/' + QString::number(now.time().hour());
        QString expected;
        ModelCopy* taken = nullptr;
        for (int n = 1; n <= 100 && expected.isEmpty(); ++n) {
            const QString folder = n == 1 ? hour : hour + u'-' + QString::number(n);
            ModelCopy* copy = m.at(folder);
            if (!QFileInfo::exists(folder)) {
                expected = folder;
            } else if (copy != nullptr && sameSite(m.siteOf(copy->run), m.siteOf(run))
                       && (copy->run == run || !m.open(copy->run, run))) {
                expected = folder;
                taken = copy->run != run ? copy : nullptr;
            }
        }
        const QString aside = taken != nullptr && taken->atRisk
                                  ? freeName(QFileInfo(expected).path() + QStringLiteral("/EARLIER-")
                                             + QFileInfo(expected).fileName())
                                  : QString();
        const QString time = now.toString(QStringLiteral("HH:mm"));
        if (!runBackup(plot(), now)) {
            const WriteResult& why = plotRunState().lastBackupFailure;
            failure += QStringLiteral("the hour backup at %1 failed: %2 %3; ").arg(time, why.path, why.error);
            return QStringLiteral("hour backup at %1 failed").arg(time);
        }
        const QString wrote = QDir::cleanPath(plotRunState().backedUpHour);
        if (wrote != expected)
            failure += QStringLiteral("the hour backup at %1 went into %2, not %3; ").arg(time, wrote, expected);
        if (expected != hour)
            noteEvent(QStringLiteral("backups into a further folder of the hour"));
        if (taken != nullptr)
            noteEvent(taken->atRisk ? QStringLiteral("backups setting another run's copy at risk aside")
                                    : QStringLiteral("backups over another run's held copy"));
        if (!aside.isEmpty()) {
            if (!QFileInfo(aside).isDir())
                failure += QStringLiteral("the copy at risk at %1 was not set aside as %2; ").arg(taken->folder, aside);
            taken->folder = aside;
        }
        m.wrote(run, wrote, atRisk, copyState(), noneOfTheLacked(m, run));
        holdsTheSitesFilesWithTheRunsChanges(m, run, wrote, failure);
        return QStringLiteral("hour backup at %1 into %2, %3")
            .arg(time, wrote.mid(m.site.size() + 1),
                 atRisk ? QStringLiteral("work unsaved") : QStringLiteral("nothing unsaved"));
    }

    // The save command answered with `sign`, which must say `expected`
    // with its OK button (said::keptFile) and nothing else; false, with the
    // failure noted, when the run did not move there.
    bool saveInto(const QString& sign, QString& failure, const QStringList& expected = {})
    {
        saidAsExpected(saveHearing(sign), expected, QStringLiteral("the save into ") + sign, failure);
        if (QDir::cleanPath(SiteFolder) == QFileInfo(sign).path())
            return true;
        failure += QStringLiteral("the save did not save into %1; ").arg(sign);
        return false;
    }

    // The save command answered with `path`; what it said with its OK
    // button meanwhile, in order.
    QStringList saveHearing(const QString& path)
    {
        mAnswers->savePath = path;
        mAnswers->hearingSave = true;
        plot().Command23.setValue(true);
        mAnswers->hearingSave = false;
        mAnswers->savePath.reset();
        return std::exchange(mAnswers->saidBySave, {});
    }

    // Notes in failure where `what` said otherwise than `expected`.
    static void saidAsExpected(const QStringList& heard, const QStringList& expected, const QString& what,
                               QString& failure)
    {
        if (heard == expected)
            return;
        const auto listed = [](const QStringList& texts) {
            return texts.isEmpty() ? QStringLiteral("nothing")
                                   : u'"' + texts.join(QStringLiteral("\" / \"")) + u'"';
        };
        failure += QStringLiteral("%1 said %2, where it should say %3; ").arg(what, listed(heard), listed(expected));
    }

    // The close box, OK to its question, its save dialog cancelled.
    void closeUnsaved(QString& failure)
    {
        mAnswers->closing = true;
        mAnswers->cancelSave = true;
        if (!platform::Unload(plot()))
            failure += QStringLiteral("the close box did not end the program; ");
        mAnswers->closing = false;
        mAnswers->cancelSave = false;
    }

    // The copies in the site folder's day folders as they lie now.
    static QStringList copiesOnDisk(const Model& m)
    {
        QStringList found;
        const QDir site(m.site);
        for (const QString& day : site.entryList({QStringLiteral("TVXBAK*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& copy : QDir(site.filePath(day)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                found << site.filePath(day) + u'/' + copy;
        }
        return found;
    }

    // Run `run` ends by the close box (its save dialog cancelled) or, with
    // `sessionEnd`, the session's end: exactly where it holds work unsaved
    // (`unsaved`) a session copy appears, which then holds all of it at
    // risk, its other copies held; where it holds none (a run that only
    // looked, or saved all it did) no copy and no hour folder appears,
    // whatever files the site or the copy it is on lacks.
    void closeChecked(Model& m, int run, bool unsaved, const QString& state, bool sessionEnd, const QString& what,
                      QString& failure)
    {
        const QString session = sessionCopyAt(m);
        const QStringList before = copiesOnDisk(m);
        if (sessionEnd)
            endTheSession();
        else
            closeUnsaved(failure);
        m.held(run);
        QStringList appeared = copiesOnDisk(m);
        appeared.removeIf([&before](const QString& copy) { return before.contains(copy); });
        const QStringList expected = unsaved ? QStringList{session} : QStringList{};
        if (appeared != expected)
            failure += QStringLiteral("%1 left %2, where %3; ")
                           .arg(what, appeared.isEmpty() ? QStringLiteral("no copy") : appeared.join(u' '),
                                unsaved ? QStringLiteral("the run's unsaved work belongs in ") + session
                                        : QStringLiteral("nothing was unsaved"));
        if (unsaved && QFileInfo(session).isDir()) {
            m.wrote(run, session, true, state, noneOfTheLacked(m, run));
            holdsTheSitesFilesWithTheRunsChanges(m, run, session, failure);
        } else {
            // A copy that appeared where nothing was unsaved holds work at
            // risk as its note says (the failure is noted above).
            for (const QString& copy : std::as_const(appeared)) {
                if (noteOf(copy).value_or(CopyNote{}).unsavedWork)
                    m.wrote(run, copy, true, state, noneOfTheLacked(m, run));
            }
        }
        noteEvent(unsaved ? QStringLiteral("closes keeping unsaved work") : QStringLiteral("closes with nothing unsaved"));
    }

    // Run `run` of the model, started already, makes the steps of `later`
    // (its backups checked by backUpAs) and ends as it says, a save over the
    // site's sign file into `sign`.
    void laterRunOn(Model& m, int run, const LaterRun& later, const QString& sign, const QString& name,
                    QString& failure, QStringList& log)
    {
        Plot& w = plot();
        // A run on a copy that lacked the settings files holds the values
        // it changes of them as unsaved work: no write puts them into the
        // copy.
        const bool lacking = m.of(run).opened && m.of(run).opened->lacksSettings();
        const auto work = [lacking] { return lacking ? siteWithDisplay() + producedSettingsFiles() : siteWithDisplay(); };
        QString saved = work();
        // Work unsaved: what its last complete save did not write, and rows
        // of the site's refused file, which no save writes.
        const auto unsavedNow = [&] { return work() != saved || keptRowsUnsaved(m, run); };
        // What a save over the site's sign file must say of that file.
        const auto keptSaid = [&m] {
            return m.refused ? QStringList{said::keptFile(said::Kept::LeftAsItIs, m.refused->name,
                                                          tableHoldsRowsOf(m.refused->name))}
                             : QStringList{};
        };
        User user(w, *mAnswers);
        user.backUp = [&](const Step& step) {
            clockForBackup(step);
            return backUpAs(m, run, unsavedNow(), failure);
        };
        // Halfway through a run that saves midway: a backup a few minutes
        // on, then the save over the site's sign file, which holds the
        // run's copies so far; the backups after it at the same hour write
        // into the folder the first took, whose copy of the sign file is
        // older than the save.
        const auto saveMidway = [&] {
            Step backup;
            backup.op = Op::Backup;
            backup.r[0] = 1;
            backup.r[1] = 1;
            user.run(backup);
            now = now.addSecs(60);
            const bool keptRows = rowsOfTheRefused(m, run);
            m.of(run).savedKeeping = true;
            if (saveInto(sign, failure, keptSaid())) {
                if (!keptRows)
                    m.held(run);
                m.savedSite(run);
                saved = work();
            }
            refusedStands(m, QStringLiteral("after the told run's save halfway"), failure);
            user.log << QStringLiteral("saved over its sign file");
            noteEvent(QStringLiteral("told runs saving halfway"));
        };
        const std::size_t midway = later.end == LaterEnd::SavedMidwayKilled ? later.steps.size() / 2
                                                                             : std::numeric_limits<std::size_t>::max();
        for (std::size_t k = 0; k < later.steps.size(); ++k) {
            if (k == midway)
                saveMidway();
            user.run(later.steps[k]);
            m.notedWritesOf(run);
            copyStillLacks(m, run, QStringLiteral("after step %1 of %2").arg(k + 1).arg(name), failure);
        }
        if (midway == later.steps.size())
            saveMidway();
        for (const QString& line : std::as_const(user.log))
            log << QStringLiteral("  %1: %2").arg(name, line);
        if (!user.problems.isEmpty())
            failure += name + QStringLiteral(": ") + user.problems.join(QStringLiteral("; ")) + QStringLiteral("; ");
        now = now.addSecs(3 * 60);
        const bool unsaved = unsavedNow();
        const bool keptRows = rowsOfTheRefused(m, run);
        if (later.end == LaterEnd::SavedThenKilled || later.end == LaterEnd::SavedThenClosed
            || later.end == LaterEnd::SavedElsewhereKilled)
            m.of(run).savedKeeping = true;
        const QString state = copyState();
        QString how;
        switch (later.end) {
        case LaterEnd::SavedThenKilled:
        case LaterEnd::SavedThenClosed:
            if (saveInto(sign, failure, keptSaid())) {
                if (!keptRows)
                    m.held(run);
                m.savedSite(run);
            }
            refusedStands(m, QStringLiteral("after ") + name + QStringLiteral("'s save"), failure);
            how = QStringLiteral("saved over its sign file, ");
            if (later.end == LaterEnd::SavedThenKilled) {
                how += QStringLiteral("killed");
                break;
            }
            closeChecked(m, run, keptRows, state, false, name + QStringLiteral("'s close after its save"), failure);
            how += QStringLiteral("closed");
            break;
        case LaterEnd::SavedElsewhereKilled: {
            const QString elsewhere = folder(QStringLiteral("saves/%1-%2").arg(++mSaves).arg(run));
            const QStringList carried =
                m.refused ? QStringList{said::keptFile(said::Kept::Carried, m.refused->name, keptRows, elsewhere)}
                          : QStringList{};
            if (saveInto(elsewhere + u'/' + kSignFile, failure, carried) && !keptRows)
                m.held(run);
            if (m.refused)
                failure += carriedAsItLies(*m.refused, elsewhere, QString());
            how = QStringLiteral("saved into a folder of its own, killed");
            break;
        }
        case LaterEnd::Killed:
            how = QStringLiteral("killed");
            break;
        case LaterEnd::SavedMidwayKilled:
            how = QStringLiteral("saved halfway, killed");
            break;
        case LaterEnd::ClosedUnsaved:
            closeChecked(m, run, unsaved, state, false, name + QStringLiteral("'s close"), failure);
            how = QStringLiteral("the close box, its save cancelled");
            break;
        case LaterEnd::LeftOpen:
            how = QStringLiteral("left open");
            break;
        }
        log << QStringLiteral("  %1 ends: %2").arg(name, how);
        copyStillLacks(m, run, QStringLiteral("after %1's end").arg(name), failure);
        endRun();
    }

    // The process record this program writes into its notes and register
    // (app_context.h) from now on: `record`, or its own for none.
    static void useProcessRecord(const QByteArray& record)
    {
        if (record.isEmpty())
            appServices().processRecord = {};
        else
            appServices().processRecord = [record] { return record; };
    }

    // The run goes on after its saves: the steps `after`, the hour backups
    // among them (and another program's backup, when `life` says), then its
    // end as `end` says; then what `life` says happens on the site folder
    // (afterTheRun). Each start of the site must name its copies at risk
    // whose runs have ended, newest first (Model); each copy the next start
    // names opens as a site holding what its run held when it wrote it.
    // "" when all of that holds; else what did not, with the problems of
    // the steps.
    QString goOnAndEnd(User& user, const std::vector<Step>& after, const RunEnd& end, const Afterlife& life,
                       QString& ending)
    {
        Plot& w = plot();
        Model m;
        m.site = QDir::cleanPath(SiteFolder);
        m.siteContent = workFilesIn(m.site);
        m.refused = mSiteRefused;
        const int run = m.newRun(kSignFile);
        // (The run saved its edits before.)
        m.of(run).savedKeeping = true;
        QString failure;
        now = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        // The site as the last complete save wrote it.
        QString saved = siteWithDisplay();
        const int savedAt = UndoPos;
        // Where another program takes the hour over, this run writes the
        // record of a process that has gone: the other program judges it
        // ended.
        QByteArray gone;
        if (life.takeOver) {
            m.processes.push_back(std::make_unique<OtherProgram>());
            gone = m.processes.back()->record();
            m.processes.back()->end();
            m.runs[static_cast<std::size_t>(run)].process = m.processes.back().get();
            useProcessRecord(gone);
        }
        // A kill followed by a restart of the machine: the run's notes
        // name this host under the boot before.
        if (life.restart) {
            m.runs[static_cast<std::size_t>(run)].rebooted = true;
            useProcessRecord(recordOfAnEarlierBoot());
            noteEvent(QStringLiteral("runs killed before a restart of the machine"));
        }
        const auto restoreRecord = qScopeGuard([] { useProcessRecord({}); });
        // Work unsaved: what the last complete save did not write, and rows
        // of a file the run keeps as it lies, which no save writes.
        const auto unsaved = [&] { return siteWithDisplay() != saved || keptRowsUnsaved(m, run); };
        user.backUp = [&](const Step& step) {
            clockForBackup(step);
            return backUpAs(m, run, unsaved(), failure);
        };
        // The other program: a run of its own (its run state and process)
        // that opened the site as this run did, backing up what this window
        // holds now.
        PlotRunState other;
        int otherRun = -1;
        const OtherProgram* otherProcess = nullptr;
        user.otherBackUp = [&](const Step&) {
            if (otherRun < 0) {
                m.processes.push_back(std::make_unique<OtherProgram>());
                otherRun = m.newRun(kSignFile, m.processes.back().get());
                otherProcess = m.processes.back().get();
                const PlotRunState& mine = plotRunState();
                other.startupEnd = mine.startupEnd;
                other.signWindow = mine.signWindow;
                other.coordinatesFile = mine.coordinatesFile;
                other.savedState = mine.savedState;
                other.writtenCoordinates = mine.writtenCoordinates;
                other.siteFile = mine.siteFile;
                other.siteSign = mine.siteSign;
            }
            // What the site's files held is noted once per process of the
            // test: the other program's copies say what this run last read
            // or saved, as the program's notes do here.
            m.of(otherRun).read = m.of(run).read;
            const bool atRisk = unsaved();
            std::swap(plotRunState(), other);
            useProcessRecord(otherProcess->record());
            const QString did = backUpAs(m, otherRun, atRisk, failure);
            useProcessRecord(gone);
            std::swap(plotRunState(), other);
            return QStringLiteral("another program's ") + did;
        };
        user.log << QStringLiteral("-- after the saves --");
        for (const Step& step : after) {
            user.run(step);
            m.notedWritesOf(run);
        }
        user.backUp = [](const Step&) { return QStringLiteral("no backup"); };
        user.otherBackUp = [](const Step&) { return QStringLiteral("no other program"); };
        if (!user.problems.isEmpty())
            failure += user.problems.join(QStringLiteral("; ")) + QStringLiteral("; ");

        // The end.
        QStringList how;
        if (end.undoToTheSave) {
            // Undo down to the place of the save, then Rdo up to it should
            // Undo have passed it; each as long as it moves.
            for (int was = -1; UndoPos > savedAt && UndoPos != was;) {
                was = UndoPos;
                w.Command60.setValue(true);
            }
            for (int was = -1; UndoPos < savedAt && UndoPos != was && w.Command61.Visible();) {
                was = UndoPos;
                w.Command61.setValue(true);
            }
            how << QStringLiteral("Undo and Rdo back to the place of the save");
        }
        // The site as the run ends it, which a save at the end writes and a
        // session copy holds (the windows the end closes after them may take
        // out what they held, as the placement window its picks).
        const QString atTheEnd = siteWithDisplay();
        const QString stateAtTheEnd = copyState();
        const bool keptRowsAtTheEnd = rowsOfTheRefused(m, run);
        // The sign file a save writes: the site's own, or one in a new folder
        // (now and then one that holds another site's TEXT.DAT, where the
        // site's refused file is spelt otherwise: the user registers the
        // site there over it, and the refused file must land on that name).
        QString sign;
        QString spelt;
        if (end.save == RunEnd::Save::OverItsSign) {
            sign = m.site + u'/' + kSignFile;
        } else if (end.save == RunEnd::Save::IntoANewFolder) {
            sign = folder(QStringLiteral("saves/%1-at-the-end").arg(++mSaves)) + u'/' + kSignFile;
            if (life.anotherSitesTexts)
                spelt = anotherSitesTextsIn(m, QFileInfo(sign).path(), how);
        }
        // What the save must say of the site's refused file: left as it lies
        // in the site, or carried into the new folder.
        QStringList keptSaid;
        if (m.refused && !sign.isEmpty())
            keptSaid << (end.save == RunEnd::Save::OverItsSign
                             ? said::keptFile(said::Kept::LeftAsItIs, m.refused->name, keptRowsAtTheEnd)
                             : said::keptFile(said::Kept::Carried, m.refused->name, keptRowsAtTheEnd,
                                              QFileInfo(sign).path()));
        const auto noteSaved = [&](const QStringList& heard) {
            saidAsExpected(heard, keptSaid, QStringLiteral("the save at the end into ") + sign, failure);
            if (QDir::cleanPath(SiteFolder) != QFileInfo(sign).path()) {
                failure += QStringLiteral("the save at the end did not save into %1; ").arg(sign);
                return;
            }
            if (m.refused && end.save == RunEnd::Save::IntoANewFolder)
                failure += carriedAsItLies(*m.refused, QFileInfo(sign).path(), spelt);
            saved = atTheEnd;
            if (!keptRowsAtTheEnd)
                m.held(run);
            if (end.save == RunEnd::Save::OverItsSign)
                m.savedSite(run);
        };
        // A clean end keeps the work unsaved in a session copy, which then
        // holds it alone; with nothing unsaved it keeps none. After a save
        // into a new folder it goes into that folder's day folder.
        const QString session = sessionCopyAt(m);
        const auto keptAtTheEnd = [&] {
            m.held(run);
            const bool unsavedAtTheEnd = atTheEnd != saved || keptRowsAtTheEnd;
            const bool moved = end.save == RunEnd::Save::IntoANewFolder;
            const QString kept = moved ? QFileInfo(sign).path() + session.mid(m.site.size()) : session;
            if (unsavedAtTheEnd != QFileInfo(kept).isDir())
                failure += unsavedAtTheEnd ? QStringLiteral("the clean end kept no copy at %1; ").arg(kept)
                                           : QStringLiteral("the clean end with nothing unsaved kept a copy at %1; ")
                                                 .arg(kept);
            if (unsavedAtTheEnd && !moved)
                m.wrote(run, session, true, stateAtTheEnd, noneOfTheLacked(m, run));
        };
        mAnswers->anotherSite = !spelt.isEmpty();
        if (end.finish != RunEnd::Finish::CloseBox && !sign.isEmpty()) {
            noteSaved(saveHearing(sign));
            how << QStringLiteral("saved into ") + sign;
        }
        switch (end.finish) {
        case RunEnd::Finish::Kill:
            how << QStringLiteral("killed");
            break;
        case RunEnd::Finish::CloseBox: {
            mAnswers->closing = true;
            mAnswers->cancelSave = sign.isEmpty();
            mAnswers->hearingSave = true;
            if (!sign.isEmpty())
                mAnswers->savePath = sign;
            const bool closed = platform::Unload(w);
            mAnswers->closing = false;
            mAnswers->cancelSave = false;
            mAnswers->hearingSave = false;
            mAnswers->savePath.reset();
            const QStringList heard = std::exchange(mAnswers->saidBySave, {});
            if (!closed)
                failure += QStringLiteral("the close box did not end the program; ");
            if (!sign.isEmpty())
                noteSaved(heard);
            else
                saidAsExpected(heard, {}, QStringLiteral("the close box"), failure);
            keptAtTheEnd();
            how << (sign.isEmpty() ? QStringLiteral("the close box, its save cancelled")
                                   : QStringLiteral("the close box, saving into ") + sign);
            break;
        }
        case RunEnd::Finish::SessionEnd:
            endTheSession();
            keptAtTheEnd();
            how << QStringLiteral("the session's end");
            break;
        }
        mAnswers->anotherSite = false;
        user.log << QStringLiteral("the run ends: ") + how.join(QStringLiteral(", "));
        endRun();
        useProcessRecord({});
        ending = QStringLiteral("%1, %2; %3")
                     .arg(end.save != RunEnd::Save::None ? QStringLiteral("saved")
                          : end.undoToTheSave            ? QStringLiteral("taken back")
                                                         : QStringLiteral("unsaved"),
                          end.finish == RunEnd::Finish::Kill ? QStringLiteral("killed") : QStringLiteral("ended"),
                          m.named(run).empty() ? QStringLiteral("nothing at risk") : QStringLiteral("work at risk"));
        failure += afterTheRun(m, life, user.log);
        for (const std::unique_ptr<OtherProgram>& process : m.processes)
            process->end();
        return failure;
    }

    // Of a copy's state (copyState), the tables and coordinates alone: the
    // rows of points, lines, texts, strokes and coordinates.
    static QString tablesOf(const QString& state)
    {
        QStringList rows;
        for (const QString& row : state.split(u'\n')) {
            if (!row.isEmpty() && QStringLiteral("PLTSZ").contains(row.front()))
                rows << row;
        }
        return rows.join(u'\n');
    }

    // The copy of `named` the road back takes: of the run of the copy named
    // first, its newest for pick 0, else the one pick - 1 counts to among
    // its copies named, oldest first.
    static ModelCopy roadBackFrom(const std::vector<ModelCopy*>& named, std::uint32_t pick)
    {
        if (pick == 0)
            return *Model::newestOf(named, named.front()->run);
        std::vector<const ModelCopy*> ofRun;
        for (const ModelCopy* copy : named) {
            if (copy->run == named.front()->run)
                ofRun.push_back(copy);
        }
        std::sort(ofRun.begin(), ofRun.end(), [](const ModelCopy* a, const ModelCopy* b) { return a->seq < b->seq; });
        return *ofRun[(pick - 1) % ofRun.size()];
    }

    // Leaves every copy of the sequence's run as the version before left
    // its copies (leaveAsTheVersionBefore), where one of them holds work at
    // risk: a run of the version before wrote no note with a run's count.
    void leaveRunAsTheVersionBefore(Model& m, QString& failure, QStringList& log)
    {
        if (std::none_of(m.copies.begin(), m.copies.end(),
                         [](const ModelCopy& copy) { return copy.run == 0 && copy.atRisk; }))
            return;
        for (ModelCopy& copy : m.copies) {
            if (copy.run != 0)
                continue;
            if (!leaveAsTheVersionBefore(copy.folder)) {
                failure += QStringLiteral("the copy %1 could not be left as the version before; ").arg(copy.folder);
                continue;
            }
            copy.earlierVersion = true;
            copy.keptTold = false;
            copy.read.reset();
            copy.lacks = kLackedByTheVersionBefore;
            log << QStringLiteral("%1 left as the version before left its copies").arg(copy.folder);
        }
        noteEvent(QStringLiteral("runs whose copies were left as the version before"));
    }

    // The day and the second of the day that a copy's place gives: its day
    // folder's date, and an hour folder's hour or a session copy's time,
    // either as set aside (EARLIER-<name>).
    static std::pair<QDate, int> placeInTime(const QString& folder)
    {
        const QFileInfo place(folder);
        const QDate day = QDate::fromString(QFileInfo(place.path()).fileName().mid(6), QStringLiteral("yyyyMMdd"));
        QString name = place.fileName();
        if (name.startsWith(QStringLiteral("EARLIER-")))
            name = name.mid(8);
        if (name.startsWith(QStringLiteral("SESSION-")))
            return {day, QTime::fromString(name.mid(8, 6), QStringLiteral("HHmmss")).msecsSinceStartOfDay() / 1000};
        return {day, name.section(u'-', 0, 0).toInt() * 3600};
    }

    // Whether `copy` is not newer than `than`, a copy of the same run: the
    // copy itself, or one of a smaller count where both notes give it, else
    // of an earlier day and second by their places. Copies their places do
    // not tell apart (two hour folders of one hour, without counts) are
    // not: either may be the newer.
    static bool notNewerOfItsRun(const ModelCopy& copy, const ModelCopy& than)
    {
        if (copy.folder == than.folder)
            return true;
        if (!copy.earlierVersion && !than.earlierVersion)
            return copy.seq <= than.seq;
        return placeInTime(copy.folder) < placeInTime(than.folder);
    }

    // Whether the road back from `back` holds `copy`: a copy of back's run
    // not newer than it; where back's run was opened from a copy whose note
    // gives its count, a copy of that copy's run of no greater count, and so
    // on back along the copies opened. A copy opened that gives no count
    // names none of its run: those stay as they were.
    static bool heldByRoadBack(const Model& m, const ModelCopy& copy, const ModelCopy& back)
    {
        if (copy.run == back.run)
            return notNewerOfItsRun(copy, back);
        bool names = back.namesOpened;
        for (const ModelRun* run = &m.of(back.run); names && run->opened && run->opened->hasSeq;
             run = &m.of(run->opened->run)) {
            if (copy.run == run->opened->run)
                return !copy.earlierVersion && copy.seq <= run->opened->seq;
            names = run->opened->namesItsOpened;
        }
        return false;
    }

    // Each copy of `named` opens as a site (its start names nothing) that
    // holds what its run held when it wrote it.
    // With `look`, the first of them, only looked at, ends so: it leaves no
    // copy, whatever files it lacks.
    void opensAsHeld(Model& m, const std::vector<ModelCopy*>& named, QString& failure, QStringList& log,
                     Afterlife::LookOnly look = Afterlife::LookOnly::None)
    {
        for (const ModelCopy* copy : named) {
            if (!startNamed(m, copy->folder + u'/' + kSignFile, -1, QStringLiteral("the start of ") + copy->folder,
                            failure, log))
                continue;
            const QString held = copyState();
            noteEvent(QStringLiteral("named copies opened as sites"));
            if (copy->earlierVersion || copy->settingsOfTheSite ? !reopenedAsHeld(tablesOf(copy->state), tablesOf(held))
                                                                : !reopenedAsHeld(copy->state, held))
                failure += QStringLiteral("the copy %1 does not hold the site as the run held it: %2; ")
                               .arg(copy->folder, firstRowDifference(copy->state, held));
            if (const Afterlife::LookOnly end = std::exchange(look, Afterlife::LookOnly::None);
                end != Afterlife::LookOnly::None) {
                now = now.addSecs(60);
                const bool lacking = !copy->lacks.isEmpty();
                closeChecked(m, m.newRun(kSignFile), false, held, end == Afterlife::LookOnly::SessionEnd,
                             QStringLiteral("the close of %1 after only looking").arg(copy->folder), failure);
                log << QStringLiteral("the start of %1 closes after only looking").arg(copy->folder);
                if (lacking)
                    noteEvent(QStringLiteral("closes after only looking at a copy lacking files"));
            }
        }
    }

    // What `life` says happens on the site folder after the run's end, each
    // start checked by startNamed: another site of the folder opened,
    // edited and ended; another program's run left open; a start with the
    // clock far ahead; the next start, days on, whose named copies each
    // open as the site their run held; a run told of them; the other
    // program's process ended and a start after it; the road back from the
    // newest named copy of a run and a start after it, the site then
    // holding that copy's state. "" when all of that holds.
    QString afterTheRun(Model& m, const Afterlife& life, QStringList& log)
    {
        QString failure;
        const QString sign = m.site + u'/' + kSignFile;
        const auto later = [this](int minutes) { now = now.addSecs(60 * minutes); };

        // The site loses some of its parcel attribute and settings files (a
        // copy of it made without them): every start after reads it so.
        if (!life.siteLacks.isEmpty()) {
            for (const QString& name : life.siteLacks)
                QFile::remove(platform::findFileNoCase(m.site, name));
            m.siteContent = workFilesIn(m.site);
            log << QStringLiteral("the site folder loses its %1").arg(life.siteLacks.join(u' '));
            noteEvent(QStringLiteral("sites losing settings or attribute files after the run's end"));
        }

        // Another site of the folder: a SIMA file of another name in it.
        if (life.otherSite) {
            const QString otherSite = QStringLiteral("B.SIM");
            const QString file = m.site + u'/' + otherSite;
            QFile::remove(file);
            if (!QFile::copy(m.site + QStringLiteral("/ZAHYO.SIM"), file))
                return QStringLiteral("the other site's file could not be made; ");
            later(5);
            const int run = m.newRun(otherSite);
            if (!startNamed(m, file, run, QStringLiteral("the other site's start"), failure, log))
                return failure;
            laterRunOn(m, run, *life.otherSite, file, QStringLiteral("the other site"), failure, log);
            if (life.otherSiteAgain) {
                later(5);
                const std::optional<std::vector<ModelCopy*>> again = startNamed(
                    m, file, m.newRun(otherSite), QStringLiteral("the other site's next start"), failure, log);
                if (!again)
                    return failure;
                noteEvent(QStringLiteral("copies of the other site named at its own start"),
                          static_cast<int>(again->size()));
                endRun();
            }
        }

        // Another program on the site, with its own process, left open.
        if (life.otherProgram) {
            later(5);
            m.processes.push_back(std::make_unique<OtherProgram>());
            const OtherProgram& process = *m.processes.back();
            if (!process.running())
                return failure + QStringLiteral("the other program's process did not start; ");
            useProcessRecord(process.record());
            const int run = m.newRun(kSignFile, &process);
            const bool started =
                startNamed(m, sign, run, QStringLiteral("another program's start"), failure, log).has_value();
            if (started)
                laterRunOn(m, run, *life.otherProgram, sign, QStringLiteral("another program"), failure, log);
            useProcessRecord({});
            if (!started)
                return failure;
        }

        // A start with the clock far ahead, then the clock set right.
        if (life.clockAhead) {
            const QDateTime right = now;
            now = now.addDays(400 + static_cast<int>(life.clockAhead->steps.size()) * 50);
            noteEvent(QStringLiteral("starts with the clock ahead"));
            const int run = m.newRun(kSignFile);
            if (!startNamed(m, sign, run, QStringLiteral("a start with the clock ahead"), failure, log))
                return failure;
            laterRunOn(m, run, *life.clockAhead, sign, QStringLiteral("the run with the clock ahead"), failure, log);
            now = right.addSecs(10 * 60);
        }

        // The next start, days on, and each copy it names opened as a site.
        if (life.days > 0) {
            now = QDateTime(now.date().addDays(life.days), QTime(8, 30));
            noteEvent(QStringLiteral("next starts days later"));
        }
        else
            later(10);
        const int next = m.newRun(kSignFile);
        if (life.removes != 0) {
            const std::vector<ModelCopy*> named = m.named(next);
            if (!named.empty()) {
                ModelCopy& gone = *named.back();
                const QString was = gone.folder;
                if (life.removes == 1) {
                    QDir(was).removeRecursively();
                } else {
                    QDir().rename(was, freeName(m.site + QStringLiteral("/kept-") + QFileInfo(was).fileName()));
                }
                const bool deleted = life.removes == 1;
                log << QStringLiteral("the user %1 %2")
                           .arg(deleted ? QStringLiteral("deletes") : QStringLiteral("moves out"), was);
                noteEvent(deleted ? QStringLiteral("named copies deleted")
                                  : QStringLiteral("named copies moved out of their day folder"));
                std::erase_if(m.copies, [&was](const ModelCopy& copy) { return copy.folder == was; });
            }
        }
        if (life.earlierVersionCopy)
            leaveRunAsTheVersionBefore(m, failure, log);
        const std::optional<std::vector<ModelCopy*>> named =
            startNamed(m, sign, next, QStringLiteral("the next start"), failure, log);
        if (!named)
            return failure;
        if (life.lookAtSite != Afterlife::LookOnly::None) {
            later(2);
            closeChecked(m, next, false, copyState(), life.lookAtSite == Afterlife::LookOnly::SessionEnd,
                         QStringLiteral("the next start's close after only looking"), failure);
            log << QStringLiteral("the next start's run closes after only looking");
        }
        opensAsHeld(m, *named, failure, log, life.lookAtCopy);

        // The oldest copy named opened as a site and saved into a folder of
        // its own: its work is not back in its site, and it stays named. The
        // site's refused file, which the copy's chain kept, goes along as it
        // lies.
        if (life.copySavedElsewhere && !named->empty()) {
            const QString copy = named->back()->folder;
            const bool keptTold = named->back()->keptTold;
            later(5);
            if (!startNamed(m, copy + u'/' + kSignFile, -1, QStringLiteral("the start of ") + copy, failure, log))
                return failure;
            const QString elsewhere = folder(QStringLiteral("saves/%1-copy").arg(++mSaves));
            const QString spelt = life.anotherSitesTexts ? anotherSitesTextsIn(m, elsewhere, log) : QString();
            mAnswers->anotherSite = !spelt.isEmpty();
            const bool saved = saveInto(elsewhere + u'/' + kSignFile, failure,
                                        m.refused ? QStringList{said::keptFile(
                                                        said::Kept::CarriedFromTheCopysSite, m.refused->name,
                                                        tableHoldsRowsOf(m.refused->name), elsewhere, keptTold)}
                                                  : QStringList{});
            mAnswers->anotherSite = false;
            if (!saved)
                return failure;
            if (m.refused) {
                failure += carriedAsItLies(*m.refused, elsewhere, spelt);
                noteEvent(QStringLiteral("copies saved elsewhere carrying the site's refused file"));
            }
            log << QStringLiteral("the copy %1 saved into a folder of its own").arg(copy);
            noteEvent(QStringLiteral("named copies saved into a folder of their own"));
            endRun();
        }

        // A run told of them.
        if (life.nextRun) {
            later(5);
            const int run = m.newRun(kSignFile);
            if (!startNamed(m, sign, run, QStringLiteral("the told run's start"), failure, log))
                return failure;
            laterRunOn(m, run, *life.nextRun, sign, QStringLiteral("the told run"), failure, log);
        }

        // The other programs end, and the next start names their copies.
        for (const std::unique_ptr<OtherProgram>& process : m.processes) {
            if (process->running()) {
                process->end();
                log << QStringLiteral("another program's process ends");
            }
        }
        later(5);
        const std::optional<std::vector<ModelCopy*>> last =
            startNamed(m, sign, m.newRun(kSignFile), QStringLiteral("the start after"), failure, log);
        if (!last)
            return failure;
        opensAsHeld(m, *last, failure, log);
        for (const ModelCopy* copy : *last) {
            if (m.runs[static_cast<std::size_t>(copy->run)].process != nullptr)
                noteEvent(QStringLiteral("copies of runs of other processes named once those ended"));
            if (life.nextRun
                && (life.nextRun->end == LaterEnd::SavedThenKilled || life.nextRun->end == LaterEnd::SavedThenClosed))
                noteEvent(QStringLiteral("copies named again after a told run's save"));
        }

        // The road back from a named copy of the run whose copy is named
        // first (its newest, or one drawn), or from the newest copy of a run
        // on that copy (workOnTheCopy).
        if (life.roadBack && !last->empty()) {
            // (Of the sequence's run, where life says so and one is named;
            // for two road backs, of the run with the most copies named that
            // give their counts, where one has two.)
            std::vector<ModelCopy*> from = *last;
            const auto ofRun = [&last](int run) {
                std::vector<ModelCopy*> copies;
                std::copy_if(last->begin(), last->end(), std::back_inserter(copies),
                             [run](const ModelCopy* copy) { return copy->run == run && !copy->earlierVersion; });
                return copies;
            };
            if (life.roadBackOfTheRun) {
                std::vector<ModelCopy*> ofTheRun;
                std::copy_if(last->begin(), last->end(), std::back_inserter(ofTheRun),
                             [](const ModelCopy* copy) { return copy->run == 0; });
                if (!ofTheRun.empty())
                    from = ofTheRun;
            } else if (life.secondRoadBack) {
                for (const ModelCopy* copy : *last) {
                    if (const std::vector<ModelCopy*> copies = ofRun(copy->run);
                        copies.size() >= 2 && copies.size() > ofRun(from.front()->run).size())
                        from = copies;
                }
            }
            ModelCopy back = roadBackFrom(from, life.roadBackPick);
            if (life.onCopy) {
                const std::optional<ModelCopy> worked = workOnTheCopy(m, back, life, failure, log);
                if (!worked)
                    return failure;
                back = *worked;
            }
            if (!roadBack(m, back, life, false, failure, log))
                return failure;
            if (life.secondRoadBack && !secondRoadBack(m, back, life, failure, log))
                return failure;
        }

        // The other site's newest named copy saved into the site's folder
        // over its sign file (asked as over another site): its SIMA file
        // holds none of that, so the other site's next start names it
        // still.
        if (life.otherSite && life.otherSiteCopySaved) {
            const QString otherSite = QStringLiteral("B.SIM");
            const std::vector<ModelCopy*> ofOther = m.named(m.newRun(otherSite));
            if (!ofOther.empty()) {
                const QString copy = ofOther.front()->folder;
                later(5);
                if (!startNamed(m, copy + u'/' + kSignFile, -1, QStringLiteral("the start of ") + copy, failure,
                                log))
                    return failure;
                // The site's refused file, which the copy's chain kept, stays
                // as it lies, said as the copy lacking its rows (with the copy
                // named where it holds rows of it).
                const bool keptTold = ofOther.front()->keptTold;
                mAnswers->anotherSite = true;
                const bool saved =
                    saveInto(sign, failure,
                             m.refused ? QStringList{said::keptFile(said::Kept::LeftByTheRoadBack, m.refused->name,
                                                                    tableHoldsRowsOf(m.refused->name), copy, keptTold)}
                                       : QStringList{});
                mAnswers->anotherSite = false;
                if (!saved)
                    return failure;
                m.savedSite(m.newRun(kSignFile));
                refusedStands(m, QStringLiteral("after the other site's copy was saved over the site's sign file"),
                              failure);
                log << QStringLiteral("the other site's copy %1 saved over the site's sign file").arg(copy);
                noteEvent(QStringLiteral("copies of the other site saved over the site's sign file"));
                endRun();
                later(5);
                if (!startNamed(m, m.site + u'/' + otherSite, m.newRun(otherSite),
                                QStringLiteral("the other site's start after its copy was saved"), failure, log))
                    return failure;
            }
        }
        refusedStands(m, QStringLiteral("at the end"), failure);
        endRun();
        return failure;
    }

    // After the road back from `first`, which took it back: a newer copy of
    // the same run that the site's start names (the newest) taken back too, the copy given back first dismissed (deleted or
    // moved out of its day folder) or its files touched, and a sync tool
    // setting the time of every file of the site folder, copies included,
    // to one time or to times in reverse order, as life says. Whatever
    // those times and that copy, the second road back tells nothing of
    // what the first gave back (workNotKnown). False where the sequence
    // cannot go on (the failure noted).
    bool secondRoadBack(Model& m, const ModelCopy& first, const Afterlife& life, QString& failure, QStringList& log)
    {
        if (!m.givenBack || m.givenBack->copy.folder != first.folder)
            return true;
        // Of the newer copies of the run named, the newest of those that
        // hold otherwise a file the first one gave back otherwise than its
        // run had read it (only what was given back tells that file's work
        // from another's), else the newest.
        const std::vector<ModelCopy*> named = m.named(m.newRun(kSignFile));
        const WorkFiles site = workFilesIn(m.site);
        const auto onlyGivenBackTells = [&](const ModelCopy& copy) {
            const WorkFiles held = workFilesIn(copy.folder);
            for (const QString& name : m.givenBack->files.keys()) {
                if (first.read && site.value(name) != first.read->value(name)
                    && heldAsRead(name, held.value(name)) != heldAsRead(name, site.value(name)))
                    return true;
            }
            return false;
        };
        const ModelCopy* next = nullptr;
        for (const ModelCopy* copy : named) {
            if (copy->run != first.run || copy->earlierVersion || first.earlierVersion || copy->seq <= first.seq)
                continue;
            const bool better = next == nullptr || (onlyGivenBackTells(*copy) && !onlyGivenBackTells(*next))
                                || (onlyGivenBackTells(*copy) == onlyGivenBackTells(*next) && copy->seq > next->seq);
            if (better)
                next = copy;
        }
        if (next == nullptr)
            return true;
        const ModelCopy back = *next;
        const QString given = first.folder;
        switch (life.dismissGiven) {
        case Afterlife::Dismissal::None: break;
        case Afterlife::Dismissal::Delete:
            QDir(given).removeRecursively();
            break;
        case Afterlife::Dismissal::MoveOut:
            QDir().rename(given, freeName(m.site + QStringLiteral("/kept-") + QFileInfo(given).fileName()));
            break;
        case Afterlife::Dismissal::Touch:
            if (!touchFiles(given, QDateTime::currentDateTime().addSecs(1800)))
                failure += QStringLiteral("the files of %1 could not be touched; ").arg(given);
            break;
        }
        if (life.dismissGiven == Afterlife::Dismissal::Delete || life.dismissGiven == Afterlife::Dismissal::MoveOut)
            std::erase_if(m.copies, [&given](const ModelCopy& copy) { return copy.folder == given; });
        if (life.dismissGiven != Afterlife::Dismissal::None) {
            static const QStringList kHow = {QString(), QStringLiteral("deletes"), QStringLiteral("moves out"),
                                             QStringLiteral("touches the files of")};
            log << QStringLiteral("the user %1 %2, given back").arg(kHow[static_cast<int>(life.dismissGiven)], given);
            noteEvent(QStringLiteral("copies given back then dismissed or touched"));
        }
        if (life.sync != Afterlife::Sync::None) {
            syncTimes(m, life.sync == Afterlife::Sync::ReverseOrder, failure);
            log << QStringLiteral("a sync tool sets the time of every file of the site folder%1")
                       .arg(life.sync == Afterlife::Sync::ReverseOrder ? QStringLiteral(", in reverse order")
                                                                       : QStringLiteral(" to one time"));
            noteEvent(QStringLiteral("sync tools setting the times between two road backs"));
        }
        noteEvent(QStringLiteral("second road backs of the same run"));
        return roadBack(m, back, life, true, failure, log);
    }

    // A sync tool sets the time of every file in the site folder and below
    // it to one time two days ago, or (`reverse`) to times a minute apart
    // from then in the reverse order of the times they had.
    static void syncTimes(Model& m, bool reverse, QString& failure)
    {
        std::vector<std::pair<QDateTime, QString>> files;
        QDirIterator all(m.site, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString path = all.next();
            files.emplace_back(QFileInfo(path).lastModified(), path);
        }
        std::sort(files.begin(), files.end());
        const QDateTime then = QDateTime::currentDateTime().addDays(-2);
        for (std::size_t k = 0; k < files.size(); ++k) {
            const QDateTime when = reverse ? then.addSecs(60 * static_cast<qint64>(files.size() - 1 - k)) : then;
            if (!setModifiedTime(files[k].second, when))
                failure += QStringLiteral("the sync tool could not set the time of %1; ").arg(files[k].second);
        }
        m.timesSynced = true;
    }

    // A run on the named copy `opened`: started through its sign file, the
    // steps of life.onCopy (its backups go into the site's day folders),
    // killed or closed there; then the site's start, which must name the
    // run's copies at risk among the others, each opening as the run held
    // it (where the copy lacked the settings files, the site's with the
    // run's changes). The copy the road back then takes: the newest of
    // those named where life says so, else the copy opened; nullopt, the
    // failure noted, where a start did not go so.
    std::optional<ModelCopy> workOnTheCopy(Model& m, const ModelCopy& opened, const Afterlife& life, QString& failure,
                                           QStringList& log)
    {
        const QString folder = opened.folder;
        const int run = m.newRun(kSignFile);
        m.of(run).opened = OpenedCopy{opened.run,          opened.seq,   !opened.earlierVersion, opened.read,
                                      workFilesIn(folder), opened.lacks, folder, {}, opened.namesOpened, opened.keptTold};
        now = now.addSecs(5 * 60);
        if (!startNamed(m, folder + u'/' + kSignFile, -1, QStringLiteral("the start of ") + folder, failure, log))
            return std::nullopt;
        openedLacking(m, run, QStringLiteral("the run on the copy ") + folder, failure);
        if (life.settingsEditedElsewhere && m.of(run).opened->lacked.contains(sitefiles::name(sitefiles::kSettings)))
            anotherProgramEditsSettings(m, log);
        // Where the copy lacks the settings files, the run also changes
        // settings in 条件 and answers the tile question, each before its
        // last step (a kill's backup, which catches them).
        LaterRun onCopy = *life.onCopy;
        if (m.of(run).opened->lacksSettings()) {
            for (const Step& step : life.onLackingCopy) {
                const std::size_t place = onCopy.steps.empty() ? 0 : step.r[7] % onCopy.steps.size();
                onCopy.steps.insert(onCopy.steps.begin() + static_cast<std::ptrdiff_t>(place), step);
            }
        }
        laterRunOn(m, run, onCopy, folder + u'/' + kSignFile, QStringLiteral("the run on the copy"), failure, log);
        noteEvent(m.of(run).opened->lacksSettings() ? QStringLiteral("runs on an opened copy lacking the settings files")
                                                    : QStringLiteral("runs on an opened copy"));
        now = now.addSecs(5 * 60);
        const std::optional<std::vector<ModelCopy*>> named =
            startNamed(m, m.site + u'/' + kSignFile, m.newRun(kSignFile),
                       QStringLiteral("the start after the run on a copy"), failure, log);
        if (!named)
            return std::nullopt;
        std::vector<ModelCopy*> ofRun;
        std::copy_if(named->begin(), named->end(), std::back_inserter(ofRun),
                     [run](const ModelCopy* copy) { return copy->run == run; });
        opensAsHeld(m, ofRun, failure, log);
        if (!ofRun.empty())
            noteEvent(QStringLiteral("copies of runs on an opened copy named at the site's start"),
                      static_cast<int>(ofRun.size()));
        if (life.backFromWorked && !ofRun.empty())
            return *Model::newestOf(ofRun, run);
        if (const ModelCopy* again = m.at(folder))
            return *again;
        failure += QStringLiteral("the copy %1 opened is no longer known; ").arg(folder);
        return std::nullopt;
    }

    // ---- the site's file its reader refuses

    // Whether the tables hold rows that the writer of the file `name`
    // would write (TEXT.DAT: a text; LINE.DAT: a line).
    static bool tableHoldsRowsOf(const QString& name)
    {
        return name == sitefiles::name(sitefiles::kTextDat) ? TxtCount > 0 : LineNext > 1;
    }

    // Whether `run`, the run open now, holds rows of the site's refused
    // file, which no save writes (a save into the site leaves the file as
    // it lies, one into another folder carries it there as it lies): a save
    // now leaves them unsaved.
    static bool rowsOfTheRefused(const Model& m, int run)
    {
        return m.keeps(run) && tableHoldsRowsOf(m.refused->name);
    }

    // Whether such rows are unsaved now: the run saved since it read its
    // tables (a run on a copy read the copy's rows, which the copy holds).
    static bool keptRowsUnsaved(const Model& m, int run)
    {
        return rowsOfTheRefused(m, run) && m.of(run).savedKeeping;
    }

    // The site's refused file still lies in the site folder as it lay.
    static void refusedStands(const Model& m, const QString& when, QString& failure)
    {
        if (!m.refused)
            return;
        if (const QString wrong = holdsAsItLies(*m.refused, m.site, m.refused->spelt); !wrong.isEmpty())
            failure += QStringLiteral("%1, the site folder holds %2; ").arg(when, wrong);
    }

    // The folder a save of the site is about to go into holds another
    // site's TEXT.DAT, where the site's refused file is spelt otherwise:
    // the user registers the site there over it (asked as over another
    // site's data). Its spelling there; "" where none was made.
    QString anotherSitesTextsIn(const Model& m, const QString& folder, QStringList& log)
    {
        const QString texts = sitefiles::name(sitefiles::kTextDat);
        if (!m.refused || m.refused->name != texts || m.refused->spelt == texts)
            return {};
        if (!writeBytes(folder + u'/' + texts, platform::toCp932(QStringLiteral(" 1,   1000.00,   2000.00,他の現場, 1\r\n"))))
            return {};
        log << QStringLiteral("%1 holds another site's %2").arg(folder, texts);
        noteEvent(QStringLiteral("saves carrying a refused file into a folder holding it in another letter case"));
        return texts;
    }

    // ---- the files a copy lacked

    // Another program (an editor, another surveying tool) changes one value
    // of the site's tavelcor.jkn while a run is on a copy that lacks it:
    // the backup interval, written in a form of its own. A run that
    // merges its changes into the site's file keeps it; one that writes its
    // own file whole does not.
    void anotherProgramEditsSettings(Model& m, QStringList& log)
    {
        const QString path = platform::findFileNoCase(m.site, sitefiles::name(sitefiles::kSettings));
        const QByteArray bytes = fileBytes(path);
        QList<QByteArray> lines = bytes.split('\n');
        constexpr int kBackupLine = 11;
        if (lines.size() <= kBackupLine + 1)
            return;
        const QByteArray was = lines[kBackupLine].trimmed();
        lines[kBackupLine] = (was == "1" ? QByteArray("3") : QByteArray("1")) + '\r';
        if (!writeBytes(path, lines.join('\n'))
            || !setModifiedTime(path, QDateTime::currentDateTime().addSecs(3600)))
            return;
        m.siteContent = workFilesIn(m.site);
        log << QStringLiteral("another program sets the site's backup interval to %1 in its tavelcor.jkn")
                   .arg(QString::fromLatin1(lines[kBackupLine].trimmed()));
        noteEvent(QStringLiteral("site settings files changed by another program while a run is on a copy lacking them"));
    }

    // Right after run `run` opened a copy that lacked files (the parcel
    // attributes, the settings files): what its writers give for each of
    // them is noted as what it has written so far, and it must work with
    // its site's values of each from the moment it opens (the site's file
    // as its reader reads it), where the site has one.
    void openedLacking(Model& m, int run, const QString& what, QString& failure)
    {
        OpenedCopy& opened = *m.of(run).opened;
        if (opened.lacked.isEmpty())
            return;
        const std::map<QString, QByteArray> produced = producedLackableFileBytes();
        for (const QString& name : std::as_const(opened.lacked)) {
            const auto found = produced.find(name);
            const QByteArray held = found != produced.end() ? found->second : QByteArray();
            opened.asWritten[name] = held;
            const QString path = platform::findFileNoCase(m.site, name);
            if (!QFileInfo::exists(path))
                continue;
            const QByteArray site = fileBytes(path);
            if (heldAsRead(name, held) != heldAsRead(name, site))
                failure += QStringLiteral("%1, which lacks %2, does not hold the site's values of it as it opens: %3; ")
                               .arg(what, name, firstLineDifference(site, held));
        }
        noteEvent(QStringLiteral("runs opened on a copy lacking files"));
    }

    // The file `name` the copy run `run` was opened on lacked, as the run's
    // write of it into one of its copies gives it: the site's file as it is
    // now with the values the run changed since it last wrote into the
    // site, byte for byte otherwise; where the site has none, the run's own
    // whole, as for any site without it (a write into the site itself
    // writes it only where the run changed it: siteFileWithChangesOnly).
    QByteArray lackedFileAsWritten(const Model& m, int run, const QString& name,
                                   const std::map<QString, QByteArray>& produced) const
    {
        const OpenedCopy& opened = *m.of(run).opened;
        const auto written = opened.asWritten.find(name);
        const auto found = produced.find(name);
        const QByteArray runs = found != produced.end() ? found->second : QByteArray();
        const QString site = platform::findFileNoCase(m.site, name);
        if (!QFileInfo::exists(site))
            return runs;
        return siteFileWithChangesOnly(fileBytes(site), written != opened.asWritten.end() ? written->second : QByteArray(),
                                       runs);
    }

    // The files the copy run `run` was opened on lacked that a copy the
    // run writes now holds none of (lackedFileAsWritten gives no bytes).
    QStringList noneOfTheLacked(const Model& m, int run) const
    {
        QStringList none;
        const ModelRun& r = m.of(run);
        if (!r.opened)
            return none;
        const std::map<QString, QByteArray> produced = producedLackableFileBytes();
        for (const QString& name : r.opened->lacked) {
            if (lackedFileAsWritten(m, run, name, produced).isEmpty())
                none << name;
        }
        return none;
    }

    // Each file the copy run `run` was opened on lacked, in the copy at
    // `folder` that the run has just written (an hour folder, a session
    // copy): the site's file with the values the run changed, and nothing
    // else (lackedFileAsWritten).
    void holdsTheSitesFilesWithTheRunsChanges(const Model& m, int run, const QString& folder, QString& failure)
    {
        const ModelRun& r = m.of(run);
        if (!r.opened || r.opened->lacked.isEmpty())
            return;
        const std::map<QString, QByteArray> produced = producedLackableFileBytes();
        for (const QString& name : r.opened->lacked) {
            const QByteArray wanted = lackedFileAsWritten(m, run, name, produced);
            const QByteArray held = fileBytes(platform::findFileNoCase(folder, name));
            if (held != wanted)
                failure += QStringLiteral("the copy %1 of a run on a copy that lacked %2 does not hold the site's "
                                          "file with the run's changes alone: %3; ")
                               .arg(folder, name, firstLineDifference(wanted, held));
            else if (wanted != fileBytes(platform::findFileNoCase(m.site, name)))
                noteEvent(QStringLiteral("copies holding a site's settings file with their run's changes"));
        }
    }

    // The copy run `run` was opened on still lacks each file it lacked: no
    // write of the run (条件's Ｏ　Ｋ, the tile question, a backup, a save)
    // puts one into it.
    static void copyStillLacks(const Model& m, int run, const QString& when, QString& failure)
    {
        const ModelRun& r = m.of(run);
        if (!r.opened)
            return;
        for (const QString& name : r.opened->lacked) {
            if (QFileInfo::exists(platform::findFileNoCase(r.opened->folder, name)))
                failure += QStringLiteral("the copy %1, which lacked %2, holds one %3; ")
                               .arg(r.opened->folder, name, when);
        }
    }

    // Another program's write into the site right before the road back
    // from the copy at `copy`, as life says: one decimal of a number in
    // ZAHYO.SIM or a table changed, the file's size kept and its time an
    // hour on (work the road back must tell of); a file only touched, its
    // time an hour on and its bytes kept (work of nobody); or a file of the
    // copy that differs from the site's copied over it (the road back
    // replaces nothing of it).
    void anotherProgramWrites(Model& m, const Afterlife& life, const QString& copy, QString& failure,
                              QStringList& log)
    {
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        const std::uint32_t pick = life.otherWritePick;
        if (life.otherWrite == Afterlife::OtherWrite::OneDecimal) {
            static const QStringList kWithNumbers = {
                sitefiles::name(sitefiles::kZahyoSim), sitefiles::name(sitefiles::kPointDat),
                sitefiles::name(sitefiles::kLineDat), sitefiles::name(sitefiles::kTextDat),
                sitefiles::name(sitefiles::kTegakiDat)};
            for (qsizetype k = 0; k < kWithNumbers.size(); ++k) {
                const QString& name = kWithNumbers[(static_cast<qsizetype>(pick % 5U) + k) % 5];
                if (m.refused && m.refused->name == name)
                    continue;
                const QString path = platform::findFileNoCase(m.site, name);
                const std::optional<QByteArray> changed = withOneDecimalChanged(fileBytes(path), mixed(pick, 1));
                if (!changed)
                    continue;
                if (!writeBytes(path, *changed) || !setModifiedTime(path, later))
                    failure += QStringLiteral("another program's change of %1 could not be written; ").arg(path);
                log << QStringLiteral("another program changes one decimal of %1, its size kept")
                           .arg(QFileInfo(path).fileName());
                noteEvent(QStringLiteral("road backs after another program changed one decimal of a site file"));
                break;
            }
        } else if (life.otherWrite == Afterlife::OtherWrite::Touch) {
            const QStringList names = workFileNames() << kSignFile;
            const QString path = platform::findFileNoCase(m.site, names[static_cast<qsizetype>(pick % names.size())]);
            if (QFileInfo::exists(path)) {
                if (!setModifiedTime(path, later))
                    failure += QStringLiteral("%1 could not be touched; ").arg(path);
                log << QStringLiteral("another program touches %1").arg(QFileInfo(path).fileName());
                noteEvent(QStringLiteral("road backs after a site file was only touched"));
            }
        } else if (life.otherWrite == Afterlife::OtherWrite::FileOfTheCopy) {
            const QStringList names = workFileNames();
            for (qsizetype k = 0; k < names.size(); ++k) {
                const QString& name = names[(static_cast<qsizetype>(pick % names.size()) + k) % names.size()];
                if (m.refused && m.refused->name == name)
                    continue;
                const QString from = platform::findFileNoCase(copy, name);
                const QString to = platform::findFileNoCase(m.site, name);
                if (!QFileInfo::exists(from) || !QFileInfo::exists(to) || fileBytes(from) == fileBytes(to))
                    continue;
                if (!writeBytes(to, fileBytes(from)) || !setModifiedTime(to, later))
                    failure += QStringLiteral("the copy's %1 could not be copied over the site's; ").arg(name);
                log << QStringLiteral("another program copies the copy's %1 over the site's").arg(name);
                noteEvent(QStringLiteral("road backs after a file of the copy was copied over the site's"));
                break;
            }
        }
        m.siteContent = workFilesIn(m.site);
    }

    // The files of the site's folder whose site's file the road back from
    // `back` leaves as it is: those the copy lacks (as the model knows the
    // copy), and the site's refused file.
    static QStringList leftAsTheSiteHoldsThem(const Model& m, const ModelCopy& back)
    {
        QStringList left = back.lacks;
        if (m.refused)
            left << m.refused->name;
        return left;
    }

    // The files of the site that hold work the road back from `back` would
    // replace and does not know of: from a copy that says what the site
    // held, those that hold neither what the copy's run read or saved nor
    // what the copy holds (filesSavedSince); from one that does not, those
    // that hold otherwise than the copy's own, as their readers read them,
    // but those that still hold what its note names in their place
    // (filesDifferingAsRead); neither those that hold what the last road
    // back gave back, where this copy holds the copy it took. In the order
    // of the work files.
    QStringList workNotKnown(const Model& m, const ModelCopy& back) const
    {
        const QStringList left = leftAsTheSiteHoldsThem(m, back);
        const WorkFiles site = workFilesIn(m.site);
        const WorkFiles copy = workFilesIn(back.folder);
        QStringList unknown = back.read ? filesSavedSince(site, back.read, copy, left)
                                        : filesDifferingAsRead(site, copy, left);
        if (!back.read && back.standIn) {
            unknown.removeIf([&](const QString& name) {
                return back.standIn->contains(name) && back.standIn->value(name) == site.value(name);
            });
        }
        if (m.givenBack && holdsTheCopyGivenBack(m, back)) {
            const WorkFiles& given = m.givenBack->files;
            unknown.removeIf([&](const QString& name) {
                return given.contains(name) && heldAsRead(name, given.value(name)) == heldAsRead(name, site.value(name));
            });
        }
        return unknown;
    }

    // Whether the road back from `back` holds the copy the last road back
    // took back, by their runs and counts (heldByRoadBack); a copy without
    // a count (of the version before) holds only itself.
    static bool holdsTheCopyGivenBack(const Model& m, const ModelCopy& back)
    {
        const ModelCopy& given = m.givenBack->copy;
        if (given.earlierVersion || back.earlierVersion)
            return given.run == back.run && given.folder == back.folder;
        return heldByRoadBack(m, given, back);
    }

    // What the road back from `back` tells before its question where the
    // site holds the work `unknown` it does not know of: that it cannot
    // tell what the site holds since, naming those files, from a copy that
    // does not say what the site held; else that work was saved after the
    // copy, naming the newest time of those files where one is after the
    // copy (its note's time, `copyWritten`).
    static QString telling(const Model& m, const ModelCopy& back, const QStringList& unknown,
                           const QDateTime& copyWritten)
    {
        return back.read ? said::savedSince(newestAfter(m, unknown, copyWritten)) : said::cannotTell(unknown);
    }

    // The newest modification time of the site's files `names` that is
    // after `copyWritten`; invalid where none is.
    static QDateTime newestAfter(const Model& m, const QStringList& names, const QDateTime& copyWritten)
    {
        QDateTime newest;
        for (const QString& name : names) {
            const QFileInfo file(platform::findFileNoCase(m.site, name));
            if (file.isFile() && file.lastModified() > copyWritten && (!newest.isValid() || file.lastModified() > newest))
                newest = file.lastModified();
        }
        return newest;
    }

    // The road back's save, heard: what it says (`expected`) and whether
    // it asks, where the site holds work it does not know of (`unknown`),
    // in the words the copy gives; `refuse` answers the question いいえ.
    // Whether it asked.
    bool saveBackHeard(const ModelCopy& back, const QString& sign, const QStringList& unknown, bool refuse,
                       const QStringList& expected, const QString& what, QString& failure)
    {
        const int askedSaved = mAnswers->changedByOthers;
        const int askedUntold = mAnswers->askedCannotTell;
        mAnswers->refuseOverOthers = refuse;
        const QStringList heard = saveHearing(sign);
        mAnswers->refuseOverOthers = false;
        const int savedQuestions = mAnswers->changedByOthers - askedSaved;
        const int untoldQuestions = mAnswers->askedCannotTell - askedUntold;
        const bool question = savedQuestions + untoldQuestions > 0;
        if (question != !unknown.isEmpty())
            failure += (back.read ? QStringLiteral("%1 %2 whether to write over another program's work, where the "
                                                   "site's files saved after what the copy's run read or saved are "
                                                   "%3; ")
                                  : QStringLiteral("%1, which cannot tell what the site holds since, %2 whether to "
                                                   "write over it, where the site's files that hold otherwise than "
                                                   "the copy's own are %3; "))
                           .arg(what, question ? QStringLiteral("asked") : QStringLiteral("did not ask"),
                                unknown.isEmpty() ? QStringLiteral("none") : unknown.join(u' '));
        else if (question && (savedQuestions + untoldQuestions != 1 || (back.read ? savedQuestions : untoldQuestions) != 1))
            failure += QStringLiteral("%1 asked %2 whether to write over another program's work and %3 whether to "
                                      "replace the site's files; ")
                           .arg(what)
                           .arg(savedQuestions)
                           .arg(untoldQuestions);
        saidAsExpected(heard, expected, what, failure);
        return question;
    }

    // A work file that the road back from `back` writes whole after the
    // tables and ZAHYO.SIM and that the site lacks (a settings or parcel
    // attribute file the copy holds), but none whose lack is work the road
    // back does not know of (`unknown`: the folder in its place would be
    // what it dates): a folder of its name put in its place makes the save
    // fail there, part way. Its name; "" where there is none.
    static QString fileToFailAt(const Model& m, const ModelCopy& back, const QStringList& unknown)
    {
        const QStringList left = leftAsTheSiteHoldsThem(m, back);
        for (const QString& name : kLackedByTheVersionBefore) {
            if (!left.contains(name) && !unknown.contains(name)
                && !QFileInfo::exists(platform::findFileNoCase(m.site, name))
                && QFileInfo::exists(platform::findFileNoCase(back.folder, name)))
                return name;
        }
        return {};
    }

    // The road back from `back` (life's first, or with `again` a later one
    // of the same work, with nothing of life's before it): another
    // program's write first (anotherProgramWrites), the copy opened through
    // its sign file, its settings changed in 条件 where life says so, and
    // the save into the site's folder over its sign file, now and then
    // failing part way first (a folder in place of a file it writes after
    // the tables) and retried once the user removed that folder. It must
    // tell of work saved into the site since and ask whether to write over
    // it exactly where the model knows of such work (workNotKnown), in the
    // words said:: gives, the time of the newest such file among them; a
    // retried save not of what the failed one wrote itself. いいえ leaves
    // the site's files byte for byte and every copy named as before; else
    // the site holds the copy with the run's change (the site's own
    // settings files, with the values the run changed and nothing else,
    // where the copy lacked them), its refused file as it lay, and the
    // copies the road back holds (heldByRoadBack) are named no more, unless
    // the run holds rows of that refused file (its work is then not back).
    // Now and then the run then closes after only looking. False where the
    // sequence cannot go on (the failure noted).
    bool roadBack(Model& m, const ModelCopy& back, const Afterlife& life, bool again, QString& failure,
                  QStringList& log)
    {
        const QString sign = m.site + u'/' + kSignFile;
        const QString what = QStringLiteral("the road back from ") + back.folder;
        if (!again)
            anotherProgramWrites(m, life, back.folder, failure, log);
        // The files the copy lacks, as the model knows the copy.
        const QStringList lacked = back.lacks;
        QStringList unknown = workNotKnown(m, back);
        now = now.addSecs(5 * 60);
        if (!startNamed(m, back.folder + u'/' + kSignFile, -1, QStringLiteral("the start of ") + back.folder, failure,
                        log))
            return false;
        // The time of the copy, as its note was last written.
        const QDateTime copyWritten = QFileInfo(back.folder + u'/' + QString::fromUtf16(kCopyNoteName)).lastModified();
        const int run = m.newRun(kSignFile);
        m.of(run).opened = OpenedCopy{back.run,   back.seq,    !back.earlierVersion, back.read, workFilesIn(back.folder),
                                      back.lacks, back.folder, {},                  back.namesOpened,
                                      back.keptTold};
        // The site as the copy holds it, as the run opened it.
        const QString asOpened = siteWithDisplay();
        openedLacking(m, run, QStringLiteral("the road back's run on ") + back.folder, failure);
        if (!again && life.settingsEditedElsewhere && lacked.contains(sitefiles::name(sitefiles::kSettings)))
            anotherProgramEditsSettings(m, log);
        if (!again && life.settingsFirst) {
            User user(plot(), *mAnswers);
            user.run(*life.settingsFirst);
            for (const QString& line : std::as_const(user.log))
                log << QStringLiteral("  the road back's run: ") + line;
            if (!user.problems.isEmpty())
                failure += user.problems.join(QStringLiteral("; ")) + QStringLiteral("; ");
            noteEvent(lacked.isEmpty() ? QStringLiteral("road backs changing settings first")
                                       : QStringLiteral("road backs changing settings a copy lacks first"));
        }
        copyStillLacks(m, run, QStringLiteral("after the road back's run changed settings on it"), failure);
        // The site's files right before the save (the run on the copy
        // writes none of them).
        const QMap<QString, QByteArray> before = siteFiles(m.site);
        std::map<QString, QByteArray> lackedBefore;
        for (const QString& name : lacked)
            lackedBefore[name] = fileBytes(platform::findFileNoCase(m.site, name));
        const std::map<QString, QByteArray> changed = producedLackableFileBytes();
        const QString expected = copyState();
        // Rows of the site's refused file in the run's tables: the save
        // leaves them unsaved, and the copy named.
        const bool keptRows = rowsOfTheRefused(m, run);
        const QString keptSaid = m.refused ? said::keptFile(said::Kept::LeftByTheRoadBack, m.refused->name, keptRows,
                                                            back.folder, back.keptTold)
                                           : QString();
        const bool refuse = !again && life.refuse;
        // A save that fails part way, the user's answers as they come; then
        // the folder in the way removed and the save retried, which must
        // tell nothing of what the failed one wrote.
        if (const QString failAt = !again && life.failPartWay && !refuse ? fileToFailAt(m, back, unknown) : QString();
            !failAt.isEmpty()) {
            const QString obstacle = m.site + u'/' + failAt;
            if (!QDir().mkpath(obstacle)) {
                failure += QStringLiteral("no folder could be put at %1; ").arg(obstacle);
                return false;
            }
            const WorkFiles beforeFailing = workFilesIn(m.site);
            QStringList expectedSaid;
            if (!unknown.isEmpty())
                expectedSaid << telling(m, back, unknown, copyWritten);
            expectedSaid << said::saveFailedAt(obstacle);
            saveBackHeard(back, sign, unknown, false, expectedSaid, what + QStringLiteral(", failing at ") + failAt,
                          failure);
            QDir(obstacle).removeRecursively();
            const WorkFiles afterFailing = workFilesIn(m.site);
            QStringList written;
            for (const QString& name : workFileNames()) {
                if (afterFailing.value(name) != beforeFailing.value(name))
                    written << name;
            }
            unknown.removeIf([&written](const QString& name) { return written.contains(name); });
            log << QStringLiteral("the road back from %1 fails at %2 after writing %3; the folder in its place "
                                  "removed, it is saved again")
                       .arg(back.folder, failAt, written.isEmpty() ? QStringLiteral("nothing") : written.join(u' '));
            noteEvent(QStringLiteral("road backs failing part way, then saved again"));
            refusedStands(m, QStringLiteral("after the road back failed part way"), failure);
        }
        QStringList expectedSaid;
        if (!unknown.isEmpty())
            expectedSaid << telling(m, back, unknown, copyWritten);
        if (m.refused && !(refuse && !unknown.isEmpty()))
            expectedSaid << keptSaid;
        const bool question = saveBackHeard(back, sign, unknown, refuse, expectedSaid, what, failure);
        const bool moved = QDir::cleanPath(SiteFolder) == QFileInfo(sign).path();
        if (back.earlierVersion)
            noteEvent(QStringLiteral("road backs from a copy of the version before"));
        if (m.of(back.run).opened)
            noteEvent(QStringLiteral("road backs from a copy of a run on an opened copy"));
        noteEvent(question ? QStringLiteral("road backs asking whether another program changed the site")
                           : QStringLiteral("road backs asking nothing"));
        if (question && !back.read)
            noteEvent(QStringLiteral("road backs saying they cannot tell what the site holds"));
        else if (question && newestAfter(m, unknown, copyWritten).isValid())
            noteEvent(QStringLiteral("road backs naming the time of the newest save since"));
        else if (question)
            noteEvent(QStringLiteral("road backs naming no time of a save since"));
        if (m.refused)
            noteEvent(QStringLiteral("road backs into a site holding a file its reader refuses"));
        if (question && refuse) {
            log << QStringLiteral("the road back from %1 asks whether to write over another program's work: "
                                  "いいえ")
                       .arg(back.folder);
            noteEvent(QStringLiteral("road backs answered いいえ"));
            if (moved)
                failure += QStringLiteral("the road back from %1 saved after いいえ; ").arg(back.folder);
            const QMap<QString, QByteArray> after = siteFiles(m.site);
            QStringList names = before.keys() + after.keys();
            names.removeDuplicates();
            for (const QString& name : std::as_const(names)) {
                if (before.value(name) != after.value(name) || before.contains(name) != after.contains(name))
                    failure += QStringLiteral("the road back from %1 answered いいえ changed the site's %2; ")
                                   .arg(back.folder, name);
            }
            endRun();
            now = now.addSecs(5 * 60);
            return startNamed(m, sign, m.newRun(kSignFile), QStringLiteral("the start after the road back refused"),
                              failure, log)
                .has_value();
        }
        log << QStringLiteral("the road back from %1 saves the site%2%3")
                   .arg(back.folder,
                        question ? QStringLiteral(", asked whether to write over another program's work") : QString(),
                        keptRows ? QStringLiteral(", rows of the file its reader refuses left unsaved") : QString());
        if (!moved) {
            failure += QStringLiteral("the road back from %1 did not save into %2; ").arg(back.folder, sign);
            return false;
        }
        refusedStands(m, QStringLiteral("after ") + what, failure);
        OpenedCopy& opened = *m.of(run).opened;
        for (const QString& name : lacked) {
            const QByteArray site = fileBytes(platform::findFileNoCase(m.site, name));
            const auto value = [](const std::map<QString, QByteArray>& files, const QString& file) {
                const auto found = files.find(file);
                return found != files.end() ? found->second : QByteArray();
            };
            const QByteArray asRead = value(opened.asWritten, name);
            const QByteArray wanted = siteFileWithChangesOnly(lackedBefore[name], asRead, value(changed, name));
            if (site != wanted)
                failure += QStringLiteral("the road back from %1, which lacks %2, left the site's file otherwise than "
                                          "with the values its run changed: %3; ")
                               .arg(back.folder, name, firstLineDifference(wanted, site));
            else if (asRead != value(changed, name))
                noteEvent(QStringLiteral("settings files a copy lacks merged into the site's by the road back"));
            // What the site's file holds now is what the run has written.
            opened.asWritten[name] = value(changed, name);
        }
        copyStillLacks(m, run, QStringLiteral("after the road back's save"), failure);
        // The road back is over once every file is written: the copies it
        // holds are named no more, but the copy taken back where it holds
        // rows of the site's refused file, which the site's file lacks (it
        // stays named, holding the run's work as it was opened, so that a
        // close with nothing changed since keeps no copy beside it); what
        // it wrote as the copy held it (as the run read the copy: a setting
        // it changed there is its own) is given back, as the site holds it
        // now.
        m.savedSite(run);
        m.of(run).savedIntoTheSite = true;
        m.of(run).backInTheSite = true;
        holdCopiesTakenBack(m, back, !keptRows);
        if (keptRows)
            noteEvent(QStringLiteral("road backs leaving the copy named with rows of a refused file"));
        const QStringList left = leftAsTheSiteHoldsThem(m, back);
        const WorkFiles& copy = opened.asRead;
        Model::GivenBack given{back, {}};
        for (const QString& name : workFileNames()) {
            if (!left.contains(name) && heldAsRead(name, m.siteContent.value(name)) == heldAsRead(name, copy.value(name)))
                given.files.insert(name, m.siteContent.value(name));
        }
        m.givenBack = given;
        // What the run holds unsaved from now on: what differs from the
        // site as it saved it, but, where the copy stays named with the
        // rows of the site's refused file, those rows as they differ from
        // the copy as the run opened it (the copy holds them, and the
        // site's file never does).
        const QString savedSite = siteWithDisplay();
        const auto unsavedNow = [&m, savedSite, asOpened, keptRows] {
            const QString state = siteWithDisplay();
            if (!keptRows)
                return state != savedSite;
            return withoutRowsOfTheRefused(m, state) != withoutRowsOfTheRefused(m, savedSite)
                   || rowsOfTheRefused(m, state) != rowsOfTheRefused(m, asOpened);
        };
        bool closed = false;
        if (!again && opened.lacksSettings()) {
            afterTheRoadBack(m, run, life, unsavedNow, failure, log);
            closed = life.closeAfterRoadBack;
        }
        // A close after only looking.
        if (!again && !closed && life.lookAfterRoadBack != Afterlife::LookOnly::None
            && !(opened.lacksSettings() && !life.afterRoadBack.empty())) {
            now = now.addSecs(2 * 60);
            closeChecked(m, run, unsavedNow(), copyState(),
                         life.lookAfterRoadBack == Afterlife::LookOnly::SessionEnd,
                         QStringLiteral("the close after only looking right after the road back"), failure);
            log << QStringLiteral("  after the road back: closed after only looking");
        }
        endRun();
        now = now.addSecs(5 * 60);
        if (!startNamed(m, sign, m.newRun(kSignFile), QStringLiteral("the start after the road back"), failure, log))
            return false;
        const QString site = withoutRowsOfTheRefused(m, copyState());
        const QString wanted = withoutRowsOfTheRefused(m, expected);
        if (!lacked.isEmpty() ? !reopenedAsHeld(tablesOf(wanted), tablesOf(site)) : !reopenedAsHeld(wanted, site))
            failure += QStringLiteral("the site taken back from %1 does not hold the copy with the run's change: %2; ")
                           .arg(back.folder, firstRowDifference(wanted, site));
        return true;
    }

    // A site's state (siteAsFilesHold's rows) without the rows of the
    // site's refused file (texts "T ...", lines "L ..."), which no road back
    // writes and no start reads.
    static QString withoutRowsOfTheRefused(const Model& m, const QString& state)
    {
        return rowsOfTheRefusedOrNot(m, state, false);
    }

    // Those rows alone.
    static QString rowsOfTheRefused(const Model& m, const QString& state)
    {
        return rowsOfTheRefusedOrNot(m, state, true);
    }

    static QString rowsOfTheRefusedOrNot(const Model& m, const QString& state, bool refused)
    {
        if (!m.refused)
            return refused ? QString() : state;
        const QString prefix = m.refused->name == sitefiles::name(sitefiles::kTextDat) ? QStringLiteral("T ")
                                                                                       : QStringLiteral("L ");
        QStringList rows = state.split(u'\n');
        rows.removeIf([&prefix, refused](const QString& row) { return row.startsWith(prefix) != refused; });
        return rows.join(u'\n');
    }

    // After the road back from a copy that lacked the settings files, the
    // run on the site goes on as life says: 条件 only looked at, or changed
    // and Ｏ　Ｋ or CANCEL; the tile question answered はい. Each write of
    // tavelcor.jkn (条件's Ｏ　Ｋ, the tile question's はい) puts into the
    // site's file the values the run changed since it last wrote it, and
    // nothing else; the other files the copy lacked stay as they are (a
    // save alone writes them); nothing goes into the copy. The close box
    // without saving then keeps a session copy exactly where the run holds
    // what only a save writes (a line width changed in 条件), as
    // `unsavedNow` tells it (against the road back's save; the rows of the
    // site's refused file against the copy as opened, where the copy stays
    // named): looking at the settings, or settings written already, put
    // nothing at risk. Else the run is killed (by the caller).
    void afterTheRoadBack(Model& m, int run, const Afterlife& life, const std::function<bool()>& unsavedNow,
                          QString& failure, QStringList& log)
    {
        if (life.afterRoadBack.empty() && !life.closeAfterRoadBack)
            return;
        const QString settings = sitefiles::name(sitefiles::kSettings);
        User user(plot(), *mAnswers);
        for (const Step& step : life.afterRoadBack) {
            const QStringList lacked = m.of(run).opened->lacked;
            std::map<QString, QByteArray> before;
            for (const QString& name : lacked)
                before[name] = fileBytes(platform::findFileNoCase(m.site, name));
            const bool tilesOn = GsiOffline == 0;
            const qsizetype logged = user.log.size();
            user.settingsAsTheDialogOpened.reset();
            user.run(step);
            const QString did = user.log.size() > logged ? user.log.last() : QString();
            const bool writes = step.op == Op::TileQuestion ? tilesOn : step.r[3] % 2 == 0;
            const std::map<QString, QByteArray> produced = producedLackableFileBytes();
            OpenedCopy& opened = *m.of(run).opened;
            // Back in the site, 条件 read the site's file as it opened: the
            // values it holds are the site's, not changes of the run's.
            if (user.settingsAsTheDialogOpened && lacked.contains(settings))
                opened.asWritten[settings] = *user.settingsAsTheDialogOpened;
            for (const QString& name : lacked) {
                const bool written = writes && name == settings;
                const auto found = produced.find(name);
                const QByteArray held = found != produced.end() ? found->second : QByteArray();
                const QByteArray wanted =
                    written ? siteFileWithChangesOnly(before[name], opened.asWritten[name], held) : before[name];
                const QByteArray site = fileBytes(platform::findFileNoCase(m.site, name));
                if (site != wanted)
                    failure += QStringLiteral("after the road back, %1 left the site's %2 otherwise than with the "
                                              "values the run changed: %3; ")
                                   .arg(did, name, firstLineDifference(wanted, site));
                else if (written && site != before[name])
                    noteEvent(QStringLiteral("settings merged into the site after a road back"));
                if (written)
                    opened.asWritten[name] = held;
            }
            m.notedWritesOf(run);
            copyStillLacks(m, run, QStringLiteral("after the road back's ") + did, failure);
        }
        for (const QString& line : std::as_const(user.log))
            log << QStringLiteral("  after the road back: ") + line;
        if (!user.problems.isEmpty())
            failure += user.problems.join(QStringLiteral("; ")) + QStringLiteral("; ");
        if (!life.closeAfterRoadBack) {
            log << QStringLiteral("  after the road back: killed");
            return;
        }
        const bool unsaved = unsavedNow();
        const QString state = copyState();
        now = now.addSecs(3 * 60);
        closeChecked(m, run, unsaved, state, false, QStringLiteral("the close after the road back"), failure);
        noteEvent(unsaved ? QStringLiteral("closes after a road back keeping unsaved work")
                          : QStringLiteral("closes after a road back with nothing unsaved"));
        log << QStringLiteral("  after the road back: the close box, its save cancelled%1")
                   .arg(unsaved ? QStringLiteral(", a copy kept") : QString());
        copyStillLacks(m, run, QStringLiteral("after the close after the road back"), failure);
    }

    // The copies at risk the road back from `back` holds are named no
    // more (heldByRoadBack); `back` itself only where `holdTaken` (a copy
    // holding rows of a file the road back left as the site holds it stays
    // named, holding them); what it held and left, counted.
    void holdCopiesTakenBack(Model& m, const ModelCopy& back, bool holdTaken = true)
    {
        bool holdsAnother = false;
        bool holdsTheOpened = false;
        bool leavesOne = false;
        bool leavesOneOfItsHour = false;
        for (ModelCopy& copy : m.copies) {
            if (!copy.atRisk || (!holdTaken && copy.folder == back.folder))
                continue;
            if (heldByRoadBack(m, copy, back)) {
                holdsAnother = holdsAnother || (copy.folder != back.folder && copy.run == back.run);
                holdsTheOpened = holdsTheOpened || copy.run != back.run;
                copy.atRisk = false;
            } else if (copy.run == back.run) {
                leavesOne = true;
                leavesOneOfItsHour = leavesOneOfItsHour || placeInTime(copy.folder) == placeInTime(back.folder);
            }
        }
        if (holdsAnother)
            noteEvent(QStringLiteral("road backs holding an older copy of the run"));
        if (holdsTheOpened)
            noteEvent(QStringLiteral("road backs holding the copy their run was opened from"));
        if (leavesOne)
            noteEvent(QStringLiteral("road backs leaving a newer copy of the run named"));
        if (leavesOneOfItsHour && back.earlierVersion)
            noteEvent(QStringLiteral("road backs from a copy of the version before leaving a copy of its hour named"));
    }

    // A fresh start of the program on the file `sign`; the folders its
    // message of earlier work names, newest first (none when it says none).
    // A message that does not end with what to do with them, as the site's
    // kind gives it, is unexpected.
    QStringList startAndHear(const QString& sign)
    {
        endProcess();
        mAnswers->earlierWork.clear();
        mAnswers->openPath = sign;
        startProgram();
        QStringList folders;
        for (const QString& message : std::exchange(mAnswers->earlierWork, {})) {
            QStringList lines = message.mid(kEarlierWork.size()).split(u'\n');
            lines.removeLast();
            if (message != earlierWorkSaid(sign, lines))
                mAnswers->unexpected << QStringLiteral("a message of earlier work that ends otherwise: ") + message;
            for (const QString& line : std::as_const(lines))
                folders << QDir::cleanPath(line);
        }
        return folders;
    }

    // The coordinates the edits typed in the key-in window, and the save at
    // the end of the edits, which holds them.
    struct Typed {
        std::set<int> numbers;
        SavedSite end;
    };

    // Undo of everything, compared with `before`, then Redo of everything,
    // compared with `newest` (the newest state) byte for byte, each with
    // the coordinates `typed` holds; "" when both agree. The user's copied
    // rows are on the clipboard meanwhile.
    QString undoAndRedo(Plot& w, const SavedSite& beforeEdits, const SavedSite& newest, const Typed& typed = {})
    {
        const SavedSite before = withTypedCoordinates(beforeEdits, typed.end, typed.numbers);
        const SavedSite after = withTypedCoordinates(newest, typed.end, typed.numbers);
        const QString copied = QStringLiteral("A01,9001,CLIP1,1.000,2.000,0,\r\nA01,2,CLIP2,3.000,4.000,0,\r\n");
        clipboardText.setText(copied);
        QString failure;
        if (!undoAll(w))
            failure += QStringLiteral("Undo did not reach the start; ");
        const QString undone = compareSaves(before, save(QStringLiteral("undone")), Leeway::StrokesTakenBack);
        if (!undone.isEmpty())
            failure += QStringLiteral("after Undo of everything: ") + undone;
        if (!redoAll(w))
            failure += QStringLiteral("Redo did not reach the end; ");
        const QString redone = compareSaves(after, save(QStringLiteral("redone")), Leeway::None);
        if (!redone.isEmpty())
            failure += QStringLiteral("after Redo of everything: ") + redone;
        // The records Undo and Redo walked serve a second walk alike.
        if (!undoAll(w))
            failure += QStringLiteral("Undo did not reach the start again; ");
        const QString again = compareSaves(before, save(QStringLiteral("undone-again")), Leeway::StrokesTakenBack);
        if (!again.isEmpty())
            failure += QStringLiteral("after Undo of everything once more: ") + again;
        if (!redoAll(w))
            failure += QStringLiteral("Redo did not reach the end again; ");
        const QString redoneAgain = compareSaves(after, save(QStringLiteral("redone-again")), Leeway::None);
        if (!redoneAgain.isEmpty())
            failure += QStringLiteral("after Redo of everything once more: ") + redoneAgain;
        if (clipboardText.text() != copied)
            failure += QStringLiteral("the copied rows on the clipboard changed to \"") + clipboardText.text() + u'"';
        return failure;
    }

    // Leaves out what happens after the run's end, part by part, and steps,
    // of the edits, of the steps after the saves and of the later runs, as
    // long as the sequence still fails.
    Sequence shrink(const QString& sign, Sequence sequence)
    {
        const auto fails = [this, &sign](const Sequence& shorter) {
            return !runSequence(sign, shorter).failure.isEmpty();
        };
        const std::function<void(Afterlife&)> leaveOut[] = {
            [](Afterlife& life) { life.roadBack = false; },
            [](Afterlife& life) { life.secondRoadBack = false; },
            [](Afterlife& life) { life.dismissGiven = Afterlife::Dismissal::None; },
            [](Afterlife& life) { life.sync = Afterlife::Sync::None; },
            [](Afterlife& life) { life.failPartWay = false; },
            [](Afterlife& life) { life.lookAtSite = Afterlife::LookOnly::None; },
            [](Afterlife& life) { life.lookAtCopy = Afterlife::LookOnly::None; },
            [](Afterlife& life) { life.lookAfterRoadBack = Afterlife::LookOnly::None; },
            [](Afterlife& life) { life.siteLacks.clear(); },
            [](Afterlife& life) { life.anotherSitesTexts = false; },
            [](Afterlife& life) { life.roadBackOfTheRun = false; },
            [](Afterlife& life) { life.roadBackPick = 0; },
            [](Afterlife& life) { life.restart = false; },
            [](Afterlife& life) { life.copySavedElsewhere = false; },
            [](Afterlife& life) { life.earlierVersionCopy = false; },
            [](Afterlife& life) { life.otherSiteCopySaved = false; },
            [](Afterlife& life) { life.onCopy.reset(); },
            [](Afterlife& life) { life.backFromWorked = false; },
            [](Afterlife& life) { life.settingsFirst.reset(); },
            [](Afterlife& life) { life.refuse = false; },
            [](Afterlife& life) { life.otherWrite = Afterlife::OtherWrite::None; },
            [](Afterlife& life) { life.closeAfterRoadBack = false; },
            [](Afterlife& life) { life.settingsEditedElsewhere = false; },
            [](Afterlife& life) {
                if (life.nextRun && life.nextRun->end == LaterEnd::SavedMidwayKilled)
                    life.nextRun->end = LaterEnd::Killed;
            },
            [](Afterlife& life) { life.nextRun.reset(); },
            [](Afterlife& life) { life.removes = 0; },
            [](Afterlife& life) { life.days = 0; },
            [](Afterlife& life) { life.clockAhead.reset(); },
            [](Afterlife& life) { life.otherProgram.reset(); },
            [](Afterlife& life) { life.otherSiteAgain = false; },
            [](Afterlife& life) { life.otherSite.reset(); },
        };
        for (const auto& out : leaveOut) {
            Sequence shorter = sequence;
            out(shorter.life);
            if (fails(shorter))
                sequence = std::move(shorter);
        }
        const std::function<std::vector<Step>*(Sequence&)> lists[] = {
            [](Sequence& s) { return &s.steps; },
            [](Sequence& s) { return &s.after; },
            [](Sequence& s) { return s.life.otherSite ? &s.life.otherSite->steps : nullptr; },
            [](Sequence& s) { return s.life.otherProgram ? &s.life.otherProgram->steps : nullptr; },
            [](Sequence& s) { return s.life.clockAhead ? &s.life.clockAhead->steps : nullptr; },
            [](Sequence& s) { return s.life.nextRun ? &s.life.nextRun->steps : nullptr; },
            [](Sequence& s) { return s.life.onCopy ? &s.life.onCopy->steps : nullptr; },
            [](Sequence& s) { return &s.life.onLackingCopy; },
            [](Sequence& s) { return &s.life.afterRoadBack; },
        };
        for (const auto& list : lists) {
            for (std::size_t chunk = 1;;) {
                const std::vector<Step>* steps = list(sequence);
                if (steps == nullptr || steps->empty())
                    break;
                chunk = chunk == 1 ? std::max<std::size_t>(steps->size() / 2, 1) : chunk / 2;
                for (std::size_t at = 0; at < list(sequence)->size();) {
                    Sequence shorter = sequence;
                    std::vector<Step>& fewer = *list(shorter);
                    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                                fewer.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, fewer.size())));
                    if (fails(shorter))
                        sequence = std::move(shorter);
                    else
                        at += chunk;
                }
                if (chunk == 1)
                    break;
            }
        }
        return sequence;
    }

    // The sign file of the site imported from the map XML sample (saved once
    // into a folder of its own); "" when the shared samples are missing.
    QString importedMapSite()
    {
        const QString sample = QStringLiteral(TAVELCOR_SHARED_DATA "/mojxml/") + kMapSample;
        if (!QFile::exists(sample))
            return {};
        endRun();
        mAnswers->openPath = sample;
        startProgram();
        if (startupEnd() != StartupEnd::Drawn)
            return {};
        // One hand stroke first: the first stroke in an empty stroke table
        // leaves its first vertex as a stroke of its own, which no record
        // describes, so the sequences start from a table that holds one.
        Plot& w = plot();
        w.Command22.setValue(true);
        w.Option16.setValue(true);
        const double north = ViewCX - OriginX;
        const double east = ViewCY - OriginY;
        w.Picture1.MouseDown(1, 0, east, -north);
        for (int k = 1; k <= 4; ++k)
            w.Picture1.MouseMove(1, 0, east + k * 3.0, -(north + k * 2.0));
        w.Picture1.MouseUp(1, 0, east + 12.0, -(north + 8.0));
        w.Command28.setValue(true);
        const QString site = folder(QStringLiteral("mapsite"));
        mAnswers->savePath = site + u'/' + kSignFile;
        plot().Command23.setValue(true);
        // The parcels' attributes, as a workbook gives them: the name and
        // the land category of each parcel.
        static const QStringList kCategories = {QStringLiteral("宅地"), QStringLiteral("田"), QStringLiteral("畑"),
                                                QStringLiteral("山林")};
        QStringList attributes;
        for (int p = 1; p <= KakuchiCount; ++p) {
            const QString name = QString(KakuchiName[p]).remove(QStringLiteral("V1")).trimmed();
            attributes << QStringLiteral("%1,%1,%2,,,,").arg(name, kCategories[p % kCategories.size()]);
        }
        writeLines(site + QStringLiteral("/画地属性.txt"), attributes);
        if (!giveSettingsOfItsOwn(site))
            return {};
        return QFile::exists(site + u'/' + kSignFile) ? site + u'/' + kSignFile : QString();
    }

    // Gives the site in `folder` settings files of its own, as a surveyor
    // keeps them, written by hand (without the blanks the program writes
    // before a number): tavelcor.jkn with the coordinate zone 9, a backup
    // every 7 minutes, SXF heights and point marks, a memo and some label
    // rows hidden; HAIKEI.JKN with brightness levels of its own; LINEWID.JKN
    // with two colours drawn wider; COLSELECT.JKN with the texts of colour 5
    // and the hand strokes of colour 7 hidden. None is the program's start
    // value, so that a file written whole by a run that holds those values
    // differs from the site's. What steers the edits (the hit tolerance, the
    // letter size, the window layout, how points are added and texts broken,
    // the colours the steps use) stays as on a site without the files, so
    // that the seeds make the edits they made. False where a file could not
    // be written.
    static bool giveSettingsOfItsOwn(const QString& folder)
    {
        QStringList settings = {
            QStringLiteral("10"),  QStringLiteral("12"),  QStringLiteral("0"),    QString(),
            QStringLiteral("2"),   QStringLiteral("現場メモ 境界確認済み"),          QStringLiteral("2"),
            QStringLiteral("0"),   QStringLiteral("2.5"), QStringLiteral("3"),    QStringLiteral("1.5"),
            QStringLiteral("7"),   QStringLiteral("1"),   QStringLiteral("1"),    QStringLiteral("1"),
            QStringLiteral("0"),   QStringLiteral("3"),   QStringLiteral("1"),    QStringLiteral("9"),
            QStringLiteral("7"),   QStringLiteral("1"),   QStringLiteral("0"),    QString(),
            QString(),             QString(),             QString(),              QStringLiteral("0"),
            QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("0"),   QStringLiteral("0"),
            QStringLiteral("0")};
        // Lines 33 to 42: the rows of split texts, 9 hidden; 43 to 52: the
        // attribute columns, 8 and 10 hidden.
        for (int row = 1; row <= 10; ++row)
            settings << (row == 9 ? QStringLiteral("1") : QStringLiteral("0"));
        for (int column = 1; column <= 10; ++column)
            settings << (column == 8 || column == 10 ? QStringLiteral("1") : QStringLiteral("0"));
        settings << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
        const QStringList background = {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("3"),
                                        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                        QStringLiteral("4"), QStringLiteral("0"), QString(),
                                        QString(),           QString(),           QStringLiteral("0"),
                                        QStringLiteral("0")};
        QStringList widths;
        for (int c = 0; c <= 14; ++c)
            widths << QString::number(c == 3 ? 3 : c == 12 ? 4 : c == 8 ? 1 : 2);
        QStringList shown;
        for (int c = 0; c <= 14; ++c) {
            shown << QStringLiteral("1") << QStringLiteral("1") << (c == 5 ? QStringLiteral("0") : QStringLiteral("1"))
                  << (c == 7 ? QStringLiteral("0") : QStringLiteral("1"));
        }
        return settings.size() == 56 && writeLines(folder + QStringLiteral("/tavelcor.jkn"), settings)
               && writeLines(folder + QStringLiteral("/HAIKEI.JKN"), background)
               && writeLines(folder + QStringLiteral("/LINEWID.JKN"), widths)
               && writeLines(folder + QStringLiteral("/COLSELECT.JKN"), shown);
    }

    // A copy of the site at `sign` in a folder of its own whose DAT file
    // its reader refuses, as an earlier version could write it: kind 1
    // TEXT.DAT with a row over 1 MB after its texts, 2 LINE.DAT with a
    // colour out of range after its lines, 3 TEXT.DAT spelt "text.dat"
    // with a row over 1 MB. Its sign file, and the file.
    std::pair<QString, RefusedFile> siteWithARefusedFile(const QString& sign, std::uint32_t kind)
    {
        const QString site = folder(QStringLiteral("refusing-%1").arg(kind));
        EXPECT_TRUE(copyFolder(QFileInfo(sign).path(), site));
        const bool texts = kind != 2;
        RefusedFile refused;
        refused.name = sitefiles::name(texts ? sitefiles::kTextDat : sitefiles::kLineDat);
        refused.spelt = kind == 3 ? refused.name.toLower() : refused.name;
        const QString had = platform::findFileNoCase(site, refused.name);
        QByteArray bytes = fileBytes(had);
        QFile::remove(had);
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
        const qint64 row = roadback::linesOf(bytes).size() + 1;
        if (texts) {
            bytes += " " + QByteArray::number(row) + ",   1012.00,   2020.00," + QByteArray(platform::kMaxLineBytes + 100, 'a')
                     + ", 12\r\n";
            refused.row = lineTooLongMessage(refused.name, row);
        } else {
            const QByteArray line = QByteArray::number(row) + ",300,1001.00,2001.00,1002.00,2002.00";
            bytes += line + "\r\n";
            refused.row = outOfRangeMessage(refused.name, QString::fromLatin1(line));
        }
        EXPECT_TRUE(writeBytes(site + u'/' + refused.spelt, bytes));
        refused.bytes = bytes;
        return {site + u'/' + kSignFile, refused};
    }

    // The hand-written fixture site, with its parcel attributes, given
    // settings files of its own.
    QString fixtureSite()
    {
        const QString site = copyFixture(QStringLiteral("site"), QStringLiteral("genba"));
        EXPECT_TRUE(giveSettingsOfItsOwn(site)) << "the fixture site's settings files were not written";
        return site + u'/' + kSignFile;
    }

    // Runs the seeds of the suite or of the environment on the site at
    // `sign`, and reports each failing seed with its shortest sequence. Of
    // the suite's seeds, one in `endEvery` goes on after its saves to an
    // end (the backups and starts of a large site take their time); the
    // seeds of the environment all do.
    void runSeeds(const QString& sign, const char* siteName, std::uint32_t endEvery)
    {
        // The seeds hold, each on both sites and each more than once, the
        // steps that once left the history wrong: a point added and
        // refused at 確定 (15, 17, 24, 147, 150; on the map also 1, 3 and
        // 4), a point dropped on a line and refused at the press (7, 17, 28)
        // or at 確定 (147, 150; on the map also 1 and 4), keyed moves and 取消
        // after a move (about half the seeds), and Undo presses followed by
        // further edits (nearly every seed). On the fixture site 5 and 11
        // hold an intersection refused after Undo of a computed coordinate,
        // and 156 a point refused at the press after Undo of the point
        // added before it. Undo between a pick and its put-down or commit:
        // 81 before a text edit's 確定, 192 before 取消 of a keyed move, 244
        // before the attribute mode's 確定 (each on both sites), 137 before
        // a point move's put-down (on the fixture site). The raster
        // placement window, whose end took out the picks but left standing
        // what was recorded on them, so that a later point in a pick's
        // entry came back by Redo moved, deleted or renamed (each on both
        // sites): 659 a pick moved on the plot and the window ended by
        // 実行, 798 a pick renamed in the attribute mode, 211 deleted (実行
        // refused, then the close box), 18 deleted by a range. After the
        // saves (1, 2, 4, 5, 6, 17, 18, 28, 81, 150, 156, 211 and 659 go on
        // on the fixture site, 1, 3, 6, 18, 24, 137, 156, 659 and 798 on the
        // map): runs killed with work at risk, whose hour folders the next
        // start sets aside (5 on the fixture site, 3 and 24 on the map),
        // clean ends that keep a session copy (6 and 156; on the fixture
        // site also 17 and 150), saves into a new folder after a backup
        // caught unsaved work (2, 28 and 211 on the fixture site), and 実行
        // after a pick made again (1; on the fixture site also 150, on the
        // map 3), and an hour folder backed up again after edits that no
        // panel marks (on the fixture site 1121, a point dropped onto a
        // line, and 685, a point's move carrying line ends; 1121 on the map
        // too). After the run's end: starts that must name a killed or
        // closed run's copies (on the fixture site 1, 6, 17, 28, 81, 150,
        // 156 and 685; on the map 1, 3, 6, 24, 137 and 156), each named hour
        // folder holding the parcel attributes (on the fixture site 1, 5,
        // 81, 150, 156 and 685; on the map 1, 3, 24, 137 and 156), copies
        // of one run and of several named newest first, hour folders as
        // EARLIER-<name> (on the fixture site 5, 81, 150, 156 and 685; on
        // the map 3, 24, 137 and 156), and another program taking an hour
        // over from a run that backs it up again (on the fixture site 5,
        // 81, 659 and 1121; on the map 659 and 1121). Whatever endEvery
        // says, these go on after their saves on both sites: a display
        // setting changed between two backups of one hour, which the hour
        // folder must hold (13 the line widths, 105 the shown colours; on
        // the map 3 too, the placement's 実行), and another site of the
        // folder that backs up unsaved work there and is saved into a
        // folder of its own, which must hold none of this site's copies
        // (160, 165); a kill followed by a restart of the machine, whose
        // copies every later start names (3); the road back from an older
        // copy of a run, which leaves the newer named (10); another program
        // that sets the run's hour folder aside, and the run's save that
        // must hold it all the same (20); a told run that backs up, saves
        // halfway and backs up its edits since within the hour, whose road
        // back must not ask about another program (40); the road back from
        // a copy the version before left, which must leave the site's
        // attribute and settings files as they are (182); a named copy
        // saved into a folder of its own, which must stay named (7); a copy
        // of the other site saved over the site's sign file, which that
        // site's next start must name still (9); the road back from the
        // older of two copies of one hour that the version before left,
        // another program having set the first aside, which must leave the
        // newer named (6032, 12500199, 12600130, 12700269, 12900336,
        // 13400119 and 14700196); a line shorter than the files' decimals
        // whose colour change Undo takes back past the save, the files
        // holding the colour saved, so that the close box keeps a session
        // copy at risk, which the next start must name (21728 on the
        // fixture site); runs on a copy the version before left, lacking
        // the parcel attributes and settings files, that change settings in
        // 条件 and answer the tile question on the copy (30000105, 30000281)
        // and after their road back (30000058, 30000281), whose copies and
        // site must hold the site's files with their changes alone and whose
        // copy opened must get none of them. Those whose road back is what
        // they were chosen for (10, 40, 182 and the copies of one hour) take
        // it as they did (kSeedsKeepingTheirRoadBack); the others go with
        // the run on a copy, the settings changed, いいえ, another program's
        // write and the steps on a copy lacking the settings files their own
        // streams give them. None of those gets the roads of addNewRoads;
        // these seeds were chosen for them, on both sites: a site whose
        // TEXT.DAT its reader refuses and a named copy of a run on a copy of
        // it saved into a folder of its own, which must carry that file there
        // (45); a run on a copy the version before left, lacking the
        // settings files, on such a site, whose copy's road back must leave
        // that file as it lies (51); a site whose "text.dat" its reader
        // refuses and the road back from a copy of a run on a copy of the
        // run, whose note must name the file the chain kept (63); such a
        // site, the run's end saving into a folder that holds another
        // site's TEXT.DAT, onto which the file must land, and a road back
        // failing part way and made again (69); a road back failing part
        // way, then a second road back of the same run after the copy given
        // back was dismissed and a sync tool set the times in reverse order,
        // asked only of the settings the first changed (72); a second road
        // back of the same run after the copy given back was moved out and
        // a sync tool set every time to one, which must tell nothing (74);
        // the road back from a copy the version before left into a site that
        // lost its COLSELECT.JKN, and a close after only looking right after
        // it, which must keep no copy (116).
        std::vector<std::uint32_t> goingOn = kSeedsGoingOn;
        goingOn.insert(goingOn.end(), kSeedsOfTheNewRoads.begin(), kSeedsOfTheNewRoads.end());
        std::vector<std::uint32_t> seeds = kSeedsWithoutPlacement;
        seeds.insert(seeds.end(), kSeedsOfThePlacement.begin(), kSeedsOfThePlacement.end());
        for (const std::uint32_t seed : goingOn) {
            if (std::find(seeds.begin(), seeds.end(), seed) == seeds.end())
                seeds.push_back(seed);
        }
        if (const char* count = std::getenv("TAVELCOR_HISTORY_SEEDS")) {
            const char* first = std::getenv("TAVELCOR_HISTORY_SEED");
            const std::uint32_t start = first ? static_cast<std::uint32_t>(std::strtoul(first, nullptr, 10)) : 1U;
            seeds.clear();
            for (std::uint32_t k = 0; k < std::strtoul(count, nullptr, 10); ++k)
                seeds.push_back(start + k);
            endEvery = 1;
        }
        int failures = 0;
        std::map<QString, int> endings;
        std::map<QString, int> events;
        long edits = 0;
        long records = 0;
        std::map<int, int> kinds;
        std::map<std::uint32_t, std::pair<QString, RefusedFile>> refusing;
        for (const std::uint32_t seed : seeds) {
            const bool alwaysOn = std::find(goingOn.begin(), goingOn.end(), seed) != goingOn.end();
            const Sequence sequence = generateSequence(seed, alwaysOn ? 1U : endEvery);
            const std::vector<Step>& steps = sequence.steps;
            // The site the sequence runs on: the test's, or a copy of it
            // holding a DAT file its reader refuses (made once per kind).
            QString site = sign;
            mSiteRefused.reset();
            if (sequence.refusedFile != 0) {
                auto made = refusing.find(sequence.refusedFile);
                if (made == refusing.end())
                    made = refusing.emplace(sequence.refusedFile, siteWithARefusedFile(sign, sequence.refusedFile)).first;
                site = made->second.first;
                mSiteRefused = made->second.second;
            }
            const RunResult result = runSequence(site, sequence);
            edits += static_cast<long>(steps.size() + sequence.after.size());
            records += result.records;
            for (const auto& [kind, count] : result.kinds)
                kinds[kind] += count;
            for (const auto& [event, count] : result.events)
                events[event] += count;
            // Which seed reached what after its run's end, to choose the
            // suite's seeds by.
            if (std::getenv("TAVELCOR_HISTORY_EVENTS") != nullptr) {
                std::cout << "[history] " << siteName << " seed " << seed << ':';
                for (const auto& [event, count] : result.events)
                    std::cout << " [" << event.toStdString() << ' ' << count << ']';
                std::cout << (result.failure.isEmpty() ? "" : " FAILS") << std::endl;
            }
            if (!result.ending.isEmpty())
                ++endings[result.ending];
            if (result.failure.isEmpty())
                continue;
            ++failures;
            // A long run of seeds that only looks for failing seeds leaves
            // the shrinking to a run of the one seed.
            if (const char* shrinking = std::getenv("TAVELCOR_HISTORY_SHRINK");
                shrinking != nullptr && std::strcmp(shrinking, "0") == 0) {
                ADD_FAILURE() << siteName << " seed " << seed << " fails (" << steps.size() << " steps, "
                              << sequence.after.size() << " after the saves): " << result.failure.toStdString()
                              << "\n  " << result.log.join(QStringLiteral("\n  ")).toStdString();
                continue;
            }
            const Sequence shortest = shrink(site, sequence);
            const RunResult again = runSequence(site, shortest);
            ADD_FAILURE() << siteName << " seed " << seed << " fails (" << steps.size() << " steps, "
                          << sequence.after.size() << " after the saves): " << result.failure.toStdString()
                          << "\nshortest failing sequence (" << shortest.steps.size() << " steps, "
                          << shortest.after.size() << " after the saves): " << again.failure.toStdString() << "\n  "
                          << again.log.join(QStringLiteral("\n  ")).toStdString();
        }
        std::cout << "[history] " << siteName << ": " << seeds.size() << " seeds, " << edits << " edits, " << records
                  << " history records, " << failures << " failing\n[history] records by kind:";
        for (const auto& [kind, count] : kinds)
            std::cout << ' ' << kind << ':' << count;
        std::cout << "\n[history] runs ended after the saves:";
        for (const auto& [ending, count] : endings)
            std::cout << "\n[history]   " << count << " " << ending.toStdString();
        std::cout << "\n[history] after the runs' ends:";
        for (const auto& [event, count] : events)
            std::cout << "\n[history]   " << count << " " << event.toStdString();
        std::cout << '\n';
        // The sequences reach every kind of edit the history records.
        for (const int kind : kEditKinds)
            EXPECT_GT(kinds[kind], 0) << siteName << ": no edit of kind " << kind;
    }

    UserAnswers* mAnswers = nullptr;
    // What happened after the run's end in the sequence run last, counted
    // for the summary of the seeds.
    std::map<QString, int> mEvents;
    void noteEvent(const QString& event, int count = 1) { mEvents[event] += count; }
    int mSaves = 0;
    QString mLastSave;
    // The refused DAT file of the sequence's site, where it holds one.
    std::optional<RefusedFile> mSiteRefused;
    // What the saves of the edits said otherwise than they should.
    QStringList mSaveProblems;
    // What a start found left over from the run before (endProcess).
    QStringList mLeftOver;

private:
    std::unique_ptr<platform::Prompter> mScripted;
};

TEST_F(HistoryProperty, UndoAndRedoOfEverythingGiveTheSavesBackOnTheFixtureSite)
{
    runSeeds(fixtureSite(), "fixture site", 2);
}

TEST_F(HistoryProperty, UndoAndRedoOfEverythingGiveTheSavesBackOnAnImportedMap)
{
    if (!QFile::exists(QStringLiteral(TAVELCOR_SHARED_DATA "/mojxml/") + kMapSample))
        GTEST_SKIP() << "the shared map XML samples are not present: " << TAVELCOR_SHARED_DATA;
    const QString sign = importedMapSite();
    ASSERT_FALSE(sign.isEmpty()) << "the map XML sample was not imported and saved as a site";
    ASSERT_TRUE(mAnswers->unexpected.isEmpty()) << mAnswers->unexpected.join(u'\n').toStdString();
    runSeeds(sign, "imported map", 3);
}

// ---- compaction ---------------------------------------------------------------------------

// The fixture site with 999 short lines in a block and one line apart: a
// range recolour over the block writes 999 records, a point move one, so
// that each round of the two writes 1000.
QString siteWithALineBlock(const QString& fixtureFolderPath)
{
    QStringList rows;
    for (int k = 0; k < 999; ++k) {
        const double x = 1005.0 + (k % 30) * 0.5;
        const double y = 2010.05 + (k / 30) * 0.9;
        rows << QStringLiteral("%1,12,%2,%3,%4,%5")
                    .arg(k + 1)
                    .arg(x, 0, 'f', 2)
                    .arg(y, 0, 'f', 2)
                    .arg(x + 0.2, 0, 'f', 2)
                    .arg(y + 0.3, 0, 'f', 2);
    }
    rows << QStringLiteral("1000,4,1001.00,2050.00,1001.50,2050.50");
    EXPECT_TRUE(writeLines(fixtureFolderPath + QStringLiteral("/LINE.DAT"), rows));
    return fixtureFolderPath + u'/' + kSignFile;
}

// Past 14999 entries the next press keeps the newest 10000 records. 22
// rounds of 1000 records write 22000: the press of round 16 compacts (rounds
// 6 to 15 are kept), and the press of round 21 again (rounds 11 to 20 are
// kept). Undo of everything then goes back to the end of round 10, and Redo
// of everything to the end, exactly.
TEST_F(HistoryProperty, CompactionKeepsUndoAndRedoExact)
{
    const QString sign = siteWithALineBlock(copyFixture(QStringLiteral("site"), QStringLiteral("block")));
    ASSERT_TRUE(openSite(sign));
    Plot& w = plot();
    ASSERT_EQ(LineNext, 1001);
    const double north0 = 1004.0 - OriginX;
    const double east0 = 2009.0 - OriginY;
    const double north1 = 1021.0 - OriginX;
    const double east1 = 2041.0 - OriginY;
    SavedSite afterRound10;
    int expectedPos = 0;
    for (int round = 1; round <= 22; ++round) {
        // A point move: pick point 1 where it stands, put it down elsewhere.
        w.Command20.setValue(true);
        w.Option11.setValue(true);
        w.Check24.setValue(0);
        const double north = PointX[1];
        const double east = PointY[1];
        const double toNorth = 1010.05 - OriginX + 0.1 * (round % 7);
        const double toEast = 2009.95 - OriginY - 0.15 * (round % 5);
        for (const auto& [n, e] : {std::pair{north, east}, std::pair{toNorth, toEast}}) {
            w.Picture1.MouseDown(1, 0, e, -n);
            w.Picture1.MouseUp(1, 0, e, -n);
        }
        ASSERT_NE(PointX[1], north) << "round " << round;
        // A recolour of the block: red and blue in turn.
        w.Command21.setValue(true);
        w.Option25.setValue(true);
        w.Option14(round % 2 == 0 ? 12 : 9).setValue(true);
        w.Picture1.MouseDown(1, 0, east0, -north0);
        w.Picture1.MouseMove(1, 0, (east0 + east1) / 2.0, -(north0 + north1) / 2.0);
        w.Picture1.MouseMove(1, 0, east1, -north1);
        w.Picture1.MouseUp(1, 0, east1, -north1);
        ASSERT_EQ(UndoKind[UndoPos], 124) << "round " << round;
        expectedPos = (expectedPos > 14999 ? 10000 : expectedPos) + 1000;
        ASSERT_EQ(UndoPos, expectedPos) << "round " << round;
        if (round == 10)
            afterRound10 = save(QStringLiteral("round10"));
    }
    ASSERT_EQ(UndoTop, 12000);
    const SavedSite atEnd = save(QStringLiteral("end"));
    const QString failure = undoAndRedo(w, afterRound10, atEnd);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(mAnswers->unexpected.isEmpty()) << mAnswers->unexpected.join(u'\n').toStdString();
}

// ---- a reload between edits ------------------------------------------------------------

// The workbook's reload replaces the coordinate table between edits that
// append computed coordinates, and the reload holds a number above those.
// Redo of everything gives the end back; Undo of everything never leaves
// the reloaded coordinates cut: it ends on the save taken right after the
// reload.
TEST_F(HistoryProperty, AReloadBetweenEditsIsNotCutByUndo)
{
    const QString sign = fixtureSite();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(openSite(sign));
        Plot& w = plot();
        User user(w, *mAnswers);
        Step intersection;
        intersection.op = Op::Intersection;
        intersection.r[0] = seed;
        for (const Step& step : generateSteps(seed, 10, 20))
            user.run(step);
        user.run(intersection);
        ASSERT_GT(ZahyoMax, 6);
        // The workbook hands over its coordinates and 再表示 reloads them.
        QString reload = QStringLiteral("Z00,SIMA_RELOAD,\r\n");
        for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1200})
            reload += QStringLiteral("A01,%1,R%1,%2,%3,0.000,\r\n")
                          .arg(n)
                          .arg(1000.0 + 2.0 * n, 0, 'f', 3)
                          .arg(2000.0 + 4.5 * n, 0, 'f', 3);
        clipboardText.setText(reload);
        // The reload offers a backup of the site first; the user closes that
        // window.
        mAnswers->modal = [](platform::ModalWindow& window) { window.modalClose(); };
        w.Command6.setValue(true);
        mAnswers->modal = {};
        ASSERT_EQ(ZahyoName[12], QStringLiteral("R12"));
        ASSERT_EQ(ZahyoName[1200], QStringLiteral("R1200"));
        ASSERT_GE(ZahyoMax, 1200);
        ASSERT_EQ(ZahyoName[12], QStringLiteral("R12"));
        const SavedSite reloaded = save(QStringLiteral("reloaded"));
        // More edits, with Undo presses between them; before the save the
        // user redoes whatever is left to redo.
        std::vector<Step> steps = generateSteps(seed + 100, 10, 20);
        intersection.r[0] = seed + 7;
        steps.push_back(intersection);
        runSteps(user, steps);
        while (w.Command61.Visible())
            w.Command61.setValue(true);
        ASSERT_EQ(UndoPos, UndoTop);
        const SavedSite after = save(QStringLiteral("after"));
        const QString failure = undoAndRedo(w, reloaded, after, {user.typedCoordinates, after});
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString() << "\n" << user.log.join(u'\n').toStdString();
        EXPECT_TRUE(user.problems.isEmpty()) << user.problems.join(u'\n').toStdString();
        EXPECT_TRUE(mAnswers->unexpected.isEmpty()) << mAnswers->unexpected.join(u'\n').toStdString();
        mAnswers->unexpected.clear();
    }
}

}  // namespace
}  // namespace tavelcor::apptest
