#include "settings/settings_fixture.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "machine/machine.h"
#include "platform/dos.h"
#include "settings/start_state.h"

namespace settingstest {

namespace {

// Unset both before and after each test, so that neither the calling shell nor an earlier test's
// set_env leaks in.
constexpr const char* program_variables[] = {"MPSTMP", "PSTTMP", "TMP", "ZEPFRM"};

}  // namespace

machine::Config SettingsTest::default_config() const {
    machine::Config config = test::MachineTest::default_config();
    config.has_input_script = true;
    config.input_script_text = "";
    return config;
}

void SettingsTest::SetUp() {
    test::MachineTest::SetUp();
    reboot(default_config());
    settings::reset_settings_state();
    for (const char* name : program_variables) {
        unsetenv(name);
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "settings-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
}

void SettingsTest::TearDown() {
    for (const char* name : program_variables) {
        unsetenv(name);
    }
    test::MachineTest::TearDown();
    // With an error code, remove_all reports a failure here instead of throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::string sjis(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in = utf8;
    // Two bytes of output per input byte is enough, as a CP932 character takes at most two. One
    // three-byte kana gets 14 bytes, uses 2 and leaves 12, which the final resize cuts off.
    std::string out(in.size() * 2 + 8, '\0');
    char* in_at = in.data();
    size_t in_left = in.size();
    char* out_at = out.data();
    size_t out_left = out.size();
    EXPECT_NE(iconv(cd, &in_at, &in_left, &out_at, &out_left), static_cast<size_t>(-1)) << utf8;
    iconv_close(cd);
    out.resize(out.size() - out_left);
    return out;
}

void SettingsTest::set_env(const char* name, const char* value) {
    setenv(name, value, 1);
}

std::vector<uint8_t> SettingsTest::planes_now() {
    std::vector<uint8_t> planes;
    for (int p = 0; p < 4; ++p) {
        // Plane p starts at byte p * 32000 of the result.
        planes.insert(planes.end(), plane(p), plane(p) + 32000);
    }
    return planes;
}

void SettingsTest::write_mcb(uint16_t segment, char type, uint16_t owner, uint16_t paragraphs) {
    // A segment counts 16-byte paragraphs: 0x2000 is byte offset 0x20000.
    uint8_t* mcb = dos_memory() + static_cast<uint32_t>(segment) * 16;
    mcb[0] = static_cast<uint8_t>(type);
    mcb[1] = static_cast<uint8_t>(owner & 0xff);
    mcb[2] = static_cast<uint8_t>(owner >> 8);
    mcb[3] = static_cast<uint8_t>(paragraphs & 0xff);
    mcb[4] = static_cast<uint8_t>(paragraphs >> 8);
}

uint8_t* SettingsTest::block_data(uint16_t mcb_segment) {
    return dos_memory() + (static_cast<uint32_t>(mcb_segment) + 1) * 16;
}

void SettingsTest::set_first_mcb(uint16_t segment) {
    platform::FarAddress tables = platform::dos_list_of_lists();
    // DOS keeps the first control block's segment in the word just below its list of lists, hence
    // the 2 subtracted.
    uint8_t* word = dos_memory() + static_cast<uint32_t>(tables.segment) * 16 + tables.offset - 2;
    word[0] = static_cast<uint8_t>(segment & 0xff);
    word[1] = static_cast<uint8_t>(segment >> 8);
}

std::vector<uint16_t> SettingsTest::write_chain(uint16_t first_segment,
                                                const std::vector<Block>& blocks) {
    std::vector<uint16_t> segments;
    uint16_t segment = first_segment;
    for (const Block& block : blocks) {
        segments.push_back(segment);
        write_mcb(segment, block.type, block.owner, block.paragraphs);
        uint8_t* data = block_data(segment);
        // Clears any signature left in the first paragraph; the rest of the block stays as it was.
        std::memset(data, 0, 16);
        // Ten bytes are the nine characters and their terminating zero.
        if (block.signature) {
            std::memcpy(data, "pal98 grb", 10);
        }
        // The extra 1 is the control block itself: 0x10 paragraphs at 0x2000 put the next one at
        // 0x2011.
        segment = static_cast<uint16_t>(segment + block.paragraphs + 1);
    }
    set_first_mcb(first_segment);
    return segments;
}

// A file that cannot be opened gives an empty vector, just as an empty file does; file_exists
// tells them apart.
std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Opening truncates, so no tail of a longer earlier file remains.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

bool file_exists(const std::string& path) {
    return std::filesystem::exists(path);
}

}  // namespace settingstest
