/*
 * Encodes an RGBA buffer in memory to a PNG file through libpng, flipping the row order as it
 * writes.
 */
#include "PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace verda {

bool writePng(const std::string& path, const std::vector<std::uint8_t>& bottomUpRgba, int width, int height)
{
    if (width <= 0 || height <= 0 || bottomUpRgba.size() < static_cast<std::size_t>(width * height * 4))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failed creations, and the destroy call accepts a png that is itself
    // null.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    // With no error callbacks given above, libpng reports a failure in a later call by jumping
    // back here, so this branch must release everything.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int row = height - 1; row >= 0; --row)
        png_write_row(png, bottomUpRgba.data() + static_cast<std::size_t>(row) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered output, so a write error may show only now.
    return std::fclose(file) == 0;
}

} // namespace verda
