// The phase diagram laid out on a lesson sheet, before anything is painted:
// a run that fits readably keeps the layout it always had; a longer one shows
// its last steps at a readable size and says which; tracks too many for a
// page are spread over pages; and the canvas that places a page's rows cuts,
// moves and stretches the drawing as the layout says.
#include "diagram/sheet_diagram_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "diagram/diagram_canvas.h"
#include "diagram/diagram_drawing.h"
#include "diagram/diagram_labels.h"
#include "diagram/placed_rows_canvas.h"
#include "model/constructors.h"

namespace vorn {
namespace {

// The room of an A4 page in landscape, in the sheet's pixels: beside the
// circuit (the right third) and a page of its own, headings included.
constexpr SheetArea Beside{337.3, 598.1};
constexpr SheetArea OwnPage{1026.9, 598.1};

struct Tracks {
  int cylinders = 0, valves = 0, buttons = 0, switches = 0, memories = 0, sequencers = 0;
  int Count() const { return cylinders + valves + buttons + switches + memories + sequencers; }
};

// A circuit with those tracks, and the record of its run so far (no step).
struct TrackedRun {
  explicit TrackedRun(const Tracks& t) : c(std::make_unique<Circuit>()) {
    ResetCircuit(*c);
    for (int k = 0; k < t.cylinders; ++k) AddCylinder(*c, cylinderkind::DoubleActing, 100, 60);
    for (int k = 0; k < t.valves; ++k)
      AddValve(*c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, 80, 160, 1);
    for (int k = 0; k < t.buttons; ++k) AddControlElement(*c, elementkind::PushButton, 1, 60, 400);
    for (int k = 0; k < t.switches; ++k)
      AddControlElement(*c, elementkind::RollerSwitch, 1, 200, 400);
    for (int k = 0; k < t.memories; ++k) AddMemory(*c, 1, 300, 400);
    for (int k = 0; k < t.sequencers; ++k) AddSequencer(*c, 4, 400, 400);
    record = std::make_unique<StepRecord>(*c);
  }
  std::unique_ptr<Circuit> c;
  std::unique_ptr<StepRecord> record;
};

// The tracks of the sequencer lesson, and of the largest circuit the
// benchmarks build (97 tracks).
constexpr Tracks Lesson{.cylinders = 2, .valves = 2, .buttons = 1, .switches = 4, .sequencers = 1};
constexpr Tracks Crowded{
    .cylinders = 26, .valves = 21, .buttons = 18, .switches = 9, .memories = 19, .sequencers = 4};

// What the sheet always did: every step, the fitting step width, as large as
// the room allows keeping the proportions, up to twice the size.
double WholeScale(int steps, const DiagramTrackRows& rows, SheetArea area) {
  const int width = DiagramWidth(steps, FittingStepWidth(steps, static_cast<int>(area.width)));
  return std::min(2.0,
                  std::min(area.width / width, (area.height - SheetHeadingHeight) / rows.height));
}

// The tracks a page shows: those whose top row lies in its first range.
std::vector<int> TracksOn(const SheetDiagramPage& page, const DiagramTrackRows& rows) {
  std::vector<int> shown;
  for (std::size_t k = 0; k < rows.trackTops.size(); ++k)
    if (rows.trackTops[k] >= page.rows[0].from && rows.trackTops[k] < page.rows[0].to)
      shown.push_back(static_cast<int>(k));
  return shown;
}

TEST(SheetDiagramLayout, ReadableRunsAsAlwaysLongerOnesTheirLastStepsTracksOverPages) {
  struct Case {
    const char* what;
    Tracks tracks;
    int steps;
    DiagramPlace wanted;
    bool asAlways;  // laid out as the sheet always did
    DiagramPlace place;
    int firstStep;
    int pages;
    std::string caption;  // of the first page
  };
  const std::string nbsp = "\xA0";
  // Beside the circuit, at 3 pixels a step, 109 steps take 140 + 108 x 3 =
  // 464 pixels, which 337.3 pixels show at 0.727: the readable scale. A step
  // more, and the readable scale shows 105 steps, leaving room for the last
  // number (24 pixels, 11 beyond the margin): (337.3 / 0.7268 - 140 - 11) / 3
  // = 104.4 steps from the first. With six digits, 35 pixels for the last
  // number: 97 steps beside, 413 on a page of its own (1026.9 pixels). 97
  // tracks take 3,810 pixels, which a page shows at 0.15; at the readable
  // scale they take six pages, where 421 steps fit.
  const std::vector<Case> cases = {
      {"few steps", Lesson, 29, DiagramPlace::BesideCircuit, true, DiagramPlace::BesideCircuit, 0,
       1, ""},
      {"few steps, own page", Lesson, 29, DiagramPlace::OwnPage, true, DiagramPlace::OwnPage, 0, 1,
       ""},
      {"exactly the limit", Lesson, 109, DiagramPlace::BesideCircuit, true,
       DiagramPlace::BesideCircuit, 0, 1, ""},
      {"a step beyond", Lesson, 110, DiagramPlace::BesideCircuit, false,
       DiagramPlace::BesideCircuit, 5, 1, "pas 5 \xE0 109"},
      {"many steps", Lesson, 100001, DiagramPlace::BesideCircuit, false,
       DiagramPlace::BesideCircuit, 100001 - 97, 1,
       "pas 99" + nbsp + "904 \xE0 100" + nbsp + "000"},
      {"many steps, own page", Lesson, 100001, DiagramPlace::OwnPage, false, DiagramPlace::OwnPage,
       100001 - 413, 1, "pas 99" + nbsp + "588 \xE0 100" + nbsp + "000"},
      {"many tracks", Crowded, 30, DiagramPlace::OwnPage, false, DiagramPlace::OwnPage, 0, 6,
       "partie 1 sur 6"},
      {"many tracks beside go to pages of their own", Crowded, 30, DiagramPlace::BesideCircuit,
       false, DiagramPlace::OwnPage, 0, 6, "partie 1 sur 6"},
      {"many tracks, exactly the steps that fit", Crowded, 421, DiagramPlace::OwnPage, false,
       DiagramPlace::OwnPage, 0, 6, "partie 1 sur 6"},
      {"many tracks, a step more", Crowded, 422, DiagramPlace::OwnPage, false,
       DiagramPlace::OwnPage, 1, 6, "pas 1 \xE0 421, partie 1 sur 6"},
      {"many tracks and many steps", Crowded, 100001, DiagramPlace::OwnPage, false,
       DiagramPlace::OwnPage, 100001 - 413, 6,
       "pas 99" + nbsp + "588 \xE0 100" + nbsp + "000, partie 1 sur 6"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const TrackedRun run(k.tracks);
    const DiagramTrackRows rows = TrackRowsOf(*run.record);
    const SheetDiagramLayout layout = LayOutSheetDiagram(k.steps, rows, k.wanted, Beside, OwnPage);
    EXPECT_EQ(layout.place, k.place);
    EXPECT_EQ(layout.view.firstStep, k.firstStep);
    ASSERT_EQ(static_cast<int>(layout.pages.size()), k.pages);
    EXPECT_EQ(layout.pages[0].caption, k.caption);
    const SheetArea area = layout.place == DiagramPlace::BesideCircuit ? Beside : OwnPage;

    // Letters never below the readable size; the picture within its room.
    EXPECT_GE(layout.scale, DiagramMinReadableScale);
    EXPECT_LE(layout.view.width * layout.scale, area.width + 1e-9);
    for (const SheetDiagramPage& page : layout.pages)
      EXPECT_LE(layout.plotTop + page.height * layout.scale, area.height + 1e-9);

    if (k.asAlways) {
      EXPECT_DOUBLE_EQ(layout.scale, WholeScale(k.steps, rows, area));
      EXPECT_EQ(layout.view.stepWidth, FittingStepWidth(k.steps, static_cast<int>(area.width)));
      EXPECT_EQ(layout.view.numberSpacing, DiagramView{}.numberSpacing);
      EXPECT_EQ(layout.plotTop, SheetHeadingHeight);
      EXPECT_EQ(layout.pages[0].rows, (std::vector<PlacedRows>{{0, rows.height, 0, 1}}));
      EXPECT_EQ(layout.pages[0].height, rows.height);
      continue;
    }
    EXPECT_LT(WholeScale(k.steps, rows, area), DiagramMinReadableScale);
    EXPECT_DOUBLE_EQ(layout.scale, DiagramMinReadableScale);
    EXPECT_EQ(layout.plotTop, SheetHeadingHeight + SheetCaptionHeight);
    // The plot fills the width: a step more would not fit.
    EXPECT_GT((layout.view.width + layout.view.stepWidth) * layout.scale, area.width);
    // The last step is shown with room for its number, the widest, which
    // also fits between two numbered steps.
    const int shown = k.steps - layout.view.firstStep;
    const int numberWidth = 8 * static_cast<int>(std::to_string(k.steps - 1).size());
    EXPECT_GE(layout.view.width - DiagramWidth(shown, layout.view.stepWidth),
              numberWidth - 3 - DiagramTopMargin);
    EXPECT_GE(layout.view.numberSpacing, numberWidth);
    if (k.pages == 1) {
      // One page: the tracks stretched to fill it, to twice their size at most.
      const double filled = layout.plotTop + layout.pages[0].height * layout.scale;
      const double stretch = layout.pages[0].rows[0].stretch;
      EXPECT_TRUE(filled > area.height - 2 || stretch * layout.scale == DiagramMaxSheetScale)
          << filled << " of " << area.height;
      continue;
    }
    // Several pages: each track on exactly one, in order, each page with
    // the step axis under its tracks and its part in the caption.
    std::vector<int> all;
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      const SheetDiagramPage& page = layout.pages[p];
      ASSERT_EQ(page.rows.size(), 2u);
      EXPECT_EQ(page.rows[0].stretch, 1);
      EXPECT_EQ(page.rows[1].from, rows.axisTop);
      EXPECT_EQ(page.rows[1].at, page.rows[0].at + page.rows[0].to - page.rows[0].from);
      const std::string part =
          "partie " + std::to_string(p + 1) + " sur " + std::to_string(layout.pages.size());
      EXPECT_NE(page.caption.find(part), std::string::npos) << page.caption;
      const std::vector<int> on = TracksOn(page, rows);
      EXPECT_FALSE(on.empty());
      all.insert(all.end(), on.begin(), on.end());
    }
    ASSERT_EQ(static_cast<int>(all.size()), k.tracks.Count());
    for (int t = 0; t < k.tracks.Count(); ++t) EXPECT_EQ(all[static_cast<std::size_t>(t)], t);
    // The pages but the last are full: the next track would not fit.
    for (std::size_t p = 0; p + 1 < layout.pages.size(); ++p) {
      const int next = TracksOn(layout.pages[p + 1], rows).front();
      const int nextBottom = next + 1 < k.tracks.Count()
                                 ? rows.trackTops[static_cast<std::size_t>(next + 1)]
                                 : rows.axisTop;
      const double withNext =
          layout.pages[p].height + nextBottom - rows.trackTops[static_cast<std::size_t>(next)];
      EXPECT_GT(layout.plotTop + withNext * layout.scale, area.height);
    }
  }
}

TEST(SheetDiagramLayout, TheCaptionNamesTheStepsWithNoBreakThousands) {
  const std::string nbsp = "\xA0";
  EXPECT_EQ(StepRangeCaption(0, 9), "pas 0 \xE0 9");
  EXPECT_EQ(StepRangeCaption(890, 999), "pas 890 \xE0 999");
  EXPECT_EQ(StepRangeCaption(999, 1000), "pas 999 \xE0 1" + nbsp + "000");
  EXPECT_EQ(StepRangeCaption(99801, 100000), "pas 99" + nbsp + "801 \xE0 100" + nbsp + "000");
  EXPECT_EQ(StepRangeCaption(1234567, 2000000000), "pas 1" + nbsp + "234" + nbsp + "567 \xE0 2" +
                                                       nbsp + "000" + nbsp + "000" + nbsp + "000");
}

// Each track's top row is where the drawing cuts the tracks apart with a
// grey line across the picture, and the rows end with the drawing.
TEST(SheetDiagramLayout, TheTrackRowsAreTheDrawingsOwn) {
  struct Cuts final : DiagramCanvas {
    void Polyline(std::span<const Pixel> p, Rgb, int, bool, std::string_view role) override {
      if (role == "grid" && p.size() == 2 && p[0].x == 0 && p[0].y == p[1].y) ys.push_back(p[0].y);
    }
    void FilledPolygon(std::span<const Pixel>, Rgb) override {}
    void Text(int, int, std::string_view, Rgb) override {}
    std::vector<int> ys;
  };
  TrackedRun run(Lesson);
  run.record->Append(*run.c, {});
  const DiagramTrackRows rows = TrackRowsOf(*run.record);
  EXPECT_EQ(rows.height, DiagramHeight(*run.record));
  ASSERT_EQ(rows.trackTops.size(), 10u);
  Cuts cuts;
  DrawDiagram(cuts, *run.record, LabelTracks(*run.c, *run.record), WholeDiagram(*run.record));
  std::vector<int> expected(rows.trackTops.begin() + 1, rows.trackTops.end());
  expected.push_back(rows.axisTop);
  EXPECT_EQ(cuts.ys, expected);
  EXPECT_EQ(rows.trackTops.front(), DiagramTopMargin);
}

// The numbered steps stay as far apart as the view asks.
TEST(SheetDiagramLayout, TheNumberedStepsKeepTheirSpacing) {
  struct Numbers final : DiagramCanvas {
    void Polyline(std::span<const Pixel>, Rgb, int, bool, std::string_view) override {}
    void FilledPolygon(std::span<const Pixel>, Rgb) override {}
    void Text(int x, int, std::string_view t, Rgb) override {
      if (!t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos)
        xs.push_back(x);
    }
    std::vector<int> xs;
  };
  TrackedRun run(Tracks{.cylinders = 1});
  for (int s = 0; s < 300; ++s) run.record->Append(*run.c, {});
  for (int spacing : {30, 54}) {
    SCOPED_TRACE(spacing);
    DiagramView view{.stepWidth = 3, .width = DiagramWidth(300, 3), .height = 200};
    view.numberSpacing = spacing;
    Numbers numbers;
    DrawDiagram(numbers, *run.record, LabelTracks(*run.c, *run.record), view);
    ASSERT_GE(numbers.xs.size(), 2u);
    EXPECT_GE(numbers.xs[1] - numbers.xs[0], spacing);
    EXPECT_LT(numbers.xs[1] - numbers.xs[0], 3 * spacing);
  }
}

using Point = std::pair<int, int>;

std::vector<Point> PointsOf(std::span<const Pixel> p) {
  std::vector<Point> points;
  for (const Pixel& q : p) points.emplace_back(q.x, q.y);
  return points;
}

struct Figure {
  char kind;  // 'l'ine, 'p'olygon, 't'ext
  std::vector<Point> points;
  std::string text;
  bool operator==(const Figure&) const = default;
};

class Figures final : public DiagramCanvas {
 public:
  void Polyline(std::span<const Pixel> p, Rgb, int, bool, std::string_view) override {
    drawn.push_back({'l', PointsOf(p), {}});
  }
  void FilledPolygon(std::span<const Pixel> p, Rgb) override {
    drawn.push_back({'p', PointsOf(p), {}});
  }
  void Text(int x, int y, std::string_view t, Rgb) override {
    drawn.push_back({'t', {{x, y}}, std::string(t)});
  }
  std::vector<Figure> drawn;
};

// Draws on a PlacedRowsCanvas over `ranges` what `draw` draws.
template <class Draw>
std::vector<Figure> Placed(std::vector<PlacedRows> ranges, Draw draw) {
  Figures figures;
  PlacedRowsCanvas placed(figures, std::move(ranges));
  draw(placed);
  return figures.drawn;
}

TEST(PlacedRowsCanvas, OneRangeOverTheWholeDrawingChangesNothing) {
  TrackedRun run(Lesson);
  for (int s = 0; s < 40; ++s)
    run.record->Append(*run.c, s % 7 == 0 ? std::vector<OperatedDevice>{{pick::ControlElement, 1}}
                                          : std::vector<OperatedDevice>{});
  const DiagramLabels labels = LabelTracks(*run.c, *run.record);
  const DiagramView view = WholeDiagram(*run.record);
  Figures direct;
  DrawDiagram(direct, *run.record, labels, view);
  const std::vector<Figure> placed = Placed({{0, view.height, 0, 1}}, [&](DiagramCanvas& c) {
    DrawDiagram(c, *run.record, labels, view);
  });
  EXPECT_EQ(placed, direct.drawn);
}

TEST(PlacedRowsCanvas, CutsMovesAndStretchesTheRowsOfEachRange) {
  // Rows 100 to 200 at row 10, three times as high (to row 310); rows 300 to
  // 340 at row 310.
  const std::vector<PlacedRows> ranges = {{100, 200, 10, 3}, {300, 340, 310, 1}};
  const auto one = [&](auto draw) { return Placed(ranges, draw); };
  using F = std::vector<Figure>;

  // A line down through both ranges is cut to each, in two pieces.
  EXPECT_EQ(one([](DiagramCanvas& c) {
              const Pixel line[] = {{5, 0}, {5, 400}};
              c.Polyline(line, 0, 1, false, "grid");
            }),
            (F{{'l', {{5, 10}, {5, 310}}, {}}, {'l', {{5, 310}, {5, 350}}, {}}}));
  // A track that leaves the range and comes back: two pieces; a slope is cut
  // where it crosses the range's edge.
  EXPECT_EQ(one([](DiagramCanvas& c) {
              const Pixel track[] = {{0, 150}, {10, 150}, {10, 250}, {20, 250}, {30, 150}};
              c.Polyline(track, 0, 1, false, "valve");
            }),
            (F{{'l', {{0, 160}, {10, 160}, {10, 310}}, {}}, {'l', {{25, 310}, {30, 160}}, {}}}));
  // Outside every range, or touching one at a single point: nothing.
  EXPECT_EQ(one([](DiagramCanvas& c) {
              const Pixel above[] = {{0, 20}, {50, 20}};
              c.Polyline(above, 0, 1, false, "grid");
              const Pixel touching[] = {{0, 250}, {0, 300}};
              c.Polyline(touching, 0, 1, false, "grid");
              c.Text(0, 250, "hors", 0);
              const Pixel mark[] = {{0, 50}, {4, 58}, {-4, 58}};
              c.FilledPolygon(mark, 0);
            }),
            F{});
  // A text goes by the middle of its line, which goes where that row goes,
  // the text at its own height: the middle of a text at row 144 is row 150.5,
  // placed at 10 + 3 x 50.5 = 161.5, so the text's top at 155. A figure goes
  // whole, by the middle of its height.
  EXPECT_EQ(one([&](DiagramCanvas& c) {
              c.Text(4, 144, "Verin", 0);
              c.Text(4, 320, "Pas", 0);
              const Pixel mark[] = {{40, 302}, {36, 310}, {44, 310}};
              c.FilledPolygon(mark, 0);
            }),
            (F{{'t', {{4, 155}}, "Verin"},
               {'t', {{4, 330}}, "Pas"},
               {'p', {{40, 312}, {36, 320}, {44, 320}}, {}}}));
}

}  // namespace
}  // namespace vorn
