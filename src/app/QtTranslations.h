#pragma once

#include <QString>

namespace kpt740 {

// Qt's own texts (the standard buttons of message boxes, the file, print and preview dialogs)
// come from Qt's translation catalogs, which Debian ships in qt6-translations-l10n.

// The locale part of a catalog's name for a language ("zh_CN", "zh_TW"); empty for English,
// whose texts Qt carries itself.
QString QtCatalogLocale(int languageIndex);

// The catalogs of Qt's texts the program loads, by name without the locale part.
inline constexpr const char* kQtCatalogs[] = {"qtbase", "qtserialport"};

// Installs Qt's catalogs of the language into the running application in place of those
// installed for the language before (English only removes them). A catalog missing from
// `folder` is skipped, and Qt shows its English texts. Returns how many catalogs are installed
// afterwards. Does nothing without an application object.
int UseQtTranslations(int languageIndex);
int UseQtTranslations(int languageIndex, const QString& folder);

} // namespace kpt740
