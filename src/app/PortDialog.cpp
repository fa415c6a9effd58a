/*
 * Lets the user choose the serial port the program talks on. With context.FixedPortList set, the
 * list holds port numbers 1 to kMaxPortNumber and never changes. Otherwise it shows the ports
 * context.ports() reports, and a timer calls refresh every kRefreshMilliseconds until done stops
 * it. m_items mirrors the combo box's entries in order, so numberAt can map an index to a port
 * number. m_portId follows the user's current pick, and m_filling keeps fill's own index changes
 * from overwriting it. OK stores a positive chosen number in context.values.comPort and in the
 * settings.
 */
#include "app/PortDialog.h"

#include "app/AppContext.h"
#include "link/LinkMessages.h"
#include "link/SerialPorts.h"
#include "ui/Localisation.h"
#include "ui/WindowFit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kpt740 {

namespace {

// Gap between the label and the list in twips, converted to pixels for this window.
constexpr int kLabelGapTwips = 50;
// Room for "COM12 — /dev/ttyUSB0 — FT232R USB UART" without cutting it.
constexpr int kMinimumListCharacters = 40;

// One entry's text: the port's number, device, description and serial number joined by
// PortListText.
QString ItemText(const ListedPort& port) {
    return QString::fromStdString(
        PortListText({port.number, port.device, port.description, port.serialNumber}));
}

} // namespace

PortDialog::PortDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_label(new QLabel(this)), m_list(new QComboBox(this)),
      m_ok(new QPushButton(this)), m_cancel(new QPushButton(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("FrmPort"));
    KeepOnScreen(this);
    SetTextId(this, 1401);
    m_label->setObjectName(QStringLiteral("LabelPort"));
    SetTextId(m_label, 1402);
    m_list->setObjectName(QStringLiteral("ComboPort"));
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_list->setMinimumContentsLength(kMinimumListCharacters);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_timer->setObjectName(QStringLiteral("PortRefreshTimer"));
    m_ok->setDefault(true);

    auto* row = new QHBoxLayout;
    row->setSpacing(TwipsToPixels(this, kLabelGapTwips));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_label);
    row->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    LocaliseForm(this, context.text);
    SetOkCancelCaptions(m_ok, m_cancel, context.text);

    // A fixed list starts no timer, so it is never refreshed.
    if (context.FixedPortList) {
        std::vector<Item> items;
        for (int number = 1; number <= kMaxPortNumber; ++number) {
            items.push_back({QString::fromStdString(PortItemText(number)), number});
        }
        fill(items, context.values.comPort);
    } else {
        // The first fill selects the configured comPort; later refreshes reselect m_portId, the
        // pick the user has not yet confirmed.
        fill(presentPorts(), context.values.comPort);
        m_timer->setInterval(kRefreshMilliseconds);
        connect(m_timer, &QTimer::timeout, this, &PortDialog::refresh);
        m_timer->start();
    }

    // Only user changes reach m_portId here; while fill runs, the flag is set and fill assigns
    // m_portId itself.
    connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling) {
            m_portId = numberAt(index);
        }
    });
    connect(m_ok, &QPushButton::clicked, this, &PortDialog::commandOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<PortDialog::Item> PortDialog::presentPorts() const {
    std::vector<Item> items;
    bool currentListed = false;
    const int current = m_context.values.comPort;
    for (const ListedPort& port : m_context.ports().ports()) {
        items.push_back({ItemText(port), port.number});
        currentListed = currentListed || port.number == current;
    }
    // The port the program uses stays in the list while its adapter is unplugged, so that it
    // is not silently replaced by another one; it is chosen again when it comes back.
    if (!currentListed) {
        // If knownPort has nothing for the configured number, no absent entry is added and fill
        // falls back to the first entry.
        if (const auto known = m_context.ports().knownPort(current)) {
            const QString absent = BuiltIn(m_context.text, linktext::kPortAbsent);
            items.push_back({QString::fromStdString(PortLabel(known->number, known->device)) +
                                 QStringLiteral(" \u2014 ") + absent,
                             known->number});
        }
    }
    return items;
}

// Out-of-range indexes, including the -1 of an empty selection, map to 0. With three items, index
// 2 gives the third item's number and index 3 gives 0.
int PortDialog::numberAt(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_items.size()
               ? m_items[static_cast<std::size_t>(index)].number
               : 0;
}

void PortDialog::fill(const std::vector<Item>& items, int portNumber) {
    m_filling = true;
    // An unchanged list is left alone, so an open drop-down is not shut every second.
    if (m_items != items) {
        m_items = items;
        m_list->clear();
        for (const Item& item : items) {
            m_list->addItem(item.text, item.number);
        }
    }
    // An empty list leaves nothing selected and sets m_portId to 0, which OK turns into comPort 0.
    if (items.empty()) {
        m_list->setCurrentIndex(-1);
        m_portId = 0;
    } else {
        const auto wanted = std::find_if(items.begin(), items.end(), [portNumber](const Item& i) {
            return i.number == portNumber;
        });
        // A port number that is not listed selects the first entry. For example, with items
        // numbered 3 and 5 and portNumber 7, index 0 is chosen and m_portId becomes 3.
        m_list->setCurrentIndex(wanted != items.end() ? static_cast<int>(wanted - items.begin())
                                                      : 0);
        m_portId = numberAt(m_list->currentIndex());
    }
    m_filling = false;
}

void PortDialog::refresh() {
    // Passing m_portId keeps the user's pick across refreshes while it is still listed; once it
    // disappears, fill falls back to the first entry.
    fill(presentPorts(), m_portId);
}

void PortDialog::commandOk() {
    // With no selection, comPort becomes 0 and nothing is written to the settings.
    if (m_list->currentIndex() < 0) {
        m_context.values.comPort = 0;
    } else {
        const int number = numberAt(m_list->currentIndex());
        // A number of 0 leaves both the in-memory value and the stored setting unchanged.
        if (number > 0) {
            m_context.values.comPort = number;
            m_context.settings.write(kSettingsSection, "comPort", std::to_string(number));
        }
    }
    accept();
}

void PortDialog::done(int result) {
    // QDialog routes accept and reject through done, so the timer stops however the dialog ends.
    m_timer->stop();
    QDialog::done(result);
}

} // namespace kpt740
