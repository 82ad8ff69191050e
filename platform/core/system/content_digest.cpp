// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/system/content_digest.h"

#include "platform/core/system/files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <bit>

namespace platform {

namespace {

// The digest of the file at path that `add` makes of its bytes, given in
// pieces, and `result` then gives; kNoFile for a file that is not there,
// empty for one that could not be read whole.
template <typename Add, typename Result>
QByteArray digestOfFile(const QString& path, Add&& add, Result&& result)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return kNoFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    constexpr qint64 kChunk = 1 << 20;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (qint64 read = 0; (read = file.read(chunk.data(), kChunk)) != 0;) {
        if (read < 0)
            return {};
        add(QByteArrayView(chunk.constData(), read));
    }
    return file.error() == QFileDevice::NoError ? result() : QByteArray();
}

}  // namespace

QByteArray fileContentDigest(const QString& path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return digestOfFile(
        path, [&hash](QByteArrayView bytes) { hash.addData(bytes); }, [&hash] { return hash.result().toHex(); });
}

namespace {

// Two lanes of 64 bits, each word of the input folded in with a rotation
// and a multiplication by an odd constant, then both lanes mixed with each
// other, the length and a finalising avalanche. Words are read as little
// endian, so that every machine gives the same digest.
class QuickHash {
public:
    void add(QByteArrayView bytes)
    {
        mLength += quint64(bytes.size());
        // Bytes left from the last piece first complete a word.
        while (!bytes.isEmpty() && mPending.size() < kWord) {
            mPending.append(bytes.front());
            bytes = bytes.sliced(1);
        }
        if (mPending.size() == kWord) {
            addWord(qFromLittleEndian<quint64>(mPending.constData()));
            mPending.clear();
        }
        while (bytes.size() >= kWord) {
            addWord(qFromLittleEndian<quint64>(bytes.data()));
            bytes = bytes.sliced(kWord);
        }
        mPending.append(bytes);
    }

    QByteArray result() const
    {
        quint64 a = mA;
        quint64 b = mB;
        // The last bytes, padded with zeros; the length tells them apart
        // from a word that ends in zeros.
        if (!mPending.isEmpty()) {
            QByteArray last = mPending;
            last.resize(kWord, '\0');
            fold(a, b, qFromLittleEndian<quint64>(last.constData()));
        }
        const quint64 high = avalanche(a ^ std::rotl(b, 17) ^ mLength);
        const quint64 low = avalanche(b + std::rotl(a, 29) + (mLength * kPrime1));
        QByteArray digest(16, '\0');
        qToBigEndian(high, digest.data());
        qToBigEndian(low, digest.data() + 8);
        return digest.toHex();
    }

private:
    static constexpr qsizetype kWord = 8;
    static constexpr quint64 kPrime1 = 0x9E3779B185EBCA87ULL;
    static constexpr quint64 kPrime2 = 0xC2B2AE3D27D4EB4FULL;

    static quint64 avalanche(quint64 x)
    {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDULL;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ULL;
        x ^= x >> 33;
        return x;
    }

    static void fold(quint64& a, quint64& b, quint64 word)
    {
        a = std::rotl(a ^ word, 31) * kPrime1;
        b = std::rotl(b + word, 27) * kPrime2;
    }

    void addWord(quint64 word) { fold(mA, mB, word); }

    quint64 mA = 0x243F6A8885A308D3ULL;
    quint64 mB = 0x13198A2E03707344ULL;
    quint64 mLength = 0;
    QByteArray mPending;
};

}  // namespace

QByteArray quickDigest(QByteArrayView bytes)
{
    QuickHash hash;
    hash.add(bytes);
    return hash.result();
}

QByteArray fileQuickDigest(const QString& path)
{
    QuickHash hash;
    return digestOfFile(
        path, [&hash](QByteArrayView bytes) { hash.add(bytes); }, [&hash] { return hash.result(); });
}

QByteArray digestWhileStampHolds(const QString& path, const QByteArray& stamp,
                                 const std::function<QByteArray(const QString&)>& digest)
{
    if (fileStamp(path) != stamp)
        return {};
    const QByteArray taken = digest(path);
    return fileStamp(path) == stamp ? taken : QByteArray();
}

QByteArray contentDigest(const std::vector<std::pair<QString, QByteArray>>& files)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto& [name, digest] : files) {
        if (digest.isEmpty())
            return {};
        hash.addData(name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(digest);
        hash.addData(QByteArrayView("\n"));
    }
    return hash.result().toHex();
}

QByteArray folderContentDigest(const QString& folder, const QStringList& names)
{
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : names)
        files.emplace_back(name, fileContentDigest(findFileNoCase(folder, name)));
    return contentDigest(files);
}

}  // namespace platform
