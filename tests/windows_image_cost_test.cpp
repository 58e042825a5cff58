// What an image may cost before it is decoded: the texture side, the pixel budget and, for
// formats whose header does not fix the size of their pixel data, the pixels a byte holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "windows/image_cost.h"

namespace {

struct cost_case {
    const char* label;
    int width, height;
    uint64_t file_size;
    bool size_known;
    const char* refusal;  // "" when it may be decoded
};

void PrintTo(const cost_case& c, std::ostream* out) { *out << c.label; }

constexpr int side = 16384;

const cost_case cost_cases[] = {
    {"the_whole_budget", 8192, 8192, 16384, false, ""},
    {"the_budget_in_one_long_strip", 16384, 4096, 16384, false, ""},
    {"one_row_past_the_budget", 8192, 8193, 1 << 30, true, "too many pixels (8192 x 8193, at most 67108864)"},
    {"a_byte_short_of_4096_pixels_a_byte", 8192, 8192, 16383, false,
     "file too short for the pixels its header claims (16383 bytes, 16384 needed)"},
    {"a_size_its_header_told", 8192, 8192, 100, true, ""},
    // Rounded up: a pixel past 4096 takes a byte more.
    {"a_pixel_past_a_byte", 4097, 1, 1, false, "file too short for the pixels its header claims (1 bytes, 2 needed)"},
    {"two_bytes_for_a_pixel_past_a_byte", 4097, 1, 2, false, ""},
    {"widest", side, 1, 4, false, ""},
    {"tallest", 1, side, 4, false, ""},
    {"one_wider", side + 1, 1, 5, false, "too large for a texture (16385 x 1 pixels, at most 16384 a side)"},
    {"one_taller", 1, side + 1, 5, false, "too large for a texture (1 x 16385 pixels, at most 16384 a side)"},
    {"empty", 0, 0, 0, false, ""},
};

class ImageCost : public testing::TestWithParam<cost_case> {};

TEST_P(ImageCost, IsJudgedFromTheHeader) {
    const cost_case& c = GetParam();
    EXPECT_EQ(flwnd::CostRefusal(c.width, c.height, side, c.file_size, c.size_known), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageCost, testing::ValuesIn(cost_cases),
                         [](const auto& info) { return std::string(info.param.label); });

struct scan_case {
    const char* label;
    int scans;
    uint64_t blocks_walked, file_size;
    const char* refusal;
};

void PrintTo(const scan_case& c, std::ostream* out) { *out << c.label; }

const scan_case scan_cases[] = {
    {"ten_scans", 10, 640, 10, ""},
    {"the_most_scans", 64, 64, 1, ""},
    {"one_scan_more", 65, 65, 1000, "too many scans (65, at most 64)"},
    {"64_blocks_a_byte", 1, 64000, 1000, ""},
    {"a_block_more", 1, 64001, 1000, "scans walk too many blocks for the file (64001, at most 64000 for 1000 bytes)"},
};

class JpegScanCost : public testing::TestWithParam<scan_case> {};

TEST_P(JpegScanCost, IsJudgedFromTheScansAndTheFileSize) {
    const scan_case& c = GetParam();
    EXPECT_EQ(flwnd::ScanCostRefusal(c.scans, c.blocks_walked, c.file_size), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Cases, JpegScanCost, testing::ValuesIn(scan_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// What the layout told, or 16 bytes a pixel; twice the file at least; and 4 MiB of room.
TEST(DecoderBlockLimit, FollowsThePixelsTheLayoutAndTheFile) {
    constexpr uint64_t room = uint64_t{4} << 20;
    EXPECT_EQ(flwnd::DecoderBlockLimit(8192, 8192, 1000, 0), uint64_t{16} * 8192 * 8192 + room);
    EXPECT_EQ(flwnd::DecoderBlockLimit(8192, 8192, 1000, 12345), 12345 + room);
    EXPECT_EQ(flwnd::DecoderBlockLimit(1, 1, 1 << 20, 5), (uint64_t{2} << 20) + room);
    EXPECT_EQ(flwnd::DecoderBlockLimit(-1, 5, 0, 0), room);
}

}  // namespace
