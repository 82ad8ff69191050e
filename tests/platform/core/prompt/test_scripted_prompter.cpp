// SPDX-License-Identifier: LicenseRef-Tavelcor
// The tests' prompter: answers in order, records every prompt, and turns every
// surprise into a failure with a neutral answer.
#include "fake_modal_window.h"

#include "platform/core/prompt/prompter.h"
#include "platform/core/prompt/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

using platform::FileDialogMode;
using platform::MenuEntry;
using platform::MsgButtons;
using platform::MsgResult;
using platform::PromptKind;
using platform::ScriptedPrompter;

// The request has the fixed title "T"; the icon and the default button keep MessageRequest's
// defaults.
platform::MessageRequest message(const QString& text, MsgButtons buttons)
{
    platform::MessageRequest request;
    request.text = text;
    request.title = QStringLiteral("T");
    request.buttons = buttons;
    return request;
}

// This Save request has a single filter entry at index 1; tests read fileName and filter back from
// the records as defaultText and filter.
platform::FileRequest saveRequest(const QString& title)
{
    platform::FileRequest request;
    request.mode = FileDialogMode::Save;
    request.title = title;
    request.fileName = QStringLiteral("TAVELCOR.SIM");
    request.filter = QStringLiteral("SIMA ファイル|*.SIM");
    request.filterIndex = 1;
    return request;
}

// enabled defaults to true, and visible keeps MenuEntry's own default, which rightClickMenu
// overrides for one child only.
MenuEntry item(const QString& caption, std::vector<MenuEntry> children = {}, bool enabled = true)
{
    MenuEntry entry;
    entry.caption = caption;
    entry.enabled = enabled;
    entry.children = std::move(children);
    return entry;
}

// root: ポイント{追加, 移動(disabled)}, -, &UNDO, 隠し(invisible)
platform::PopupMenuRequest rightClickMenu()
{
    // The root entry is only a container: menu paths index into root.children, so the root caption
    // is never chosen or recorded.
    platform::PopupMenuRequest request;
    request.root = item(QStringLiteral("popupmenu"),
                        {item(QStringLiteral("ポイント"),
                              {item(QStringLiteral("追加")), item(QStringLiteral("移動"), {}, false)}),
                         item(QStringLiteral("-")), item(QStringLiteral("&UNDO")), item(QStringLiteral("隠し"))});
    // Index 3 is the fourth child, the one that must stay out of reach of a user.
    request.root.children[3].visible = false;
    return request;
}

TEST(ScriptedPrompter, AnswersInOrderAndRecordsEachPrompt)
{
    // The expect calls chain, and each prompt consumes the entry at the front, so the prompts must
    // come in this order.
    ScriptedPrompter script;
    script.expectMessage(MsgResult::No, QStringLiteral("消去しますか？"))
        .expectInput(QStringLiteral("東京駅"))
        .expectSaveFile(QStringLiteral("/tmp/A.SIM"), QStringLiteral("SIMA 登録"));

    EXPECT_EQ(script.message(message(QStringLiteral("消去しますか？"), MsgButtons::YesNo)), MsgResult::No);
    platform::InputRequest input{QStringLiteral("住所"), QStringLiteral("T"), QStringLiteral("前回")};
    EXPECT_EQ(script.input(input), QStringLiteral("東京駅"));
    const auto chosen = script.file(saveRequest(QStringLiteral("SIMA 登録")));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, QStringLiteral("/tmp/A.SIM"));
    EXPECT_EQ(chosen->filterIndex, 1);

    // pending counts the entries not yet used; zero together with no failures means the script
    // matched exactly.
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_TRUE(script.failures().isEmpty());
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records()[0].kind, PromptKind::Message);
    EXPECT_EQ(script.records()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(script.records()[1].kind, PromptKind::Input);
    EXPECT_EQ(script.records()[1].text, QStringLiteral("住所"));
    EXPECT_EQ(script.records()[1].defaultText, QStringLiteral("前回"));
    EXPECT_EQ(script.records()[2].kind, PromptKind::SaveFile);
    // For a file prompt, the record stores the request's fileName in defaultText.
    EXPECT_EQ(script.records()[2].defaultText, QStringLiteral("TAVELCOR.SIM"));
    EXPECT_EQ(script.records()[2].filter, QStringLiteral("SIMA ファイル|*.SIM"));
}

// What runs while a box stands (a timer's tick in the box's event loop)
// runs after the box is recorded and before it is answered; a prompt it
// raises takes the next entry.
TEST(ScriptedPrompter, WhatRunsWhileABoxStandsComesBetweenTheBoxAndItsAnswer)
{
    ScriptedPrompter script;
    std::vector<std::size_t> seen;
    script
        .expectMessage(MsgResult::Ok, QStringLiteral("箱"),
                       [&] {
                           seen.push_back(script.records().size());
                           EXPECT_EQ(script.message(message(QStringLiteral("質問"), MsgButtons::YesNo)),
                                     MsgResult::Yes);
                       })
        .expectMessage(MsgResult::Yes, QStringLiteral("質問"));
    EXPECT_EQ(script.message(message(QStringLiteral("箱"), MsgButtons::OkOnly)), MsgResult::Ok);
    EXPECT_EQ(seen, std::vector<std::size_t>{1});
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].text, QStringLiteral("質問"));
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST(ScriptedPrompter, UnexpectedPromptHitsTheHookWithItsTextAndGetsTheNeutralAnswer)
{
    // These pairs repeat the neutralAnswer table, because an unexpected box gets the same answer
    // as a closed one.
    const std::vector<std::pair<MsgButtons, MsgResult>> rows = {
        {MsgButtons::OkOnly, MsgResult::Ok},        {MsgButtons::OkCancel, MsgResult::Cancel},
        {MsgButtons::YesNo, MsgResult::No},         {MsgButtons::YesNoCancel, MsgResult::Cancel},
        {MsgButtons::RetryCancel, MsgResult::Cancel}, {MsgButtons::AbortRetryIgnore, MsgResult::Abort},
    };
    for (const auto& [buttons, neutral] : rows) {
        ScriptedPrompter script;
        QStringList hooked;
        // The hook is called with each failure's text as it happens, and failures() keeps the same
        // list, so the two are compared.
        script.setFailureHook([&hooked](const QString& failure) { hooked.append(failure); });
        EXPECT_EQ(script.message(message(QStringLiteral("予期しない質問"), buttons)), neutral);
        ASSERT_EQ(hooked.size(), 1);
        EXPECT_TRUE(hooked[0].contains(QStringLiteral("予期しない質問"))) << hooked[0].toStdString();
        EXPECT_EQ(script.failures(), hooked);
    }
}

TEST(ScriptedPrompter, UnexpectedDialogsGetCancel)
{
    ScriptedPrompter script;
    script.setFailureHook([](const QString&) {});
    // Each of the five unexpected dialogs is recorded, adds one failure and comes back as
    // std::nullopt, the same as a cancel.
    EXPECT_EQ(script.input(platform::InputRequest{QStringLiteral("?"), {}, QStringLiteral("x")}), std::nullopt);
    EXPECT_EQ(script.file(saveRequest(QStringLiteral("保存"))), std::nullopt);
    EXPECT_EQ(script.color(platform::ColorRequest{}), std::nullopt);
    EXPECT_EQ(script.printer(platform::PrinterRequest{{}, {QStringLiteral("P1")}, QStringLiteral("P1")}),
              std::nullopt);
    EXPECT_EQ(script.popupMenu(rightClickMenu()), std::nullopt);
    EXPECT_EQ(script.failures().size(), 5);
    EXPECT_EQ(script.records().size(), 5u);
}

TEST(ScriptedPrompter, WrongKindFailsAndKeepsTheEntryForLater)
{
    ScriptedPrompter script;
    QStringList hooked;
    script.setFailureHook([&hooked](const QString& failure) { hooked.append(failure); });
    script.expectOpenFile(QStringLiteral("/tmp/x.AR2"));

    // A prompt of the wrong kind fails with a text naming both the expected kind and the actual
    // text, gets the neutral No, and leaves the entry at the front for the matching prompt.
    EXPECT_EQ(script.message(message(QStringLiteral("保存しますか"), MsgButtons::YesNo)), MsgResult::No);
    ASSERT_EQ(hooked.size(), 1);
    EXPECT_TRUE(hooked[0].contains(QStringLiteral("OpenFile")));
    EXPECT_TRUE(hooked[0].contains(QStringLiteral("保存しますか")));
    EXPECT_EQ(script.pending(), 1u);

    platform::FileRequest open;
    open.mode = FileDialogMode::Open;
    const auto chosen = script.file(open);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, QStringLiteral("/tmp/x.AR2"));
    EXPECT_EQ(script.pending(), 0u);
}

TEST(ScriptedPrompter, WrongTextFailsButStillAnswers)
{
    ScriptedPrompter script;
    QStringList hooked;
    script.setFailureHook([&hooked](const QString& failure) { hooked.append(failure); });
    script.expectMessage(MsgResult::Yes, QStringLiteral("上書きしますか？"));
    // A text that does not match is reported as a failure, yet the entry is still used up and its
    // scripted Yes is returned.
    EXPECT_EQ(script.message(message(QStringLiteral("削除しますか？"), MsgButtons::YesNo)), MsgResult::Yes);
    ASSERT_EQ(hooked.size(), 1);
    EXPECT_TRUE(hooked[0].contains(QStringLiteral("上書きしますか？")));
    EXPECT_TRUE(hooked[0].contains(QStringLiteral("削除しますか？")));
}

TEST(ScriptedPrompter, AnswerWithAButtonTheBoxLacksIsRefused)
{
    ScriptedPrompter script;
    script.setFailureHook([](const QString&) {});
    script.expectMessage(MsgResult::Yes);
    // Yes is not among the OkCancel buttons, so the answer is refused with one failure and the box
    // gets its neutral Cancel instead.
    EXPECT_EQ(script.message(message(QStringLiteral("続けますか"), MsgButtons::OkCancel)), MsgResult::Cancel);
    EXPECT_EQ(script.failures().size(), 1);
}

TEST(ScriptedPrompter, VerifyUsedUpReportsLeftoverEntries)
{
    ScriptedPrompter script;
    QStringList hooked;
    script.setFailureHook([&hooked](const QString& failure) { hooked.append(failure); });
    script.expectMessage(MsgResult::Ok, QStringLiteral("保存に失敗しました")).expectColor(0xFF);
    // verifyUsedUp reports each leftover entry as its own failure, in script order, and then drops
    // them, so the second call finds nothing left and returns true.
    EXPECT_FALSE(script.verifyUsedUp());
    ASSERT_EQ(hooked.size(), 2);
    EXPECT_TRUE(hooked[0].contains(QStringLiteral("保存に失敗しました")));
    EXPECT_TRUE(hooked[1].contains(QStringLiteral("Color")));
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_TRUE(script.verifyUsedUp());
}

TEST(ScriptedPrompter, FileAnswerMayChooseAnotherFilter)
{
    ScriptedPrompter script;
    // The first entry answers with filter 2 whatever index the request carries; the second answers
    // as a cancel.
    script.expectSaveFile(QStringLiteral("/tmp/p.csv"), std::nullopt, 2).expectSaveFile(std::nullopt);
    platform::FileRequest request = saveRequest(QStringLiteral("CSV"));
    request.filterIndex = 3;
    const auto chosen = script.file(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, QStringLiteral("/tmp/p.csv"));
    EXPECT_EQ(chosen->filterIndex, 2);
    EXPECT_EQ(script.file(request), std::nullopt);
    ASSERT_EQ(script.records().size(), 2u);
    // The record keeps the request's filter index, 3, not the 2 from the answer.
    EXPECT_EQ(script.records()[0].filterIndex, 3);
}

TEST(ScriptedPrompter, ColourAndPrinterAnswers)
{
    ScriptedPrompter script;
    script.setFailureHook([](const QString&) {});
    script.expectColor(0x00FF00).expectPrinter(QStringLiteral("PDF")).expectPrinter(QStringLiteral("無い"));
    EXPECT_EQ(script.color(platform::ColorRequest{0x0000FF, QStringLiteral("色")}), 0x00FF00u);
    EXPECT_EQ(script.records()[0].color, 0x0000FFu);
    const platform::PrinterRequest printers{QStringLiteral("プリンタ"), {QStringLiteral("PDF"), QStringLiteral("LBP")},
                                            QStringLiteral("LBP")};
    EXPECT_EQ(script.printer(printers), QStringLiteral("PDF"));
    // choices records the printer names the request offered.
    EXPECT_EQ(script.records()[1].choices, printers.printers);
    // "無い" is not among the offered printers, so that entry fails once and returns std::nullopt.
    EXPECT_EQ(script.printer(printers), std::nullopt);  // a name that is not offered
    EXPECT_EQ(script.failures().size(), 1);
}

TEST(ScriptedPrompter, PopupMenuItemsAreChosenByCaption)
{
    ScriptedPrompter script;
    script.expectPopupMenu(QStringList{QStringLiteral("ポイント"), QStringLiteral("追加")})
        .expectPopupMenu(QStringList{QStringLiteral("UNDO")})
        .expectPopupMenu(std::nullopt);
    // Path indices count every child, separators included, so "&UNDO" sits at 2 behind "-" at 1;
    // captions are matched with the '&' mark stripped.
    EXPECT_EQ(script.popupMenu(rightClickMenu()), (platform::MenuPath{0, 0}));
    EXPECT_EQ(script.popupMenu(rightClickMenu()), (platform::MenuPath{2}));  // "&UNDO" without its mark
    EXPECT_EQ(script.popupMenu(rightClickMenu()), std::nullopt);
    EXPECT_TRUE(script.failures().isEmpty());
    // The record joins the top-level captions with '|', keeping separators and '&' marks but
    // leaving out the invisible item.
    EXPECT_EQ(script.records()[0].text, QStringLiteral("ポイント|-|&UNDO"));
}

TEST(ScriptedPrompter, PopupMenuRefusesWhatAUserCannotChoose)
{
    // Each row is refused for a different reason, and each gives std::nullopt with exactly one
    // failure.
    const std::vector<QStringList> rows = {
        {QStringLiteral("ポイント"), QStringLiteral("移動")},  // disabled
        {QStringLiteral("隠し")},                              // not visible
        {QStringLiteral("ポイント")},                          // opens a submenu
        {QStringLiteral("無い")},                              // no such item
    };
    for (const QStringList& captions : rows) {
        ScriptedPrompter script;
        script.setFailureHook([](const QString&) {});
        script.expectPopupMenu(captions);
        EXPECT_EQ(script.popupMenu(rightClickMenu()), std::nullopt) << captions.join('|').toStdString();
        EXPECT_EQ(script.failures().size(), 1) << captions.join('|').toStdString();
    }
}

TEST(ScriptedPrompter, ModalAnswerActsOnTheShownWindow)
{
    ScriptedPrompter script;
    platform::testing::FakeModalWindow window(QStringLiteral("表示色選択"));
    bool sawItOpen = false;
    script.expectModal(
        [&](platform::ModalWindow& shown) {
            // The callback gets the window after the prompter has shown it, so modalIsOpen is true
            // here; because the callback closes it, the prompter never calls modalClose.
            sawItOpen = shown.modalIsOpen();
            window.closeByUser();  // the form's close button
        },
        QStringLiteral("表示色選択"));
    script.runModal(window);
    EXPECT_TRUE(sawItOpen);
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(window.closes, 0);  // it closed itself: the prompter did not have to
    EXPECT_FALSE(window.modalIsOpen());
    EXPECT_TRUE(script.failures().isEmpty());
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].kind, PromptKind::Modal);
    EXPECT_EQ(script.records()[0].text, QStringLiteral("表示色選択"));
}

TEST(ScriptedPrompter, ModalLeftOpenIsAFailureAndIsClosed)
{
    ScriptedPrompter script;
    QStringList hooked;
    script.setFailureHook([&hooked](const QString& failure) { hooked.append(failure); });
    platform::testing::FakeModalWindow window(QStringLiteral("線太さ"));
    // The callback leaves the window open, which counts as one failure naming the caption, and the
    // prompter then closes the window itself through modalClose.
    script.expectModal([](platform::ModalWindow&) {});
    script.runModal(window);
    ASSERT_EQ(hooked.size(), 1);
    EXPECT_TRUE(hooked[0].contains(QStringLiteral("線太さ")));
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(window.modalIsOpen());
}

TEST(ScriptedPrompter, UnexpectedModalIsClosedAfterOneFailure)
{
    ScriptedPrompter script;
    script.setFailureHook([](const QString&) {});
    platform::testing::FakeModalWindow window(QStringLiteral("座標範囲"));
    // With no entry for it, the modal run gives one failure and the window ends up closed.
    script.runModal(window);
    EXPECT_EQ(script.failures().size(), 1);
    EXPECT_FALSE(window.modalIsOpen());
}

TEST(ScopedScriptedPrompter, InstallsRestoresAndReportsLeftovers)
{
    platform::Prompter* before = &platform::prompter();
    QStringList hooked;
    {
        // The scoped prompter is installed when it is built; when the scope ends it puts the
        // previous prompter back and reports each unused entry through the given hook.
        platform::ScopedScriptedPrompter scoped([&hooked](const QString& failure) { hooked.append(failure); });
        EXPECT_EQ(&platform::prompter(), &scoped.get());
        scoped->expectMessage(MsgResult::Ok, QStringLiteral("一時保存ファイルを削除しました"));
    }
    EXPECT_EQ(&platform::prompter(), before);
    ASSERT_EQ(hooked.size(), 1);
    EXPECT_TRUE(hooked[0].contains(QStringLiteral("一時保存ファイルを削除しました")));
}

TEST(MenuPaths, FindAndFollow)
{
    const MenuEntry root = rightClickMenu().root;
    // findMenuPath also finds disabled entries such as 0,1, unlike a popup answer, but it does not
    // find a separator or an empty caption list; menuEntryAt returns nullptr for an index that is
    // out of range or negative.
    EXPECT_EQ(platform::findMenuPath(root, {QStringLiteral("ポイント"), QStringLiteral("移動")}),
              (platform::MenuPath{0, 1}));
    EXPECT_EQ(platform::findMenuPath(root, {QStringLiteral("-")}), std::nullopt);
    EXPECT_EQ(platform::findMenuPath(root, {}), std::nullopt);
    ASSERT_NE(platform::menuEntryAt(root, {0, 1}), nullptr);
    EXPECT_EQ(platform::menuEntryAt(root, {0, 1})->caption, QStringLiteral("移動"));
    EXPECT_EQ(platform::menuEntryAt(root, {0, 5}), nullptr);
    EXPECT_EQ(platform::menuEntryAt(root, {-1}), nullptr);
}

}  // namespace
