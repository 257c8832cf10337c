// Zoom steps of the preview: index 0 is the whole page, 1 to 7 are 25% to 400%.
#pragma once

namespace PreviewZoom {
constexpr int kSteps = 8;
inline int ZoomOut(int index) { return index == 0 ? 1 : index - 1; }
inline int ZoomIn(int index) { return index == 0 ? 2 : (index >= 7 ? 0 : index + 1); }
// Scale of indexes 1 to 7; 0 (fit to the window) answers 0.
inline double Scale(int index) {
  static const double k[kSteps] = {0, 0.25, 0.5, 0.75, 1, 1.5, 2, 4};
  return index >= 0 && index < kSteps ? k[index] : 0;
}
// Self-defined paper sizes are accepted from 64.1 mm to 600 mm (0.1 mm units).
inline bool PaperSizeValid(int width, int height) {
  return width > 640 && width <= 6000 && height > 640 && height <= 6000;
}
}  // namespace PreviewZoom
