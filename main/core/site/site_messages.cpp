// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/site_messages.h"

#include "platform/core/prompt/prompter.h"
#include "platform/core/text/cp932.h"

namespace tavelcor {
namespace {

// "<file>の「<line>」行データ<tail>", the form of every malformed-row message.
QString rowMessage(const QString& fileName, QStringView line, const QString& tail)
{
    // For example, fileName "POINT.DAT" and line "1,2" give "POINT.DATの「1,2」行データ", and each
    // message below appends its own tail.
    return fileName + QStringLiteral("の「") + line.toString() + QStringLiteral("」行データ") + tail;
}

}  // namespace

QString extraCommaMessage(const QString& fileName, QStringView line)
{
    return rowMessage(fileName, line,
                      QStringLiteral("に余分なカンマ「,」が入っています。エディタで直接修正してください。"));
}

QString missingCommaMessage(const QString& fileName, QStringView line)
{
    return rowMessage(fileName, line,
                      QStringLiteral("にカンマ「,」が不足しています。エディタで直接修正してください。"));
}

QString outOfRangeMessage(const QString& fileName, QStringView line)
{
    return rowMessage(fileName, line,
                      QStringLiteral("に範囲外の数値が入っています。エディタで直接修正してください。"));
}

// limit is inserted as a decimal number. For example, 5000 reads "で件数が上限の5000を超えました。".
QString tableFullMessage(const QString& fileName, QStringView line, int limit)
{
    return rowMessage(fileName, line,
                      QStringLiteral("で件数が上限の") + QString::number(limit)
                          + QStringLiteral("を超えました。エディタで直接修正してください。"));
}

QString truncatedMessage(const QString& fileName, QStringView line)
{
    return rowMessage(fileName, line,
                      QStringLiteral("の後でファイルが途切れています。エディタで直接修正してください。"));
}

QString notNumberMessage(const QString& fileName, QStringView line)
{
    return rowMessage(fileName, line,
                      QStringLiteral("の個数が数値ではありません。エディタで直接修正してください。"));
}

// storedName follows the last sentence directly, with no separator, so any spacing it needs must
// be part of it.
QString missingCoordinateMessage(const QString& parcelName, QStringView numberField,
                                 const QString& storedName)
{
    return parcelName + QStringLiteral("画地データに、座標ナンバー ") + numberField.toString()
           + QStringLiteral(" を含んでいますが、座標データが有りませんので、このポイントを無視しました")
           + storedName;
}

// Each row in firstRows goes on its own CRLF line. When total exceeds the rows shown, the
// remainder is counted: 3 rows shown of 10 adds "ほか7行". With total equal to or less than the rows
// shown, nothing is added.
QString missingPositionMessage(const QString& fileName, const QStringList& firstRows, int total)
{
    QString text = fileName
                   + QStringLiteral("の次の行にX座標またはY座標の数値がありません。0として読み込みましたが、"
                                    "全体表示の範囲には含めません。エディタで確認してください。");
    for (const QString& row : firstRows)
        text += QStringLiteral("\r\n") + row;
    if (total > firstRows.size())
        text += QStringLiteral("\r\nほか%1行").arg(total - firstRows.size());
    return text;
}

QString readErrorMessage(const QString& fileName)
{
    return fileName + QStringLiteral("の読み込み中にエラーが発生しました。ファイルを最後まで読み込めませんでした。")
           + QStringLiteral("ファイルのある場所（USBメモリやネットワーク）を確かめてください。");
}

QString lineTooLongMessage(const QString& fileName, qint64 row)
{
    return fileName + QStringLiteral("の") + QString::number(row)
           + QStringLiteral("行目が長すぎます（1行は1MBまでです）。ファイルを読み込めませんでした。")
           + QStringLiteral("エディタで直接修正してください。");
}

QString openWithoutFileQuestion(const QString& fileName)
{
    return fileName + QStringLiteral("を読み込まずに現場を開きますか？\n") + fileName
           + QStringLiteral("はそのまま残し、保存しても書き換えません。\n「いいえ」を選ぶとプログラムを終了します。");
}

// When runHoldsRows is true, a parenthesis says this run's rows of the file were not saved.
// Otherwise the sentence goes straight to the advice to fix the file and reopen the site.
QString keptAsItIsMessage(const QString& fileName, bool runHoldsRows)
{
    return fileName + QStringLiteral("は開いたときに読み込めなかったため、書き換えていません")
           + (runHoldsRows ? QStringLiteral("（この作業の") + fileName + QStringLiteral("の分は保存されていません）")
                           : QString())
           + QStringLiteral("。エディタで直接修正してから、現場を開き直してください。");
}

namespace {

// Why the site's file was left as the site holds it, as the road back
// says it.
QString whyLeft(const QString& fileName, KeptBecause why)
{
    // Every KeptBecause value has a case, so the empty return below is reached only for a value
    // outside the enum.
    switch (why) {
    case KeptBecause::CopysRunCouldNotRead:
        return fileName + QStringLiteral("はコピーを作った作業で読み込めなかったため");
    case KeptBecause::SiteFileRefused:
        return QStringLiteral("現場の") + fileName + QStringLiteral("には読み込めない行があるため");
    case KeptBecause::CopyCouldNotBeRead:
        return QStringLiteral("コピーの") + fileName + QStringLiteral("は開いたときに読み込めなかったため");
    }
    return {};
}

// How to carry a copy's rows of a file the road back left into the site by
// hand, and then dismiss the copy at copyFolder.
QString howToCarryByHand(const QString& fileName, KeptBecause why, const QString& copyFolder)
{
    // When the copy itself could not be read, the advice is to fix the copy and save it over the
    // site again. In the other two cases, the user must fix the site's file, re-enter the copy's
    // rows by hand, and then remove the copy or move it out of the TVXBAK folders.
    if (why == KeptBecause::CopyCouldNotBeRead)
        return QStringLiteral("コピーの") + fileName
               + QStringLiteral("をエディタで直接修正してから、もう一度 ") + copyFolder
               + QStringLiteral(" の TAVELCOR.TVX を開き、保存で現場の TAVELCOR.TVX に上書きしてください。");
    return QStringLiteral("その分を現場へ移すには、現場の") + fileName
           + QStringLiteral("をエディタで直接修正してから、") + copyFolder
           + QStringLiteral(" の TAVELCOR.TVX を開いてその分を確かめ、現場を開いて入力し直し、保存してください。"
                            "移し終えたら、そのフォルダを削除するか、TVXBAK で始まるフォルダの外へ移してください。");
}

}  // namespace

// Without copyFolder, the message ends after the reason. With it, the message adds that the copy's
// rows of the file were not saved and that the copy was kept, followed by how to carry them over
// by hand.
QString keptOnTheRoadBackMessage(const QString& fileName, KeptBecause why, const QString& copyFolder)
{
    const QString left = whyLeft(fileName, why) + QStringLiteral("、現場の") + fileName
                         + QStringLiteral("を書き換えていません");
    if (copyFolder.isEmpty())
        return left + QStringLiteral("。");
    return left + QStringLiteral("（コピーの") + fileName
           + QStringLiteral("の分は保存されていません。コピーは残してあります）。")
           + howToCarryByHand(fileName, why, copyFolder);
}

QString carriedAsItIsMessage(const QString& fileName, const QString& folder, bool runHoldsRows)
{
    return fileName + QStringLiteral("は開いたときに読み込めなかったため、そのまま") + folder
           + QStringLiteral("へ写しました")
           + (runHoldsRows ? QStringLiteral("（この作業の") + fileName + QStringLiteral("の分は保存されていません）")
                           : QString())
           + QStringLiteral("。エディタで直接修正してから、現場を開き直してください。");
}

// copyHoldsRows adds the note about unsaved rows just as runHoldsRows does in
// carriedAsItIsMessage, but here the rows are named as the copy's.
QString carriedFromTheSiteMessage(const QString& fileName, const QString& folder, KeptBecause why,
                                  bool copyHoldsRows)
{
    // The copy's run could not read the site's file: the file carried is
    // the site's, which the words name so.
    const QString lead = why == KeptBecause::CopysRunCouldNotRead ? QStringLiteral("現場の") + whyLeft(fileName, why)
                                                                  : whyLeft(fileName, why);
    return lead + QStringLiteral("、そのまま") + folder + QStringLiteral("へ写しました")
           + (copyHoldsRows ? QStringLiteral("（コピーの") + fileName + QStringLiteral("の分は保存されていません）")
                            : QString())
           + QStringLiteral("。");
}

QString notCarriedMessage(const QString& fileName, const QString& folder)
{
    return folder + QStringLiteral("の") + fileName + QStringLiteral("には、現場の") + fileName
           + QStringLiteral("の行がありません");
}

QString lineTooLongToWriteMessage(qint64 row)
{
    return QString::number(row)
           + QStringLiteral("行目が長すぎます（1行は1MBまでです）。書き込むと読み込めないファイルになるため、"
                            "書き込みませんでした");
}

QString cannotOpenMessage(const QString& file)
{
    return file + QStringLiteral("を開けません。ファイルを読み込めませんでした。");
}

QString unsavableCharactersMessage(const QStringList& characters)
{
    QStringList named;
    for (const QString& character : characters) {
        // A two-unit string is a surrogate pair and is combined into one code point; anything else
        // uses its first unit.
        const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                    : character.at(0).unicode();
        // The number is at least four hex digits, upper-cased after formatting. For example, 0xa9
        // becomes "(U+00A9)".
        const QString number = QStringLiteral("(U+%1)").arg(code, 4, 16, QLatin1Char('0')).toUpper();
        // A lone surrogate cannot be displayed, so only its number is shown, without the 「」
        // brackets.
        named << (character.size() == 1 && character.at(0).isSurrogate()
                      ? number
                      : QStringLiteral("「") + character + QStringLiteral("」") + number);
    }
    // The characters are joined with a full-width space after the first line of instruction.
    return QStringLiteral("次の文字は現場のファイルに保存できません。別の文字に置き換えてください\n")
           + named.join(QStringLiteral("　"));
}

bool savableAsTyped(const QStringList& texts)
{
    // Characters are collected across all texts without duplicates, so each appears once in the
    // single message, in the order first found.
    QStringList characters;
    for (const QString& text : texts) {
        for (const QString& character : platform::cp932Unencodable(text)) {
            if (!characters.contains(character))
                characters << character;
        }
    }
    // An empty list of texts, or texts that encode fully, passes without any message.
    if (characters.isEmpty())
        return true;
    showSiteMessage(unsavableCharactersMessage(characters));
    return false;
}

QString textTooLongMessage(qsizetype bytes)
{
    // The limit is given in bytes, in full-width characters (half the bytes) and in half-width
    // characters.
    return QStringLiteral("テキストが長すぎます（") + QString::number(bytes)
           + QStringLiteral("バイト）。現場のファイルに保存できるテキストは1件") + QString::number(kMaxTextBytes)
           + QStringLiteral("バイト（全角で") + QString::number(kMaxTextBytes / 2) + QStringLiteral("字、半角で")
           + QString::number(kMaxTextBytes) + QStringLiteral("字）までです。短くしてください");
}

bool textFitsTheSiteFiles(QStringView text)
{
    // A character takes two bytes at most: a short text needs no count.
    if (text.size() <= kMaxTextBytes / 2)
        return true;
    // The CP932 byte count is taken only for texts longer than half the limit.
    const qsizetype bytes = platform::cp932Length(text);
    if (bytes <= kMaxTextBytes)
        return true;
    showSiteMessage(textTooLongMessage(bytes));
    return false;
}

void showSiteMessage(const QString& text)
{
    // An OK-only box, so the caller gets no answer back. Questions use askSiteQuestion instead.
    platform::MsgBox(text, platform::MsgButtons::OkOnly);
}

bool askSiteQuestion(const QString& question)
{
    // True only when the user answers yes.
    return platform::askYesNo(question);
}

}  // namespace tavelcor
