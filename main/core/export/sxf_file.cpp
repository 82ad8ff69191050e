// SPDX-License-Identifier: LicenseRef-Tavelcor
// The frame of the SXF file: head, definitions, feature blocks, tail; the
// colour and marker tables; the text line layout.
#include "main/core/export/sxf_file.h"

#include "main/core/export/sxf_bytes.h"
#include "main/core/export/sxf_writer.h"
#include "main/core/render/text_layout.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/view_state.h"
#include "platform/core/text/cp932.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/strings.h"
#include "platform/core/text/textfile.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace tavelcor::sxf {
namespace {

// The head: file description, the fixed file name and time stamp, schema.
constexpr std::array<QStringView, 15> kHead = {
    u"ISO-10303-21;",
    u"HEADER;",
    u"FILE_DESCRIPTION(('SCADEC level2 feature_mode'),",
    u"        '2;1');",
    u"FILE_NAME('tvx.sfc',",
    u"        '2010-1-1T0:0:0',",
    u"        (''),",
    u"        (''),",
    u"        'SCADEC_API_Ver2.02',",
    u"        '',",
    u"        '');",
    u"FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));",
    u"ENDSEC;",
    u"DATA;",
    u"",
};

// Written in this order by writeHead as colour definitions, numbered 10, 20, ... 160.
constexpr std::array<QStringView, 16> kColourNames = {
    u"red",    u"deeppink", u"green",      u"black",     u"blue",     u"yellow",    u"magenta",  u"cyan",
    u"white",  u"brown",    u"orange",     u"lightgreen", u"lightblue", u"lavender", u"lightgray", u"darkgray",
};

// Line font definitions, numbered 170 to 310 after the colours.
constexpr std::array<QStringView, 15> kLineFontNames = {
    u"long dashed double-dotted",
    u"continuous",
    u"double-dashed double-dotted",
    u"dashed",
    u"dashed spaced",
    u"long dashed dotted",
    u"long dashed triplicate-dotted",
    u"dotted",
    u"chain",
    u"chain double dash",
    u"dashed dotted",
    u"double-dashed dotted",
    u"dashed double-dotted",
    u"dashed triplicate-dotted",
    u"double-dashed triplicate-dotted",
};

// Line widths, numbered 320 to 400. They are the only definitions written in plain apostrophes,
// not in backslash-apostrophe pairs.
constexpr std::array<QStringView, 9> kLineWidths = {
    u"0.130000", u"0.180000", u"0.250000", u"0.350000", u"0.500000",
    u"0.700000", u"1.000000", u"1.400000", u"2.000000",
};

// The two text font definitions, numbered 410 and 420.
constexpr std::array<QStringView, 2> kTextFonts = {u"ＭＳ ゴシック", u"ＭＳ 明朝"};

// The 26 layers, by their number 1..26.
constexpr std::array<QStringView, 26> kLayers = {
    u"POINT",  u"LINE",   u"TEGAKI", u"TEXT",   u"SIMAXY", u"SIMAKAKUTI", u"TEXT1",  u"TEXT2",  u"TEXT3",
    u"TEXT4",  u"TEXT5",  u"TEXT6",  u"TEXT7",  u"TEXT8",  u"TEXT9",      u"TEXT10", u"TEXT11", u"TEXT12",
    u"TEXT13", u"TEXT14", u"TEXT15", u"TEXT16", u"TEXT17", u"TEXT18",     u"TEXT19", u"TEXT20",
};

// SXF colour number of the classic palette's colour indexes 0..15.
constexpr std::array<int, 16> kSxfColor = {1, 4, 13, 12, 10, 9, 11, 15, 16, 4, 3, 7, 2, 6, 5, 8};

// What sxfColorOf gives for any colour index outside the palette.
constexpr int kBlackSxf = 1;
// Split-text lines 1..10 have layers TEXT11..TEXT20 (17..26); later lines
// share the last of them.
constexpr int kLastTextLayer = 26;

// A definition block of the head: its line keeps its blanks.
void writeDefinition(platform::TextFileWriter& out, int entity, QStringView kind, QStringView value, bool textValue)
{
    // Builds, for example, "#10 = pre_defined_colour_feature(\'red\')", or "#320 =
    // width_feature('0.130000')" for a width.
    sitetext::Row row;
    row << u'#';
    sitetext::appendInt(row, entity);
    row << u" = " << kind << u'(';
    row << (textValue ? u"\\'" : u"'") << value << (textValue ? u"\\'" : u"'") << u')';
    out.writeLine(u"/*SXF");
    out.writeLine(row.view());
    out.writeLine(u"SXF*/");
    out.writeLine();
}

// Appends a text as an SXF text attribute's content: blanks and control
// characters left out, apostrophes and backslashes doubled.
void appendEscaped(QString& out, QStringView text)
{
    // Drops blanks and control characters, so "O'Neil x" becomes "O''Neilx".
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u < 0x20)
            continue;
        // Appended here and again below, so an apostrophe or backslash comes out twice.
        if (u == u'\'' || u == u'\\')
            out.append(c);
        out.append(c);
    }
}

}  // namespace

// Negative indexes and indexes of 16 and up give black (1). Index 7, for example, gives 15.
int sxfColorOf(int colorIndex) noexcept
{
    if (colorIndex < 0 || colorIndex >= static_cast<int>(kSxfColor.size()))
        return kBlackSxf;
    return kSxfColor[static_cast<std::size_t>(colorIndex)];
}

// Compares the caption exactly with each row's captions, top row first. A caption found in no row
// gives class 2.
int sxfMarkerClass(QStringView caption) noexcept
{
    struct Row {
        std::initializer_list<QStringView> captions;
        int markerClass;
    };
    static const Row rows[] = {
        {{u"*", u"＊"}, 1},
        {{u"・", u""}, 3},
        {{u"＋", u"+", u"╋"}, 4},
        {{u"□", u"口", u"回", u"田", u"■"}, 5},
        {{u"△", u"▲"}, 6},
        {{u"X", u"Ｘ"}, 7},
        {{u"▽", u"▼"}, 8},
        {{u"◇", u"◆"}, 9},
    };
    for (const Row& row : rows)
        for (const QStringView c : row.captions)
            if (caption == c)
                return row.markerClass;
    return 2;
}

// Classes 8 and 9 reuse the shapes of classes 6 and 5, turned by 180 and 45 degrees. Any class
// outside 1..9 gives code 0 with no turn.
MarkerCode markerCodeOf(int markerClass) noexcept
{
    if (markerClass >= 1 && markerClass <= 7)
        return {markerClass, 0};
    if (markerClass == 8)
        return {6, 180};
    if (markerClass == 9)
        return {5, 45};
    return {0, 0};
}

void layoutSxfText(int i, double heightM, SxfTextLines& out)
{
    // Cleared first, so an index outside 1..kTxtTop leaves zero lines.
    out.text.clear();
    out.north.clear();
    if (i < 1 || i > kTxtTop)
        return;
    const QString& s = TxtString[i];
    const float x = TxtX[i];
    // Without splitting, or with no blank to split at, the whole text is one line at TxtX.
    if (TxtSplit == 0 || !s.contains(u' ')) {
        out.text.push_back(s);
        out.north.push_back(x);
        return;
    }
    int part = 0;
    render::forEachTextLine(s, std::numeric_limits<qsizetype>::max(), [&](QStringView line) {
        ++part;
        if (part <= 10 && TxtLineShow[part] != 0)
            return;
        out.north.push_back(static_cast<float>(x - static_cast<double>(out.text.size()) * heightM));
        out.text.push_back(line);
    });
}

int Txtexserchsxf(int i, const QString& heightText)
{
    SxfTextLines lines;
    // heightText is millimetres, turned into metres here.
    layoutSxfText(i, platform::Val(heightText) / 1000.0, lines);
    // At most kTxtLineTop lines are copied into the 1-based TxtLineStr and TxtLinePos. The
    // returned count is that of all laid-out lines and can be larger.
    const int kept = std::min(lines.count(), kTxtLineTop);
    for (int k = 1; k <= kept; ++k) {
        TxtLineStr[k] = lines.text[static_cast<std::size_t>(k - 1)].toString();
        TxtLinePos[k] = lines.north[static_cast<std::size_t>(k - 1)];
    }
    return lines.count();
}

QString sxfNumber(double value)
{
    return platform::Trim(platform::Str(value));
}

QString sxfNumberSingle(float value)
{
    return platform::Trim(platform::StrSingle(value));
}

// ---- the writer: blocks and attributes ---------------------------------------------

namespace {

// A number text, which is ASCII, as bytes.
std::string asciiOf(const QString& numberText)
{
    // For ASCII text the UTF-8 bytes of toStdString are the characters themselves.
    return numberText.toStdString();
}

SxfHeight heightOf(float settingM)
{
    SxfHeight h;
    // The setting is metres, and the text is millimetres.
    const QString text = sxfNumberSingle(settingM * 1000.0F);
    h.text = asciiOf(text);
    // The value is read back from the text, so widths computed from it match the height actually
    // written.
    h.value = platform::Val(text);
    return h;
}

}  // namespace

// The label offset is half the point text height in metres. mTextHeightM comes from the rounded
// text value, so split lines are spaced by the written height.
SxfWriter::SxfWriter(platform::TextFileWriter& out, const SxfView& view)
    : mOut(out),
      mView(view),
      mMarkH(heightOf(SxfMarkH)),
      mLabelH(heightOf(SxfPointTextH)),
      mTextH(heightOf(SxfTextH)),
      mMarkScale(asciiOf(sxfNumberSingle(SxfMarkH / 2.0F))),
      mLabelOffsetM(static_cast<double>(SxfPointTextH) / 2.0),
      mTextHeightM(mTextH.value / 1000.0)
{
    // Marker classes are only read by writePoints in mark mode 1, for symbols 1..16.
    if (view.markMode == 1) {
        for (int m = 1; m <= 16; ++m)
            mMarkerClass[static_cast<std::size_t>(m)] = sxfMarkerClass(view.symbolCaption[static_cast<std::size_t>(m)]);
    }
}

void SxfWriter::begin(std::string_view featureName)
{
    mLine.clear();
    // BlockBytes::put does not check room, so every piece is preceded by a reserve large enough
    // for it.
    mLine.reserve(16 + kIntegerBytes + featureName.size());
    mLine.put("/*SXF\r\n#");
    mLine.putInt(mEntity);
    mLine.put('=');
    mLine.put(featureName);
    mLine.put('(');
    // The first attribute after begin gets no leading comma.
    mFirstAttribute = true;
}

// Every begin needs this end: the block reaches the file only here, in one write.
void SxfWriter::end()
{
    mLine.reserve(16);
    mLine.put(")\r\nSXF*/\r\n\r\n");
    mOut.writeBytes(mLine.view());
    // The step of 10 matches the numbering of the head's definitions.
    mEntity += 10;
}

void SxfWriter::separate()
{
    if (!mFirstAttribute)
        mLine.put(',');
    mFirstAttribute = false;
}

// Reserves room for the comma, two apostrophes and the digits. After another attribute, attr(7)
// adds ",'7'".
void SxfWriter::attr(std::int64_t value)
{
    mLine.reserve(3 + kIntegerBytes);
    separate();
    mLine.put('\'');
    mLine.putInt(value);
    mLine.put('\'');
}

void SxfWriter::attrPlain(std::string_view text)
{
    mLine.reserve(3 + text.size());
    separate();
    mLine.put('\'');
    mLine.put(text);
    mLine.put('\'');
}

// Metres become whole millimetres, so 12.3456 is written as '12346'.
void SxfWriter::attrCoordinate(double metres)
{
    mLine.reserve(3 + kMillimetreBytes);
    separate();
    mLine.put('\'');
    mLine.putMillimetres(metres);
    mLine.put('\'');
}

// The member buffers are reused across calls. The reserve counts the CP932 bytes after escaping,
// plus a comma and two two-byte quotes.
void SxfWriter::attrText(QStringView text)
{
    mEscaped.resize(0);
    appendEscaped(mEscaped, text);
    mTextBytes.resize(0);
    platform::appendCp932(mTextBytes, mEscaped);
    mLine.reserve(5 + static_cast<std::size_t>(mTextBytes.size()));
    separate();
    mLine.put("\\'");
    mLine.put(std::string_view(mTextBytes.constData(), static_cast<std::size_t>(mTextBytes.size())));
    mLine.put("\\'");
}

// Width = height × CP932 byte count × 0.5. It is cached per byte count inside this height, so each
// width text is formatted once per height and length.
const std::string& SxfWriter::widthText(SxfHeight& height, QStringView text)
{
    const auto bytes = static_cast<std::size_t>(platform::cp932Length(text));
    if (bytes >= height.widthTexts.size())
        height.widthTexts.resize(bytes + 1);
    std::string& cached = height.widthTexts[bytes];
    // An empty slot has not been computed yet.
    if (cached.empty())
        cached = asciiOf(sxfNumber(height.value * static_cast<double>(bytes) * 0.5));
    return cached;
}

// Points in symbol mode call textFeatureWithWidth directly, with the mark height's text as a fixed
// width.
void SxfWriter::textFeature(int layer, int color, QStringView text, double eastM, double northM,
                            SxfHeight& height, int basePoint)
{
    textFeatureWithWidth(layer, color, text, eastM, northM, height, widthText(height, text), basePoint);
}

// Attribute order: layer, colour, 1, text, east, north, height, width, three zeros, base point, 1.
void SxfWriter::textFeatureWithWidth(int layer, int color, QStringView text, double eastM, double northM,
                                     const SxfHeight& height, std::string_view width, int basePoint)
{
    begin("text_string_feature");
    attr(layer);
    attr(color);
    attr(1);
    attrText(text);
    attrCoordinate(eastM);
    attrCoordinate(northM);
    attrPlain(height.text);
    attrPlain(width);
    attr(0);
    attr(0);
    attr(0);
    attr(basePoint);
    attr(1);
    end();
}

// ---- head and tail -------------------------------------------------------------------

void SxfWriter::writeHead()
{
    for (const QStringView line : kHead)
        mOut.writeLine(line);
    // Definitions count their own numbers from 10 and do not use mEntity.
    int entity = 10;
    for (const QStringView name : kColourNames) {
        writeDefinition(mOut, entity, u"pre_defined_colour_feature", name, true);
        entity += 10;
    }
    for (const QStringView name : kLineFontNames) {
        writeDefinition(mOut, entity, u"pre_defined_font_feature", name, true);
        entity += 10;
    }
    for (const QStringView width : kLineWidths) {
        writeDefinition(mOut, entity, u"width_feature", width, false);
        entity += 10;
    }
    for (const QStringView font : kTextFonts) {
        writeDefinition(mOut, entity, u"text_font_feature", font, true);
        entity += 10;
    }
}

// Runs after every feature block, so its blocks take the next entity numbers.
void SxfWriter::writeTail()
{
    begin("sfig_org_feature");
    attrText(u"TVX");
    attr(2);
    end();

    begin("sfig_locate_feature");
    attr(0);
    attrText(u"TVX");
    // The locate block shifts by the data's minimum corner, and its 0.001 scales match coordinates
    // written in whole millimetres.
    attrPlain(asciiOf(sxfNumber(-DataYMin)));
    attrPlain(asciiOf(sxfNumber(-DataXMin)));
    attr(0);
    attrPlain("0.001");
    attrPlain("0.001");
    end();

    begin("drawing_sheet_feature");
    attrText(u"TVX");
    attr(9);
    attr(1);
    // The sheet spans the data extent in both directions.
    attrPlain(asciiOf(sxfNumber(DataYMax - DataYMin)));
    attrPlain(asciiOf(sxfNumber(DataXMax - DataXMin)));
    end();

    // The layers are written in the order of kLayers, so layer number n in a feature names its
    // n-th entry.
    for (const QStringView layer : kLayers) {
        begin("layer_feature");
        attrText(layer);
        attr(1);
        end();
    }
    mOut.writeLine(u"ENDSEC;");
    mOut.writeLine(u"END-ISO-10303-21;");
}

int textLayer(int line) noexcept
{
    return std::min(16 + line, kLastTextLayer);
}

WriteResult writeSxfFile(const QString& path, const SxfView& view)
{
    platform::TextFileWriter out(path);
    SxfWriter writer(out, view);
    // The head comes first and the tail last. Between them, the sections run in the order of
    // sxf_features.cpp.
    writer.writeHead();
    writer.writePoints();
    writer.writeLines();
    writer.writeStrokes();
    writer.writeTexts();
    writer.writeCoordinates();
    writer.writeParcelOutlines();
    writer.writeParcelLabels();
    writer.writeTail();
    // The result of the whole write comes from commitFile.
    return sitetext::commitFile(out, path);
}

}  // namespace tavelcor::sxf
