// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/render/text_layout.h"

namespace tavelcor::render {

// Only the half-width blank u' ' turns line layout on; a text whose only blanks are other
// characters is drawn as one line.
bool usesLineLayout(int txtSplit, QStringView text) noexcept
{
    return txtSplit != 0 && text.contains(u' ');
}

void splitTextLines(QStringView text, TextLines& out) noexcept
{
    // The count is reset first, so a reused TextLines keeps no lines from an earlier text; the cap
    // keeps count within the array.
    out.count = 0;
    forEachTextLine(text, kMaxTextLines, [&out](QStringView line) { out.lines[out.count++] = line; });
}

}  // namespace tavelcor::render
