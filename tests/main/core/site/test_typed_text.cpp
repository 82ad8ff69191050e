// SPDX-License-Identifier: LicenseRef-Tavelcor
// Text typed for the site that its files cannot keep: the message names
// every such character once, whole and with its code, and nothing else is
// said of a text the files keep as it stands.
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

}  // namespace
}  // namespace tavelcor
