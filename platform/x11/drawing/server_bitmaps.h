// Bitmaps kept on the X server. Each bitmap is uploaded once, at the scale it is drawn at, to a
// pixmap of its own, and every later draw of it is a copy on the server: a repaint sends no
// pixels. The copies are keyed by the bitmap's handle and the scale, and go when the handle's
// bitmap is deleted.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <utility>

#include "platform/objects.h"
#include "platform/types.h"

namespace platform::x11 {

class ServerBitmaps {
 public:
  ServerBitmaps() = default;
  ~ServerBitmaps();
  ServerBitmaps(const ServerBitmaps&) = delete;
  ServerBitmaps& operator=(const ServerBitmaps&) = delete;

  // Copies the w x h block of the bitmap at (srcX, srcY) to (x, y) of the window FLTK draws on
  // now, within FLTK's clip; what lies outside the bitmap is left alone. At a scale above 1 the
  // places and sizes are in the bitmap's pixels, and the copy is of the enlarged bitmap.
  void Draw(HBITMAP handle, const Bitmap& bitmap, int x, int y, int w, int h, int srcX, int srcY,
            int scale = 1);
  // The pixmap of the bitmap enlarged scale times (each pixel a scale x scale block), uploaded
  // on first use; None for a bitmap without pixels.
  Pixmap PixmapOf(HBITMAP handle, const Bitmap& bitmap, int scale);
  // The handle's bitmap was deleted: its copies go, so a new bitmap under the handle is uploaded.
  void Forget(HBITMAP handle);

 private:
  // Sets the copies' clip to FLTK's current one.
  void FollowClip();

  std::map<std::pair<HBITMAP, int>, Pixmap> pixmaps_;
  GC gc_ = nullptr;
  bool clipped_ = false;
};

}  // namespace platform::x11
