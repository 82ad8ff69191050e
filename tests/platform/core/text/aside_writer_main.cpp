// SPDX-License-Identifier: LicenseRef-Tavelcor
// A writer of one file (platform::TextFileWriter) in a process of its own
// (writer_process.h): it starts writing the file given as its argument,
// says on its standard output whether it could ("w", else "x"), and waits
// there until it is killed, before its commit, as a save that a session
// manager, a crash or a power cut ends.
#include "platform/core/text/textfile.h"

#include <QString>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    platform::TextFileWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.writeLine(u"1,書きかけ,,0,0,2");
    const char started = writer.isOpen() ? 'w' : 'x';
    if (::write(STDOUT_FILENO, &started, 1) != 1)
        return 1;
    for (;;)
        ::pause();
}
