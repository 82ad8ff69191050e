// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "gps/core/nmea.h"

namespace orbela {

// Returns a reference into the constant table, picking the first row whose tag matches.
const SentenceRule& sentenceRule(SentenceTag tag)
{
    for (const SentenceRule& rule : kSentenceRules)
        if (rule.tag == tag)
            return rule;
    return kSentenceRules.front();  // unreachable: every tag has a row
}

QByteArray talkerStart()
{
    QByteArray start("$");
    start.append(kTalker);
    return start;
}

QByteArray sentenceName(SentenceTag tag)
{
    QByteArray name = talkerStart();
    name.append(sentenceRule(tag).letters);
    return name;
}

qsizetype findSentence(QByteArrayView buffer, SentenceTag tag, qsizetype from)
{
    // Matches the full name, so "$GPGGA" is not found in a buffer that holds only "$GNGGA".
    return buffer.indexOf(sentenceName(tag), from);
}

int fieldCount(QByteArrayView buffer, qsizetype start)
{
    // Starts at 1 because the name is field 1, and scans from one byte past `start` so the
    // sentence's own "$" does not end it; "$GPGSA,A,3,04*" has three commas and gives 4.
    int fields = 1;
    for (qsizetype i = start + 1; i < buffer.size(); ++i) {
        const char c = buffer[i];
        if (c == '*' || c == '\r' || c == '\n' || c == '$')
            break;
        if (c == ',')
            ++fields;
    }
    return fields;
}

std::uint8_t nmeaChecksum(QByteArrayView body)
{
    std::uint8_t sum = 0;
    for (char c : body)
        sum ^= static_cast<std::uint8_t>(c);
    return sum;
}

std::optional<QByteArrayView> checkedBody(QByteArrayView sentence)
{
    if (sentence.isEmpty() || sentence.front() != '$')
        return std::nullopt;
    const qsizetype star = sentence.indexOf('*');
    // Two characters must follow the first "*"; a sentence cut after "*" or after one digit
    // returns here before any index past the end is read.
    if (star < 0 || star + 2 >= sentence.size())
        return std::nullopt;
    const QByteArrayView body = sentence.sliced(1, star - 1);
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::uint8_t sum = nmeaChecksum(body);
    // Each half of the XOR sum must match as an upper-case digit: a sum of 0x03 must be written
    // "03".
    if (sentence[star + 1] != kHex[sum >> 4] || sentence[star + 2] != kHex[sum & 0x0F])
        return std::nullopt;
    return body;
}

int storeFields(QByteArrayView body, NmeaFieldRow& row)
{
    int stored = 0;
    qsizetype begin = 0;
    // Each comma closes the field before it, so "GPGGA,1,2" stores "GPGGA" and "1" and leaves "2"
    // out; the count check keeps row indices at 14 or below.
    for (qsizetype i = 0; i < body.size() && stored < 14; ++i) {
        if (body[i] != ',')
            continue;
        ++stored;
        row[stored] = QString::fromLatin1(body.sliced(begin, i - begin)).trimmed();
        begin = i + 1;
    }
    return stored;
}

}  // namespace orbela
