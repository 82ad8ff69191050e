// SPDX-License-Identifier: LicenseRef-Tavelcor
// The messages of the site file readers, in one place, and the way they are
// shown (an OK box through the installed prompter, so tests see them).
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavelcor {

// A DAT row with more comma-separated fields than its layout has:
// file "POINT.DAT" gives "POINT.DATの「<line>」行データに余分なカンマ「,」が入っています。…".
QString extraCommaMessage(const QString& fileName, QStringView line);

// A TEXT.DAT row with fewer than five fields (an empty line included).
QString missingCommaMessage(const QString& fileName, QStringView line);

// A row whose number lies outside the table it indexes or outside the type of
// its field (a point index 0 or 600000, a colour 300): the row is refused.
QString outOfRangeMessage(const QString& fileName, QStringView line);

// A row that would take one more entry than the table holds (the 32768th
// parcel, the 600002nd vertex slot, the 30001st text, the 500001st line):
// limit is the most the table takes.
QString tableFullMessage(const QString& fileName, QStringView line, int limit);

// A file that ends where more lines were announced after line (a parcel or
// polyline cut short): "<file>の「<line>」行データの後でファイルが途切れています。…".
QString truncatedMessage(const QString& fileName, QStringView line);

// A row whose count field must be a whole number in full and is not.
QString notNumberMessage(const QString& fileName, QStringView line);

// A parcel vertex (B01) whose coordinate number holds no coordinate:
// "<parcel name>画地データに、座標ナンバー <field> を含んでいますが、
// 座標データが有りませんので、このポイントを無視しました<stored name>".
QString missingCoordinateMessage(const QString& parcelName, QStringView numberField,
                                 const QString& storedName);

// Coordinate rows (A01) without a number for X or Y (a row cut short, a
// field that holds no number): the rows are read with 0 there, as peers
// write blank fields, and this one message names the file and the first
// rows (each "<row>行目「<line>」"), and how many there were in all:
// "<file>の次の行にX座標またはY座標の数値がありません。…".
QString missingPositionMessage(const QString& fileName, const QStringList& firstRows, int total);

// A file whose reading failed part-way (a USB stick pulled out, a network
// share that dropped): "<file>の読み込み中にエラーが発生しました。…". What was
// read is no whole file, so the reader stops.
QString readErrorMessage(const QString& fileName);

// A line longer than the reader takes (platform::kMaxLineBytes, 1 MiB): a
// file without line breaks, or not a text file. row counts from 1:
// "<file>の<row>行目が長すぎます（1行は1MBまでです）。…".
QString lineTooLongMessage(const QString& fileName, qint64 row);

// After a DAT file's row that its reader refuses has been said: whether to
// open the site without that file (Yes), which is then kept as it is, or
// to end the program (No):
// "<file>を読み込まずに現場を開きますか？\n<file>はそのまま残し、保存しても
// 書き換えません。\n「いいえ」を選ぶとプログラムを終了します。".
QString openWithoutFileQuestion(const QString& fileName);

// What a save says of a site file it left as it was because start-up could
// not read it and the site was opened without it:
// "<file>は開いたときに読み込めなかったため、書き換えていません。…", with
// "（この作業の<file>の分は保存されていません）" where the run holds rows of
// that file (runHoldsRows), which no file then holds.
QString keptAsItIsMessage(const QString& fileName, bool runHoldsRows);

// Why the road back from a copy left a DAT file of the site as the site
// holds it, or why a save elsewhere from a run on a copy carried the
// site's file there as it lies: the copy lacks that file's rows.
enum class KeptBecause {
    CopysRunCouldNotRead,  // the copy's note: its run opened the site without that file
    SiteFileRefused,       // the copy's note does not say, and the site's file has a row its reader refuses
    CopyCouldNotBeRead,    // this run opened the copy without the copy's own file of that name
};

// What the road back from a copy says of a site file it left as the site
// holds it, for the reason `why`: "<file>はコピーを作った作業で読み込めなかっ
// たため、現場の<file>を書き換えていません" and the like. Where the copy holds
// rows of that file (copyFolder is the copy's folder, empty where it holds
// none), that those are not saved and the copy is kept, and how to carry
// them into the site by hand and then dismiss the copy.
QString keptOnTheRoadBackMessage(const QString& fileName, KeptBecause why, const QString& copyFolder);

// What a save into another folder says of a site file start-up could not
// read, which it carried into that folder as it lies:
// "<file>は開いたときに読み込めなかったため、そのまま<folder>へ写しました。…",
// the run's rows of it said as unsaved where it holds some.
QString carriedAsItIsMessage(const QString& fileName, const QString& folder, bool runHoldsRows);

// What a save into another folder from a run on a copy says of the site's
// file that the copy lacks (why), which it carried there from the copy's
// site as it lies: "現場の<file>は…ため、そのまま<folder>へ写しました", the
// copy's rows of it said as unsaved where it holds some.
QString carriedFromTheSiteMessage(const QString& fileName, const QString& folder, KeptBecause why,
                                  bool copyHoldsRows);

// Added to "保存に失敗しました" where a save into another folder could not
// carry a site file there that the run lacks the rows of: that folder lacks
// them: "<folder>の<file>には、現場の<file>の行がありません".
QString notCarriedMessage(const QString& fileName, const QString& folder);

// Why a writer did not write a site file (the reason of "保存に失敗しました"):
// its line `row` (counted from 1) would be longer than the readers take,
// and the file could not be opened again:
// "<row>行目が長すぎます（1行は1MBまでです）。…書き込みませんでした".
QString lineTooLongToWriteMessage(qint64 row);

// A file that exists but cannot be opened (no right to read it, a device
// that does not answer): "<file>を開けません。…"; file is a name or a path.
QString cannotOpenMessage(const QString& file);

// Text typed for the site that holds characters its files (CP932) cannot
// keep, each named once with its code (platform::cp932Unencodable):
// "次の文字は現場のファイルに保存できません。…\n「é」(U+00E9)　「𠮷」(U+20BB7)".
// A surrogate without its partner is named by its code alone.
QString unsavableCharactersMessage(const QStringList& characters);

// True when every text can be kept in the site's files as it stands;
// otherwise shows unsavableCharactersMessage for the characters of all of
// them (an OK box), and the caller stores nothing and leaves the fields as
// typed for the user to correct.
bool savableAsTyped(const QStringList& texts);

// The most bytes one text of the site may take in CP932. A text is a field
// of its TEXT.DAT row, and a row longer than the readers take
// (platform::kMaxLineBytes, 1 MiB) would keep the whole file from opening:
// the rest of the MiB is room for the row's other fields.
inline constexpr qsizetype kMaxTextBytes = 1000000;

// A text of `bytes` CP932 bytes, longer than kMaxTextBytes:
// "テキストが長すぎます（<bytes>バイト）。現場のファイルに保存できるテキストは
// 1件1000000バイト（全角で500000字、半角で1000000字）までです。短くしてください".
QString textTooLongMessage(qsizetype bytes);

// True when text, as the texts table would store it, can be kept in the
// site's files whole (at most kMaxTextBytes in CP932); otherwise shows
// textTooLongMessage (an OK box), and the caller stores nothing and leaves
// what was typed for the user to shorten.
bool textFitsTheSiteFiles(QStringView text);

// Shows text in a message box with an OK button and the program's title.
void showSiteMessage(const QString& text);

// Asks question in a message box with Yes and No buttons and the program's
// title; true for Yes.
bool askSiteQuestion(const QString& question);

}  // namespace tavelcor
