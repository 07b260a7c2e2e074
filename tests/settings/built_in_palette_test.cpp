// The built-in colours are one palette: the one the shades fall back on
// without a resident palette is the machine's power-on palette, which the
// window shows the panel's chrome in.
#include <gtest/gtest.h>

#include <cstring>

#include "machine/palette_registers.h"
#include "settings/palette.h"

namespace {

TEST(BuiltInPaletteTest, TheDefaultPaletteIsThePowerOnPalette) {
    static_assert(settings::palette_bytes == machine::palette_bytes);
    EXPECT_EQ(
        std::memcmp(settings::default_palette, machine::power_on_palette, settings::palette_bytes),
        0);
}

}  // namespace
