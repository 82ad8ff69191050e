// SPDX-License-Identifier: LicenseRef-Tavelcor
// The point-symbol and phrase catalogue editors driven through their
// controls, with their files checked on disk and read back by the site
// file readers.

#include "dialogs_fixture.h"
#include "tests/platform/core/system/write_block.h"

#include "main/core/site/export_target.h"
#include "main/core/site/site_messages.h"
#include "main/core/site/text_presets.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/program_state.h"
#include "main/gui/render/color_picker.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/textfile.h"
#include "platform/gui/canvas/colors.h"

#include <optional>

namespace tavelcor::uitest {
namespace {

class CatalogueEditors : public DialogsTest {
protected:
    QString sitePath(const QString& name) const { return SiteFolder + name; }

    void writeSymbolFile(const QString& name, const QStringList& lines)
    {
        QFile file(sitePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(platform::toCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    /// Opens `form` modally from a test and lets `act` work it.
    template <class Form, class Act>
    void runModal(Form& form, Act act)
    {
        script().expectModal([&](platform::ModalWindow&) { act(form); });
        form.ShowModal();
    }
};

// ---- pointcat ------------------------------------------------------------------------

TEST_F(CatalogueEditors, MarkFieldKeepsItsFirstCharacterFullWidth)
{
    shownPlot();
    Pointcat& p = pointcat();
    p.Show();
    QApplication::setActiveWindow(p.window());
    const struct {
        const char16_t* typed;
        const char16_t* kept;
    } rows[] = {{u"ab", u"ａ"}, {u"５", u"５"}, {u"", u""}};
    for (const auto& row : rows) {
        p.Text1(3).SetFocus();
        p.Text1(3).setText(QString::fromUtf16(row.typed));
        p.Text2(3).SetFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(p.Text1(3).Text(), QString::fromUtf16(row.kept));
    }
    EXPECT_EQ(fittedMark(QStringLiteral("ab")), QStringLiteral("ａ"));
}

TEST_F(CatalogueEditors, RegisteringToAnotherNameWritesItAndTheSitesFile)
{
    Plot& w = shownPlot();
    runModal(pointcat(), [this](Pointcat& p) {
        p.Text1(2).setText(QString());
        p.Text2(2).setText(QStringLiteral("円,大"));
        script().expectSaveFile(sitePath(QStringLiteral("other.jkn")), QStringLiteral("定義ファイル登録"));
        click(p.Command3);
    });
    EXPECT_FALSE(pointcatForm().isLoaded());
    const QStringList other = fileLines(sitePath(QStringLiteral("other.jkn")));
    ASSERT_EQ(other.size(), 18);
    EXPECT_EQ(other[1], QStringLiteral("2,,12,円_大")) << "a comma in a label is written as _";
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("POINT.JKN"))), other);
    EXPECT_EQ(w.Label24(2).Caption(), QStringLiteral("円_大"));
}

TEST_F(CatalogueEditors, RegisteringToTheSitesFileWritesItOnceAfterKeepingItsBackup)
{
    shownPlot();
    writeSymbolFile(QStringLiteral("POINT.JKN"), {"1,○,12,前"});
    runModal(pointcat(), [this](Pointcat& p) {
        EXPECT_EQ(p.Text2(1).Text(), QStringLiteral("前"));
        p.Text2(1).setText(QStringLiteral("後"));
        script().expectSaveFile(sitePath(QStringLiteral("POINT.JKN")));
        click(p.Command3);
    });
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("POINT.JKNBAK.JKN"))), QStringList({"1,○,12,前"}));
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("POINT.JKN"))).first(), QStringLiteral("1,○,12,後"));
}

TEST_F(CatalogueEditors, CancellingTheSaveKeepsTheEditsInTheTableAndWritesNothing)
{
    shownPlot();
    runModal(pointcat(), [this](Pointcat& p) {
        p.Text2(5).setText(QStringLiteral("杭"));
        p.Text1(5).setText(QString());
        script().expectSaveFile(std::nullopt);
        click(p.Command3);
        EXPECT_TRUE(pointcatForm().isLoaded());
        p.Hide();
    });
    EXPECT_EQ(SymbolLabel[5], QStringLiteral("杭"));
    EXPECT_EQ(SymbolChar[5], QStringLiteral(" ")) << "an empty mark registers a blank";
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("POINT.JKN"))));
    pointcatForm().unload();
}

// Marks and labels POINT.JKN cannot keep are said, naming the characters:
// nothing is stored or written and the window stays open as typed.
TEST_F(CatalogueEditors, SymbolsTheFileCannotKeepAreSaidAndNothingIsRegistered)
{
    shownPlot();
    runModal(pointcat(), [this](Pointcat& p) {
        p.Text1(4).setText(QStringLiteral(u"𠮷"));
        p.Text2(4).setText(QStringLiteral(u"杭é"));
        script().expectMessage(platform::MsgResult::Ok,
                               unsavableCharactersMessage({QStringLiteral(u"𠮷"), QStringLiteral(u"é")}));
        click(p.Command3);
        EXPECT_TRUE(pointcatForm().isLoaded());
        EXPECT_EQ(p.Text2(4).Text(), QStringLiteral(u"杭é"));
        p.Hide();
    });
    EXPECT_NE(SymbolLabel[4], QStringLiteral(u"杭é"));
    EXPECT_FALSE(SymbolChar[4].at(0).isSurrogate());
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("POINT.JKN"))));
    pointcatForm().unload();
}

TEST_F(CatalogueEditors, ColourChosenThenClosedByTheCloseBoxStaysInTheTableOnly)
{
    Plot& w = shownPlot();
    writeSymbolFile(QStringLiteral("POINT.JKN"), {"4,●,12,"});
    const std::uint32_t before = w.Option13(4).ForeColor();
    runModal(pointcat(), [this](Pointcat& p) {
        script().expectModal([](platform::ModalWindow&) {
            Color& chooser = colorPicker();
            click(chooser.Option14(9));
            click(chooser.Command1);
        });
        click(p.Command1(4));
        EXPECT_EQ(p.Text1(4).ForeColor(), platform::QBColor(9));
        p.requestUnload(platform::UnloadMode::FormControlMenu);
    });
    EXPECT_EQ(SymbolColor[4], 9);
    EXPECT_EQ(w.Option13(4).ForeColor(), before);
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("POINT.JKN"))), QStringList({"4,●,12,"}));
}

TEST_F(CatalogueEditors, LoadingAnotherSymbolFileFillsTheRows)
{
    shownPlot();
    writeSymbolFile(QStringLiteral("OTHER.JKN"), {"6,x,10,旧杭"});
    runModal(pointcat(), [this](Pointcat& p) {
        script().expectOpenFile(std::nullopt, QStringLiteral("定義ファイル 呼び出し"));
        click(p.Command2);
        EXPECT_NE(p.Text2(6).Text(), QStringLiteral("旧杭")) << "a cancelled dialog changes nothing";
        script().expectOpenFile(sitePath(QStringLiteral("OTHER.JKN")));
        click(p.Command2);
        EXPECT_EQ(p.Text1(6).Text(), QStringLiteral("ｘ"));
        EXPECT_EQ(p.Text2(6).Text(), QStringLiteral("旧杭"));
        EXPECT_EQ(p.Text1(6).ForeColor(), platform::QBColor(10));
        EXPECT_EQ(p.Command1(6).BackColor(), platform::QBColor(10));
        p.requestUnload(platform::UnloadMode::FormControlMenu);
    });
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("POINT.JKN"))));
}

TEST_F(CatalogueEditors, EnterInThePageFieldShowsThePageAndSelectsTheField)
{
    shownPlot();
    runModal(textcat(), [](Textcat& t) {
        t.Show();
        QApplication::setActiveWindow(t.window());
        t.Text3.SetFocus();
        t.Text3.setText(QStringLiteral("２５"));
        QTest::keyClick(t.Text3.widget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.PageStart, 25);
        EXPECT_EQ(t.Label1(1).Caption(), QStringLiteral("25"));
        EXPECT_EQ(t.Text3.SelText(), QStringLiteral(" 25"));
        t.Text3.setText(QStringLiteral("40"));
        doubleClick(t.Text3);
        EXPECT_EQ(t.PageStart, 40);
        t.Hide();
    });
    textcatForm().unload();
}

// ---- textcat -------------------------------------------------------------------------

TEST_F(CatalogueEditors, RegisteredPhraseFileHasItsFourThousandLinesAndReadsBack)
{
    shownPlot();
    runModal(textcat(), [this](Textcat& t) {
        t.Text1(1).setText(QStringLiteral("田"));
        t.Text2(1).setText(QStringLiteral("水田"));
        t.Text1(2).setText(QStringLiteral("宅,地"));
        t.Text2(2).setText(QStringLiteral("地番"));
        t.Text2(3).setText(QString(150, u'山'));
        t.Text2(8).setText(QStringLiteral("   "));
        t.Text2(9).setText(QStringLiteral("未登記"));
        EXPECT_FALSE(t.Text1(7).Visible());
        EXPECT_FALSE(t.Text2(7).Visible());
        EXPECT_FALSE(t.Text1(8).Visible());
        script().expectSaveFile(sitePath(QStringLiteral("mine.jkn")), QStringLiteral("定義ファイル 登録"));
        click(t.Command3);
    });
    const QByteArray bytes = fileBytes(sitePath(QStringLiteral("mine.jkn")));
    EXPECT_EQ(bytes.count("\r\n"), kPhraseTop);
    const QStringList lines = fileLines(sitePath(QStringLiteral("mine.jkn")));
    ASSERT_EQ(lines.size(), kPhraseTop);
    EXPECT_EQ(lines[0], QStringLiteral("田,水田"));
    EXPECT_EQ(lines[3], QStringLiteral(","));
    EXPECT_EQ(lines[6], QStringLiteral("他"));
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("TEXT.JKN"))), lines);
    // Read back from the site's file at once.
    EXPECT_EQ(PhraseKey[2], QStringLiteral("宅"));
    EXPECT_EQ(PhraseText[2], QStringLiteral("地,地番"));
    EXPECT_EQ(PhraseText[3], QString(150, u'山'));
    EXPECT_EQ(PhraseText[8], QStringLiteral("   "));
    EXPECT_EQ(PhraseKey[7], QStringLiteral("他"));
}

// A category text typed long is registered whole, shown whole when the
// editor opens again, and registered whole again.
TEST_F(CatalogueEditors, ALongCategoryTextIsKeptWholeThroughRegisteringAndReopening)
{
    Plot& w = shownPlot();
    const QString typed = QString(150, u'山');
    const auto registerSitesFile = [this] {
        script().expectSaveFile(sitePath(QStringLiteral("TEXT.JKN")));
    };
    runModal(textcat(), [&](Textcat& t) {
        t.Text1(3).setText(QStringLiteral("山林"));
        t.Text2(3).setText(typed);
        registerSitesFile();
        click(t.Command3);
    });
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("TEXT.JKN"))).at(2), QStringLiteral("山林,") + typed);
    EXPECT_EQ(w.Option23(3).Caption(), QStringLiteral("山林"));
    runModal(textcat(), [&](Textcat& t) {
        EXPECT_EQ(t.Text2(3).Text(), typed) << "the editor opened again shows all of it";
        registerSitesFile();
        click(t.Command3);
    });
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("TEXT.JKN"))).at(2), QStringLiteral("山林,") + typed);
    EXPECT_EQ(PhraseText[3], typed);
}

// A TEXT.JKN whose category texts are longer, as written before, loaded and
// registered again is written back byte for byte.
TEST_F(CatalogueEditors, AFileWithLongCategoryTextsIsRegisteredBackUnchanged)
{
    shownPlot();
    QStringList lines(kPhraseTop);
    lines[0] = QStringLiteral("田,") + QString(150, u'田');
    lines[1] = QStringLiteral("畑,") + QString(120, u'h') + QStringLiteral(",畑");
    lines[2] = lines[3] = lines[4] = lines[5] = QStringLiteral(",");
    lines[6] = QStringLiteral("他");
    lines[7] = QStringLiteral("境界");
    writeSymbolFile(QStringLiteral("TEXT.JKN"), lines);
    const QByteArray before = fileBytes(sitePath(QStringLiteral("TEXT.JKN")));
    runModal(textcat(), [this](Textcat& t) {
        script().expectOpenFile(sitePath(QStringLiteral("TEXT.JKN")));
        click(t.Command2);
        EXPECT_EQ(t.Text2(1).Text(), QString(150, u'田'));
        script().expectSaveFile(sitePath(QStringLiteral("TEXT.JKN")));
        click(t.Command3);
    });
    EXPECT_EQ(fileBytes(sitePath(QStringLiteral("TEXT.JKN"))), before);
}

// A text whose line would be longer than a reader takes is said at 登録,
// naming its number and the limit: nothing is written, the window stays open
// as typed, and a text of the limit is then registered and read back whole.
TEST_F(CatalogueEditors, ATextTooLongForItsLineIsSaidAndNothingIsWritten)
{
    shownPlot();
    writeSymbolFile(QStringLiteral("TEXT.JKN"), {"田,水田"});
    const QByteArray before = fileBytes(sitePath(QStringLiteral("TEXT.JKN")));
    const qsizetype widest = platform::kMaxLineBytes / 2;  // two bytes a character
    runModal(textcat(), [&](Textcat& t) {
        t.Text2(9).setText(QString(widest + 1, u'字'));
        script().expectMessage(platform::MsgResult::Ok, phrasesTooLongMessage({9}));
        click(t.Command3);
        EXPECT_TRUE(textcatForm().isLoaded());
        EXPECT_EQ(t.Text2(9).Text().size(), widest + 1);
        EXPECT_EQ(fileBytes(sitePath(QStringLiteral("TEXT.JKN"))), before);
        t.Text2(9).setText(QString(widest, u'字'));
        script().expectSaveFile(sitePath(QStringLiteral("TEXT.JKN")));
        click(t.Command3);
    });
    EXPECT_FALSE(textcatForm().isLoaded());
    EXPECT_EQ(PhraseText[9], QString(widest, u'字')) << "read back whole from the site's file";
    EXPECT_TRUE(PhraseFileCut.isEmpty());
}

// A TEXT.JKN the editor reads only in part (a line longer than a reader
// takes) is said when read, and 登録 then writes nothing: the lines after it
// would be written over as empty.
TEST_F(CatalogueEditors, AFileReadOnlyInPartIsNeverWrittenOver)
{
    shownPlot();
    const QString site = sitePath(QStringLiteral("TEXT.JKN"));
    {
        QFile file(site);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(platform::toCp932(QStringLiteral("田,水田\r\n")) + QByteArray(platform::kMaxLineBytes + 1, 'x')
                   + "\r\n" + platform::toCp932(QStringLiteral("畑,畑地\r\n")));
    }
    const QByteArray before = fileBytes(site);
    runModal(textcat(), [&](Textcat& t) {
        script().expectOpenFile(site);
        script().expectMessage(platform::MsgResult::Ok, lineTooLongMessage(site, 2));
        click(t.Command2);
        EXPECT_EQ(t.Text2(1).Text(), QStringLiteral("水田"));
        t.Text2(10).setText(QStringLiteral("境界"));
        script().expectMessage(platform::MsgResult::Ok, phraseFileCutMessage(site));
        click(t.Command3);
        EXPECT_TRUE(textcatForm().isLoaded());
        t.requestUnload(platform::UnloadMode::FormControlMenu);
    });
    EXPECT_EQ(fileBytes(site), before);
}

TEST_F(CatalogueEditors, TheDefaultNameWritesTheSitesFileTwiceWithTheSameContent)
{
    shownPlot();
    runModal(textcat(), [this](Textcat& t) {
        t.Text2(10).setText(QStringLiteral("境界"));
        script().expectSaveFile(sitePath(QStringLiteral("TEXT.JKN")));
        click(t.Command3);
    });
    const QStringList lines = fileLines(sitePath(QStringLiteral("TEXT.JKN")));
    ASSERT_EQ(lines.size(), kPhraseTop);
    EXPECT_EQ(lines[9], QStringLiteral("境界"));
    EXPECT_EQ(QDir(SiteFolder).entryList({QStringLiteral("*.JKN")}, QDir::Files), QStringList({"TEXT.JKN"}));
}

// Headings and phrases TEXT.JKN cannot keep are said, naming the
// characters, and no file is written; the window stays open.
TEST_F(CatalogueEditors, PhrasesTheFileCannotKeepAreSaidAndNothingIsWritten)
{
    shownPlot();
    runModal(textcat(), [this](Textcat& t) {
        t.Text1(2).setText(QStringLiteral(u"ẞ"));
        t.Text2(10).setText(QStringLiteral(u"境界𠮷"));
        script().expectMessage(platform::MsgResult::Ok,
                               unsavableCharactersMessage({QStringLiteral(u"ẞ"), QStringLiteral(u"𠮷")}));
        click(t.Command3);
        EXPECT_TRUE(textcatForm().isLoaded());
        t.Text1(2).setText(QStringLiteral(u"宅"));
        t.Text2(10).setText(QStringLiteral(u"境界吉"));
        script().expectSaveFile(sitePath(QStringLiteral("TEXT.JKN")));
        click(t.Command3);
    });
    const QStringList lines = fileLines(sitePath(QStringLiteral("TEXT.JKN")));
    ASSERT_EQ(lines.size(), kPhraseTop);
    EXPECT_EQ(lines[9], QStringLiteral(u"境界吉"));
}

TEST_F(CatalogueEditors, PageFieldAndPagingButtons)
{
    shownPlot();
    runModal(textcat(), [](Textcat& t) {
        const struct {
            const char16_t* typed;
            int page;
        } rows[] = {{u"０１０", 10}, {u"abc", 1}, {u"0", 1}, {u"5000", 3971}, {u"12.5", 12}, {u"13.5", 14}};
        for (const auto& row : rows) {
            t.Text3.setText(QString::fromUtf16(row.typed));
            t.Text3_LostFocus();
            EXPECT_EQ(t.PageStart, row.page);
            EXPECT_EQ(t.Text3.Text(), platform::Str(row.page));
            EXPECT_EQ(t.Label1(1).Caption(), QString::number(row.page));
        }
        t.Text3.setText(QStringLiteral("3961"));
        t.Text3_LostFocus();
        click(t.Command4);
        EXPECT_EQ(t.PageStart, 3971);
        EXPECT_EQ(t.Label1(30).Caption(), QStringLiteral("4000"));
        click(t.Command1);
        EXPECT_EQ(t.PageStart, 3941);
        t.Text3.setText(QStringLiteral("11"));
        t.Text3_LostFocus();
        click(t.Command1);
        EXPECT_EQ(t.PageStart, 1);
        EXPECT_EQ(t.Text3.Text(), QStringLiteral(" 1"));
        t.Hide();
    });
    textcatForm().unload();
}

TEST_F(CatalogueEditors, LoadingOnALaterPageReturnsToPageOneWithoutOverwritingEntries)
{
    shownPlot();
    {
        QFile file(sitePath(QStringLiteral("other.jkn")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = platform::toCp932(QStringLiteral("畑,畑地\r\n"));
        for (int line = 2; line <= 40; ++line)
            bytes += platform::toCp932(QStringLiteral("語%1\r\n").arg(line));
        file.write(bytes);
    }
    runModal(textcat(), [this](Textcat& t) {
        click(t.Command4);
        ASSERT_EQ(t.PageStart, 31);
        script().expectOpenFile(sitePath(QStringLiteral("other.jkn")), QStringLiteral("定義ファイル 呼び出し"));
        click(t.Command2);
        EXPECT_EQ(t.PageStart, 1);
        EXPECT_EQ(t.Text3.Text(), QStringLiteral("1"));
        EXPECT_EQ(t.Text1(1).Text(), QStringLiteral("畑"));
        EXPECT_EQ(t.Text2(1).Text(), QStringLiteral("畑地"));
        t.Hide();
    });
    EXPECT_EQ(PhraseText[31], QStringLiteral("語31")) << "page 31's fields did not overwrite the entries";
    EXPECT_EQ(PhraseText[1], QStringLiteral("畑地"));
    textcatForm().unload();
}

TEST_F(CatalogueEditors, CloseWithoutRegisteringReadsTheSitesFileBack)
{
    Plot& w = shownPlot();
    runModal(textcat(), [](Textcat& t) {
        t.Text2(1).setText(QStringLiteral("消える"));
        click(t.Command5);
    });
    EXPECT_TRUE(PhraseText[1].isEmpty());
    EXPECT_EQ(w.Option23(1).Caption(), QStringLiteral("田")) << "no file: the captions stay";
}

// ---- the file 登録 writes --------------------------------------------------------------

// 登録 writes the catalogue to the file the save dialog returns. A file of
// the open site is refused, naming it, and the dialog comes again: the
// site's lines or coordinates replaced by catalogue rows would read back as
// a site without them, and its next save would make the loss final.
class CatalogueTargets : public CatalogueEditors {
protected:
    enum class Editor { Symbols, Phrases };

    /// Opens the editor, types into it and lets `answer` script the save
    /// dialog of 登録; the editor is closed afterwards if it stayed open,
    /// and every prompt scripted must have come.
    void registerWith(Editor editor, const std::function<void()>& answer)
    {
        if (editor == Editor::Symbols)
            registerIn(pointcatForm(), 3, QStringLiteral("杭"), answer);
        else
            registerIn(textcatForm(), 10, QStringLiteral("境界"), answer);
        EXPECT_TRUE(script().verifyUsedUp());
    }

    /// The editor of holder with `typed` in the text field of `row`.
    template <class Form>
    void registerIn(platform::FormHolder<Form>& holder, int row, const QString& typed,
                    const std::function<void()>& answer)
    {
        runModal(holder.instance(), [&](Form& form) {
            form.Text2(row).setText(typed);
            answer();
            click(form.Command3);
            if (holder.isLoaded())
                form.Hide();
        });
        holder.unload();
    }

    static QString ownName(Editor editor)
    {
        return editor == Editor::Symbols ? QStringLiteral("POINT.JKN") : QStringLiteral("TEXT.JKN");
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A site with lines and coordinates on disk.
    void writeSite()
    {
        writeSymbolFile(QStringLiteral("LINE.DAT"), {"1,5,-10.00,20.00,30.00,40.00", "2,5,30.00,40.00,50.00,60.00"});
        writeSymbolFile(QStringLiteral("ZAHYO.SIM"),
                        {"G00,01,現場,", "Z00,座標ﾃﾞｰﾀ,,", "A00,", "A01,1,K1,100.000,200.000,0.000,", "A99,"});
    }
};

TEST_F(CatalogueTargets, RegisteringIntoTheSitesDataLeavesItByteForByteAndSaysWhy)
{
    shownPlot();
    writeSite();
    const struct {
        Editor editor;
        const char16_t* chosen;
    } rows[] = {{Editor::Symbols, u"LINE.DAT"},
                {Editor::Symbols, u"ZAHYO.SIM"},
                {Editor::Phrases, u"ZAHYO.SIM"},
                {Editor::Phrases, u"line.dat"}};
    for (const auto& row : rows) {
        const QString chosen = sitePath(QString::fromUtf16(row.chosen));
        SCOPED_TRACE(ownName(row.editor).toStdString() + " into " + chosen.toStdString());
        const QByteArray lines = fileBytes(sitePath(QStringLiteral("LINE.DAT")));
        const QByteArray coordinates = fileBytes(sitePath(QStringLiteral("ZAHYO.SIM")));
        const std::size_t before = script().records().size();
        registerWith(row.editor, [&] {
            script().expectSaveFile(chosen);
            script().expectMessage(platform::MsgResult::Ok, siteFileRefusalMessage(chosen));
            script().expectSaveFile(std::nullopt);
        });
        EXPECT_EQ(fileBytes(sitePath(QStringLiteral("LINE.DAT"))), lines);
        EXPECT_EQ(fileBytes(sitePath(QStringLiteral("ZAHYO.SIM"))), coordinates);
        EXPECT_FALSE(QFileInfo::exists(sitePath(ownName(row.editor)))) << "a cancelled 登録 writes nothing";
        // The message names the file and says why it was refused.
        const std::vector<platform::PromptRecord>& records = script().records();
        ASSERT_EQ(records.size(), before + 4);  // the editor, the dialog, the message, the dialog again
        EXPECT_TRUE(records[before + 2].text.startsWith(chosen + QStringLiteral(" は開いている現場のファイルです")));
        EXPECT_EQ(records[before + 3].defaultText, chosen) << "the dialog comes again";
    }
}

// A refused choice is followed by another that is written as ever.
TEST_F(CatalogueTargets, AfterARefusalTheSitesOwnCatalogueIsWrittenAsEver)
{
    shownPlot();
    writeSite();
    for (const Editor editor : {Editor::Symbols, Editor::Phrases}) {
        SCOPED_TRACE(ownName(editor).toStdString());
        registerWith(editor, [&] {
            script().expectSaveFile(sitePath(QStringLiteral("LINE.DAT")));
            script().expectMessage(platform::MsgResult::Ok, siteFileRefusalMessage(sitePath(QStringLiteral("LINE.DAT"))));
            script().expectSaveFile(sitePath(ownName(editor)));
        });
        EXPECT_FALSE(pointcatForm().isLoaded() || textcatForm().isLoaded());
    }
    EXPECT_TRUE(fileLines(sitePath(QStringLiteral("POINT.JKN"))).at(2).endsWith(QStringLiteral(",杭")));
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("TEXT.JKN"))).at(9), QStringLiteral("境界"));
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("LINE.DAT"))).size(), 2);
}

// The site's POINT.JKN chosen through a link to the site folder is the
// site's file: written once, after its former content is kept in the backup
// (written through the link and then again as the site's file, the backup
// would hold the new content and the former one would be lost).
TEST_F(CatalogueTargets, TheSitesCatalogueReachedThroughALinkKeepsItsFormerContentInTheBackup)
{
    shownPlot();
    writeSymbolFile(QStringLiteral("POINT.JKN"), {"1,○,12,前"});
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QFile::link(QDir(SiteFolder).absolutePath(), link));
    registerWith(Editor::Symbols, [&] { script().expectSaveFile(link + QStringLiteral("/point.jkn")); });
    EXPECT_EQ(fileLines(sitePath(QStringLiteral("POINT.JKNBAK.JKN"))), QStringList({"1,○,12,前"}));
    EXPECT_TRUE(fileLines(sitePath(QStringLiteral("POINT.JKN"))).at(2).endsWith(QStringLiteral(",杭")));
    EXPECT_EQ(QDir(SiteFolder).entryList({QStringLiteral("*.jkn")}, QDir::Files),
              QStringList({"POINT.JKN", "POINT.JKNBAK.JKN"}));
}

// Another existing file is replaced only after OK; Cancel shows the dialog
// again, and a cancelled dialog then writes nothing.
TEST_F(CatalogueTargets, AnotherExistingFileIsReplacedOnlyAfterTheQuestion)
{
    shownPlot();
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("KEEP.JKN"));
    writeFile(other, "kept\r\n");
    for (const Editor editor : {Editor::Symbols, Editor::Phrases}) {
        SCOPED_TRACE(ownName(editor).toStdString());
        registerWith(editor, [&] {
            script().expectSaveFile(other);
            script().expectMessage(platform::MsgResult::Cancel, existingFileQuestion(other));
            script().expectSaveFile(std::nullopt);
        });
        EXPECT_EQ(fileBytes(other), QByteArray("kept\r\n"));
        EXPECT_FALSE(QFileInfo::exists(sitePath(ownName(editor))));
        registerWith(editor, [&] {
            script().expectSaveFile(other);
            script().expectMessage(platform::MsgResult::Ok, existingFileQuestion(other));
        });
        EXPECT_EQ(fileBytes(other), fileBytes(sitePath(ownName(editor))));
        writeFile(other, "kept\r\n");
    }
}

// An existing file chosen in a read-only folder or on a full disk: 登録 says
// "保存に失敗しました" with the file and the system's reason, and the file
// stays as it was, with no part of a new one beside it. On the full disk the
// site's own file cannot be written either, and is named as well.
TEST_F(CatalogueTargets, AFileThatCannotBeWrittenIsNamedWithTheReasonAndStaysAsItWas)
{
    shownPlot();
    QTemporaryDir elsewhere;
    for (const Editor editor : {Editor::Symbols, Editor::Phrases}) {
        for (const auto& block : testing_support::kWriteBlocks) {
            SCOPED_TRACE(ownName(editor).toStdString() + " onto a " + block.name);
            QFile::remove(sitePath(ownName(editor)));
            const QString folder = elsewhere.filePath(ownName(editor) + u' ' + QString::fromLatin1(block.name));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString chosen = folder + QStringLiteral("/KEEP.JKN");
            writeFile(chosen, "kept\r\n");
            QStringList failed{chosen};
            if (block.block == testing_support::WriteBlock::FullDisk)
                failed << sitePath(ownName(editor));
            std::optional<testing_support::ScopedWriteBlock> blocked;
            registerWith(editor, [&] {
                script().expectSaveFile(chosen);
                script().expectMessage(platform::MsgResult::Ok, existingFileQuestion(chosen));
                for (const QString& file : failed)
                    script().expectMessage(platform::MsgResult::Ok, QStringLiteral("保存に失敗しました\n") + file
                                                                        + u'\n' + qt_error_string(block.error));
                // From the press of 登録 on.
                blocked.emplace(block.block, folder, 0);
                ASSERT_TRUE(blocked->isActive());
            });
            blocked.reset();
            EXPECT_EQ(fileBytes(chosen), QByteArray("kept\r\n"));
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KEEP.JKN")});
        }
    }
}

}  // namespace
}  // namespace tavelcor::uitest
