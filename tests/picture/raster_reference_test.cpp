// The drawing bitmap paints straight into the image's memory with loops of
// its own; the plain painter kept in the tests (ReferenceRasterSurface) works
// every figure out pixel by pixel. Both must give the same bytes: for any
// figure on any picture, for whole circuits at every zoom and in both colour
// modes, and after every click of a run.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/table_info.h"
#include "picture/raster_surface.h"
#include "picture/reference_raster_surface.h"
#include "render/redraw.h"
#include "run/run_mode.h"
#include "run/run_view.h"
#include "support/gui_app.h"
#include "support/image_difference.h"
#include "support/random_circuit.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"

namespace vorn::test {
namespace {

int Uniform(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Calls one random surface operation on both surfaces. Coordinates run a
// little past the bitmap on every side, and now and then very far.
class FigureMaker {
 public:
  FigureMaker(std::mt19937& rng, int width, int height) : rng_(rng), w_(width), h_(height) {}

  void Apply(Surface& a, Surface& b) {
    const int what = Uniform(rng_, 0, 99);
    if (what < 10) {
      const Rgb colour = Colour();
      a.SetPenColor(colour);
      b.SetPenColor(colour);
    } else if (what < 20) {
      constexpr PenStyle Styles[] = {PenStyle::Solid, PenStyle::Dot, PenStyle::DashDot};
      const PenStyle style = Styles[Uniform(rng_, 0, 2)];
      const int width = Uniform(rng_, 0, 3);
      a.SetPenStyle(style, width);
      b.SetPenStyle(style, width);
    } else if (what < 26) {
      const PenMode mode = Uniform(rng_, 0, 1) ? PenMode::Copy : PenMode::Invert;
      a.SetPenMode(mode);
      b.SetPenMode(mode);
    } else if (what < 32) {
      const Rgb colour = Colour();
      const bool solid = Uniform(rng_, 0, 1) != 0;
      a.SetBrush(colour, solid);
      b.SetBrush(colour, solid);
    } else if (what < 40) {
      const Pixel p = Point();
      a.MoveTo(p.x, p.y);
      b.MoveTo(p.x, p.y);
    } else if (what < 75) {
      const Pixel p = LineEnd();
      a.LineTo(p.x, p.y);
      b.LineTo(p.x, p.y);
    } else if (what < 92) {
      std::vector<Pixel> points = Polygon();
      a.Polygon(points.data(), static_cast<int>(points.size()));
      b.Polygon(points.data(), static_cast<int>(points.size()));
    } else {
      const Pixel p = Point(), q = Point();
      a.Ellipse(p.x, p.y, q.x, q.y);
      b.Ellipse(p.x, p.y, q.x, q.y);
    }
  }

 private:
  Rgb Colour() {
    constexpr Rgb Colours[] = {Black, White, 0x0000FF, 0xFF00FF, 0x808080, 0x123456};
    return Colours[Uniform(rng_, 0, 5)];
  }
  Pixel Point() {
    if (Uniform(rng_, 0, 40) == 0)
      return {Uniform(rng_, -(1 << 29), 1 << 29), Uniform(rng_, -(1 << 29), 1 << 29)};
    return {Uniform(rng_, -8, w_ + 8), Uniform(rng_, -8, h_ + 8)};
  }
  // Horizontal, vertical and diagonal lines as well as any.
  Pixel LineEnd() {
    const int kind = Uniform(rng_, 0, 3);
    Pixel p = Point();
    if (kind == 0) p.y = last_.y;
    if (kind == 1) p.x = last_.x;
    if (kind == 2) {
      const int d = Uniform(rng_, -w_, w_);
      p = {last_.x + d, last_.y + (Uniform(rng_, 0, 1) ? d : -d)};
    }
    last_ = p;
    return p;
  }
  std::vector<Pixel> Polygon() {
    if (Uniform(rng_, 0, 1) == 0) {  // a box, as the filled squares are
      const Pixel p = Point();
      const Pixel q{p.x + Uniform(rng_, -6, 6), p.y + Uniform(rng_, -6, 6)};
      if (Uniform(rng_, 0, 1) == 0) return {{p.x, q.y}, {q.x, q.y}, {q.x, p.y}, {p.x, p.y}};
      return {{p.x, p.y}, {p.x, q.y}, {q.x, q.y}, {q.x, p.y}};
    }
    std::vector<Pixel> points(static_cast<std::size_t>(Uniform(rng_, 1, 6)));
    for (Pixel& p : points) p = Point();
    return points;
  }

  std::mt19937& rng_;
  int w_, h_;
  Pixel last_{0, 0};
};

TEST(RasterReference, RandomFiguresPaintTheSameBytes) {
  constexpr int W = 48, H = 36;  // a small bitmap: the edges are everywhere
  std::mt19937 rng(16);
  for (int picture = 0; picture < 300; ++picture) {
    RasterSurface fast(W, H);
    ReferenceRasterSurface plain(W, H);
    // A picture of every colour underneath, for the inverting figures.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const QRgb colour = qRgb((x * 37) & 0xFF, (y * 53) & 0xFF, (x * y) & 0xFF);
        fast.Image().setPixel(x, y, colour);
        plain.Image().setPixel(x, y, colour);
      }
    FigureMaker figures(rng, W, H);
    for (int figure = 0; figure < 60; ++figure) {
      figures.Apply(fast, plain);
      ASSERT_EQ(fast.Image(), plain.Image())
          << "picture " << picture << ", figure " << figure << ": "
          << FirstDifference(fast.Image(), plain.Image());
    }
  }
}

// Texts of every font height, with and without their box, over every edge of
// a small bitmap and now and then very far, among other figures: each is laid
// out on a scratch bitmap over the part of the picture it may reach, which
// must paint what painting it on the picture itself paints, letters reaching
// above their box included.
TEST(RasterReference, RandomTextsPaintTheSameBytes) {
  EnsureGuiApplication();
  constexpr int W = 64, H = 40;
  const char* const texts[] = {"\xC9t\xE9 &",
                               "V\xE9rin A",
                               "Ag|jy",
                               "W",
                               "Pas 12345",
                               "\xC7"
                               "a"};
  constexpr int heights[] = {-8, -11, 13, 0, 24, -40, 3};
  std::mt19937 rng(1620);
  for (int picture = 0; picture < 60; ++picture) {
    RasterSurface fast(W, H);
    ReferenceRasterSurface plain(W, H);
    FigureMaker figures(rng, W, H);
    for (int figure = 0; figure < 40; ++figure) {
      if (Uniform(rng, 0, 2) != 0) {
        figures.Apply(fast, plain);
        continue;
      }
      const int height = heights[Uniform(rng, 0, 6)];
      const bool boxed = Uniform(rng, 0, 1) != 0;
      const Rgb colour = Uniform(rng, 0, 1) ? 0x0000FF : 0x123456;
      const bool far = Uniform(rng, 0, 20) == 0;
      const int x = far ? Uniform(rng, -(1 << 29), 1 << 29) : Uniform(rng, -70, W + 4);
      const int y = far ? Uniform(rng, -(1 << 29), 1 << 29) : Uniform(rng, -45, H + 4);
      const char* text = texts[Uniform(rng, 0, 5)];
      for (Surface* s : {static_cast<Surface*>(&fast), static_cast<Surface*>(&plain)}) {
        s->SetFontHeight(height);
        s->SetFontColor(colour);
        s->SetBrush(0x00FF00, boxed);
        s->TextOut(x, y, text);
      }
      ASSERT_EQ(fast.Image(), plain.Image())
          << "picture " << picture << ", text \"" << text << "\" at " << x << "," << y << " height "
          << height << ": " << FirstDifference(fast.Image(), plain.Image());
    }
    EXPECT_TRUE(fast.Complete());
  }
}

// The zooms a user reaches with the magnifier from the start, both ways.
float RandomZoom(std::mt19937& rng) {
  float zoom = StartZoom;
  const int steps = Uniform(rng, -3, 8);
  for (int i = 0; i < std::abs(steps); ++i)
    zoom = static_cast<float>(steps > 0 ? zoom * 1.1 : zoom / 1.1);
  return zoom;
}

TEST(RasterReference, RandomCircuitsRedrawTheSameBytes) {
  EnsureGuiApplication();
  std::mt19937 rng(1616);
  auto c = std::make_unique<Circuit>();
  RasterSurface fast;
  ReferenceRasterSurface plain;
  for (int trial = 0; trial < 60; ++trial) {
    BuildRandomCircuit(rng, *c);
    const float zoom = RandomZoom(rng);
    const bool blackAndWhite = trial % 3 == 0;
    for (Surface* surface : {static_cast<Surface*>(&fast), static_cast<Surface*>(&plain)}) {
      DrawState d;
      d.ZoomFactor = zoom;
      d.DrawSurface = surface;
      Redraw(*c, d, blackAndWhite);
    }
    ASSERT_EQ(fast.Image(), plain.Image()) << "circuit " << trial << ", zoom " << zoom << ": "
                                           << FirstDifference(fast.Image(), plain.Image());
  }
}

// Run mode on one surface: its own workspace, host and view.
template <class Bitmap>
struct Runner {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  Bitmap bitmap;
  HeadlessHost host;
  RunView view{ws->circuit, ws->draw, host};

  Runner(const Circuit& c, float zoom, bool drawnFirst) {
    ws->circuit = c;
    ws->draw.DrawSurface = &bitmap;
    ws->draw.ZoomFactor = zoom;
    ws->host = &host;
    if (drawnFirst) Redraw(ws->circuit, ws->draw, false);
  }
};

PickResult RandomClick(std::mt19937& rng, const Circuit& c) {
  const int kind = Uniform(rng, 0, 9);
  if (kind == 0 && c.valve.count > 0)
    return {pick::Valve, static_cast<std::int16_t>(Uniform(rng, 1, c.valve.count))};
  if (kind == 1 && c.controlElement.count > 0)
    return {pick::ControlElement,
            static_cast<std::int16_t>(Uniform(rng, 1, c.controlElement.count))};
  return ClockPick;
}

TEST(RasterReference, RunsPaintTheSameBytesAfterEveryClick) {
  EnsureGuiApplication();
  std::mt19937 rng(160);
  auto c = std::make_unique<Circuit>();
  for (int trial = 0; trial < 200; ++trial) {
    BuildRandomCircuit(rng, *c);
    const float zoom = RandomZoom(rng);
    Runner<RasterSurface> fast(*c, zoom, trial % 2 == 0);
    Runner<ReferenceRasterSurface> plain(*c, zoom, trial % 2 == 0);
    EnterRunMode(*fast.ws, fast.view);
    EnterRunMode(*plain.ws, plain.view);
    const int clicks = Uniform(rng, 1, 12);
    for (int click = 0; click < clicks; ++click) {
      const PickResult picked = RandomClick(rng, *c);
      RunClick(*fast.ws, fast.view, picked);
      RunClick(*plain.ws, plain.view, picked);
      ASSERT_EQ(fast.bitmap.Image(), plain.bitmap.Image())
          << "circuit " << trial << ", click " << click << ": "
          << FirstDifference(fast.bitmap.Image(), plain.bitmap.Image());
    }
    LeaveRunMode(*fast.ws);
    LeaveRunMode(*plain.ws);
    ASSERT_EQ(fast.bitmap.Image(), plain.bitmap.Image()) << "circuit " << trial << " after the run";
    ASSERT_EQ(SerializeCircuit(fast.ws->circuit), SerializeCircuit(plain.ws->circuit))
        << "circuit " << trial;
  }
}

// The control passes of a step as the simulation reports them, memory states
// and lamps changing now and then, early or late in a step: run mode leaves
// out the passes that repeat the ones before, which must leave the bytes of
// the bitmap after every pass as drawing every pass does.
TEST(RasterReference, ControlPassesLeftOutPaintTheSameBytes) {
  EnsureGuiApplication();
  std::mt19937 rng(1603);
  auto c = std::make_unique<Circuit>();
  for (int trial = 0; trial < 40; ++trial) {
    BuildRandomCircuit(rng, *c);
    // Memories and sequencers close together, so that their drawings overlap.
    for (int k = Uniform(rng, 1, 6); k > 0 && c->memory.count < limit::Memories; --k)
      AddMemory(*c, 1, static_cast<float>(Uniform(rng, 40, 200)),
                static_cast<float>(Uniform(rng, 40, 160)));
    for (int k = Uniform(rng, 0, 2); k > 0 && c->sequencer.count < limit::Sequencers; --k)
      AddSequencer(*c, static_cast<std::uint8_t>(Uniform(rng, 2, 8)),
                   static_cast<float>(Uniform(rng, 40, 200)),
                   static_cast<float>(Uniform(rng, 60, 180)));
    const float zoom = RandomZoom(rng);
    Runner<RasterSurface> fast(*c, zoom, true);
    Runner<ReferenceRasterSurface> plain(*c, zoom, true);
    for (int step = 0; step < 4; ++step) {
      // Each memory and sequencer changes at most once in a step, at a pass
      // of its own.
      std::vector<int> memoryChange(static_cast<std::size_t>(c->memory.count + 1));
      for (int& pass : memoryChange) pass = Uniform(rng, 0, 24);
      std::vector<int> lampChange(static_cast<std::size_t>(c->sequencer.count + 1));
      for (int& pass : lampChange) pass = Uniform(rng, 0, 24);
      for (int pass = 0; pass < 16; ++pass) {
        for (int i = 1; i <= c->memory.count; ++i) {
          if (memoryChange[static_cast<std::size_t>(i)] == pass) {
            const auto position =
                static_cast<std::uint8_t>(3 - fast.ws->circuit.memory[i].position);
            fast.ws->circuit.memory[i].position = position;
            plain.ws->circuit.memory[i].position = position;
          }
          fast.view.MemoryUpdated(i);
          plain.view.MemoryUpdated(i);
        }
        for (int i = 1; i <= c->sequencer.count; ++i) {
          if (lampChange[static_cast<std::size_t>(i)] == pass && c->sequencer[i].stepCount > 0) {
            Sequencer& q = fast.ws->circuit.sequencer[i];
            const auto next = static_cast<std::uint8_t>(q.currentStep % q.stepCount + 1);
            q.currentStep = next;
            plain.ws->circuit.sequencer[i].currentStep = next;
          }
          fast.view.SequencerUpdated(i);
          plain.view.SequencerUpdated(i);
        }
        fast.view.ControlPassEnded(pass == 15);
        plain.view.ControlPassEnded(pass == 15);
        ASSERT_EQ(fast.bitmap.Image(), plain.bitmap.Image())
            << "circuit " << trial << ", step " << step << ", pass " << pass << ": "
            << FirstDifference(fast.bitmap.Image(), plain.bitmap.Image());
      }
      fast.view.SignalsPropagated();
      plain.view.SignalsPropagated();
    }
  }
}

}  // namespace
}  // namespace vorn::test
