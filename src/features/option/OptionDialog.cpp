/*
 * A Qt dialog that edits a private copy of the option record. The constructor builds the controls,
 * fills the lists, shows the record and then connects the handlers, in that order, and only then
 * sets m_loaded. The list, extra-list and check handlers also ignore changes until m_loaded is
 * set. A list change goes through listChanged to one of three places: the list 0 rules, a channel
 * index looked up from the item's text, or the list's member through kListFields. The text boxes
 * and the password switch are read into the copy only in commandOk. OpenOptionDialog stores the
 * accepted copy through the edit history.
 */
#include "features/option/OptionDialog.h"

#include "features/option/OptionRules.h"
#include "features/option/OptionShown.h"
#include "features/option/OptionTextIds.h"
#include "text/LanguageText.h"
#include "ui/BuiltInTexts.h"
#include "ui/EditHistory.h"
#include "ui/FilteredLineEdit.h"
#include "ui/FormSizing.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"
#include "ui/UiContext.h"
#include "ui/WindowFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

namespace kpt740 {

namespace {

constexpr int kFirstListLabelId = 1702; // list i has the label 1702 + i
constexpr int kList0 = 0;
// Texts of check boxes 0-3, in the same order as kCheckFields and kCheckDesignCaptions.
constexpr int kCheckTextIds[] = {1730, 1731, 1732, 1733};
constexpr int kEnableTextId = 1737;
// Box limits matching the record's FixedText<6> password and FixedText<7> welcome text.
constexpr int kPasswordLength = 6;
constexpr int kWelcomeLength = 7;
// Label right edge to control left edge, and the room between the two columns of lists.
constexpr int kLabelGapTwips = 30;
constexpr int kColumnGapTwips = 300;
// The first grid row of the hidden lists, below every shown row.
constexpr int kHiddenRows = 100;

// Captions of the design, shown where the language file has no text.
const char* const kCheckDesignCaptions[] = {"功能操作", "内部功能操作", "初始化按键", "尾音消除"};
const char* const kEnableDesignCaption = "启用开机密码";
const char* const kPasswordDesignCaption = "开机密码";

// The member each list edits, in list order.
constexpr std::int16_t OptionSettings::*kListFields[OptionDialog::kListCount] = {
    &OptionSettings::setting1702,   &OptionSettings::setting1703, &OptionSettings::channelIndex,
    &OptionSettings::setting1705,   &OptionSettings::setting1706, &OptionSettings::setting1707,
    &OptionSettings::setting1708,   &OptionSettings::setting1709, &OptionSettings::setting1710,
    &OptionSettings::toneFrequency, &OptionSettings::setting1712, &OptionSettings::setting1713,
    &OptionSettings::setting1714,   &OptionSettings::setting1715, &OptionSettings::setting1716,
    &OptionSettings::busyMode,      &OptionSettings::setting1718, &OptionSettings::setting1719,
};
// Lists 4, 6, 7, 13 and 15 are hidden. They are still built, filled and set from the record, and
// listChanged still writes their members, so their values round-trip unchanged.
constexpr bool kHiddenLists[OptionDialog::kListCount] = {
    false, false, false, false, true, false, true, true,  false,
    false, false, false, false, true, false, true, false, false,
};
// Check boxes 0-3 and the members they switch.
constexpr std::int16_t OptionSettings::*kCheckFields[] = {
    &OptionSettings::functionOperation, &OptionSettings::internalFunctionOperation,
    &OptionSettings::initKey, &OptionSettings::tailToneElimination};

// Record texts are single bytes: a box shows each as its Latin-1 character and gives it back
// unchanged, whatever it holds.
QString FromBytes(const std::string& text) {
    // Each byte maps to the character with the same code and back. Characters above U+00FF would
    // not survive toLatin1, but the box filters keep codes above 127 out.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

// Uses the design caption only when the language file gives an empty text for the id.
QString TextOr(const LanguageText& text, int id, const char* design) {
    const QString value = OtherText(text, id);
    return value.isEmpty() ? QString::fromUtf8(design) : value;
}

// Return and the keypad Enter both count.
bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A box's character filter from its key rule: the characters the rule lets pass are kept.
CharFilter FilterOf(BoxKeyVerdict (*rule)(int)) {
    // A Swallow verdict returns an empty string, so the character is dropped. Any other verdict
    // keeps it unchanged.
    return [rule](QChar c) {
        return rule(c.unicode()) == BoxKeyVerdict::Swallow ? QString() : QString(c);
    };
}

} // namespace

OptionDialog::OptionDialog(const OptionSettings& settings, const ChannelTable& channels,
                           const LanguageText& text, QWidget* parent)
    : QDialog(parent), m_text(text), m_channels(channels), m_copy(settings) {
    // fillLists must come before showRecord: showRecord picks positions by each list's count and
    // the channel item by its text, and both need the items in place.
    buildControls();
    fillLists();
    showRecord();
    connectHandlers();
    m_loaded = true;
}

void OptionDialog::buildControls() {
    setObjectName(QStringLiteral("FrmOption"));
    LocaliseForm(this, m_text); // the language's font
    setWindowTitle(OtherText(m_text, kCaptionId));

    // One form: two columns of label and list, then the switches, the welcome text and the
    // password under the left column. Each column stacks its shown lists from the top, so the
    // hidden ones leave no gaps.
    auto* grid = new QGridLayout;
    // Grid columns: 0 and 1 hold the left labels and lists, 2 is the gap, 3 and 4 hold the right
    // labels and lists, and column 5 takes any spare width.
    grid->setHorizontalSpacing(TwipsToPixels(this, kLabelGapTwips));
    grid->setColumnMinimumWidth(2, TwipsToPixels(this, kColumnGapTwips));
    grid->setColumnStretch(5, 1);
    // Lists 0-8 go in the left column and 9-17 in the right. fillLists splits the columns the same
    // way for sizing.
    const int firstRightList = 9;
    std::array<int, 2> nextRow{0, 0};
    for (int i = 0; i < kListCount; ++i) {
        auto* label = new QLabel(OtherText(m_text, kFirstListLabelId + i), this);
        label->setObjectName(QStringLiteral("Label%1").arg(kFirstListLabelId + i));
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("List%1").arg(i));
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        m_listLabels[static_cast<std::size_t>(i)] = label;
        m_lists[static_cast<std::size_t>(i)] = list;
        const std::size_t side = i < firstRightList ? 0 : 1;
        const int column = side == 0 ? 0 : 3;
        // Hidden lists go below everything; their rows take no room.
        const int row = kHiddenLists[i] ? kHiddenRows + i : nextRow[side]++;
        grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        // List 0 shares its grid cell with the extra list, which stands to its right.
        if (i == kList0) {
            m_extraList = new QComboBox(this);
            m_extraList->setObjectName(QStringLiteral("ExtraList"));
            m_extraList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            auto* pair = new QHBoxLayout;
            pair->setContentsMargins(0, 0, 0, 0);
            pair->addWidget(list);
            pair->addWidget(m_extraList);
            pair->addStretch();
            grid->addLayout(pair, row, column + 1);
        } else {
            grid->addWidget(list, row, column + 1);
        }
        if (kHiddenLists[i]) {
            label->hide();
            list->hide();
        }
    }

    // Created without a parent; each is reparented when its layout is installed on the dialog.
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i] = new QCheckBox(TextOr(m_text, kCheckTextIds[i], kCheckDesignCaptions[i]));
        m_checks[i]->setObjectName(QStringLiteral("Check%1").arg(i));
    }
    // Check boxes 1-3 stand in a frame without a caption.
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("CheckFrame"));
    auto* frameLayout = new QVBoxLayout(frame);
    // Box 0 (function operation) stands alone. The frame holds internal function operation,
    // initialize key and tail tone elimination.
    for (std::size_t i = 1; i < m_checks.size(); ++i) {
        frameLayout->addWidget(m_checks[i]);
    }

    m_enablePassword = new QCheckBox(TextOr(m_text, kEnableTextId, kEnableDesignCaption), this);
    m_enablePassword->setObjectName(QStringLiteral("EnableCheck"));

    m_welcomeLabel = new QLabel(OtherText(m_text, kWelcomeLabelId), this);
    m_welcomeLabel->setObjectName(QStringLiteral("Label%1").arg(kWelcomeLabelId));
    m_welcome = new FilteredLineEdit(FilterOf(&WelcomeBoxKey), this);
    m_welcome->setObjectName(QStringLiteral("WelcomeText"));
    m_welcome->setLimit(kWelcomeLength);

    m_passwordLabel = new QLabel(TextOr(m_text, kPasswordLabelId, kPasswordDesignCaption), this);
    m_passwordLabel->setObjectName(QStringLiteral("Label%1").arg(kPasswordLabelId));
    m_password = new FilteredLineEdit(FilterOf(&PasswordBoxKey), this);
    m_password->setObjectName(QStringLiteral("PasswordText"));
    m_password->setLimit(kPasswordLength);

    // With the rows counted above, the switches start at row 7, below the longer column.
    int row = std::max(nextRow[0], nextRow[1]);
    grid->addWidget(m_checks[0], row++, 1, 1, 4);
    grid->addWidget(frame, row++, 1, 1, 4);
    grid->addWidget(m_enablePassword, row++, 1, 1, 4);
    grid->addWidget(m_welcomeLabel, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_welcome, row++, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_passwordLabel, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_password, row, 1, Qt::AlignLeft | Qt::AlignVCenter);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("CommandOK"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    SetOkCancelCaptions(m_ok, m_cancel, m_text);
    // Enter moves between the controls here, so no button presses itself on Enter.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollingBody(grid, this));
    layout->addLayout(buttons);
    KeepOnScreen(this);

    // Only the lists and check boxes are filtered, so Enter in the welcome or password box is not
    // taken over by eventFilter.
    for (QComboBox* list : m_lists) {
        list->installEventFilter(this);
    }
    m_extraList->installEventFilter(this);
    for (QCheckBox* check : m_checks) {
        check->installEventFilter(this);
    }
    m_enablePassword->installEventFilter(this);
}

void OptionDialog::fillLists() {
    // items.lists holds one item list per list, in the same order as m_lists.
    const OptionListTexts items = OptionListItems(m_text, m_channels);
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        m_lists[i]->addItems(ListItems(items.lists[i]));
    }
    m_extraList->addItems(ListItems(items.extra));

    // With the lists filled: the lists of a column share one width, the boxes are as wide as
    // what they hold.
    std::array<std::vector<QWidget*>, 2> columns;
    for (int i = 0; i < kListCount; ++i) {
        columns[i < 9 ? 0 : 1].push_back(m_lists[static_cast<std::size_t>(i)]);
    }
    // Done after addItems, because AdjustToContents sizes each list by the items it holds.
    ShareWidth(columns[0]);
    ShareWidth(columns[1]);
    SizeToCharacters(m_welcome, kWelcomeLength, QLatin1Char('W'));
    SizeToCharacters(m_password, kPasswordLength);
}

void OptionDialog::showRecord() {
    // A stored value outside the list shows item 0, but m_copy keeps the stored value until the
    // user picks another item.
    auto showPosition = [](QComboBox* list, int value) {
        list->setCurrentIndex(value >= 0 && value < list->count() ? value : 0);
    };
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        // The channel list holds texts of the channels in use, not every position, so its item is
        // found by text. Example: in-use items "0","2" with channelIndex 2 show position 1; an
        // index not in the list shows position 0.
        if (static_cast<int>(i) != kChannelList) {
            showPosition(m_lists[i], m_copy.*kListFields[i]);
        }
    }
    m_lists[kChannelList]->setCurrentIndex(
        ShownChannelItem(OptionChannelList(m_channels), m_copy.channelIndex));
    showPosition(m_extraList, m_copy.setting1702Extra);
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i]->setChecked(m_copy.*kCheckFields[i] == 1);
    }

    m_welcome->showText(FromBytes(WelcomeBoxText(m_copy.welcomeText)));
    m_password->showText(FromBytes(m_copy.powerOnPassword.value()));
    m_enablePassword->setChecked(m_copy.powerOnPasswordEnabled == 1);
    // Passes the stored value, so the box is shown only for 1, and any other value hides it with
    // the switch unchecked.
    EnablePassWord(m_copy.powerOnPasswordEnabled);

    // Sets only whether list 1 is enabled and the extra list visible. m_copy is not changed on
    // load.
    const List0State state = List0StateOnLoad(m_copy.setting1702);
    m_lists[1]->setEnabled(state.list1Enabled);
    m_extraList->setVisible(state.extraVisible);
}

void OptionDialog::connectHandlers() {
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const int list = static_cast<int>(i);
        // Each lambda captures its list's number so one handler can serve every list.
        connect(m_lists[i], &QComboBox::currentIndexChanged, this,
                [this, list](int position) { listChanged(list, position); });
    }
    connect(m_extraList, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (m_loaded) {
            m_copy.setting1702Extra = static_cast<std::int16_t>(position);
        }
    });
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        connect(m_checks[i], &QCheckBox::toggled, this, [this, i](bool checked) {
            if (m_loaded) {
                m_copy.*kCheckFields[i] = checked ? 1 : 0;
            }
        });
    }
    // Only shows or hides the password box. The switch's value reaches m_copy in commandOk.
    connect(m_enablePassword, &QCheckBox::toggled, this,
            [this](bool checked) { EnablePassWord(checked ? 1 : 0); });
    connect(m_ok, &QPushButton::clicked, this, &OptionDialog::commandOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void OptionDialog::listChanged(int list, int position) {
    // Ignores position -1, the value a combo box reports when it has no current item.
    if (!m_loaded || position < 0) {
        return;
    }
    if (list == kList0) {
        list0Changed(position);
    } else if (list == kChannelList) {
        // Maps the item's text back to an index: "PA" and "PB" give their own indexes and a number
        // gives itself.
        m_copy.channelIndex =
            ChannelIndexOfItem(m_lists[kChannelList]->itemText(position).toStdString());
    } else {
        m_copy.*kListFields[static_cast<std::size_t>(list)] = static_cast<std::int16_t>(position);
    }
}

void OptionDialog::list0Changed(int position) {
    // ChangeList0 writes setting1702, setting1703 and, for items other than 1, setting1702Extra.
    // The widgets then follow the copy; their own change handlers write the same values again.
    const List0State state = ChangeList0(m_copy, position);
    m_lists[1]->setCurrentIndex(m_copy.setting1703);
    m_lists[1]->setEnabled(state.list1Enabled);
    if (!state.extraVisible) {
        m_extraList->setCurrentIndex(m_copy.setting1702Extra);
    }
    m_extraList->setVisible(state.extraVisible);
}

void OptionDialog::EnablePassWord(int value) {
    const bool visible = PassWordVisible(value);
    m_passwordLabel->setVisible(visible);
    m_password->setVisible(visible);
}

// The text boxes and the password switch are copied into m_copy only here. Cancel leaves them out,
// and the caller does not store the copy.
void OptionDialog::commandOk() {
    m_copy.powerOnPasswordEnabled = m_enablePassword->isChecked() ? 1 : 0;
    m_copy.powerOnPassword = PasswordFromBox(ToBytes(m_password->text()));
    m_copy.welcomeText = WelcomeTextFromBox(ToBytes(m_welcome->text()));
    accept();
}

bool OptionDialog::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the key, so a list or check box never acts on Enter itself.
    if (IsEnter(event)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool OpenOptionDialog(QWidget* parent, UiContext& context, Prompter& /*prompter*/) {
    const Configuration& working = context.workspace.working;
    // The dialog copies the working option record. The working configuration changes only through
    // the history apply below.
    OptionDialog dialog(working.Option, working.Channels, context.text, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // Stores the dialog's copy as one EditOption step and returns what apply reports.
    return context.history().apply({EditKind::EditOption}, [&dialog](EditState& state) {
        state.working.Option = dialog.settings();
    });
}

} // namespace kpt740
