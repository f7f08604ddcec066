// A workspace drawing on a real bitmap, with a scripted host, a metafile, the
// picture side of the window over them and a private folder, for the picture
// exports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/circuit.h"
#include "picture/emf_surface.h"
#include "picture/qt_picture_desk.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "support/circuit_fixtures.h"
#include "support/gui_app.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "workspace/workspace.h"

namespace vorn::test {

// Texts on the bitmap need the GUI application before anything is drawn.
struct WithGuiApplication {
  WithGuiApplication() { EnsureGuiApplication(); }
};

class PictureTest : public ::testing::Test, private WithGuiApplication {
 protected:
  PictureTest() : host(ws.input) {
    ws.host = &host;
    ws.draw.DrawSurface = &bitmap;
    BuildFullSample(ws.circuit);
    // A pressurised power line and an active control line: screen colours.
    ws.circuit.powerLine[1].state = signal::On;
    ws.circuit.controlLine[1].state = signal::On;
    Redraw(ws.circuit, ws.draw, false);
  }

  const QImage& Screen() const { return bitmap.Image(); }

  TempDir dir;
  RasterSurface bitmap;
  Workspace ws;
  ScriptedHost host;
  EmfSurface metafile;
  // The window's pictures; a test of the paint program makes its own.
  QtPictureDesk pictures{bitmap.Image(), metafile, std::nullopt,
                         [](const std::string&, const std::vector<std::string>&) {
                           ADD_FAILURE() << "no paint program expected here";
                         }};
};

// The number of pixels of the picture whose colour is clearly red: much more
// red than green and blue.
inline int RedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110) ++n;
    }
  return n;
}

}  // namespace vorn::test
