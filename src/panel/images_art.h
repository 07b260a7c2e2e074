// Compile-time builder of layer streams from pixel art.
//
// An image is drawn as rows of characters, one per pixel: '.' leaves the face
// showing, and each layer has its own character. layer_stream turns the rows
// into the stream button rendering reads: for every layer, in the order given,
// its colour byte and a one-colour bitmap of the whole image (W / 8 bytes per
// row, bit 7 leftmost), then the end byte 10h. A row of the wrong length or an
// unknown character stops the compilation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace panel::art {

// The character that marks a layer's pixels, and the layer's colour.
struct Ink {
    char key;
    uint8_t colour;
};

constexpr Ink black{'#', 0};
constexpr Ink white{'o', 15};
constexpr char clear = '.';
constexpr uint8_t stream_end = 0x10;

template <int W, int H, size_t L>
using Stream = std::array<uint8_t, L*(1 + W / 8 * H) + 1>;

template <int W, size_t L, int H>
consteval Stream<W, H, L> layer_stream(const Ink (&inks)[L], const char* const (&rows)[H]) {
    static_assert(W % 8 == 0, "layer widths are whole bytes");
    for (const char* row : rows) {
        int length = 0;
        for (; row[length] != '\0'; ++length) {
            bool known = row[length] == clear;
            for (const Ink& ink : inks)
                known = known || row[length] == ink.key;
            if (!known) throw "unknown pixel character";
        }
        if (length != W) throw "row length differs from the image width";
    }
    Stream<W, H, L> stream{};
    size_t at = 0;
    for (const Ink& ink : inks) {
        stream[at++] = ink.colour;
        for (const char* row : rows) {
            for (int x = 0; x < W; x += 8) {
                uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    if (row[x + bit] == ink.key) byte |= static_cast<uint8_t>(0x80 >> bit);
                }
                stream[at++] = byte;
            }
        }
    }
    stream[at] = stream_end;
    return stream;
}

// A record number and the layer stream drawn on it.
struct RecordImage {
    int16_t record;
    const uint8_t* image;
};

// The image of `record` in a table, null when the table has none.
template <size_t N>
const uint8_t* find_image(const RecordImage (&table)[N], int16_t record) {
    for (const RecordImage& entry : table) {
        if (entry.record == record) return entry.image;
    }
    return nullptr;
}

}  // namespace panel::art
