// The settings a batch run smooths with: those of a first run or of a
// settings file, changed by the options, the shade rows derived from the
// palette or given; and the settings file a session with them would end with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/settings.h"
#include "shades/shade_rows.h"
#include "smooth/options.h"
#include "tools/batch/batch_options.h"

namespace batch {

struct RunSettings {
    model::Settings settings;
    bool from_file = false;  // --settings was given

    smooth::Options engine_options() const;
    // The settings file the program would write at the end of a session with
    // these settings: without --settings, the panel at 0, 0 and every preset
    // slot holding them. Throws Failure(exit_file) when it cannot be written.
    void save(const std::string& path) const;
};

// The shade rows last derived, with the colour and palette they were derived
// for: the pictures of one call mostly share a palette, and their rows are
// then derived once.
class ShadeRowsMemo {
  public:
    const shades::ShadeRows& rows(uint8_t colour, const uint8_t* palette);

  private:
    bool held_ = false;
    uint8_t colour_ = 0;
    std::array<uint8_t, shades::palette_bytes> palette_{};
    shades::ShadeRows rows_;
};

// palette: 16 entries of G, R, B. Throws Failure(exit_file) for a settings
// file that cannot be read. The rows are derived through `memo` when given.
RunSettings run_settings(const BatchOptions& options, const uint8_t* palette,
                         ShadeRowsMemo* memo = nullptr);

}  // namespace batch
