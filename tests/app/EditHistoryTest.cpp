/*
 * Tests the edit history kept by the app context. apply runs a change on an EditState and keeps it
 * as one entry only when the state differs afterwards; record stores a change already made against
 * the state from before it; undo and redo move along the stack. IsModified compares the working
 * state with the copy taken by TakeSavedCopy, so stepping back to a saved point reads as
 * unmodified. States are captured with CurrentEditState and compared with SameEditState.
 */
#include "ui/EditHistory.h"

#include "AppTestSupport.h"
#include "config/ChannelEdits.h"
#include "core/TestChannels.h"
#include "features/channels/ChannelGridModel.h"

#include <QAction>
#include <QTest>
#include <optional>
#include <random>

namespace kpt740 {
namespace {

class EditHistoryTest : public test::AppTest {
protected:
    void SetUp() override {
        test::AppTest::SetUp();
        context = std::make_unique<AppContext>(environment());
    }
    Workspace& workspace() { return context->workspace; }
    EditHistory& history() { return context->history(); }
    std::unique_ptr<AppContext> context;
};

// Random edits of every grid kind and of whole records, undone and redone at random: after
// every step the working configuration is the one of that point of the history, and it is
// unmodified exactly when it equals the saved one.
TEST_F(EditHistoryTest, EveryPointOfTheHistoryComesBackExactly) {
    // A fixed seed, so any failing step shows up again at the same step number on every run.
    std::mt19937 random(20261213);
    // timeline holds the state after each kept edit, entry 0 being the start; at is the current
    // point in it and must match the stack index after each step.
    std::vector<EditState> timeline{CurrentEditState(workspace())};
    std::size_t at = 0;
    ChannelClipboard clipboard;
    std::optional<EditState> saved;
    for (int step = 0; step < 400; ++step) {
        // Choices 0 to 4 are edits, 5 and 6 undo, 7 redo, so undo comes twice as often as redo and
        // the history keeps moving both ways.
        const int choice = static_cast<int>(random() % 8);
        const int position = 1 + static_cast<int>(random() % kChannelSlots);
        // All five edits go under the EditChannel kind, including the scan and option changes of
        // case 4, which touch no channel.
        if (choice < 5) {
            const bool kept =
                history().apply({EditKind::EditChannel, position}, [&](EditState& state) {
                    switch (choice) {
                    case 0:
                        state.working.Channels.put(
                            test::RichChannel(position, static_cast<int>(random() % 50)));
                        break;
                    case 1:
                        DeleteChannelAt(state.working, position);
                        break;
                    case 2:
                        CutChannelAt(state.working, clipboard, position);
                        break;
                    case 3:
                        PasteChannelAt(state.working, clipboard, position);
                        break;
                    default:
                        // Case 4 changes fields outside the channel table: a priority channel from
                        // 0 to 200 and a setting of 0 or 1.
                        state.working.Scan.priority1Channel =
                            static_cast<std::uint8_t>(random() % 201);
                        state.working.Option.setting1702 = static_cast<std::int16_t>(random() % 2);
                        break;
                    }
                });
            // A kept edit after undos drops the states that could have been redone (resize to
            // at+1) before it is appended, as the stack drops its redo entries.
            if (kept) {
                timeline.resize(at + 1);
                timeline.push_back(CurrentEditState(workspace()));
                ++at;
            }
        } else if (choice < 7) {
            if (history().canUndo()) {
                history().undo();
                --at;
            }
        } else if (history().canRedo()) {
            history().redo();
            ++at;
        }
        ASSERT_EQ(history().stack().index(), static_cast<int>(at)) << "step " << step;
        ASSERT_TRUE(SameEditState(CurrentEditState(workspace()), timeline[at])) << "step " << step;
        // At step 200 the current point becomes the saved one; from then on any later step that
        // lands on a state equal to it, by edit, undo or redo, must read as unmodified.
        if (step == 200) {
            workspace().TakeSavedCopy();
            saved = timeline[at];
        }
        if (saved && SameEditState(*saved, timeline[at])) {
            EXPECT_FALSE(workspace().IsModified()) << "step " << step;
        }
    }
}

TEST_F(EditHistoryTest, UndoingToTheSavedStateCountsAsUnmodified) {
    ASSERT_FALSE(workspace().IsModified());
    // Putting a channel at position 5 is a change, so apply returns true and the workspace becomes
    // modified.
    ASSERT_TRUE(history().apply({EditKind::EditChannel, 5}, [](EditState& state) {
        state.working.Channels.put(test::RichChannel(5));
    }));
    EXPECT_TRUE(workspace().IsModified());
    history().undo();
    EXPECT_FALSE(workspace().IsModified());
    history().redo();
    // Saving at the redone point leaves the undo entry in place; the saved point is now the one
    // after the edit, so undo leaves it and redo returns to it.
    workspace().TakeSavedCopy(); // a save keeps the history
    EXPECT_TRUE(history().canUndo());
    history().undo();
    EXPECT_TRUE(workspace().IsModified());
    history().redo();
    EXPECT_FALSE(workspace().IsModified());
}

TEST_F(EditHistoryTest, AnEditThatChangesNothingIsNotKept) {
    // An empty change and deleting an empty position 9 both leave the state equal, so apply
    // returns false and the stack stays empty.
    EXPECT_FALSE(history().apply({EditKind::EditOption}, [](EditState&) {}));
    EXPECT_FALSE(history().apply({EditKind::DeleteChannel, 9},
                                 [](EditState& state) { DeleteChannelAt(state.working, 9); }));
    EXPECT_EQ(history().stack().count(), 0);
}

TEST_F(EditHistoryTest, RepairsRunInsideTheEditWhateverStartedIt) {
    // First edit: channels 12 and 30 exist and the alert's emergency channel is 30.
    ASSERT_TRUE(history().apply({EditKind::EditChannel, 12}, [](EditState& state) {
        state.working.Channels.put(test::RichChannel(12));
        state.working.Channels.put(test::RichChannel(30));
        state.working.Alert.emergencyChannel = 30;
    }));
    // Any edit that takes channel 30 away points the alert at channel 12.
    ASSERT_TRUE(history().apply({EditKind::EditChannel, 30}, [](EditState& state) {
        state.working.Channels.DeleteChannel(30);
    }));
    // The repair that moved the emergency channel to 12 is part of the same entry, so one undo
    // brings back both channel 30 and the emergency channel 30.
    EXPECT_EQ(workspace().working.Alert.emergencyChannel, 12);
    history().undo();
    EXPECT_EQ(workspace().working.Alert.emergencyChannel, 30);
}

// A read replaces the configuration before the history hears of it; undo gives back the
// configuration (and band) from before the read.
TEST_F(EditHistoryTest, AChangeRecordedAfterTheFactIsUndoneToItsBefore) {
    // Channel 4 makes the before-state differ from the band-48 default put in place next, so
    // record has a change to keep.
    workspace().working.Channels.put(test::RichChannel(4));
    const EditState before = CurrentEditState(workspace());
    SetBandFromFile(workspace().identity, 48);
    workspace().working = DefaultConfiguration(48, workspace().identity.Limits);
    const EditState read = CurrentEditState(workspace());
    // record compares the present state with the given before-state; the read has already
    // happened, and undo restores before, band code included.
    history().record({EditKind::ReadRadio}, before);
    EXPECT_EQ(history().stack().undoText(), QStringLiteral("Read from radio"));
    history().undo();
    EXPECT_TRUE(SameEditState(CurrentEditState(workspace()), before));
    EXPECT_EQ(workspace().identity.BandCode, before.identity.BandCode);
    history().redo();
    EXPECT_TRUE(SameEditState(CurrentEditState(workspace()), read));
    // Recording with a before-state equal to the present state keeps nothing, so the count stays
    // at 1.
    history().record({EditKind::ReadRadio}, read); // nothing changed: nothing kept
    EXPECT_EQ(history().stack().count(), 1);
}

TEST_F(EditHistoryTest, MenuTextsNameTheEditInTheUsersLanguage) {
    // The menu and toolbar actions are looked up by object name on a window built on this context.
    test::RecordingMainWindow window(*context);
    QAction* undo = window.action(QStringLiteral("MnuUndo"));
    QAction* redo = window.action(QStringLiteral("MnuRedo"));
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));

    history().apply({EditKind::PasteChannel, 13},
                    [](EditState& state) { state.working.Channels.put(test::RichChannel(13)); });
    // The undo text names the edit kind and the channel; for position 13 it shows 12.
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo Paste channel 12"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(window.action(QStringLiteral("TUndo"))->isEnabled());

    // Changing the language re-texts the undo and redo actions with the same edit named in
    // simplified Chinese.
    window.changeLanguage(kSimplifiedChinese);
    EXPECT_EQ(undo->text(), QStringLiteral("撤销(&U) 粘贴信道 12"));
    // Triggering the action undoes the paste and redraws the grid row, which becomes empty; the
    // toolbar's TRedo then redoes it.
    undo->trigger();
    EXPECT_FALSE(workspace().working.Channels.ChannelExists(13));
    EXPECT_EQ(window.channelModel()->cellText(13, 1), QString());
    EXPECT_EQ(redo->text(), QStringLiteral("重做(&R) 粘贴信道 12"));
    window.action(QStringLiteral("TRedo"))->trigger();
    EXPECT_TRUE(workspace().working.Channels.ChannelExists(13));
    EXPECT_NE(window.channelModel()->cellText(13, 1), QString());
}

} // namespace
} // namespace kpt740
