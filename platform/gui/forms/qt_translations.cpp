// SPDX-License-Identifier: LicenseRef-Tavelcor
#include "platform/gui/forms/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installQtTranslations()
{
    QCoreApplication* application = QCoreApplication::instance();
    // With no application nothing is installed.
    if (application == nullptr)
        return false;
    // "qt_ja" gathers the catalogues of Qt's modules (qtbase_ja, ...).
    auto* translator = new QTranslator(application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // QTranslator tries names built from the locale, such as "qt_ja_JP" then "qt_ja", in Qt's
    // translations folder.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"),
                          folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace platform
