/*
 * Runs one test over eight feature dialogs, each opened through its Open...Dialog function, which
 * returns whether the configuration changed. SetUp loads the rich test configuration, sets the
 * band from its band code and takes a saved copy, so every case starts unmodified. openAnswering
 * arms a NextModal that may step one combo box to its next entry, records the working state while
 * the dialog is still open, then presses the named button. The test checks that Cancel leaves the
 * state equal and the history empty, and that OK adds at most one entry, which undo and redo take
 * back and forth exactly.
 */
#include "AppTestSupport.h"
#include "ModalDialogs.h"
#include "features/alert/AlertDialog.h"
#include "features/channels/ChannelDialog.h"
#include "features/commbook/CommBookDialog.h"
#include "features/dtmf/DtmfDialog.h"
#include "features/fivetone/FiveToneDialog.h"
#include "features/option/OptionDialog.h"
#include "features/scan/ScanDialog.h"
#include "features/twotone/TwoToneDialog.h"
#include "print/RichConfiguration.h"
#include "ui/EditHistory.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <optional>

namespace kpt740 {
namespace {

// name labels the case in test names and messages; open opens the dialog modally on the given
// context and prompter.
struct DialogCase {
    const char* name;
    std::function<bool(AppContext&, Prompter&)> open;
    // A change the test makes in the open dialog before OK; null: OK as shown.
    const char* comboToChange = nullptr;
};

// Used by googletest to print a DialogCase parameter in failure output, giving the case's name.
void PrintTo(const DialogCase& dialog, std::ostream* out) {
    *out << dialog.name;
}

class EditPathTest : public test::AppTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        context = std::make_unique<AppContext>(environment());
        context->workspace.working = test::RichConfiguration();
        SetBandFromFile(context->workspace.identity, context->workspace.working.BandCode);
        context->workspace.TakeSavedCopy();
    }
    bool openAnswering(const char* button, const char* combo = nullptr) {
        test::NextModal answer([this, button, combo](QWidget* dialog) {
            if (combo != nullptr) {
                auto* list = dialog->findChild<QComboBox*>(QString::fromLatin1(combo));
                ASSERT_NE(list, nullptr) << combo;
                // The next entry, wrapping to 0 after the last, so with two or more entries the
                // value shown always changes; 3 entries at index 2 gives index 0.
                list->setCurrentIndex((list->currentIndex() + 1) % list->count());
            }
            // Taken after the combo change and before the button press, so it shows whether the
            // dialog had written into the workspace while open.
            whileOpen = CurrentEditState(context->workspace);
            auto* press = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
            ASSERT_NE(press, nullptr) << button;
            QTest::mouseClick(press, Qt::LeftButton);
        });
        // The guard's callback runs inside this call, while the dialog opened by the case is
        // modal.
        return GetParam().open(*context, *prompter);
    }
    std::unique_ptr<AppContext> context;
    // The working configuration as it was while the dialog was open, after its change.
    std::optional<EditState> whileOpen;
};

// Whatever dialog edits the configuration: Cancel leaves it byte for byte as it was (even
// where a dialog corrects what it shows), OK is one named edit that undo takes back.
TEST_P(EditPathTest, CancelChangesNothingAndOkIsOneUndoableEdit) {
    const EditState before = CurrentEditState(context->workspace);
    EXPECT_FALSE(openAnswering("CommandCancel"));
    EXPECT_TRUE(SameEditState(CurrentEditState(context->workspace), before));
    EXPECT_EQ(context->history().stack().count(), 0);
    EXPECT_FALSE(context->workspace.IsModified());

    // Cases with no combo to change press OK on the dialog as shown, so changed may be false and
    // then no history entry is expected.
    const bool changed = openAnswering("CommandOK", GetParam().comboToChange);
    // The dialog worked on its own copy: nothing reached the configuration before OK.
    ASSERT_TRUE(whileOpen.has_value());
    EXPECT_TRUE(SameEditState(*whileOpen, before));
    const EditState after = CurrentEditState(context->workspace);
    if (GetParam().comboToChange != nullptr) {
        EXPECT_TRUE(changed);
    }
    EXPECT_EQ(context->history().stack().count(), changed ? 1 : 0);
    // The returned flag must agree with an actual difference in state, in both directions.
    EXPECT_EQ(changed, !SameEditState(after, before));
    if (changed) {
        context->history().undo();
        EXPECT_TRUE(SameEditState(CurrentEditState(context->workspace), before));
        EXPECT_FALSE(context->workspace.IsModified());
        context->history().redo();
        EXPECT_TRUE(SameEditState(CurrentEditState(context->workspace), after));
    }
}

// The last argument names each test after its case, for example
// Dialogs/EditPathTest.CancelChangesNothingAndOkIsOneUndoableEdit/Dtmf.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, EditPathTest,
    ::testing::Values(
        DialogCase{"Option",
                   [](AppContext& c, Prompter& p) { return OpenOptionDialog(nullptr, c, p); }},
        DialogCase{"Dtmf", [](AppContext& c, Prompter& p) { return OpenDtmfDialog(nullptr, c, p); },
                   "SendTimeList"},
        DialogCase{"TwoTone",
                   [](AppContext& c, Prompter& p) { return OpenTwoToneDialog(nullptr, c, p); }},
        DialogCase{"FiveTone",
                   [](AppContext& c, Prompter& p) { return OpenFiveToneDialog(nullptr, c, p); }},
        DialogCase{"Scan", [](AppContext& c, Prompter& p) { return OpenScanDialog(nullptr, c, p); },
                   "LookBackTimeAList"},
        DialogCase{"Alert",
                   [](AppContext& c, Prompter& p) { return OpenAlertDialog(nullptr, c, p); },
                   "CyclesList"},
        DialogCase{"Book",
                   [](AppContext& c, Prompter& p) { return OpenCommBookDialog(nullptr, c, p); }},
        DialogCase{"Channel",
                   [](AppContext& c, Prompter& p) { return OpenChannelDialog(nullptr, c, p, 3); }}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace kpt740
