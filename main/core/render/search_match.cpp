// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "main/core/render/search_match.h"

#include "platform/core/text/strings.h"

#include <array>

namespace tavelcor::search {

namespace {

bool occursIn(QStringView haystack, QStringView needle, MatchMode mode)
{
    if (mode == MatchMode::AtStart)
        return haystack.startsWith(needle, Qt::CaseInsensitive);
    return haystack.contains(needle, Qt::CaseInsensitive);
}

}  // namespace

MatchMode matchModeOf(int containsBox, int atStartBox) noexcept
{
    // A zero Contains box gives Exact whatever the AtStart box holds.
    if (containsBox == 0)
        return MatchMode::Exact;
    return atStartBox != 0 ? MatchMode::AtStart : MatchMode::Contains;
}

std::optional<int> coordinateNumber(QStringView text, int zahyoMax) noexcept
{
    // Up to the last non-blank character: trailing blanks are allowed.
    qsizetype end = text.size();
    // E.g. "123  " gives 123, while " 12" fails because its blank is not a digit.
    while (end > 0 && text[end - 1] == u' ')
        --end;
    const QStringView significant = text.first(end);
    long long value = 0;
    for (const QChar c : significant) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Testing after each digit keeps the value at most zahyoMax before the next multiply, so
        // long long cannot overflow.
        if (value > zahyoMax)
            return std::nullopt;  // too large for a number in use: a name
    }
    return static_cast<int>(value);
}

QStringList splitWords(const QString& text)
{
    // Empty parts are kept, so word positions match the blanks as typed.
    return text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

bool wordMatches(QStringView word, const QString& searchText, MatchMode mode)
{
    // Exact compares the search text untrimmed; only the other modes trim it.
    if (mode == MatchMode::Exact)
        return word == searchText;
    const QStringView term = platform::trimmedView(searchText);
    // An empty term would occur in every word: it finds nothing instead.
    if (term.isEmpty())
        return false;
    return occursIn(word, term, mode);
}

bool columnMatches(QStringView column, const QString& searchText, MatchMode mode)
{
    if (mode == MatchMode::Exact)
        return platform::trimmedView(column) == platform::trimmedView(searchText);
    // Neither side is trimmed here: an empty text finds nothing, but a text of blanks is searched
    // as it is.
    if (searchText.isEmpty())
        return false;
    return occursIn(column, searchText, mode);
}

QStringList andTerms(const QString& text)
{
    return text.split(QLatin1Char('+'), Qt::KeepEmptyParts);
}

bool andTermsMatch(const std::function<QString(int column)>& column, const QStringList& terms,
                   MatchMode mode)
{
    // The trimmed columns are taken once for all terms.
    std::array<QString, kSearchColumnTop + 1> cells;
    // Each of the 41 columns is read and trimmed once, not once per term.
    for (int c = 0; c <= kSearchColumnTop; ++c)
        cells[static_cast<std::size_t>(c)] = platform::Trim(column(c));
    qsizetype counted = 0;
    for (const QString& term : terms) {
        const QStringView wanted = platform::trimmedView(term);
        // A blank term is never counted, so the final comparison with terms.size() fails.
        if (wanted.isEmpty())
            continue;
        for (const QString& cell : cells) {
            if (cell.isEmpty())
                continue;
            const bool hit = mode == MatchMode::Exact ? cell == wanted : occursIn(cell, wanted, mode);
            if (hit) {
                ++counted;
                // The break counts each term at most once, so counted reaches terms.size() only
                // when every term hits: "a+b" needs 2.
                break;
            }
        }
    }
    return counted == terms.size();
}

}  // namespace tavelcor::search
