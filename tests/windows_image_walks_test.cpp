// The walks of image files made before decoding, read as the decoder will read them: an HDR
// file's pixel data, a JPEG's scans, a GIF's canvas around its first frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/image_files.h"
#include "windows/gif_canvas.h"
#include "windows/image_layout.h"
#include "windows/jpeg_scans.h"

namespace {

using ravlo_test::be;
using ravlo_test::hdr;
using ravlo_test::hdr_header;
using ravlo_test::hdr_row;
using ravlo_test::hdr_scanline;

struct closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_ptr = std::unique_ptr<std::FILE, closer>;

file_ptr file_of(const std::string& contents) {
    file_ptr file(std::tmpfile());
    std::fwrite(contents.data(), 1, contents.size(), file.get());
    std::rewind(file.get());
    return file;
}

struct hdr_case {
    const char* label;
    std::string contents;
    // What the claim holds: nothing (the decoder refuses the file itself), bytes needed, or a refusal.
    bool claimed;
    uint64_t bytes_needed;
    const char* refusal;
};

void PrintTo(const hdr_case& c, std::ostream* out) { *out << c.label; }

const std::string ends_inside = "file ends inside the run-length pixel data of its HDR image";

const hdr_case hdr_cases[] = {
    // A count of 128 is 128 bytes as they are; above it a run.
    {"a_literal_count_of_128", hdr(128, 1) + hdr_scanline(128, "\x80" + std::string(128, '\x11')), true,
     hdr(128, 1).size() + 4 + 4 * 129, nullptr},
    {"runs_of_127_and_1", hdr(128, 1) + hdr_scanline(128, "\xff\x22\x81\x33"), true, hdr(128, 1).size() + 4 + 4 * 4,
     nullptr},
    {"two_whole_rows", hdr(8, 2) + hdr_row() + hdr_row(), true, hdr(8, 2).size() + 2 * hdr_row().size(), nullptr},
    {"a_zero_count", hdr(8, 1) + hdr_scanline(8, std::string("\x00\x88\x40", 3)), false, 0, nullptr},
    {"a_run_past_the_row", hdr(8, 1) + hdr_scanline(8, "\x89\x40"), false, 0, nullptr},
    {"ending_inside_its_runs", hdr(8, 1) + hdr_row().substr(0, 8), true, 0, ends_inside.c_str()},
    // Narrow and very wide images are flat, 4 bytes a pixel.
    {"narrow_and_flat", hdr(4, 3), true, hdr(4, 3).size() + 48, nullptr},
    {"wide_and_flat", hdr(32768, 2), true, hdr(32768, 2).size() + 4 * 65536, nullptr},
    // A first scanline that is no run: that pixel and every other are read flat.
    {"flat_after_a_scanline_that_is_no_run", hdr(8192, 8192) + "\x80\x80\x80\x80", true,
     hdr(8192, 8192).size() + 4 * uint64_t{8192} * 8192, nullptr},
    // Each number is cut to an int, as the decoder cuts it.
    {"width_beyond_an_int", hdr_header("-Y 1 +X 4294967304") + hdr_row().substr(0, 6), true, 0, ends_inside.c_str()},
    {"height_beyond_an_int", hdr_header("-Y -4294967295 +X 8") + hdr_row(), true,
     hdr_header("-Y -4294967295 +X 8").size() + hdr_row().size(), nullptr},
    {"negative_height", hdr_header("-Y -1 +X 8") + hdr_row(), false, 0, nullptr},
    {"no_run_length_format", "#?RADIANCE\n\n-Y 1 +X 8\n" + hdr_row(), false, 0, nullptr},
};

class HdrPixelData : public testing::TestWithParam<hdr_case> {};

TEST_P(HdrPixelData, IsWalkedAsTheDecoderReadsIt) {
    const hdr_case& c = GetParam();
    const file_ptr file = file_of(c.contents);
    const std::optional<flwnd::PixelDataClaim> claim = flwnd::ReadPixelDataClaim(file.get());
    ASSERT_EQ(claim.has_value(), c.claimed);
    if (!claim) return;
    EXPECT_EQ(claim->bytes_needed, c.bytes_needed);
    EXPECT_EQ(std::string(claim->refusal ? claim->refusal : ""), std::string(c.refusal ? c.refusal : ""));
}

INSTANTIATE_TEST_SUITE_P(Cases, HdrPixelData, testing::ValuesIn(hdr_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// SOI, a frame of the given marker, size and components (id, sampling factors), scans over
// the given component ids each followed by its data, and EOI.
std::string jpeg(char frame_marker, int width, int height, const std::string& components,
                 const std::string& scans) {
    const size_t count = components.size() / 2;
    std::string frame;
    for (size_t i = 0; i < count; ++i) frame += components.substr(2 * i, 2) + std::string(1, '\0');
    return "\xff\xd8\xff" + std::string(1, frame_marker) + be(static_cast<uint32_t>(8 + 3 * count), 2) + "\x08" +
           be(static_cast<uint32_t>(height), 2) + be(static_cast<uint32_t>(width), 2) +
           std::string(1, static_cast<char>(count)) + frame + scans + "\xff\xd9";
}

std::string scan(const std::string& ids, const std::string& data = "") {
    std::string header = "\xff\xda" + be(static_cast<uint32_t>(6 + 2 * ids.size()), 2) +
                         std::string(1, static_cast<char>(ids.size()));
    for (char id : ids) header += std::string(1, id) + std::string(1, '\0');
    return header + std::string("\x00\x3f\x00", 3) + data;
}

struct jpeg_case {
    const char* label;
    std::string contents;
    int scans;
    uint64_t blocks_walked;
};

void PrintTo(const jpeg_case& c, std::ostream* out) { *out << c.label; }

// 4:2:0 colour: the first component 2 x 2 blocks to an MCU of 16 x 16 pixels, the others 1.
const std::string colour_420("\x01\x22\x02\x11\x03\x11", 6);

const jpeg_case jpeg_cases[] = {
    // One MCU of 6 blocks.
    {"one_interleaved_scan", jpeg('\xc0', 16, 16, colour_420, scan("\x01\x02\x03")), 1, 6},
    // 33 x 17: 3 x 2 MCUs of 6 blocks; the first component alone 5 x 3 blocks, the others 3 x 2.
    {"a_scan_of_each_kind", jpeg('\xc2', 33, 17, colour_420, scan("\x01\x02\x03") + scan("\x01") + scan("\x02")), 3,
     36 + 15 + 6},
    // Stuffed zeros and restarts are data; other markers between scans are passed over.
    {"markers_inside_and_between_scans",
     jpeg('\xc0', 8, 8, std::string("\x01\x11", 2),
          scan("\x01", std::string("\x12\xff\x00\x34\xff\xd0\x56", 7)) + "\xff\xfe" + be(4, 2) + "hi" + scan("\x01")),
     2, 2},
    // The decoder stops at a scan of a component the frame has not, or at a marker it does not know.
    {"a_scan_of_an_unknown_component", jpeg('\xc0', 8, 8, std::string("\x01\x11", 2), scan("\x01") + scan("\x07") + scan("\x01")), 1, 1},
    {"an_unknown_marker", jpeg('\xc0', 8, 8, std::string("\x01\x11", 2), scan("\x01") + "\xff\xc8" + be(2, 2) + scan("\x01")), 1, 1},
    {"no_jpeg", "\x89PNG", 0, 0},
};

class JpegScanWalk : public testing::TestWithParam<jpeg_case> {};

TEST_P(JpegScanWalk, CountsTheScansAndTheBlocksTheyWalk) {
    const jpeg_case& c = GetParam();
    const file_ptr file = file_of(c.contents);
    const flwnd::JpegScans counted = flwnd::CountJpegScans(file.get());
    EXPECT_EQ(counted.scans, c.scans);
    EXPECT_EQ(counted.blocks_walked, c.blocks_walked);
}

INSTANTIATE_TEST_SUITE_P(Cases, JpegScanWalk, testing::ValuesIn(jpeg_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// A GIF of a width x height canvas and a first frame of frame_width x frame_height, after
// the given extensions.
std::string gif_frame(int width, int height, int frame_width, int frame_height, const std::string& extensions = "") {
    using ravlo_test::le;
    return "GIF89a" + le(static_cast<uint32_t>(width), 2) + le(static_cast<uint32_t>(height), 2) +
           std::string("\x80\x00\x00\xff\xff\xff\x00\x00\x00", 9) + extensions + "\x2c" + le(0, 4) +
           le(static_cast<uint32_t>(frame_width), 2) + le(static_cast<uint32_t>(frame_height), 2) + "\x00";
}

struct gif_case {
    const char* label;
    std::string contents;
    const char* refusal;
};

void PrintTo(const gif_case& c, std::ostream* out) { *out << c.label; }

const gif_case gif_cases[] = {
    {"a_frame_as_large_as_its_canvas", gif_frame(8192, 8192, 8192, 8192), ""},
    {"half_the_canvas_made_up", gif_frame(8192, 8192, 8192, 4096), ""},
    {"more_than_half_made_up", gif_frame(8192, 8192, 8192, 4095),
     "canvas too large for its first frame (8192 x 8192 around 8192 x 4095)"},
    {"a_megapixel_made_up", gif_frame(1024, 1025, 1, 1024), ""},
    {"a_pixel_more", gif_frame(1025, 1025, 1, 1024), "canvas too large for its first frame (1025 x 1025 around 1 x 1024)"},
    // Extensions before the frame are passed over as the decoder passes them.
    {"after_a_graphic_control_and_a_comment",
     gif_frame(8192, 8192, 1, 1, std::string("\x21\xf9\x04\x01\x00\x00\x00\x00\x21\xfe\x02hi\x00", 14)),
     "canvas too large for its first frame (8192 x 8192 around 1 x 1)"},
    {"no_frame", "GIF89a" + std::string(7, '\0') + "\x3b", ""},
};

class GifCanvas : public testing::TestWithParam<gif_case> {};

TEST_P(GifCanvas, MayLeaveTheDecoderAsManyPixelsAsItsFirstFrameHolds) {
    const gif_case& c = GetParam();
    const file_ptr file = file_of(c.contents);
    EXPECT_EQ(flwnd::GifCanvasRefusal(file.get()), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifCanvas, testing::ValuesIn(gif_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
