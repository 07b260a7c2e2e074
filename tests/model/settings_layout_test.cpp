// The settings file's layout: every field of the value at its offset, 16-bit
// values low byte first, and the value back from its bytes.
#include <gtest/gtest.h>

#include "model/settings.h"
#include "model/settings_layout.h"

namespace {

// A value unlike the start values in every field.
model::Settings distinct_settings() {
    model::Settings s;
    s.panel_x = 300;
    s.panel_y = -2;
    for (int i = 0; i < model::option_count; ++i)
        s.options[i] = static_cast<uint8_t>(100 + i);
    const int16_t counters[] = {-300, 10, 0x1234, 7};
    std::copy(std::begin(counters), std::end(counters), s.counters);
    for (int i = 0; i < model::shade_row_length; ++i) {
        s.shade_1[i] = static_cast<uint8_t>(15 - i);
        s.shade_2[i] = static_cast<uint8_t>(200 + i);
    }
    for (int n = 0; n < model::preset_count; ++n) {
        for (int i = 0; i < model::option_count; ++i)
            s.presets.options[n][i] = static_cast<uint8_t>(n * 30 + i);
        for (int i = 0; i < model::counter_count; ++i)
            s.presets.counters[n][i] = static_cast<int16_t>(-1000 * n - i);
        for (int i = 0; i < model::shade_row_length; ++i) {
            s.presets.shade_1[n][i] = static_cast<uint8_t>(n * 16 + i);
            s.presets.shade_2[n][i] = static_cast<uint8_t>(255 - n * 16 - i);
        }
    }
    return s;
}

TEST(SettingsLayoutTest, EveryFieldLiesAtItsOffsetLowByteFirst) {
    const model::SettingsBytes b = model::settings_bytes(distinct_settings());
    ASSERT_EQ(b.size(), 339u);
    EXPECT_EQ(b[0], 0x2c) << "panel x 300";
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(b[2], 0xfe) << "panel y -2";
    EXPECT_EQ(b[3], 0xff);
    EXPECT_EQ(b[4], 100) << "option 0";
    EXPECT_EQ(b[30], 126) << "option 26";
    EXPECT_EQ(b[31], 0xd4) << "counter 0, -300";
    EXPECT_EQ(b[32], 0xfe);
    EXPECT_EQ(b[35], 0x34) << "counter 2, 1234h";
    EXPECT_EQ(b[36], 0x12);
    EXPECT_EQ(b[39], 15) << "shade row 1, cell 0";
    EXPECT_EQ(b[55], 200) << "shade row 2, cell 0";
    EXPECT_EQ(b[70], 215) << "shade row 2, cell 15";
    EXPECT_EQ(b[71], 0) << "slot 0, option 0";
    EXPECT_EQ(b[71 + 27 * 3 + 26], 3 * 30 + 26) << "slot 3, option 26";
    EXPECT_EQ(b[179 + 8 * 2 + 2], 0x2f) << "slot 2, counter 1: -2001";
    EXPECT_EQ(b[179 + 8 * 2 + 3], 0xf8);
    EXPECT_EQ(b[211 + 16 * 1 + 4], 16 + 4) << "slot 1, shade row 1, cell 4";
    EXPECT_EQ(b[275 + 16 * 3 + 15], 255 - 48 - 15) << "slot 3, shade row 2, cell 15";
}

TEST(SettingsLayoutTest, TheBytesGiveTheValueBack) {
    const model::Settings s = distinct_settings();
    const model::SettingsBytes b = model::settings_bytes(s);
    EXPECT_EQ(model::settings_bytes(model::settings_from_bytes(b)), b);
    const model::Settings back = model::settings_from_bytes(b);
    EXPECT_EQ(back.panel_y, -2);
    EXPECT_EQ(back.counters[0], -300);
    EXPECT_EQ(back.presets.counters[3][3], -3003);
    EXPECT_EQ(back.shade_2[15], 215);
}

}  // namespace
