// SPDX-License-Identifier: LicenseRef-Tavelcor
// "SXF作成" and "ＳＩＭＡ登録" onto a file that cannot be written, as a user
// meets it: an existing file chosen in a folder that is read-only, or on a
// disk that is full. Each says "保存に失敗しました" with the file and the
// system's reason on lines of their own, and leaves the existing file as it
// was and no part of the new one.
#include "export_window_fixture.h"
#include "tests/platform/core/system/write_block.h"
#include "tests/support/file_bytes.h"

#include "main/core/site/export_target.h"
#include "main/core/state/export_state.h"

#include <QDir>

#include <cstdint>
#include <string>

namespace tavelcor::exporttest {
namespace {

using platform::MsgResult;

class ExportFailureTest : public ExportWindowTest {
protected:
    /// The questions up to the writing answered for `target`, an existing
    /// file that is to be replaced, and the button pressed.
    struct ExportRow {
        const char* name;
        const char* fileName;
        void (*run)(ExportFailureTest& test, const QString& target, const QString& failure);
    };

    static void sxf(ExportFailureTest& test, const QString& target, const QString& failure)
    {
        Plot& w = test.shownPlot();
        test.script().expectMessage(MsgResult::No, kSxfQuestion);
        test.script().expectSaveFile(target);
        test.script().expectMessage(MsgResult::Ok, existingFileQuestion(target));
        test.script().expectMessage(MsgResult::Ok, failure);
        click(w.Command10);
    }

    static void sima(ExportFailureTest& test, const QString& target, const QString& failure)
    {
        test.answerDialog([](Simasave& f) { click(f.Command2); });
        test.script().expectSaveFile(target);
        test.script().expectMessage(MsgResult::Ok, existingFileQuestion(target));
        test.script().expectMessage(MsgResult::No, kLocationQuestion);
        test.script().expectMessage(MsgResult::Ok, failure);
        test.registerSima();
    }
};

TEST_F(ExportFailureTest, AFileThatCannotBeWrittenIsNamedWithTheReasonAndTheOldFileStays)
{
    const ExportRow exports[] = {
        {"SXF", "T.SFC", &ExportFailureTest::sxf},
        {"SIMA", "T.SIM", &ExportFailureTest::sima},
    };
    addCoordinate(1, QStringLiteral("K1"), 10.0, 20.0);
    addParcel(QStringLiteral("12-1"), {1});
    const std::int32_t parcelStart = SimaKakuchiStart;
    for (const ExportRow& exportRow : exports) {
        for (const testing_support::WriteBlockCase& blockRow : testing_support::kWriteBlocks) {
            SCOPED_TRACE(std::string(exportRow.name) + " onto a " + blockRow.name);
            const QString folder = path(QStringLiteral("%1 %2").arg(exportRow.name, blockRow.name));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString target = folder + u'/' + QString::fromLatin1(exportRow.fileName);
            ASSERT_TRUE(testsupport::writeBytes(target, "old"));
            const QString failure = QStringLiteral("保存に失敗しました\n") + target + u'\n'
                                    + qt_error_string(blockRow.error);
            {
                const testing_support::ScopedWriteBlock blocked(blockRow.block, folder, 0);
                ASSERT_TRUE(blocked.isActive());
                exportRow.run(*this, target, failure);
            }
            EXPECT_EQ(testsupport::fileBytes(target), QByteArray("old"));
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QString::fromLatin1(exportRow.fileName)});
            EXPECT_TRUE(plotHasFocus()) << "the focus goes back to the plot";
        }
    }
    EXPECT_EQ(SimaKakuchiStart, parcelStart) << "a registration that was not written keeps its start numbers";
}

}  // namespace
}  // namespace tavelcor::exporttest
