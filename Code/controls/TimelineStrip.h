#pragma once

namespace sonvarro {

enum class TimelineHandle { Start, End };  // `Splitter1`, `Splitter2`

// The strip `Panel1` as the timeline sees it. From left to right: `Panel2`
// (before the start handle), the start handle, `Panel4` (the range; it fills
// what is left), the end handle and `Panel3` (after the end handle). Setting
// a width lays the parts out again at once.
class ITimelineStrip {
 public:
  virtual ~ITimelineStrip() = default;
  virtual int Panel1Width() const = 0;
  virtual void SetPanel1Width(int width) = 0;
  virtual int Panel2Width() const = 0;
  virtual void SetPanel2Width(int width) = 0;
  virtual int Panel3Width() const = 0;
  virtual void SetPanel3Width(int width) = 0;
  // Never below 0, also when the outer parts overlap.
  virtual int Panel4Width() const = 0;
  virtual int HandleWidth(TimelineHandle handle) const = 0;
  // Draws the handle's picture; false when the screen already showed it as
  // it is, so there was nothing to draw.
  virtual bool DrawHandle(TimelineHandle handle) = 0;
};

}  // namespace sonvarro
