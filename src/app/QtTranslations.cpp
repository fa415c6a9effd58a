#include "app/QtTranslations.h"

#include "text/LanguageText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace kpt740 {

namespace {

// The installed translators are children of the application object, so that they end with it;
// this name tells them from translators installed by anyone else.
constexpr char kTranslatorName[] = "kpt740-qt-catalog";
// The locale and the folder they were loaded for, kept on each translator.
constexpr char kLoadedFor[] = "kpt740LoadedFor";

QList<QTranslator*> InstalledCatalogs(QCoreApplication& application) {
    return application.findChildren<QTranslator*>(QString::fromLatin1(kTranslatorName),
                                                  Qt::FindDirectChildrenOnly);
}

} // namespace

QString QtCatalogLocale(int languageIndex) {
    switch (languageIndex) {
    case kSimplifiedChinese:
        return QStringLiteral("zh_CN");
    case kTraditionalChinese:
        return QStringLiteral("zh_TW");
    default:
        return {};
    }
}

int UseQtTranslations(int languageIndex) {
    return UseQtTranslations(languageIndex, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

int UseQtTranslations(int languageIndex, const QString& folder) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return 0;
    }
    const QString locale = QtCatalogLocale(languageIndex);
    const QString loadedFor = locale + QLatin1Char('|') + folder;
    QList<QTranslator*> installed = InstalledCatalogs(*application);
    // The same language again changes nothing, and sends the windows no language-change event.
    if (!installed.isEmpty() && installed.front()->property(kLoadedFor).toString() == loadedFor) {
        return static_cast<int>(installed.size());
    }
    for (QTranslator* translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    if (locale.isEmpty()) {
        return 0;
    }
    int count = 0;
    for (const char* catalog : kQtCatalogs) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QString::fromLatin1(catalog) + QLatin1Char('_') + locale, folder)) {
            continue;
        }
        translator->setObjectName(QString::fromLatin1(kTranslatorName));
        translator->setProperty(kLoadedFor, loadedFor);
        translator->setParent(application);
        QCoreApplication::installTranslator(translator.release());
        ++count;
    }
    return count;
}

} // namespace kpt740
