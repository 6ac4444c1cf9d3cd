#pragma once

// The splash's parts: the controls its skin hands out (Controls()). It raises
// no events: the user cannot act on it, and its behaviour's timers close it.

#include <cstdint>

#include "controls/Controls.h"

namespace sonvarro {

// The splash picture `ImgFlash`.
class ISplashPicture {
 public:
  virtual ~ISplashPicture() = default;
  // The picture at (0, 0) in its own size, the window exactly as large and
  // centred on the desktop. rgb holds height rows from the top, three bytes
  // (red, green, blue) a pixel, no padding; it is copied.
  virtual void SetPicture(int width, int height, const uint8_t* rgb) = 0;
  // The same picture at twice the pixels (width and height twice those of
  // SetPicture), shown instead on a screen of 150 % and more; the window's
  // size stays the first picture's. Same layout; copied.
  virtual void SetSharpPicture(int width, int height, const uint8_t* rgb) = 0;
};

struct SplashControls {
  IModalWindow& window;  // ShowModal returns once Close has been called
  ISplashPicture& ImgFlash;
};

// A splash skin, made for one start-up and dropped after it.
class ISplashSkin {
 public:
  virtual ~ISplashSkin() = default;
  virtual SplashControls& Controls() = 0;
};

}  // namespace sonvarro
