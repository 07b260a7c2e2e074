/*
 * Turns SDL key presses and text input into one-byte codes, where 0 means no code. Fixed keys are
 * matched first, then Ctrl with a letter; a plain character gets its code from the text path
 * instead.
 */
#include "frontend/keymap.h"

namespace frontend {

namespace {

constexpr uint8_t code_backspace = 0x08;
constexpr uint8_t code_tab = 0x09;
constexpr uint8_t code_down = 0x0a;
constexpr uint8_t code_up = 0x0b;
constexpr uint8_t code_right = 0x0c;
constexpr uint8_t code_return = 0x0d;
constexpr uint8_t code_esc = 0x1b;
constexpr uint8_t code_delete = 0x7f;

}  // namespace

uint8_t key_code(SDL_Keycode key, uint16_t modifiers) {
    switch (key) {
        case SDLK_ESCAPE:
            return code_esc;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return code_return;
        case SDLK_BACKSPACE:
        case SDLK_LEFT:
            return code_backspace;
        case SDLK_TAB:
            return code_tab;
        case SDLK_DELETE:
            return code_delete;
        case SDLK_UP:
            return code_up;
        case SDLK_DOWN:
            return code_down;
        case SDLK_RIGHT:
            return code_right;
        default:
            break;
    }
    // Ctrl+A gives 1 and Ctrl+Z 26, so Ctrl+H (8) yields the same code as Backspace and Left.
    if ((modifiers & KMOD_CTRL) != 0 && key >= SDLK_a && key <= SDLK_z) {
        return static_cast<uint8_t>(key - SDLK_a + 1);
    }
    return 0;
}

uint8_t text_code(const char* utf8_text) {
    const auto first = static_cast<unsigned char>(utf8_text[0]);
    // The order matters: an empty string stops at its terminator, so byte 1 is read only after a
    // non-zero byte 0.
    if (first == 0 || first >= 0x80 || utf8_text[1] != 0) return 0;
    return first;
}

}  // namespace frontend
