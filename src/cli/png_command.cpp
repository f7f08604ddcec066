// png IN.vrn OUT.png [--zoom Z] [--bw]: the drawing bitmap after a full redraw
// of IN, at zoom Z (1.1 as at start-up by default), in colour or black and white.
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "picture/picture_export.h"
#include "picture/raster_surface.h"
#include "render/draw_state.h"
#include "render/redraw.h"

namespace vorn::cli {

namespace {

struct PngOptions {
  std::string in;
  std::string out;
  float zoom = StartZoom;
  bool blackAndWhite = false;
};

bool ParseZoom(const std::string& text, float& zoom) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, zoom);  // locale-independent
  return result.ec == std::errc() && result.ptr == end && std::isfinite(zoom) && zoom > 0;
}

// Reads --zoom's value at a[i + 1], moving i on to it; a missing or wrong
// value is said on standard error.
bool ReadZoom(Args a, std::size_t& i, float& zoom) {
  if (++i >= a.size()) {
    std::cerr << "vorn-cli png : --zoom demande une valeur\n";
    return false;
  }
  if (!ParseZoom(a[i], zoom)) {
    std::cerr << "vorn-cli png : valeur de --zoom invalide « " << a[i] << " »\n";
    return false;
  }
  return true;
}

bool ParseOptions(Args args, PngOptions& options) {
  const auto files = Operands(args, [&options](Args a, std::size_t& i) {
    if (a[i] == "--bw") {
      options.blackAndWhite = true;
      return true;
    }
    return a[i] == "--zoom" && ReadZoom(a, i, options.zoom);
  });
  if (!files || files->size() != 2) return false;
  options.in = (*files)[0];
  options.out = (*files)[1];
  return true;
}

}  // namespace

int Png(Args args) {
  PngOptions options;
  if (!ParseOptions(args, options)) return ExitUsage;
  auto circuit = std::make_unique<Circuit>();
  if (!LoadInput(options.in, *circuit)) return ExitFileError;
  if (auto refusal = OutputRefusal(options.out)) return ReportCannotCreate(options.out, *refusal);

  const DrawingApplication app;

  RasterSurface surface;
  DrawState d;
  d.DrawSurface = &surface;
  d.ZoomFactor = options.zoom;
  Redraw(*circuit, d, options.blackAndWhite);

  return WritePictureFile(options.out,
                          surface.Complete() ? PngFileBytes(surface.Image()) : std::nullopt);
}

}  // namespace vorn::cli
