#pragma once

// A PNG writer small enough to carry along: 8-bit RGB, the image data in stored (uncompressed)
// deflate blocks, since the cross build has no zlib. The files are large and exact.

#include <cstdint>
#include <string>
#include <vector>

namespace Png
{

// rgb: width × height pixels, rows top to bottom, three bytes a pixel. False when the file can't be written.
bool write(const std::string &path, int width, int height, const std::vector<std::uint8_t> &rgb);

} // namespace Png
