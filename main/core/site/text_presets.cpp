// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/text_presets.h"

#include "main/core/site/site_files_held.h"
#include "main/core/site/site_messages.h"
#include "main/core/site/site_text.h"
#include "main/core/state/catalogues.h"
#include "platform/core/system/files.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/strings.h"
#include "platform/core/text/textfile.h"

#include <array>
#include <utility>

namespace tavelcor {
namespace {

// Lines 1..6 are quick-text categories, line 7 the free one, 8.. phrases.
constexpr int kCategoryLines = 6;
constexpr int kFreeCategoryLine = 7;

constexpr std::array<const char16_t*, 9> kBuiltInPhrases{
    u"雑種地", u"ため池", u"堤", u"墓地", u"境内地", u"から分筆", u"地目変更", u"に分筆", u"未定",
};

constexpr std::array<const char16_t*, 7> kDesignCaptions{
    u"田", u"畑", u"山林", u"宅地", u"公道", u"用悪", u"他",
};

void clearPhrases()
{
    for (int n = 1; n <= kPhraseTop; ++n) {
        PhraseKey[n].clear();
        PhraseText[n].clear();
    }
}

void takeLine(int n, const QString& line, PresetControls& controls)
{
    if (n <= kCategoryLines) {
        const qsizetype comma = line.indexOf(u',');
        PhraseKey[n] = comma < 0 ? line : line.left(comma);
        PhraseText[n] = comma < 0 ? QString() : line.mid(comma + 1);
        controls.setQuickTextCaption(n, PhraseKey[n]);
    } else if (n == kFreeCategoryLine) {
        PhraseKey[n] = QStringLiteral("他");
        PhraseText[n].clear();
        controls.setQuickTextCaption(n, PhraseKey[n]);
    } else {
        PhraseKey[n].clear();
        PhraseText[n] = line;
        if (!platform::trimmedView(line).isEmpty())
            controls.addPhrase(line);
    }
}

// Line n of the file as the writer puts it out.
void buildLine(sitetext::Row& row, int n)
{
    row.clear();
    if (n <= kCategoryLines) {
        // The key as it stands: the reader splits at the first comma, so the
        // part of a key after a comma comes back in front of the text.
        sitetext::appendLineText(row, std::as_const(PhraseKey)[n]);
        row << u',';
        sitetext::appendLineText(row, std::as_const(PhraseText)[n]);
    } else if (n == kFreeCategoryLine) {
        row << u"他";
    } else {
        sitetext::appendLineText(row, std::as_const(PhraseText)[n]);
    }
}

// The table holds what was read of file, which stopped short: why is said,
// and the file is remembered so that it is not written over with the entries
// that were not read.
void noteReadShort(const QString& file, const QString& why)
{
    PhraseFileCut = file;
    showSiteMessage(why);
}

}  // namespace

MemoryPresetControls::MemoryPresetControls()
{
    for (std::size_t n = 1; n < mCaptions.size(); ++n)
        mCaptions[n] = QString::fromUtf16(kDesignCaptions[n - 1]);
}

void MemoryPresetControls::setQuickTextCaption(int n, const QString& caption)
{
    if (n >= 1 && n <= 7)
        mCaptions[static_cast<std::size_t>(n)] = caption;
}

void MemoryPresetControls::clearPhraseList()
{
    mPhrases.clear();
}

void MemoryPresetControls::addPhrase(const QString& text)
{
    mPhrases.append(text);
}

QString MemoryPresetControls::quickTextCaption(int n) const
{
    return n >= 1 && n <= 7 ? mCaptions[static_cast<std::size_t>(n)] : QString();
}

void LoadTextPresets(const QString& path, PresetControls& controls)
{
    controls.clearPhraseList();
    clearPhrases();
    PhraseFileCut.clear();
    const QString file = sitetext::siteFilePath(path);
    platform::TextFileReader in(file);
    if (!in.isOpen()) {
        for (const char16_t* phrase : kBuiltInPhrases)
            controls.addPhrase(QString::fromUtf16(phrase));
        if (platform::fileExists(file))
            noteReadShort(file, cannotOpenMessage(file));
        return;
    }
    QString line;
    for (int n = 1; n <= kPhraseTop && in.readLine(line); ++n)
        takeLine(n, line, controls);
    if (in.hasError())
        noteReadShort(file, sitetext::readFailureMessage(in, file));
}

QList<int> phraseEntriesTooLong()
{
    QList<int> entries;
    sitetext::Row row;
    for (int n = 1; n <= kPhraseTop; ++n) {
        buildLine(row, n);
        if (platform::cp932Length(row.view()) > platform::kMaxLineBytes)
            entries << n;
    }
    return entries;
}

QString phrasesTooLongMessage(const QList<int>& entries)
{
    QStringList numbers;
    for (const int entry : entries)
        numbers << QString::number(entry);
    return QStringLiteral("次の番号の文字が長すぎてTEXT.JKNに保存できません（1行は1MBまでです）。短くしてください\n")
           + numbers.join(QStringLiteral("　"));
}

QString phraseFileCutMessage(const QString& file)
{
    return file
           + QStringLiteral("を最後まで読み込めなかったため、登録しませんでした。登録すると読み込めなかった定義が"
                            "失われます。ファイルをエディタで直接修正してから呼び出してください。");
}

WriteResult writeTextPresets(const QString& path)
{
    const QString file = sitetext::siteFilePath(path);
    platform::TextFileWriter out(file);
    sitetext::Row row;
    for (int n = 1; n <= kPhraseTop; ++n) {
        buildLine(row, n);
        out.writeLine(row.view());
    }
    const WriteResult written = sitetext::commitFile(out, file);
    // Where it is the site's catalogue, the run's own save of it.
    if (!written.failed())
        noteSiteFileWrittenByRun(file);
    return written;
}

}  // namespace tavelcor
