// What decoding an image may cost the host, judged from its header before a pixel is
// decoded. The decoder allocates the whole canvas a header names (a GIF's, a JPEG's
// coefficients, an HDR's floats: up to 16 bytes a pixel) and makes up the pixels a short
// file lacks, so a header of a few bytes could otherwise take gigabytes and a minute.
#pragma once

#include <cstdint>
#include <string>

namespace flwnd {

// The largest texture side without a current OpenGL context, when the driver cannot be
// asked: what OpenGL 4.1 and later promise, and what the stand-in host's context gives.
inline constexpr int kTextureSideWithoutContext = 16384;

// Pixels a load may decode: 8192 x 8192, 256 MiB as RGBA. Panel textures stay far inside.
inline constexpr uint64_t kPixelBudget = uint64_t{8192} * 8192;

// For formats whose header does not fix the size of the pixel data: the most pixels one byte
// of the file stands for. GIF's LZW packs at most 4096 pixels into a 12-bit code, a JPEG
// takes a bit for each 8 x 8 block, HDR and PSD runs take 2 bytes for at most 128 pixels, a
// PIC row at least 4 bytes.
inline constexpr uint64_t kPixelsPerByte = 4096;

// A JPEG's scans: real encoders write about ten. Each walks the blocks of its components, and
// all together may walk at most 64 blocks for each byte of the file, the pixels a byte may
// stand for in 8 x 8 blocks: a file that holds its data takes a bit or more for most blocks of
// most scans.
inline constexpr int kMostJpegScans = 64;
inline constexpr uint64_t kBlocksWalkedPerByte = kPixelsPerByte / 64;

// The current context's largest texture side, or the one above without a context.
int TextureSideLimit();

// Why an image of this size may not be decoded, or "" when it may. `size_known`: the format's
// own header already told how many bytes its pixels take, and the file was checked for them.
std::string CostRefusal(int width, int height, int side_limit, uint64_t file_size, bool size_known);

// Why a JPEG of these scans may not be decoded, or "" when it may.
std::string ScanCostRefusal(int scans, uint64_t blocks_walked, uint64_t file_size);

// The largest block of memory the decoder may take for an image: what its layout told
// (`largest_block`, 0 when not told) or else 16 bytes a pixel (HDR's floats); at least twice
// the file (compressed data is gathered in a doubling buffer); and room for tables and the
// padding of JPEG blocks.
uint64_t DecoderBlockLimit(int width, int height, uint64_t file_size, uint64_t largest_block);

}  // namespace flwnd
