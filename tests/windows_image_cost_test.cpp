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

}  // namespace
