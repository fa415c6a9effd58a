/*
 * Shows the store's backups for the user to pick one, with a request to open it or to write it.
 * The constructor sorts the list once and adds one tree row per backup in that order, so a row's
 * index is its index in m_backups, which chosen relies on. Open and Write follow the selection,
 * and the first row is selected at start. finish accepts only when a row is selected, and records
 * which button led there.
 */
#include "app/BackupsDialog.h"

#include "app/AppContext.h"
#include "app/SafetyTexts.h"
#include "ui/Localisation.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kpt740 {

BackupsDialog::BackupsDialog(AppContext& context, const BackupStore& store, QWidget* parent)
    : QDialog(parent), m_backups(store.List()) {
    using namespace builtin;
    const auto shown = [&context](const BuiltInText& text) { return BuiltIn(context.text, text); };
    setObjectName(QStringLiteral("FrmBackups"));
    setWindowTitle(shown(kBackupsTitle));
    // The newest read first, whichever radio it came from.
    std::stable_sort(m_backups.begin(), m_backups.end(),
                     [](const Backup& a, const Backup& b) { return a.readAt > b.readAt; });

    auto* layout = new QVBoxLayout(this);
    // With no backups the label says so; either text gets the store's root folder with native
    // separators as its argument.
    auto* where = new QLabel(
        shown(m_backups.empty() ? kBackupNone : kBackupsWhere)
            .arg(QDir::toNativeSeparators(QString::fromStdString(store.root().string()))),
        this);
    where->setObjectName(QStringLiteral("BackupsWhere"));
    where->setWordWrap(true);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(where);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("BackupList"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({shown(kBackupRadioColumn), shown(kBackupDateColumn),
                             shown(kBackupModelColumn), shown(kBackupBandColumn)});
    // Rows are added in the sorted order, so row i shows m_backups[i].
    for (const Backup& backup : m_backups) {
        auto* row = new QTreeWidgetItem(m_list);
        row->setText(0, QString::fromStdString(backup.radio.serialNumber));
        row->setText(1, QString::fromStdString(BackupTimeText(backup.readAt)));
        row->setText(2, QString::fromStdString(backup.radio.model));
        row->setText(3, QString::fromStdString(backup.radio.bandText));
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumWidth(560);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(shown(kBackupOpen), QDialogButtonBox::ActionRole);
    m_open->setObjectName(QStringLiteral("BackupOpen"));
    m_write = buttons->addButton(shown(kBackupWrite), QDialogButtonBox::ActionRole);
    m_write->setObjectName(QStringLiteral("BackupWrite"));
    QPushButton* close = buttons->addButton(shown(kBackupClose), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("BackupClose"));
    layout->addWidget(buttons);

    connect(m_open, &QPushButton::clicked, this, [this] { finish(Choice::Open); });
    connect(m_write, &QPushButton::clicked, this, [this] { finish(Choice::Write); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a row opens it, like the Open button.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { finish(Choice::Open); });
    const auto follow = [this] {
        const bool any = chosen().has_value();
        m_open->setEnabled(any);
        m_write->setEnabled(any);
    };
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, follow);
    // Selecting the first row emits the selection signal, which enables the buttons.
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
    // Sets the buttons for the case of an empty list, where no selection signal comes.
    follow();
}

std::optional<Backup> BackupsDialog::chosen() const {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    const int row = m_list->indexOfTopLevelItem(selected.front());
    // Guards against a selected item that is not a top-level row matching a backup.
    if (row < 0 || static_cast<std::size_t>(row) >= m_backups.size()) {
        return std::nullopt;
    }
    return m_backups[static_cast<std::size_t>(row)];
}

void BackupsDialog::finish(Choice choice) {
    // Without a selected row the dialog stays open and the choice stays as it was.
    if (!chosen()) {
        return;
    }
    m_choice = choice;
    accept();
}

} // namespace kpt740
