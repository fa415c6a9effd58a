/*
 * Help browser window with Back and Home buttons. showPage() points the browser at a local HTML
 * file and its folder. The title follows the page's own title as links are followed.
 */
#include "app/HelpWindow.h"

#include "ui/WindowFit.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kpt740 {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this)) {
    KeepOnScreen(this);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);

    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setIcon(QIcon::fromTheme(QStringLiteral("go-previous"),
                                   style()->standardIcon(QStyle::SP_ArrowBack)));
    back->setAutoRaise(true);
    auto* home = new QToolButton(this);
    home->setObjectName(QStringLiteral("HelpHome"));
    home->setIcon(
        QIcon::fromTheme(QStringLiteral("go-home"), style()->standardIcon(QStyle::SP_DirHomeIcon)));
    home->setAutoRaise(true);
    // Back starts disabled and is then driven by backwardAvailable, so it is enabled only when the
    // history has a page to go back to.
    back->setEnabled(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(home);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser);
    resize(640, 520);

    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(home, &QToolButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    // The title is refreshed on every page change, including pages reached through links.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(pageTitle()); });
}

void HelpWindow::showPage(const std::filesystem::path& page) {
    const QString file = QString::fromStdU16String(page.u16string());
    // The page's folder is the search path, so relative links and images in the page resolve next
    // to it.
    m_browser->setSearchPaths({QString::fromStdU16String(page.parent_path().u16string())});
    // History is cleared so Back cannot lead to the page shown for another window.
    m_browser->clearHistory();
    m_browser->setSource(QUrl::fromLocalFile(file));
    setWindowTitle(pageTitle());
}

QString HelpWindow::pageTitle() const {
    const QString title = m_browser->documentTitle();
    // A page without a title gives the fixed program name.
    return title.isEmpty() ? QStringLiteral("KPT740") : title;
}

} // namespace kpt740
