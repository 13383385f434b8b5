// Pixels written as a PNG image (8-bit RGB, stored without compression), to be looked at.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The pixel at (x, y) as 0xRRGGBB; false when the file cannot be written.
bool WritePng(int width, int height, const std::function<uint32_t(int, int)>& pixel,
              const std::string& path);
