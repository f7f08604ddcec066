// A surface that records the drawing calls as the records of an enhanced
// metafile (EMF), built with libUEMF: pens, brushes, fonts, the ROP2 mode,
// move-to and line-to, polygons, ellipses and texts, in pixels of the
// reference device. The recording is kept in memory and written as an EMF
// file on request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/surface.h"

namespace vorn {

// The device whose pixels the drawing calls use, as an EMF header names it.
struct ReferenceDevice {
  int pixelsWide;
  int pixelsHigh;
  int millimetresWide;
  int millimetresHigh;
};

// The primary screen, or a 96-dpi screen of 1024 x 768 pixels when there is
// no screen to ask.
ReferenceDevice ScreenReference();

class EmfSurface : public Surface {
 public:
  EmfSurface();
  ~EmfSurface() override;
  EmfSurface(const EmfSurface&) = delete;
  EmfSurface& operator=(const EmfSurface&) = delete;

  // The size of the picture in pixels; it stays for the following recordings.
  void SetSize(int width, int height);
  // Starts a new recording on the reference device, forgetting the previous
  // one; the drawing state is that of a fresh surface: black solid pen in copy
  // mode, solid white brush, black font of the default height.
  void Begin(const ReferenceDevice& reference);
  // Completes the picture: the objects it created are released.
  void End();

  // Writes the header, the recorded records and the end-of-file record to a
  // temporary file next to `path`, and renames it over `path` once the whole
  // file is on disk. Returns the French text of a failure; `path` then keeps
  // what it held before.
  std::optional<std::string> WriteFile(const std::string& path);

  void SetPenColor(Rgb colour) override { pen_.colour = colour; }
  void SetPenStyle(PenStyle style, int width) override;
  void SetPenMode(PenMode mode) override { mode_ = mode; }
  void SetBrush(Rgb colour, bool solid) override;
  void SetFontColor(Rgb colour) override { fontColour_ = colour; }
  void SetFontHeight(int height) override { fontHeight_ = height; }
  int FontHeight() const override { return fontHeight_; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const Pixel* points, int count) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view cp1252) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  struct PenSpec {
    Rgb colour = 0x000000;
    PenStyle style = PenStyle::Solid;
    int width = 1;
    bool operator==(const PenSpec&) const = default;
  };
  struct BrushSpec {
    Rgb colour = 0xFFFFFF;
    bool solid = true;
    bool operator==(const BrushSpec&) const = default;
  };
  struct FreeRecord {
    void operator()(char* record) const;
  };
  using Record = std::unique_ptr<char, FreeRecord>;
  // libUEMF's table of object handles.
  struct HandleTable;

  // Takes a record built by libUEMF; a null one (no memory) ends the drawing
  // with an exception.
  void Add(char* record);
  // Bring the recorded state up to what the next figure needs.
  void SyncPen();
  void SyncBrush();
  void SyncMode();
  void SyncFont();
  void SyncTextColour();
  void ReleaseObjects();

  int width_ = 0;
  int height_ = 0;
  ReferenceDevice reference_{1024, 768, 271, 203};
  std::vector<Record> records_;
  std::unique_ptr<HandleTable> handles_;

  // What the caller asked for...
  PenSpec pen_;
  BrushSpec brush_;
  PenMode mode_ = PenMode::Copy;
  Rgb fontColour_ = 0x000000;
  int fontHeight_ = -11;
  // ...and what the records have selected so far (handle 0: none yet).
  PenSpec recordedPen_;
  std::uint32_t penHandle_ = 0;
  BrushSpec recordedBrush_;
  std::uint32_t brushHandle_ = 0;
  PenMode recordedMode_ = PenMode::Copy;
  Rgb recordedFontColour_ = 0x000000;
  int recordedFontHeight_ = 0;
  std::uint32_t fontHandle_ = 0;
  Pixel current_{0, 0};
};

}  // namespace vorn
