// SPDX-License-Identifier: LicenseRef-Tavelcor
// Text typed for the site that its files cannot keep: the message names
// every such character once, whole and with its code, and nothing else is
// said of a text the files keep as it stands. A text too long for a row of
// the site's text file is said with its length and the limit.
#include "site_test_support.h"

#include "main/core/site/site_messages.h"

namespace tavelcor {
namespace {

using platform::MsgResult;

const QString kHead = QStringLiteral("次の文字は現場のファイルに保存できません。別の文字に置き換えてください\n");

class TypedTextTest : public testsupport::SiteFileTest {};

TEST_F(TypedTextTest, TheCharactersAreNamedWholeWithTheirCodes)
{
    EXPECT_EQ(unsavableCharactersMessage({QStringLiteral(u"é"), QStringLiteral(u"ẞ"), QStringLiteral(u"𠮷")}),
              kHead + QStringLiteral(u"「é」(U+00E9)　「ẞ」(U+1E9E)　「𠮷」(U+20BB7)"));
    // A surrogate without its partner cannot be shown: its code alone.
    EXPECT_EQ(unsavableCharactersMessage({QString(QChar(char16_t(0xDC01)))}), kHead + QStringLiteral("(U+DC01)"));
}

TEST_F(TypedTextTest, FieldsAreLookedAtTogetherAndEachCharacterIsSaidOnce)
{
    mScript->expectMessage(MsgResult::Ok, kHead + QStringLiteral(u"「𠮷」(U+20BB7)　「é」(U+00E9)"));
    EXPECT_FALSE(savableAsTyped({QStringLiteral(u"P𠮷1"), QStringLiteral(u"é済𠮷")}));
    EXPECT_EQ(mScript->records().at(0).buttons, platform::MsgButtons::OkOnly);
    // Texts the files keep raise nothing.
    EXPECT_TRUE(savableAsTyped({QStringLiteral(u"境界①〜"), QString()}));
    // A high surrogate ending one field and a low one starting the next are
    // two lone surrogates, not a character.
    mScript->expectMessage(MsgResult::Ok, kHead + QStringLiteral("(U+D842)　(U+DFB7)"));
    EXPECT_FALSE(savableAsTyped({QString(QChar(char16_t(0xD842))), QString(QChar(char16_t(0xDFB7)))}));
}

// A text of 1.1 million characters pasted into the text field wrote a
// TEXT.DAT row that the reader refuses, and the site no longer opened. The
// limit is counted in the bytes the file keeps (a full-width character two).
TEST_F(TypedTextTest, ATextLongerThanTheFilesKeepIsSaidWithItsLength)
{
    const struct {
        const char* name;
        QString text;
        qsizetype said;  // the bytes the message names; 0: fits, nothing said
    } rows[] = {
        {"short", QStringLiteral(u"宅地"), 0},
        {"half-width at the limit", QString(kMaxTextBytes, u'a'), 0},
        {"full-width at the limit", QString(kMaxTextBytes / 2, u'宅'), 0},
        {"half-width one past", QString(kMaxTextBytes + 1, u'a'), kMaxTextBytes + 1},
        {"full-width one past", QString(kMaxTextBytes / 2, u'宅') + u'a', kMaxTextBytes + 1},
        {"the pasted text", QString(1100000, u'a'), 1100000},
        {"full-width, fewer characters than the limit", QString(600000, u'宅'), 1200000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t before = mScript->records().size();
        if (row.said != 0)
            mScript->expectMessage(MsgResult::Ok, textTooLongMessage(row.said));
        EXPECT_EQ(textFitsTheSiteFiles(row.text), row.said == 0);
        EXPECT_EQ(mScript->records().size() - before, row.said == 0 ? 0U : 1U);
    }
    EXPECT_EQ(textTooLongMessage(1100000),
              QStringLiteral("テキストが長すぎます（1100000バイト）。現場のファイルに保存できるテキストは"
                             "1件1000000バイト（全角で500000字、半角で1000000字）までです。短くしてください"));
}

}  // namespace
}  // namespace tavelcor
