// The first and last columns of the lower rows of the program's Panel: target
// and shade commands on the left, the weight reset and the presets on the right.
#include "panel/images.h"
#include "panel/images_art.h"
#include "panel/program_panel.h"

namespace panel::images {

namespace {

// Pixel art: one string per row, kept as drawn.
// clang-format off
// A letter T.
constexpr const char* letter_t_art[] = {
    "................",
    "................",
    "................",
    "...##########...",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    "................",
    "................",
    "................",
};
// One ink on 16x16 gives 34 bytes: the colour byte 0, 16 rows of 2 bytes, then 10h. Row r starts
// at byte 1 + 2 * r, so the bar of the T in row 3 is bytes 7 and 8, 1Fh F8h, and each stem row is
// 01h 80h.
constexpr auto letter_t = art::layer_stream<16>({art::black}, letter_t_art);

// C and 1.
constexpr const char* c1_art[] = {
    "................",
    "................",
    "................",
    "...###.....#....",
    "..#...#...##....",
    "..#......#.#....",
    "..#........#....",
    "..#........#....",
    "..#........#....",
    "..#........#....",
    "..#...#....#....",
    "...###...#####..",
    "................",
    "................",
    "................",
    "................",
};
// The stem of the 1 encodes as 10h, the same value as the end byte. The end byte therefore counts
// only where a layer's colour is expected, and a reader has to step over the 32 bitmap bytes by
// count rather than search for 10h.
constexpr auto c1 = art::layer_stream<16>({art::black}, c1_art);

// C and 2.
constexpr const char* c2_art[] = {
    "................",
    "................",
    "................",
    "...###....###...",
    "..#...#..#...#..",
    "..#..........#..",
    "..#..........#..",
    "..#.........#...",
    "..#........#....",
    "..#.......#.....",
    "..#...#..#......",
    "...###...#####..",
    "................",
    "................",
    "................",
    "................",
};
// The C lies wholly in the left byte of each row and the digit in the right one, so this stream
// differs from c1 only in right-hand bytes: row 3 is 1Ch 38h here and 1Ch 10h there.
constexpr auto c2 = art::layer_stream<16>({art::black}, c2_art);

// A large C.
constexpr const char* large_c_art[] = {
    "................",
    "................",
    "......####......",
    "....########....",
    "...##########...",
    "...###....###...",
    "..###...........",
    "..###...........",
    "..###...........",
    "..###...........",
    "...###....###...",
    "...##########...",
    "....########....",
    "......####......",
    "................",
    "................",
};
// The strokes cross the byte boundary in the middle: row 2 becomes 03h C0h and row 3 becomes 0Fh
// F0h.
constexpr auto large_c = art::layer_stream<16>({art::black}, large_c_art);

// W/T above a small cross.
constexpr const char* weights_art[] = {
    "................",
    "................",
    "..#...#...#.###.",
    "..#...#...#..#..",
    "..#.#.#..#...#..",
    "..#.#.#.#....#..",
    "...#.#..#....#..",
    "................",
    "................",
    ".....#...#......",
    "......#.#.......",
    ".......#........",
    "......#.#.......",
    ".....#...#......",
    "................",
    "................",
};
// Letters and cross share one layer and so one colour. Giving the cross its own would take a
// second key character and ink, and the stream would grow by 33 bytes to 67.
constexpr auto weights = art::layer_stream<16>({art::black}, weights_art);

// LD above SV, preset 1 at the lower left.
constexpr const char* preset_1_art[] = {
    "................",
    "................",
    ".......#...##...",
    ".......#...#.#..",
    ".......#...#.#..",
    ".......#...#.#..",
    ".......###.##...",
    "................",
    "................",
    "...#....##.#.#..",
    "..##...#...#.#..",
    "...#....#..#.#..",
    "...#.....#..#...",
    "..###..##...#...",
    "................",
    "................",
};
// The digit keeps to columns 2 to 4 of rows 9 to 13, but the S starts in column 7 of the same
// byte: row 10 is 31h 14h, where 30h is the digit and 01h the S.
constexpr auto preset_1 = art::layer_stream<16>({art::black}, preset_1_art);

// LD above SV, preset 2 at the lower left.
constexpr const char* preset_2_art[] = {
    "................",
    "................",
    ".......#...##...",
    ".......#...#.#..",
    ".......#...#.#..",
    ".......#...#.#..",
    ".......###.##...",
    "................",
    "................",
    "..##....##.#.#..",
    "....#..#...#.#..",
    "...#....#..#.#..",
    "..#......#..#...",
    "..###..##...#...",
    "................",
    "................",
};
// Only the left bytes of rows 9 to 13 can differ between the presets; here row 10 starts with 09h,
// 08h for the digit plus 01h for the S.
constexpr auto preset_2 = art::layer_stream<16>({art::black}, preset_2_art);

// LD above SV, preset 3 at the lower left.
constexpr const char* preset_3_art[] = {
    "................",
    "................",
    ".......#...##...",
    ".......#...#.#..",
    ".......#...#.#..",
    ".......#...#.#..",
    ".......###.##...",
    "................",
    "................",
    "..##....##.#.#..",
    "....#..#...#.#..",
    "...#....#..#.#..",
    "....#....#..#...",
    "..##...##...#...",
    "................",
    "................",
};
// Differs from preset_2 in two bytes only: row 12 starts with 08h instead of 20h, and row 13 with
// 31h instead of 39h.
constexpr auto preset_3 = art::layer_stream<16>({art::black}, preset_3_art);

// LD above SV, preset 4 at the lower left.
constexpr const char* preset_4_art[] = {
    "................",
    "................",
    ".......#...##...",
    ".......#...#.#..",
    ".......#...#.#..",
    ".......#...#.#..",
    ".......###.##...",
    "................",
    "................",
    "..#.#...##.#.#..",
    "..#.#..#...#.#..",
    "..###...#..#.#..",
    "....#....#..#...",
    "....#..##...#...",
    "................",
    "................",
};
// The open top of the 4 makes row 9 start with 28h, and its crossbar makes row 11 start with 38h.
constexpr auto preset_4 = art::layer_stream<16>({art::black}, preset_4_art);
// clang-format on

constexpr art::RecordImage side_columns[] = {
    {target_command_button, letter_t.data()}, {skip_shade_1_button, c1.data()},
    {skip_shade_2_button, c2.data()},         {reset_shades_button, large_c.data()},
    {reset_counters_button, weights.data()},  {preset_buttons, preset_1.data()},
    {preset_buttons + 1, preset_2.data()},    {preset_buttons + 2, preset_3.data()},
    {preset_buttons + 3, preset_4.data()},
};

}  // namespace

// Searches the table from the front, so the first entry for a record wins. The pointers lead into
// constants that last as long as the program, so callers may keep them and must not free them.
// Null means this half has no image for the record, which program_image passes on as its final
// answer.
const uint8_t* side_column_image(int16_t record) {
    return art::find_image(side_columns, record);
}

}  // namespace panel::images
