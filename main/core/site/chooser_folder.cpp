// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/site/chooser_folder.h"

#include "main/core/site/site_text.h"
#include "platform/core/system/files.h"
#include "platform/core/text/textfile.h"

namespace tavelcor {

// A failed open, a failed first read, an empty first line and a path that is not an existing
// folder all give an empty string; only the first line is ever read.
QString readChooserFolder(const QString& file)
{
    platform::TextFileReader in(file, platform::TextEncoding::Utf8);
    if (!in.isOpen())
        return {};
    QString line;
    if (!in.readLine(line) || line.isEmpty() || !platform::folderExists(line))
        return {};
    return line;
}

WriteResult writeChooserFolder(const QString& file, const QString& folder)
{
    platform::TextFileWriter out(file, platform::TextEncoding::Utf8);
    out.writeLine(folder);
    // The line reaches the file only through sitetext::commitFile, and its WriteResult is returned
    // unchanged.
    return sitetext::commitFile(out, file);
}

}  // namespace tavelcor
