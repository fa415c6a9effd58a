/*
 * Shows a frameless splash window centred on the primary screen, holding the picture or, when it
 * cannot be loaded, the program's name in large bold type. A single-shot timer and a mouse press
 * both lead to finish, which closes the window and emits finished only once.
 */
#include "app/SplashWindow.h"

#include "ui/Localisation.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace kpt740 {

SplashWindow::SplashWindow(const std::filesystem::path& picture, int milliseconds, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(new QLabel(this)) {
    setObjectName(QStringLiteral("FrmSplash"));
    m_picture->setObjectName(QStringLiteral("SplashPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap(QString::fromStdU16String(picture.u16string()));
    if (pixmap.isNull()) {
        // The picture is a resource beside the program; without it the window still says
        // what is starting.
        m_picture->setText(QStringLiteral("KPT740"));
        QFont font = m_picture->font();
        font.setPointSize(28);
        font.setBold(true);
        m_picture->setFont(font);
        m_picture->setMinimumSize(360, 200);
    } else {
        m_picture->setPixmap(pixmap);
    }
    auto* layout = new QVBoxLayout(this);
    const int margin = TwipsToPixels(this, 40);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_picture);
    // Sizes the window to its contents before centring, since the centre is taken from rect();
    // centring before this would use the unsized rectangle.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    m_timer.setSingleShot(true);
    m_timer.setInterval(milliseconds);
    connect(&m_timer, &QTimer::timeout, this, &SplashWindow::finish);
    m_timer.start();
}

// Accepting the event keeps the click from reaching any widget below the splash.
void SplashWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    finish();
}

// The flag makes a late timer, a second click or a click after the timer fired do nothing, so
// finished is emitted once.
void SplashWindow::finish() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_timer.stop();
    close();
    emit finished();
}

} // namespace kpt740
