// A fresh machine and a clean settings layer for every test: every module of
// the settings layer and below back to its start state, none of the
// program's environment variables set, and a directory of its own for the
// program file, so the settings file lands beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/machine_fixture.h"

namespace settingstest {

// One memory control block of a chain written by a test.
struct Block {
    char type;
    uint16_t owner;
    uint16_t paragraphs;
    bool signature = false;  // "pal98 grb" and its zero at the data's start
};

// The UTF-8 text in Shift-JIS (code page 932), by iconv.
std::string sjis(const std::string& utf8);

class SettingsTest : public test::MachineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The machine of these tests reads an empty input script: every key read
    // answers Esc, so a start of the program runs through the event loop into
    // shutdown.
    machine::Config default_config() const;

    // The program's path, as DOS passes it: absolute.
    std::string program_path() const { return directory_ + "/smooth98"; }
    std::string settings_file() const { return program_path() + "prm"; }
    const std::string& directory() const { return directory_; }

    void set_env(const char* name, const char* value);
    // The four planes as they are now.
    std::vector<uint8_t> planes_now();

    // Writes a memory-control-block chain into conventional memory, one
    // block after another from `first_segment` (each next control block at
    // segment + size + 1), makes it the chain DOS answers, and returns the
    // control-block segments.
    std::vector<uint16_t> write_chain(uint16_t first_segment, const std::vector<Block>& blocks);
    void write_mcb(uint16_t segment, char type, uint16_t owner, uint16_t paragraphs);
    void set_first_mcb(uint16_t segment);
    // The data of the block whose control block is at `mcb_segment`.
    uint8_t* block_data(uint16_t mcb_segment);

  private:
    std::string directory_;
};

std::vector<uint8_t> read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool file_exists(const std::string& path);

}  // namespace settingstest
