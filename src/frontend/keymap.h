// Keys of the host keyboard as the codes DOS direct console input returns.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace frontend {

// The code of a pressed key that produces no text (Esc, Return, Backspace,
// Tab, Delete, the cursor keys, Ctrl with a letter); 0 for keys whose code
// comes with the text input event, or that have none.
uint8_t key_code(SDL_Keycode key, uint16_t modifiers);

// The code of a text input: its single ASCII character, or 0 for anything else.
uint8_t text_code(const char* utf8_text);

}  // namespace frontend
