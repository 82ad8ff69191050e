// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/link/frames.h"

#include <QIODevice>
#include <QtEndian>

namespace platform {

QByteArray frame(QByteArrayView payload)
{
    QByteArray out;
    out.reserve(4 + payload.size());
    char length[4];
    // The length is written big-endian so that FrameReader::next reads it back with
    // qFromBigEndian; a 5-byte payload gets the prefix 00 00 00 05.
    qToBigEndian(static_cast<std::uint32_t>(payload.size()), length);
    out.append(length, 4);
    out.append(payload);
    return out;
}

std::optional<QByteArray> FrameReader::next()
{
    if (mFailed || mBuffer.size() < 4)
        return std::nullopt;
    const auto length = qFromBigEndian<std::uint32_t>(mBuffer.constData());
    // A length above kMaxFramePayload stops the reader for good: the buffer is dropped and mFailed
    // makes every later call return nullopt at the first check.
    if (length > kMaxFramePayload) {
        mFailed = true;
        mBuffer.clear();
        return std::nullopt;
    }
    // The frame is still partial, so its bytes stay buffered until append supplies the rest.
    if (mBuffer.size() < 4 + static_cast<qsizetype>(length))
        return std::nullopt;
    QByteArray payload = mBuffer.mid(4, length);
    // Only this frame is removed, so any bytes of the next frame stay at the front for the
    // following call.
    mBuffer.remove(0, 4 + static_cast<qsizetype>(length));
    return payload;
}

PayloadWriter::PayloadWriter() : mStream(&mBytes, QIODevice::WriteOnly)
{
    mStream.setVersion(kFrameStreamVersion);
}

}  // namespace platform
