/*
 * Builds the modal About box: the icon taken from the program folder, an enlarged bold title, the
 * version line, a localised description and disclaimer, and an OK and a system information button.
 * The widgets are tagged with text ids and laid out first, then LocaliseForm fills their texts
 * from the current language. The version line and the fallback text for OK are set after that
 * step. The system information button opens a separate, non-modal window owned by the dialog.
 */
#include "app/AboutDialog.h"

#include "app/AppContext.h"
#include "app/BuildInfo.h"
#include "app/DesktopTexts.h"
#include "app/SystemInfoWindow.h"
#include "ui/BuiltInTexts.h"
#include "ui/Localisation.h"
#include "ui/WindowFit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kpt740 {

// The build stops when the version text of the build differs from the literal compared here.
static_assert(std::string_view(KPT740_VERSION_TEXT) == std::string_view("1.0.0"),
              "the about box and the project version must agree");

AboutDialog::AboutDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("FrmAbout"));
    KeepOnScreen(this);
    setWindowTitle(BuiltIn(context.text, builtin::kAboutTitle));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("AboutIcon"));
    // The icon file is loaded from the program folder and drawn at 64 by 64 pixels.
    icon->setPixmap(
        QIcon(QString::fromStdU16String((context.programFolder() / "kpt740.png").u16string()))
            .pixmap(64, 64));

    auto* title = new QLabel(QStringLiteral("KPT740"), this);
    title->setObjectName(QStringLiteral("AboutTitle"));
    QFont big = title->font();
    // The title uses 1.6 times the default point size.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);

    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("AboutVersion"));
    auto* disclaimer = new QLabel(this);
    disclaimer->setObjectName(QStringLiteral("AboutDisclaimer"));
    SetTextId(disclaimer, 2100);
    disclaimer->setWordWrap(true);
    auto* description = new QLabel(this);
    description->setObjectName(QStringLiteral("AboutDescription"));
    SetTextId(description, 2101);
    description->setWordWrap(true);

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("CommandOK"));
    SetTextId(ok, 101);
    ok->setDefault(true);
    auto* systemInfo = new QPushButton(BuiltIn(context.text, builtin::kSystemInfoButton), this);
    systemInfo->setObjectName(QStringLiteral("CommandSysInfo"));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(description);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(systemInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(disclaimer, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(bottom);
    setMinimumWidth(420);

    // Runs once every widget is created and tagged, so each tagged widget receives its text in the
    // chosen language.
    LocaliseForm(this, context.text);
    version->setText(versionLine(context));
    // When the language file gives no text for OK, the button would be blank, so a fixed English
    // text is used.
    if (ok->text().isEmpty()) {
        ok->setText(QStringLiteral("OK"));
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(systemInfo, &QPushButton::clicked, this, &AboutDialog::showSystemInformation);
}

// The translated text 2200, a space, then kProgramVersion.
QString AboutDialog::versionLine(const AppContext& context) {
    return OtherText(context.text, 2200) + QStringLiteral(" ") +
           QString::fromLatin1(kProgramVersion);
}

void AboutDialog::showSystemInformation() {
    // The window has the dialog as parent and deletes itself when closed; show keeps it non-modal
    // beside the About box.
    auto* window = new SystemInfoWindow(m_context, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace kpt740
