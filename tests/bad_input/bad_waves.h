#pragma once
// Damaged, hostile and merely unusual wave files, built byte by byte, with
// what loading each must give: refused, a sound of no samples, or a sound
// of a stated length. Shared by the tests of both twins.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/bitmap.h"

namespace bad_waves {

struct chunk {
    std::string id;
    std::vector<uint8_t> body;
    bool pad = true;  // the even-size pad byte after an odd body
    int64_t size = -1;  // the size field; -1: the body's
};

struct wav_spec {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    int32_t align = -1;          // -1: channels x bytes per sample
    uint32_t fmt_size = 16;      // 40 for the extensible format
    uint16_t sub_format = 1;     // the extensible format's sample kind
    std::vector<chunk> before;   // chunks before the format
    std::vector<chunk> between;  // chunks between format and data
    std::vector<chunk> after;    // chunks after the data
    bool data_first = false;
    bool second_format = false;
    bool no_data = false;
    int64_t stated = -1;         // the data chunk's size field; -1: the bytes present
    uint32_t present = 400;      // sample bytes in the file
    uint64_t sparse_extra = 0;   // bytes of zeros added as a hole at the end
};

inline void put_chunk(std::vector<uint8_t>& b, const chunk& c)
{
    b.insert(b.end(), c.id.begin(), c.id.end());
    test_put32(b, static_cast<uint32_t>(c.size < 0 ? static_cast<int64_t>(c.body.size()) : c.size));
    b.insert(b.end(), c.body.begin(), c.body.end());
    if (c.pad && (c.body.size() & 1)) {
        b.push_back(0);
    }
}

inline std::vector<uint8_t> build(const wav_spec& s)
{
    uint16_t align = s.align < 0 ? static_cast<uint16_t>(s.channels * (s.bits / 8)) : static_cast<uint16_t>(s.align);
    chunk fmt{"fmt ", {}};
    test_put16(fmt.body, s.tag);
    test_put16(fmt.body, s.channels);
    test_put32(fmt.body, s.rate);
    test_put32(fmt.body, s.rate * align);
    test_put16(fmt.body, align);
    test_put16(fmt.body, s.bits);
    if (s.fmt_size >= 18) {
        test_put16(fmt.body, static_cast<uint16_t>(s.fmt_size - 18));
    }
    if (s.fmt_size >= 40) {
        test_put16(fmt.body, s.bits);
        test_put32(fmt.body, 3);
        test_put16(fmt.body, s.sub_format);
        fmt.body.insert(fmt.body.end(), {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38,
                                         0x9B, 0x71});
    }
    fmt.body.resize(s.fmt_size, 0);
    std::vector<uint8_t> data_chunk = {'d', 'a', 't', 'a'};
    test_put32(data_chunk, s.stated < 0 ? s.present : static_cast<uint32_t>(s.stated));
    for (uint32_t i = 0; i < s.present; i++) {
        data_chunk.push_back(static_cast<uint8_t>(i * 37));
    }
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const chunk& c : s.before) {
        put_chunk(b, c);
    }
    if (s.data_first) {
        b.insert(b.end(), data_chunk.begin(), data_chunk.end());
    }
    put_chunk(b, fmt);
    if (s.second_format) {
        put_chunk(b, fmt);
    }
    for (const chunk& c : s.between) {
        put_chunk(b, c);
    }
    if (!s.data_first && !s.no_data) {
        b.insert(b.end(), data_chunk.begin(), data_chunk.end());
    }
    if (!s.after.empty() && (s.present & 1)) {
        b.push_back(0);
    }
    for (const chunk& c : s.after) {
        put_chunk(b, c);
    }
    uint32_t riff = static_cast<uint32_t>(b.size() - 8 + s.sparse_extra);
    for (int i = 0; i < 4; i++) {
        b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    }
    return b;
}

// Writes the file, the sparse hole included; true when it was written.
inline bool write(const char* path, const wav_spec& s)
{
    std::vector<uint8_t> b = build(s);
    FILE* f = fopen(path, "wb");
    if (!f) {
        return false;
    }
    bool ok = fwrite(b.data(), 1, b.size(), f) == b.size();
    if (s.sparse_extra) {
        ok = ok && fseek(f, static_cast<long>(s.sparse_extra - 1), SEEK_END) == 0 && fputc(0, f) == 0;
    }
    return fclose(f) == 0 && ok;
}

enum outcome { REFUSED, NO_SAMPLES, PLAYS };

struct wav_case {
    const char* label;
    wav_spec spec;
    outcome expect;
    uint32_t length_ms;  // for PLAYS: one play of what the file holds
    size_t file_size;    // 0, or the size the case is about
};

inline wav_spec with(void (*change)(wav_spec&))
{
    wav_spec s;
    change(s);
    return s;
}

// 400 bytes of mono 16-bit at 22050 Hz: 200 frames, 9 ms.
inline const std::vector<wav_case>& cases()
{
    static const std::vector<wav_case> all = {
        {"plain", wav_spec{}, PLAYS, 9, 444},
        {"header_without_data", with([](wav_spec& s) { s.no_data = true; }), REFUSED, 0, 36},
        {"data_of_no_bytes", with([](wav_spec& s) { s.present = 0; }), NO_SAMPLES, 0, 44},
        {"stated_data_none_there", with([](wav_spec& s) { s.present = 0; s.stated = 1000; }), REFUSED, 0, 44},
        {"extensible", with([](wav_spec& s) { s.tag = 0xFFFE; s.fmt_size = 40; s.present = 8; }), PLAYS, 0, 76},
        {"extensible_with_fact",
         with([](wav_spec& s) { s.tag = 0xFFFE; s.fmt_size = 40; s.present = 12; s.between = {{"fact", {6, 0, 0, 0}}}; }),
         PLAYS, 0, 92},
        {"extensible_float", with([](wav_spec& s) { s.tag = 0xFFFE; s.fmt_size = 40; s.sub_format = 3; s.bits = 32; }),
         REFUSED, 0, 0},
        {"extensible_too_short", with([](wav_spec& s) { s.tag = 0xFFFE; s.fmt_size = 18; }), REFUSED, 0, 0},
        {"float", with([](wav_spec& s) { s.tag = 3; s.bits = 32; }), REFUSED, 0, 0},
        {"compressed", with([](wav_spec& s) { s.tag = 2; }), REFUSED, 0, 0},
        {"data_size_ffffffff", with([](wav_spec& s) { s.stated = 0xFFFFFFFF; }), PLAYS, 9, 0},
        {"data_cut_short", with([](wav_spec& s) { s.stated = 4000; }), PLAYS, 9, 0},
        // A partial frame at the end is dropped: 199 whole frames.
        {"odd_data_bytes", with([](wav_spec& s) { s.present = 399; }), PLAYS, 9, 0},
        {"zero_channels", with([](wav_spec& s) { s.channels = 0; s.align = 2; }), REFUSED, 0, 0},
        {"nine_channels", with([](wav_spec& s) { s.channels = 9; }), REFUSED, 0, 0},
        {"eight_channels", with([](wav_spec& s) { s.channels = 8; s.present = 3200; }), PLAYS, 9, 0},
        {"zero_rate", with([](wav_spec& s) { s.rate = 0; }), REFUSED, 0, 0},
        {"one_hertz", with([](wav_spec& s) { s.rate = 1; }), REFUSED, 0, 0},
        {"below_8000_hertz", with([](wav_spec& s) { s.rate = 7999; }), REFUSED, 0, 0},
        {"8000_hertz", with([](wav_spec& s) { s.rate = 8000; }), PLAYS, 25, 0},
        {"192000_hertz", with([](wav_spec& s) { s.rate = 192000; s.present = 3840; }), PLAYS, 10, 0},
        {"above_192000_hertz", with([](wav_spec& s) { s.rate = 192001; }), REFUSED, 0, 0},
        {"block_align_0", with([](wav_spec& s) { s.align = 0; }), REFUSED, 0, 0},
        {"block_align_wrong", with([](wav_spec& s) { s.align = 3; }), REFUSED, 0, 0},
        {"zero_bits", with([](wav_spec& s) { s.bits = 0; s.align = 2; }), REFUSED, 0, 0},
        {"twelve_bits", with([](wav_spec& s) { s.bits = 12; s.align = 2; }), REFUSED, 0, 0},
        {"eight_bits", with([](wav_spec& s) { s.bits = 8; }), PLAYS, 18, 0},
        {"twenty_four_bits", with([](wav_spec& s) { s.bits = 24; s.present = 600; }), PLAYS, 9, 0},
        {"thirty_two_bits", with([](wav_spec& s) { s.bits = 32; s.present = 800; }), PLAYS, 9, 0},
        {"extra_chunks", with([](wav_spec& s) {
             s.before = {{"LIST", {'I', 'N', 'F', 'O'}}};
             s.between = {{"cue ", {0, 0, 0, 0}}, {"smpl", std::vector<uint8_t>(36, 0)}};
         }),
         PLAYS, 9, 0},
        {"odd_sized_chunk_padded", with([](wav_spec& s) { s.between = {{"junk", {1, 2, 3}}}; }), PLAYS, 9, 0},
        // The writer forgot the pad: the walk lands one byte off and finds
        // no data chunk.
        {"odd_sized_chunk_unpadded", with([](wav_spec& s) { s.between = {{"junk", {1, 2, 3}, false}}; }), REFUSED, 0, 0},
        // Its pad would wrap a 32-bit sum to 0 and send the walk back.
        {"largest_chunk_before_data", with([](wav_spec& s) { s.between = {{"junk", {1, 2, 3, 4}, true, 0xFFFFFFFF}}; }),
         REFUSED, 0, 0},
        {"data_before_format", with([](wav_spec& s) { s.data_first = true; }), REFUSED, 0, 0},
        {"format_twice", with([](wav_spec& s) { s.second_format = true; }), REFUSED, 0, 0},
        {"format_too_short", with([](wav_spec& s) { s.fmt_size = 14; }), REFUSED, 0, 0},
        // Plain PCM with the extension size many writers add.
        {"format_of_18_bytes", with([](wav_spec& s) { s.fmt_size = 18; }), PLAYS, 9, 0},
        // The set-up music that once crashed the program at start-up: half
        // a megabyte of 8-bit samples at 1 Hz.
        {"half_megabyte_at_1_hertz", with([](wav_spec& s) { s.rate = 1; s.bits = 8; s.present = 512 * 1024; }), REFUSED,
         0, 0},
        // Too long to hold in memory: 10 minutes and a second, and 65 MiB.
        {"over_ten_minutes", with([](wav_spec& s) { s.rate = 8000; s.bits = 8; s.present = 8000 * 601; }), REFUSED, 0, 0},
        {"over_64_mib", with([](wav_spec& s) {
             s.rate = 192000; s.channels = 2; s.stated = 65 << 20; s.present = 0; s.sparse_extra = 65 << 20;
         }),
         REFUSED, 0, 0},
    };
    return all;
}

// A format chunk's body: plain PCM of that shape.
inline std::vector<uint8_t> format_body(uint16_t channels, uint32_t rate, uint16_t bits)
{
    std::vector<uint8_t> b;
    uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    test_put16(b, 1);
    test_put16(b, channels);
    test_put32(b, rate);
    test_put32(b, rate * align);
    test_put16(b, align);
    test_put16(b, bits);
    return b;
}

// Loop points of a sampler: the 36-byte head claiming that many loops and
// holding none.
inline chunk loop_points(uint32_t loops)
{
    chunk c{"smpl", std::vector<uint8_t>(28, 0)};
    test_put32(c.body, loops);
    test_put32(c.body, 0);
    return c;
}

// A text list of a title field that fills it to the last byte, with no
// zero to end the text.
inline chunk unended_title(void)
{
    chunk c{"LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M'}};
    test_put32(c.body, 4);
    c.body.insert(c.body.end(), {'a', 'b', 'c', 'd'});
    return c;
}

// Music whose samples are fine, 16 s of 8-bit mono at 8000 Hz (long enough
// to stream), and whose other chunks would crash or swell a reader that
// believed them: the shared reader never looks past the data, and skips
// what it does not know before it by size.
struct long_case {
    const char* label;
    wav_spec spec;
};

enum { LONG_MS = 16000 };

inline wav_spec long_with(std::vector<chunk> between, std::vector<chunk> after)
{
    wav_spec s;
    s.rate = 8000;
    s.bits = 8;
    s.present = 8 * LONG_MS;
    s.between = std::move(between);
    s.after = std::move(after);
    return s;
}

inline const std::vector<long_case>& long_cases()
{
    static const std::vector<long_case> all = {
        {"plain", long_with({}, {})},
        {"second_format_of_no_channels_after_data", long_with({}, {{"fmt ", format_body(0, 8000, 8)}})},
        {"second_format_at_1_hertz_after_data", long_with({}, {{"fmt ", format_body(1, 1, 8)}})},
        {"huge_loop_count_before_data", long_with({loop_points(0xFFFFFFFF)}, {})},
        {"huge_loop_count_after_data", long_with({}, {loop_points(0xFFFFFFFF)})},
        {"text_list_shorter_than_its_kind_after_data", long_with({}, {{"LIST", {'I', 'N'}}})},
        {"unended_title_before_data", long_with({unended_title()}, {})},
        {"unended_title_after_data", long_with({}, {unended_title()})},
        {"odd_chunk_padded_before_data", long_with({{"junk", {1, 2, 3}}}, {})},
        {"chunk_past_the_end_after_data", long_with({}, {{"junk", {1, 2, 3}, true, 0x7FFFFFFF}})},
    };
    return all;
}

}  // namespace bad_waves
