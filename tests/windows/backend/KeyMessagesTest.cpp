// Key messages as they reach the canvas: a press takes its own character messages from the queue and no key
// message behind them; Print Screen counts at its release.

#include "kelvoDialog.h"
#include "kit/gui/KeyCodes.h"

namespace {

constexpr LPARAM EXTENDED = 1 << 24;
constexpr LPARAM KEY_UP = 0xC0000000;  // the previous state and transition bits of a release

class KeyMessagesTest : public RecordedDialogTest {};

bool queued(UINT message) {
    MSG next;
    return PeekMessageW(&next, canvasWindow(), message, message, PM_NOREMOVE);
}

TEST_F(KeyMessagesTest, APressTakesItsCharactersAndLeavesTheKeysBehindThem) {
    PostMessageW(canvasWindow(), WM_CHAR, 'r', 0);
    PostMessageW(canvasWindow(), WM_SYSKEYDOWN, VK_F10, 0);
    PostMessageW(canvasWindow(), WM_SYSKEYUP, VK_F10, KEY_UP);
    SendMessageW(canvasWindow(), WM_KEYDOWN, 'R', 0);
    EXPECT_EQ(recorded.keys, std::vector<int>{'r'});
    EXPECT_FALSE(queued(WM_CHAR));
    EXPECT_TRUE(queued(WM_SYSKEYDOWN));
    pumpMessages();
    EXPECT_EQ(recorded.keys, (std::vector<int>{'r', kit::K_F1 + 9}));
}

TEST_F(KeyMessagesTest, ADeadKeyGivesNothingAndTheNextPressItsComposedCharacter) {
    PostMessageW(canvasWindow(), WM_DEADCHAR, 0xB4, 0);
    SendMessageW(canvasWindow(), WM_KEYDOWN, VK_OEM_4, 0);
    EXPECT_FALSE(queued(WM_DEADCHAR));
    EXPECT_TRUE(recorded.keys.empty());
    PostMessageW(canvasWindow(), WM_CHAR, 0xE9, 0);
    SendMessageW(canvasWindow(), WM_KEYDOWN, 'E', 0);
    EXPECT_EQ(recorded.keys, std::vector<int>{0xE9});
}

TEST_F(KeyMessagesTest, PrintScreenCountsAtItsRelease) {
    SendMessageW(canvasWindow(), WM_KEYDOWN, VK_SNAPSHOT, EXTENDED);
    EXPECT_TRUE(recorded.keys.empty());
    SendMessageW(canvasWindow(), WM_KEYUP, VK_SNAPSHOT, EXTENDED | KEY_UP);
    EXPECT_EQ(recorded.keys, std::vector<int>{kit::K_Print});
}

}  // namespace
