// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/background/raster_definition.h"

#include "main/core/state/background_state.h"
#include "platform/core/system/drive_type.h"
#include "platform/core/system/files.h"
#include "platform/core/system/folders.h"
#include "platform/core/text/fields.h"
#include "platform/core/text/numbers.h"
#include "platform/core/text/textfile.h"

#include <QBuffer>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace tavelcor {

namespace {

constexpr int kFieldCount = 5;
constexpr int kNetworkDrive = 3;
// Folders of this many files or more are used in place even on a network
// drive: copying them would take too long.
constexpr int kCopyFileLimit = 100;

// One line, or the fault that makes it unreadable.
RasterDefinitionFault parseLine(QStringView line, RasterDefinitionRow& row)
{
    const QList<QStringView> fields = platform::splitCommaViews(line);
    // Fields after the fifth are not read.
    if (fields.size() < kFieldCount)
        return RasterDefinitionFault::TooFewFields;
    std::array<double, 4> values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Fields 2 to 5, at indices 1..4, become Xmin, Ymin, Xmax and Ymax; an infinite or NaN
        // value counts as not a number.
        const auto value = platform::toNumberChecked(fields[static_cast<qsizetype>(k) + 1]);
        if (!value || !std::isfinite(*value))
            return RasterDefinitionFault::NotANumber;
        values[k] = *value;
    }
    // The name is checked only after the numbers, so a line with both faults reports NotANumber.
    row.file = fields[0].toString();
    if (!platform::isBareFileName(row.file))
        return RasterDefinitionFault::NotABareName;
    row.xMin = values[0];
    row.yMin = values[1];
    row.xMax = values[2];
    row.yMax = values[3];
    return RasterDefinitionFault::None;
}

RasterDefinitionParse parseLines(platform::LineReader& reader)
{
    RasterDefinitionParse parse;
    QString line;
    while (reader.readLine(line)) {
        const int number = static_cast<int>(parse.rows.size()) + 1;
        if (number > kRasterDefinitionMaxLines) {
            parse.fault = RasterDefinitionFault::TooManyLines;
            parse.faultLine = number;
            return parse;
        }
        RasterDefinitionRow row;
        const RasterDefinitionFault fault = parseLine(line, row);
        if (fault != RasterDefinitionFault::None) {
            parse.fault = fault;
            parse.faultLine = number;
            return parse;
        }
        parse.rows.push_back(std::move(row));
    }
    // A read error after the good lines is reported at the line after them.
    if (reader.hasError()) {
        parse.fault = RasterDefinitionFault::CannotRead;
        parse.faultLine = static_cast<int>(parse.rows.size()) + 1;
    }
    return parse;
}

void emptyRow(int slot, int row)
{
    // Emptying clears only the file name, and only for rows up to kHaikeiRowTop.
    if (row <= kHaikeiRowTop)
        HaikeiFile(slot, row).clear();
}

// The local copy of a network image, made once; nullopt when it cannot be.
std::optional<QString> localCopy(const QString& folder, const QString& name, const QString& copyFolder)
{
    const QString local = copyFolder + u'/' + name;
    if (!platform::ensureFolder(copyFolder))
        return std::nullopt;
    // A copy already at the local path is used as it is and is never refreshed.
    if (!platform::fileExists(local) && !platform::copyFile(folder + u'/' + name, local))
        return std::nullopt;
    return local;
}

// Puts the rows into the slot in order; stops with CannotCopy at the first
// image whose local copy cannot be made.
RasterDefinitionFault fillSlot(int slot, const std::vector<RasterDefinitionRow>& rows, const QString& folder,
                               bool useCopies, const QString& copyFolder, int& filled)
{
    // On return, `filled` counts the rows written; on CannotCopy it is the failing row's index.
    for (filled = 0; filled < static_cast<int>(rows.size()); ++filled) {
        const RasterDefinitionRow& row = rows[static_cast<std::size_t>(filled)];
        // The next row is cleared ahead of each row, so the slot's list always ends right after
        // the last row written.
        emptyRow(slot, filled + 1);
        QString file = folder + u'/' + row.file;
        if (useCopies) {
            const auto local = localCopy(folder, row.file, copyFolder);
            if (!local)
                return RasterDefinitionFault::CannotCopy;
            file = *local;
        }
        HaikeiFile(slot, filled) = file;
        HaikeiXMin(slot, filled) = row.xMin;
        HaikeiYMin(slot, filled) = row.yMin;
        HaikeiXMax(slot, filled) = row.xMax;
        HaikeiYMax(slot, filled) = row.yMax;
    }
    return RasterDefinitionFault::None;
}

}  // namespace

RasterDefinitionParse parseRasterDefinition(QByteArrayView bytes)
{
    // The buffer reads the caller's bytes without copying them; they only have to outlive this
    // call.
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    platform::LineReader reader(&buffer);
    return parseLines(reader);
}

RasterDefinitionFault ReadRasterDefinition(const QString& path, int slot, const RasterFolderEnvironment& environment)
{
    // Raster slots are 0..2.
    if (slot < 0 || slot > 2 || path.isEmpty())
        return RasterDefinitionFault::CannotRead;
    const QString folder = QFileInfo(path).absolutePath();
    if (!platform::folderExists(folder))
        return RasterDefinitionFault::CannotRead;
    platform::TextFileReader file(path);
    if (!file.isOpen())
        return RasterDefinitionFault::CannotRead;
    const RasterDefinitionParse parse = parseLines(file.lines());
    // The drive is asked about only when there is an image to place.
    bool useCopies = false;
    if (!parse.rows.empty()) {
        // A drive-type function in the environment replaces the platform query.
        const auto driveType = environment.driveType ? environment.driveType(folder) : platform::driveType(folder);
        if (!driveType) {
            // An unknown drive type empties row 0 and places nothing.
            emptyRow(slot, 0);
            return RasterDefinitionFault::CannotRead;
        }
        const auto fileCount = static_cast<int>(platform::listFiles(folder).size());
        // For example, 20 files on drive type 3 are copied; 150 files, or any local drive, are
        // used in place.
        useCopies = fileCount < kCopyFileLimit && *driveType == kNetworkDrive;
    }
    const QString copyFolder = environment.copyFolder.isEmpty() ? platform::localRasterFolder() : environment.copyFolder;
    int filled = 0;
    const RasterDefinitionFault copyFault = fillSlot(slot, parse.rows, folder, useCopies, copyFolder, filled);
    const RasterDefinitionFault fault = copyFault != RasterDefinitionFault::None ? copyFault : parse.fault;
    if (fault != RasterDefinitionFault::None)
        emptyRow(slot, filled);
    return fault;
}

}  // namespace tavelcor
