// The window's input: host events into the machine's mouse driver and
// keyboard, one button transition per mouse poll, and the close.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/input_queue.h"
#include "frontend/keymap.h"
#include "frontend/window_monitor.h"
#include "machine/pc98.h"
#include "platform/mouse.h"
#include "support/machine_fixture.h"

namespace {

struct KeyCase {
    SDL_Keycode key;
    uint16_t modifiers;
    uint8_t code;
};

TEST(KeymapTest, KeysWithoutTextGiveTheirConsoleCodes) {
    const KeyCase cases[] = {
        {SDLK_ESCAPE, 0, 27},   {SDLK_RETURN, 0, 13},    {SDLK_KP_ENTER, 0, 13},
        {SDLK_BACKSPACE, 0, 8}, {SDLK_TAB, 0, 9},        {SDLK_DELETE, 0, 0x7f},
        {SDLK_UP, 0, 0x0b},     {SDLK_DOWN, 0, 0x0a},    {SDLK_LEFT, 0, 0x08},
        {SDLK_RIGHT, 0, 0x0c},  {SDLK_c, KMOD_LCTRL, 3}, {SDLK_z, KMOD_RCTRL, 26},
        {SDLK_a, 0, 0},         {SDLK_F1, 0, 0},         {SDLK_a, KMOD_SHIFT, 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(frontend::key_code(c.key, c.modifiers), c.code) << SDL_GetKeyName(c.key);
    }
}

TEST(KeymapTest, TextGivesItsSingleAsciiCharacter) {
    EXPECT_EQ(frontend::text_code("a"), 'a');
    EXPECT_EQ(frontend::text_code("Z"), 'Z');
    EXPECT_EQ(frontend::text_code(" "), ' ');
    EXPECT_EQ(frontend::text_code(""), 0);
    EXPECT_EQ(frontend::text_code("ab"), 0);
    EXPECT_EQ(frontend::text_code("\xc3\xa9"), 0);
}

// The queue hands on the motion before a transition, the transition, and
// stops; motion after it waits for the next poll.
TEST(InputQueueTest, OneTransitionPerDeliveryWithTheMotionBeforeIt) {
    frontend::InputQueue queue;
    queue.push_motion(1, 1);
    queue.push_motion(5, 6);
    queue.push_buttons(true, false);
    queue.push_motion(7, 8);
    queue.push_buttons(false, false);
    std::vector<std::string> seen;
    auto motion = [&](int x, int y) {
        seen.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    };
    auto buttons = [&](bool left, bool right) {
        seen.push_back(std::string("buttons ") + (left ? "L" : "-") + (right ? "R" : "-"));
    };

    EXPECT_FALSE(queue.deliver(false, motion, buttons));
    EXPECT_EQ(seen, (std::vector<std::string>{"move 5 6"}));
    EXPECT_TRUE(queue.deliver(true, motion, buttons));
    EXPECT_TRUE(queue.deliver(true, motion, buttons));
    EXPECT_FALSE(queue.deliver(true, motion, buttons));
    EXPECT_EQ(seen, (std::vector<std::string>{"move 5 6", "buttons L-", "move 7 8", "buttons --"}));
    EXPECT_TRUE(queue.empty());
}

// A window monitor on SDL's dummy video driver, attached to the test's
// machine; events are pushed into SDL's queue as the host would send them.
class WindowInputTest : public test::MachineTest {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    void SetUp() override {
        MachineTest::SetUp();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        monitor = std::make_unique<frontend::WindowMonitor>(pc98(), 2, false);
        pc98().attach_monitor(monitor.get());
        monitor->display_on();
        ASSERT_TRUE(platform::mouse_present());
    }

    void TearDown() override {
        pc98().attach_monitor(nullptr);
        monitor.reset();
        MachineTest::TearDown();
    }

    static void push_button(uint8_t button, bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void push_motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    static void push_key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    static void push_text(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    static void push_quit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

    // left, right, x, y after one poll.
    static std::string poll() {
        platform::poll_mouse();
        const platform::MouseState& m = platform::mouse_state;
        return std::to_string(m.left) + std::to_string(m.right) + " " + std::to_string(m.x) + "," +
               std::to_string(m.y);
    }

    std::unique_ptr<frontend::WindowMonitor> monitor;
};

TEST_F(WindowInputTest, PressAndReleaseBetweenTwoPollsAreBothSeen) {
    push_button(SDL_BUTTON_LEFT, true, 201, 101);
    push_button(SDL_BUTTON_LEFT, false, 201, 101);
    EXPECT_EQ(poll(), "10 100,50");
    EXPECT_EQ(poll(), "00 100,50");
    EXPECT_EQ(poll(), "00 100,50");
}

// Keys read between two polls never take a transition: the poll after the
// press still sees it.
TEST_F(WindowInputTest, KeyReadsDoNotConsumeButtonTransitions) {
    push_button(SDL_BUTTON_RIGHT, true, 10, 10);
    push_button(SDL_BUTTON_RIGHT, false, 10, 10);
    push_button(SDL_BUTTON_LEFT, true, 20, 20);
    EXPECT_EQ(poll(), "01 5,5");
    EXPECT_EQ(platform::read_key(), 0);
    EXPECT_EQ(platform::read_key(), 0);
    EXPECT_EQ(poll(), "00 5,5");
    EXPECT_EQ(platform::read_key(), 0);
    EXPECT_EQ(poll(), "10 10,10");
}

TEST_F(WindowInputTest, BothButtonsAndMotionInOrder) {
    push_motion(640, 400);
    push_button(SDL_BUTTON_LEFT, true, 640, 400);
    push_motion(700, 500);
    push_button(SDL_BUTTON_RIGHT, true, 700, 500);
    push_button(SDL_BUTTON_MIDDLE, true, 700, 500);
    push_button(SDL_BUTTON_LEFT, false, 1279, 799);
    EXPECT_EQ(poll(), "10 320,200");
    EXPECT_EQ(poll(), "11 350,250");
    EXPECT_EQ(poll(), "01 639,399");
    EXPECT_EQ(poll(), "01 639,399");
}

TEST_F(WindowInputTest, KeysAndTextFeedTheKeyboardBuffer) {
    push_text("a");
    push_key(SDLK_a);  // its text came with the text event
    push_key(SDLK_RETURN);
    push_key(SDLK_ESCAPE);
    poll();
    EXPECT_EQ(platform::read_key(), 'a');
    EXPECT_EQ(platform::read_key(), 13);
    EXPECT_EQ(platform::read_key(), 27);
    EXPECT_EQ(platform::read_key(), 0);
}

// Closing the window: the buttons come up and every key read answers Esc.
TEST_F(WindowInputTest, QuitReleasesTheButtonsAndAnswersEsc) {
    push_button(SDL_BUTTON_LEFT, true, 100, 100);
    EXPECT_EQ(poll(), "10 50,50");
    push_quit();
    push_button(SDL_BUTTON_RIGHT, true, 300, 300);
    EXPECT_EQ(poll(), "00 50,50");
    EXPECT_EQ(platform::read_key(), 27);
    EXPECT_EQ(platform::read_key(), 27);
}

// A button event where the mouse already is moves nothing, so it is no
// change of the screen: the present of its frame stays free for what the
// press redraws. A button event elsewhere moves the mouse first.
TEST_F(WindowInputTest, ButtonEventsAtTheMousePositionChangeNoScreen) {
    push_motion(200, 100);
    EXPECT_EQ(poll(), "00 100,50");
    const uint64_t generation = pc98().screen_generation();
    push_button(SDL_BUTTON_LEFT, true, 201, 101);
    EXPECT_EQ(poll(), "10 100,50");
    EXPECT_EQ(pc98().screen_generation(), generation);
    push_button(SDL_BUTTON_LEFT, false, 204, 101);
    EXPECT_EQ(poll(), "00 102,50");
    EXPECT_NE(pc98().screen_generation(), generation);
}

// The monitor's window: the SDL window made last.
SDL_Window* monitor_window() {
    for (Uint32 id = 1000; id > 0; --id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

void push_key_with(SDL_Keycode key, uint16_t modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

// Resized to 1920 x 960 the picture lies at scale 2 in the middle (1280 x
// 800 at 320, 80): the pointer maps onto the pixel under it there, and onto
// the picture's edge over a bar.
TEST_F(WindowInputTest, AfterAResizeThePointerMapsOntoThePictureWhereItIsDrawn) {
    SDL_Window* window = monitor_window();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1920, 960);
    EXPECT_EQ(poll(), "00 320,200");  // the window's events are read
    push_motion(320 + 2 * 100 + 1, 80 + 2 * 50 + 1);
    EXPECT_EQ(poll(), "00 100,50");
    push_motion(319, 79);
    EXPECT_EQ(poll(), "00 0,0");
    push_motion(10, 500);
    EXPECT_EQ(poll(), "00 0,210");
    push_motion(1919, 959);
    EXPECT_EQ(poll(), "00 639,399");
}

// F11 and Alt+Enter switch full screen on and off; neither reaches the
// program's keyboard (Alt+Enter would be a Return otherwise).
TEST_F(WindowInputTest, F11AndAltEnterSwitchFullScreenAndAreNotKeysOfTheProgram) {
    SDL_Window* window = monitor_window();
    ASSERT_NE(window, nullptr);
    auto full_screen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; };
    EXPECT_FALSE(full_screen());
    push_key_with(SDLK_F11, 0);
    poll();
    EXPECT_TRUE(full_screen());
    push_key_with(SDLK_RETURN, KMOD_LALT);
    poll();
    EXPECT_FALSE(full_screen());
    push_key_with(SDLK_RETURN, 0);
    poll();
    EXPECT_FALSE(full_screen());
    EXPECT_EQ(platform::read_key(), 13);
    EXPECT_EQ(platform::read_key(), 0);
}

}  // namespace
