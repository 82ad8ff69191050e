// SPDX-License-Identifier: LicenseRef-Tavelcor
// The file an export may write: the open site's files are refused whatever
// their letter case or the way the folder is reached, the files the site was
// read from too, and an existing file is replaced only after the question;
// the save dialog is shown again until the user cancels or chooses a file
// that may be written.
#include "site_test_support.h"

#include "main/core/site/export_target.h"
#include "main/core/site/site_files.h"
#include "main/core/state/program_state.h"
#include "platform/core/prompt/common_dialog.h"
#include "platform/core/system/files.h"

#include <QFile>

namespace tavelcor {
namespace {

using platform::MsgResult;

// Beside the site folder, the fixture keeps a second temporary folder outside the site, and a save
// dialog prepared as an export prepares it.
class ExportTargetTest : public testsupport::SiteFileTest {
protected:
    // The save dialog as an export sets it up.
    platform::CommonDialog dialog;

    void SetUp() override
    {
        SiteFileTest::SetUp();
        dialog.setFileName(QStringLiteral("TAVELCOR.SFC"));
        dialog.setFilter(QStringLiteral("SXF ファイル|*.SFC"));
    }

    // Paths in mOther share names with site files but lie in another folder. QTemporaryDir deletes
    // the folder when the fixture goes.
    QString otherPath(const QString& name) const { return mOther.filePath(name); }

    QTemporaryDir mOther;
};

// name becomes the test's parameter name, and siteFile is the expected result of isOpenSiteFile.
struct SiteFileRow {
    const char* name;
    const char16_t* file;  // as the user types it in the site folder
    bool siteFile;
};

class SiteFileNames : public ExportTargetTest, public testing::WithParamInterface<SiteFileRow> {};

// ASCII letter case is ignored, but fullwidth letters, a longer name and POINT2.JKN are not site
// files. Only the exact listed names match.
TEST_P(SiteFileNames, AreTheOpenSitesFilesInAnyLetterCase)
{
    EXPECT_EQ(isOpenSiteFile(sitePath(QString::fromUtf16(GetParam().file))), GetParam().siteFile);
}

INSTANTIATE_TEST_SUITE_P(
    ExportTarget, SiteFileNames,
    testing::Values(SiteFileRow{"sign_file", u"TAVELCOR.TVX", true}, SiteFileRow{"zahyo_sim", u"ZAHYO.SIM", true},
                    SiteFileRow{"zahyo_sim_lower_case", u"zahyo.sim", true},
                    SiteFileRow{"point_dat", u"POINT.DAT", true}, SiteFileRow{"line_dat", u"Line.Dat", true},
                    SiteFileRow{"tegaki_dat", u"TEGAKI.DAT", true}, SiteFileRow{"text_dat", u"TEXT.DAT", true},
                    SiteFileRow{"parcel_attributes", u"画地属性.TXT", true},
                    SiteFileRow{"main_settings", u"tavelcor.jkn", true},
                    SiteFileRow{"display_settings", u"LINEWID.JKN", true},
                    SiteFileRow{"symbol_catalogue", u"point.jkn", true},
                    SiteFileRow{"symbol_catalogue_backup", u"POINT.JKNBAK.JKN", true},
                    SiteFileRow{"phrase_catalogue", u"TEXT.JKN", true},
                    SiteFileRow{"editor_captions", u"CRTEXT.JKN", true},
                    SiteFileRow{"a_catalogue_kept_apart", u"POINT2.JKN", false},
                    SiteFileRow{"fullwidth_letters", u"ＬＩＮＥ.ＤＡＴ", false},
                    SiteFileRow{"an_export", u"TAVELCOR.SFC", false},
                    SiteFileRow{"a_registration", u"TAVELCOR.SIM", false},
                    SiteFileRow{"a_longer_name", u"LINE.DAT.SFC", false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Every name of the site's list is refused, so that a file added to the
// list is refused without a second edit; the data files are among them.
TEST_F(ExportTargetTest, EveryNameOfTheSitesListIsRefused)
{
    // Each listed name is refused in the site folder as listed and in lower case, but not in the
    // other folder. The same name in another folder is a different file.
    for (const char16_t* name : sitefiles::allNames()) {
        const QString file = sitefiles::name(name);
        EXPECT_TRUE(isOpenSiteFile(sitePath(file))) << file.toStdString();
        EXPECT_TRUE(isOpenSiteFile(sitePath(file.toLower()))) << file.toStdString();
        EXPECT_FALSE(isOpenSiteFile(otherPath(file))) << file.toStdString();
    }
    for (const sitefiles::DataFile& data : sitefiles::dataFiles())
        EXPECT_TRUE(sitefiles::isSiteFileName(sitefiles::name(data.name)));
    // isSiteFileName takes a bare name. Mixed case passes, while a name without its extension
    // fails.
    EXPECT_TRUE(sitefiles::isSiteFileName(QStringLiteral("tavelcor.TVX")));
    EXPECT_FALSE(sitefiles::isSiteFileName(QStringLiteral("TAVELCOR")));
}

TEST_F(ExportTargetTest, TheSiteFolderIsKnownThroughALinkAndTheLinkedFileItself)
{
    writeSiteLines(QStringLiteral("LINE.DAT"), {QStringLiteral("1,0,0,1,1,0,2")});
    // Through the link, and with "./" inside the path, the site folder is still recognised.
    // ZAHYO.SIM was never written, so the folder itself is compared and not only existing files.
    ASSERT_TRUE(QFile::link(QDir(sitePath(QString())).absolutePath(), otherPath(QStringLiteral("site"))));
    EXPECT_TRUE(isOpenSiteFile(otherPath(QStringLiteral("site/LINE.DAT"))));
    EXPECT_TRUE(isOpenSiteFile(otherPath(QStringLiteral("site/./ZAHYO.SIM"))));
    // A link named like an export but pointing at the site's LINE.DAT is refused too.
    ASSERT_TRUE(QFile::link(sitePath(QStringLiteral("LINE.DAT")), otherPath(QStringLiteral("drawing.sfc"))));
    EXPECT_TRUE(isOpenSiteFile(otherPath(QStringLiteral("drawing.sfc"))));
    // The same names in another folder are no files of the site.
    EXPECT_FALSE(isOpenSiteFile(otherPath(QStringLiteral("LINE.DAT"))));
    EXPECT_FALSE(isOpenSiteFile(otherPath(QStringLiteral("no such folder/LINE.DAT"))));
}

TEST_F(ExportTargetTest, TheFilesTheSiteWasReadFromAreTheSites)
{
    // The SIM source matches in any case. The HED source also covers PNT and ATR files of its base
    // name, but not an SFC, and the SIM's base gets no PNT.
    SiteSources = {otherPath(QStringLiteral("Survey.SIM")), otherPath(QStringLiteral("Map.HED"))};
    EXPECT_TRUE(isOpenSiteFile(otherPath(QStringLiteral("SURVEY.sim"))));
    EXPECT_TRUE(isOpenSiteFile(otherPath(QStringLiteral("Map.HED"))));
    EXPECT_TRUE(isOpenSiteFile(otherPath(QStringLiteral("map.pnt"))));
    EXPECT_TRUE(isOpenSiteFile(otherPath(QStringLiteral("Map.ATR"))));
    EXPECT_FALSE(isOpenSiteFile(otherPath(QStringLiteral("Map.SFC"))));
    EXPECT_FALSE(isOpenSiteFile(otherPath(QStringLiteral("Survey.PNT"))));
}

TEST_F(ExportTargetTest, ASiteFileIsRefusedNamedAndTheDialogComesAgain)
{
    const QString zahyo = sitePath(QStringLiteral("ZAHYO.SIM"));
    writeSiteLines(QStringLiteral("ZAHYO.SIM"), {QStringLiteral("A01,1,P1,1.000,2.000,0.000,")});
    const QString chosen = sitePath(QStringLiteral("Drawing.SFC"));
    // The script runs in order: the dialog returns ZAHYO.SIM, the refusal is shown with Ok, and
    // the dialog returns the new choice.
    mScript->expectSaveFile(zahyo);
    mScript->expectMessage(MsgResult::Ok, siteFileRefusalMessage(zahyo));
    mScript->expectSaveFile(chosen);
    EXPECT_EQ(askExportFile(dialog, ReplaceQuestion::Asked), chosen);
    // The refusal begins with the refused path and a fixed phrase.
    EXPECT_TRUE(siteFileRefusalMessage(zahyo).startsWith(zahyo + QStringLiteral(" は開いている現場のファイルです")));
    // The dialog came again with the refused choice as its name.
    ASSERT_EQ(mScript->records().size(), 3u);
    // Record 2 is the second dialog. Its default name is the choice just refused.
    EXPECT_EQ(mScript->records()[2].defaultText, zahyo);
}

TEST_F(ExportTargetTest, AnExistingFileIsReplacedOnlyAfterOk)
{
    const QString old = sitePath(QStringLiteral("OLD.SFC"));
    writeSiteLines(QStringLiteral("OLD.SFC"), {QStringLiteral("kept")});
    mScript->expectSaveFile(old);
    // The literal text is also existingFileQuestion's text. Cancel on it brings the dialog back,
    // and cancelling that dialog returns nullopt.
    mScript->expectMessage(MsgResult::Cancel, old + QStringLiteral(" は既存ファイルです。上書きしますか？"));
    mScript->expectSaveFile(std::nullopt);
    EXPECT_EQ(askExportFile(dialog, ReplaceQuestion::Asked), std::nullopt);
    // Record 1 is the replace question, asked with OK and Cancel buttons.
    EXPECT_EQ(mScript->records().at(1).buttons, platform::MsgButtons::OkCancel);

    mScript->expectSaveFile(old);
    mScript->expectMessage(MsgResult::Ok, existingFileQuestion(old));
    EXPECT_EQ(askExportFile(dialog, ReplaceQuestion::Asked), old);
}

TEST_F(ExportTargetTest, ACommandThatAsksItselfGetsAnExistingFileWithoutTheQuestion)
{
    const QString old = sitePath(QStringLiteral("OLD.SIM"));
    writeSiteLines(QStringLiteral("OLD.SIM"), {QStringLiteral("kept")});
    mScript->expectSaveFile(sitePath(QStringLiteral("TEXT.DAT")));
    mScript->expectMessage(MsgResult::Ok, siteFileRefusalMessage(sitePath(QStringLiteral("TEXT.DAT"))));
    mScript->expectSaveFile(old);
    // ByTheCommand still refuses site files but returns the existing OLD.SIM without asking
    // whether to replace it.
    EXPECT_EQ(askExportFile(dialog, ReplaceQuestion::ByTheCommand), old);
}

TEST_F(ExportTargetTest, EveryFileAnExportWritesForTheChoiceIsLookedAt)
{
    // For a choice, pair gives the files the export writes: the part before the last dot with
    // ".sim" and with ".csv". For example, R.csv gives R.sim and R.csv.
    const auto pair = [](const QString& chosen) {
        const QString base = chosen.left(chosen.lastIndexOf(u'.'));
        return QStringList{base + QStringLiteral(".sim"), base + QStringLiteral(".csv")};
    };
    // ZAHYO.csv would write ZAHYO.sim beside the site's ZAHYO.SIM.
    mScript->expectSaveFile(sitePath(QStringLiteral("ZAHYO.csv")));
    // The refusal names ZAHYO.sim, the file of the pair that is a site file, and not the chosen
    // ZAHYO.csv.
    mScript->expectMessage(MsgResult::Ok, siteFileRefusalMessage(sitePath(QStringLiteral("ZAHYO.sim"))));
    // Both files of the next choice exist: each is asked about.
    writeSiteLines(QStringLiteral("R.sim"), {QStringLiteral("old")});
    writeSiteLines(QStringLiteral("R.csv"), {QStringLiteral("old")});
    mScript->expectSaveFile(sitePath(QStringLiteral("R.csv")));
    // The questions come in the pair's order. Both need Ok before R.csv is returned.
    mScript->expectMessage(MsgResult::Ok, existingFileQuestion(sitePath(QStringLiteral("R.sim"))));
    mScript->expectMessage(MsgResult::Ok, existingFileQuestion(sitePath(QStringLiteral("R.csv"))));
    EXPECT_EQ(askExportFile(dialog, ReplaceQuestion::Asked, pair), sitePath(QStringLiteral("R.csv")));
}

TEST_F(ExportTargetTest, TheDialogAsksNoQuestionOfItsOwn)
{
    // Whatever flags the dialog arrives with, askExportFile leaves only kFileMustExist. The
    // dialog's own overwrite prompt is dropped so that the replace question is asked only once, by
    // askExportFile.
    dialog.setFlags(platform::CommonDialog::kOverwritePrompt | platform::CommonDialog::kFileMustExist);
    mScript->expectSaveFile(std::nullopt);
    EXPECT_EQ(askExportFile(dialog, ReplaceQuestion::Asked), std::nullopt);
    EXPECT_EQ(dialog.Flags(), platform::CommonDialog::kFileMustExist);
}

// ---- the catalogue editors' dialog ---------------------------------------------------

class CatalogueTarget : public ExportTargetTest {
protected:
    const QString mTitle = QStringLiteral("定義ファイル登録");
    const QString mFilter = QStringLiteral("POINT定義 ファイル|POINT.JKN|すべてのファイル|*.*");

    std::optional<QString> ask() { return askCatalogueFile(mTitle, mFilter, ownFile()); }
    // SiteFolder ends with a separator, so plain concatenation gives the path of the site's
    // POINT.JKN.
    QString ownFile() const { return SiteFolder + QStringLiteral("POINT.JKN"); }
};

TEST_F(CatalogueTarget, OpensOnTheCataloguesOwnFileWhichIsTakenWithoutAQuestion)
{
    writeSiteLines(QStringLiteral("POINT.JKN"), {QStringLiteral("1,○,12,円")});
    // The catalogue's own file exists, yet choosing it asks nothing. The dialog opens on it with
    // the given title and filter, and it is shown only once.
    mScript->expectSaveFile(ownFile(), mTitle);
    EXPECT_EQ(ask(), ownFile());
    ASSERT_EQ(mScript->records().size(), 1u);
    EXPECT_EQ(mScript->records()[0].defaultText, ownFile());
    EXPECT_EQ(mScript->records()[0].filter, mFilter);
}

// However the choice reaches the site's own file, the site's path is what
// the editor writes: never a second file beside it nor a write through a
// link that the backup of the site's file would not see.
TEST_F(CatalogueTarget, TheOwnFileReachedOtherwiseGivesTheSitesPath)
{
    writeSiteLines(QStringLiteral("POINT.JKN"), {QStringLiteral("1,○,12,円")});
    ASSERT_TRUE(QFile::link(QDir(sitePath(QString())).absolutePath(), otherPath(QStringLiteral("site"))));
    // A lower-case name, a path through the link, and a "./" path with mixed case each return the
    // site's own spelling of the path.
    for (const QString& chosen : {sitePath(QStringLiteral("point.jkn")), otherPath(QStringLiteral("site/POINT.JKN")),
                                  sitePath(QStringLiteral("./Point.Jkn"))}) {
        mScript->expectSaveFile(chosen);
        EXPECT_EQ(ask(), ownFile()) << chosen.toStdString();
    }
    // isSameFile follows the link and ignores case, but a file of the same name in another folder,
    // or another site file, is a different file.
    EXPECT_TRUE(platform::isSameFile(otherPath(QStringLiteral("site/point.jkn")), ownFile()));
    EXPECT_FALSE(platform::isSameFile(otherPath(QStringLiteral("POINT.JKN")), ownFile()));
    EXPECT_FALSE(platform::isSameFile(sitePath(QStringLiteral("TEXT.JKN")), ownFile()));
}

struct RefusedRow {
    const char* name;
    const char16_t* file;  // chosen in the site folder
};

class CatalogueRefusal : public CatalogueTarget, public testing::WithParamInterface<RefusedRow> {};

// Each other site file, the catalogue's own backup among them, is refused with a message. The
// dialog then comes again, and cancelling it gives nullopt.
TEST_P(CatalogueRefusal, AnotherFileOfTheSiteIsRefusedNamedAndTheDialogComesAgain)
{
    const QString chosen = sitePath(QString::fromUtf16(GetParam().file));
    mScript->expectSaveFile(chosen);
    mScript->expectMessage(MsgResult::Ok, siteFileRefusalMessage(chosen));
    mScript->expectSaveFile(std::nullopt);
    EXPECT_EQ(ask(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(CatalogueTarget, CatalogueRefusal,
                         testing::Values(RefusedRow{"line_dat", u"LINE.DAT"}, RefusedRow{"zahyo_sim", u"ZAHYO.SIM"},
                                         RefusedRow{"the_other_catalogue", u"TEXT.JKN"},
                                         RefusedRow{"its_own_backup", u"POINT.JKNBAK.JKN"},
                                         RefusedRow{"main_settings", u"TAVELCOR.JKN"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CatalogueTarget, AnotherExistingFileIsReplacedOnlyAfterOk)
{
    const QString old = otherPath(QStringLiteral("POINT.JKN"));
    // An existing POINT.JKN outside the site is not the catalogue's own file, so replacing it
    // needs the question. Cancel shows the dialog again with the same choice, and Ok returns it.
    ASSERT_TRUE(testsupport::writeBytes(old, "kept\r\n"));
    mScript->expectSaveFile(old);
    mScript->expectMessage(MsgResult::Cancel, existingFileQuestion(old));
    mScript->expectSaveFile(old);
    mScript->expectMessage(MsgResult::Ok, existingFileQuestion(old));
    EXPECT_EQ(ask(), old);
    // A new file in the site folder that is none of the site's is no question.
    mScript->expectSaveFile(sitePath(QStringLiteral("POINT2.JKN")));
    EXPECT_EQ(ask(), sitePath(QStringLiteral("POINT2.JKN")));
}

}  // namespace
}  // namespace tavelcor
