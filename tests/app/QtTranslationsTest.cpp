/*
 * Checks that changing the program's language also swaps the catalogs Qt uses for its own button
 * texts. ShownQtTexts builds a throwaway message box and button box and reads their captions, so
 * every check sees what Qt would show at that moment. InstalledTranslators counts the translators
 * directly under the application object, which shows whether catalogs pile up across switches. The
 * fixture requires Qt's qtbase catalogs for both Chinese languages, and it resets to English both
 * before and after each test, so a test that fails midway cannot leave the next one translated.
 */
#include "app/QtTranslations.h"

#include "AppTestSupport.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace kpt740 {
namespace {

// Qt's own texts as a message box and a button box show them once the language is chosen.
struct QtTexts {
    QString ok, yes, retry, save, open;
};

// The widgets are built on the stack and never shown. Their button captions are translated when
// they are constructed, from whatever translators are installed at that moment, so each call
// reflects the current language.
QtTexts ShownQtTexts() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                    QMessageBox::Ok | QMessageBox::Yes | QMessageBox::Retry);
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Open);
    return {box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Yes)->text(),
            box.button(QMessageBox::Retry)->text(), buttons.button(QDialogButtonBox::Save)->text(),
            buttons.button(QDialogButtonBox::Open)->text()};
}

// Only direct children of the application are counted, because that is where installed translators
// are found here.
int InstalledTranslators() {
    return static_cast<int>(QCoreApplication::instance()
                                ->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)
                                .size());
}

class QtTranslationsTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Without both qtbase catalogs every Chinese expectation below would fail, so the fixture
        // stops at setup with the folder it searched instead.
        ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/qtbase_zh_CN.qm")) &&
                    QFile::exists(folder + QStringLiteral("/qtbase_zh_TW.qm")))
            << "Qt's translations are missing from " << folder.toStdString()
            << " (Debian package qt6-translations-l10n, installed by scripts/setup)";
        // Starts in English so that the baseline texts taken by the first test are Qt's
        // untranslated ones.
        UseQtTranslations(kEnglish);
    }
    void TearDown() override {
        UseQtTranslations(kEnglish);
        test::AppTest::TearDown();
    }
};

TEST_F(QtTranslationsTest, QtTextsFollowTheProgramLanguageBackAndForth) {
    AppContext context(environment());
    const QtTexts english = ShownQtTexts();
    ASSERT_EQ(english.save, QStringLiteral("Save"));
    const int translatorsBefore = InstalledTranslators();

    struct Case {
        int language;
        QtTexts shown;
    };
    // The sequence goes back and forth: Simplified to Traditional, back to Simplified, to English,
    // and so on. Every direction of switch is exercised, not only the first install from English.
    const Case cases[] = {
        {kSimplifiedChinese,
         {QStringLiteral("确定"), QStringLiteral("是(&Y)"), QStringLiteral("重试"),
          QStringLiteral("保存"), QStringLiteral("打开")}},
        {kTraditionalChinese,
         {QStringLiteral("確定"), QStringLiteral("是(&Y)"), QStringLiteral("重試"),
          QStringLiteral("儲存"), QStringLiteral("開啟")}},
        {kSimplifiedChinese,
         {QStringLiteral("确定"), QStringLiteral("是(&Y)"), QStringLiteral("重试"),
          QStringLiteral("保存"), QStringLiteral("打开")}},
        {kEnglish, english},
        {kTraditionalChinese,
         {QStringLiteral("確定"), QStringLiteral("是(&Y)"), QStringLiteral("重試"),
          QStringLiteral("儲存"), QStringLiteral("開啟")}},
        {kEnglish, english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        context.setLanguage(c.language);
        const QtTexts shown = ShownQtTexts();
        EXPECT_EQ(shown.ok, c.shown.ok);
        EXPECT_EQ(shown.yes, c.shown.yes);
        EXPECT_EQ(shown.retry, c.shown.retry);
        EXPECT_EQ(shown.save, c.shown.save);
        EXPECT_EQ(shown.open, c.shown.open);
        // A switch replaces the catalogs of the previous language instead of piling them up.
        EXPECT_LE(InstalledTranslators(),
                  translatorsBefore + static_cast<int>(std::size(kQtCatalogs)));
    }
    // The sequence ends in English and the count returns exactly to where it started, so choosing
    // English leaves no Qt catalog of its own installed.
    EXPECT_EQ(InstalledTranslators(), translatorsBefore);
}

TEST_F(QtTranslationsTest, TheLanguageDialogsChoiceReachesQtTexts) {
    AppContext context(environment());
    test::RecordingMainWindow window(context);
    // The language chosen through the main window reaches Qt's catalogs as well, not only the
    // program's own texts.
    window.changeLanguage(kTraditionalChinese);
    EXPECT_EQ(ShownQtTexts().save, QStringLiteral("儲存"));
    window.changeLanguage(kEnglish);
    EXPECT_EQ(ShownQtTexts().save, QStringLiteral("Save"));
}

TEST_F(QtTranslationsTest, MissingCatalogsLeaveQtInEnglishAndAnUnknownLanguageIsEnglish) {
    const QString empty = QString::fromStdString((programFolder() / "no-catalogs").string());
    // A folder that holds no catalogs loads nothing: the call returns a count of zero and the
    // captions stay English.
    EXPECT_EQ(UseQtTranslations(kSimplifiedChinese, empty), 0);
    EXPECT_EQ(ShownQtTexts().save, QStringLiteral("Save"));

    // qtbase comes in both Chinese languages; an index outside the three loads nothing.
    EXPECT_GE(UseQtTranslations(kTraditionalChinese), 1);
    // Traditional Chinese was loaded just before this line, yet the captions are English again
    // afterwards. The call that loads nothing therefore also removes the catalogs of the previous
    // language.
    EXPECT_EQ(UseQtTranslations(7), 0);
    EXPECT_EQ(ShownQtTexts().save, QStringLiteral("Save"));
}

} // namespace
} // namespace kpt740
