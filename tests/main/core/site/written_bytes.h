// SPDX-License-Identifier: LicenseRef-Tavelcor
// What the site files' writers write of the tables as they are, gathered in
// memory rather than written to a file.
#pragma once

#include "main/core/site/sima_file.h"
#include "platform/core/text/textfile.h"

#include <QByteArray>
#include <QByteArrayView>

namespace tavelcor::testsupport {

/// A sink that keeps every byte a writer gives it.
class GatheredBytes final : public platform::ByteSink {
public:
    void writeBytes(QByteArrayView bytes) override { gathered.append(bytes); }
    QByteArray gathered;
};

/// ZAHYO.SIM as the writer writes it of the tables as they are.
inline QByteArray zahyoSimWritten()
{
    GatheredBytes written;
    produceZahyoSim(written);
    return written.gathered;
}

}  // namespace tavelcor::testsupport
