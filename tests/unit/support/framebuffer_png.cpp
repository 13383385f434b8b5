/*
 * Sizes the image from the window's rectangle and gives WritePng a callback that reads each pixel
 * from the desktop, counted from 0, 0.
 */
#include "tests/unit/support/framebuffer_png.h"

#include "tests/unit/support/png_file.h"

bool WriteFramebufferPng(platform::sim::SimDesktop& sim, HWND hwnd, const std::string& path) {
  platform::sim::SimWindow* window = sim.Window(hwnd);
  if (!window || !window->own) return false;
  int width = window->rect.right - window->rect.left;
  int height = window->rect.bottom - window->rect.top;
  return WritePng(
      width, height, [&](int x, int y) { return sim.Pixel(hwnd, x, y); }, path);
}
