// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/core/link/frames.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LinkFrames, FramesSplitAnywhereComeBackWhole)
{
    // With a 4-byte length before each payload the frames take 9, 4 and 1004 bytes, 1017 in all;
    // cuts go from 0 to 1015 in steps of 7, so they fall inside headers, inside payloads and on
    // frame boundaries.
    const QByteArray stream = frame("first") + frame("") + frame(QByteArray(1000, 'x'));
    // Every way of cutting the stream in two gives the same three payloads.
    for (qsizetype cut = 0; cut <= stream.size(); cut += 7) {
        FrameReader reader;
        std::vector<QByteArray> got;
        reader.append(QByteArrayView(stream).first(cut));
        // Payloads that the first part already completes come out before the rest is appended.
        while (auto payload = reader.next())
            got.push_back(*payload);
        reader.append(QByteArrayView(stream).sliced(cut));
        while (auto payload = reader.next())
            got.push_back(*payload);
        ASSERT_EQ(got.size(), 3u) << "cut at " << cut;
        EXPECT_EQ(got[0], QByteArray("first"));
        EXPECT_TRUE(got[1].isEmpty());
        EXPECT_EQ(got[2], QByteArray(1000, 'x'));
        EXPECT_FALSE(reader.failed());
    }
}

TEST(LinkFrames, OversizedLengthMarksAForeignPeer)
{
    FrameReader reader;
    // Read big-endian, as LengthIsBigEndian shows, this header asks for 2147483647 bytes; the
    // reader fails at once instead of waiting for them.
    reader.append(QByteArray("\x7f\xff\xff\xff" "abc", 7));
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_TRUE(reader.failed());
    // A failed reader stays failed: a well-formed frame appended afterwards is never returned.
    reader.append(frame("later"));
    EXPECT_FALSE(reader.next().has_value()) << "nothing after a foreign frame";
}

TEST(LinkFrames, LengthIsBigEndian)
{
    const QByteArray f = frame("ab");
    EXPECT_EQ(f, QByteArray("\0\0\0\x02" "ab", 6));
}

}  // namespace
}  // namespace platform
