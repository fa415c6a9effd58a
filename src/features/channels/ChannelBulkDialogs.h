#pragma once

#include "config/ChannelBulkEdits.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStackedWidget;

namespace kpt740 {

class FilteredLineEdit;
class LanguageText;
class Prompter;
class Workspace;

// The tone controls of the set-field dialog, as the channel dialog shows a tone: a type list,
// then the CTCSS list or the DCS list with its polarity box.
struct ToneControls {
    QComboBox* type = nullptr;
    QComboBox* ctcss = nullptr;
    QComboBox* dcs = nullptr;
    QCheckBox* inverted = nullptr;
};

// Picks one channel field and the value it takes on every selected channel. The value controls
// are those of the channel dialog and offer what it offers (the band's steps, the 2-Tone and
// 5-Tone entries in use).
class ChannelSetFieldDialog final : public QDialog {
    Q_OBJECT
public:
    ChannelSetFieldDialog(const LanguageText& text, const Workspace& workspace, int channelCount,
                          QWidget* parent = nullptr);

    ChannelFieldValue value() const;

private:
    void fieldChosen(int position);
    void toneTypeChosen(const ToneControls& tone);
    void signallingChosen();

    QComboBox* m_field = nullptr;
    QStackedWidget* m_pages = nullptr;
    QComboBox* m_power = nullptr;
    QComboBox* m_bandwidth = nullptr;
    QComboBox* m_step = nullptr;
    ToneControls m_decode;
    ToneControls m_encode;
    QCheckBox* m_scanSkip = nullptr;
    QComboBox* m_signalling = nullptr;
    QComboBox* m_dtmfCode = nullptr;
    QComboBox* m_twoTone = nullptr;
    QComboBox* m_fiveTone = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Asks where a fill starts, how many channels it makes, from which frequency and with which
// spacing. OK checks the entries (and that at least one channel can be made) and stays open,
// with the reason told, while they do not make a fill.
class ChannelFillDialog final : public QDialog {
    Q_OBJECT
public:
    ChannelFillDialog(const LanguageText& text, const Workspace& workspace, Prompter& prompter,
                      int firstPosition, QWidget* parent = nullptr);

    const FillRequest& request() const { return m_request; }

private:
    void commandOk();

    const LanguageText& m_text;
    const Workspace& m_workspace;
    Prompter& m_prompter;
    FillRequest m_request;
    FilteredLineEdit* m_first = nullptr;
    FilteredLineEdit* m_count = nullptr;
    FilteredLineEdit* m_start = nullptr;
    QComboBox* m_step = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace kpt740
