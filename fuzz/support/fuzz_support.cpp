// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "fuzz/support/fuzz_support.h"

#include "main/core/state/tables.h"
#include "platform/core/prompt/modal_window.h"
#include "platform/core/prompt/prompter.h"
#include "platform/gui/forms/form_holder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace fuzz {
namespace {

// Closes every prompt without a choice, or answers Yes/No boxes with Yes
// when the case asked for it; counts the messages.
class QuietPrompter final : public platform::Prompter {
public:
    // Counts every message. It answers Yes only when the case asked for it and the box offers a
    // Yes button; otherwise it gives platform::neutralAnswer for the box's buttons.
    platform::MsgResult message(const platform::MessageRequest& request) override
    {
        ++mMessages;
        const bool yesOffered = request.buttons == platform::MsgButtons::YesNo
                                || request.buttons == platform::MsgButtons::YesNoCancel;
        if (mYes && yesOffered)
            return platform::MsgResult::Yes;
        return platform::neutralAnswer(request.buttons);
    }
    // Every input box gets the text that answerInput last set, or no answer once start() has
    // cleared it.
    std::optional<QString> input(const platform::InputRequest&) override { return mInput; }
    std::optional<platform::FileChoice> file(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::uint32_t> color(const platform::ColorRequest&) override { return std::nullopt; }
    std::optional<QString> printer(const platform::PrinterRequest&) override { return std::nullopt; }
    std::optional<platform::MenuPath> popupMenu(const platform::PopupMenuRequest&) override
    {
        return std::nullopt;
    }
    // Closes an open modal window at once, so no modal loop in a case waits for a user.
    void runModal(platform::ModalWindow& window) override
    {
        if (window.modalIsOpen())
            window.modalClose();
    }

    // Clears the answers and the message count, so that answers set in one case never carry into
    // the next.
    void start()
    {
        mYes = false;
        mInput.reset();
        mMessages = 0;
    }
    void setYes(bool yes) { mYes = yes; }
    void setInput(const QString& text) { mInput = text; }
    int messages() const { return mMessages; }

private:
    bool mYes = false;
    std::optional<QString> mInput;
    int mMessages = 0;
};

struct Process {
    // Only a widgets target gets a QApplication, and the offscreen platform unless QT_QPA_PLATFORM
    // already names one; other targets get a QCoreApplication.
    explicit Process(App kind)
    {
        if (kind == App::Widgets) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        // A folder in memory when the machine has one: the targets write
        // their input as a file for every case.
        const QString shm = QStringLiteral("/dev/shm");
        const QFileInfo info(shm);
        // The XXXXXX pattern makes a new, unique folder for each process, under /dev/shm when it
        // is a writable folder and otherwise under the system temporary folder.
        root = std::make_unique<QTemporaryDir>(
            (info.isDir() && info.isWritable() ? shm : QDir::tempPath()) + QStringLiteral("/tavelcor-fuzz-XXXXXX"));
        if (!root->isValid()) {
            std::fprintf(stderr, "fuzz: no temporary folder\n");
            std::abort();
        }
        site = root->path() + QStringLiteral("/site/");
        program = root->path() + QStringLiteral("/program/");
        QDir().mkpath(site);
        QDir().mkpath(program);
        // Ownership passes to platform::setPrompter; the raw pointer is kept so the free functions
        // below can set answers and read the count.
        auto owned = std::make_unique<QuietPrompter>();
        prompter = owned.get();
        platform::setPrompter(std::move(owned));
    }

    // The application keeps a reference to argc and uses argv, so both live in the same object as
    // app and outlive it.
    int argc = 1;
    char name[8] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<QTemporaryDir> root;
    QString site;
    QString program;
    QuietPrompter* prompter = nullptr;
};

// Built on the first call with that call's kind, and later kinds are ignored, so a widget target
// must call setUpOnce(App::Widgets) before anything else reaches process().
Process& process(App kind = App::Core)
{
    static Process p(kind);
    return p;
}

// Empties the site folder of what the last case left.
void clearSiteFolder()
{
    // Hidden is included so that dot-files are removed as well; folders are removed with their
    // contents.
    QDirIterator it(process().site, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

void startCase()
{
    resetSite();
    process().prompter->start();
}

}  // namespace

// SiteFolder keeps its trailing "/", while WorkFolder has it chopped off, so "…/program/" becomes
// "…/program".
void resetSite()
{
    tavelcor::resetTables();
    tavelcor::SiteFolder = process().site;
    tavelcor::WorkFolder = process().program;
    tavelcor::WorkFolder.chop(1);
}

void setUpOnce(App app)
{
    (void)process(app);
}

const QString& siteFolder()
{
    return process().site;
}

const QString& programFolder()
{
    return process().program;
}

QString writeSiteFile(const QString& name, const std::uint8_t* data, std::size_t size, const QString& folder)
{
    return writeSiteFile(name, QByteArrayView(data, qsizetype(size)), folder);
}

QString writeSiteFile(const QString& name, QByteArrayView bytes, const QString& folder)
{
    // With an empty folder the file goes into the site folder; the name is appended as given, so
    // any folder passed must end in "/".
    const QString path = (folder.isEmpty() ? process().site : folder) + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void removeSiteFile(const QString& name)
{
    QFile::remove(process().site + name);
}

// Registers one atexit handler, however often it is called; the handler destroys every form before
// the application.
void destroyWindowsAtExit()
{
    static const bool registered = [] {
        std::atexit([] {
            platform::destroyAllForms();
            process().app.reset();
        });
        return true;
    }();
    (void)registered;
}

void answerYes(bool yes)
{
    process().prompter->setYes(yes);
}

void answerInput(const QString& text)
{
    process().prompter->setInput(text);
}

int messagesShown()
{
    return process().prompter->messages();
}

// Only the first Case sets up the process (as a core application, unless a target set it up
// before) and resets the site; every case starts with cleared answers.
Case::Case()
{
    // The case before this one left the tables at their start values.
    static const bool first = [] {
        setUpOnce();
        startCase();
        return true;
    }();
    (void)first;
    process().prompter->start();
}

// Empties the site folder, then resets the tables and answers, which leaves the start state that
// the next Case's constructor expects.
Case::~Case()
{
    clearSiteFolder();
    startCase();
}

// Past the end it returns 0 and does not advance.
std::uint8_t Bytes::take()
{
    return mPos < mSize ? mData[mPos++] : 0;
}

QByteArrayView Bytes::rest() const
{
    return QByteArrayView(reinterpret_cast<const char*>(mData + mPos), qsizetype(mSize - mPos));
}

// The count is clamped to what is left: with 3 bytes left, takeBytes(10) returns those 3 and
// leaves mPos at the end.
QByteArrayView Bytes::takeBytes(std::size_t n)
{
    const std::size_t count = std::min(n, mSize - mPos);
    const QByteArrayView taken(reinterpret_cast<const char*>(mData + mPos), qsizetype(count));
    mPos += count;
    return taken;
}

// Aborting makes the fuzzer report the case as a crash, along with the message printed.
void fail(const QString& what)
{
    std::fprintf(stderr, "fuzz: %s\n", qPrintable(what));
    std::abort();
}

}  // namespace fuzz
