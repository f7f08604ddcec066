#include "grafcet/chart_drawing.h"

#include <string>
#include <vector>

#include "grafcet/chart_lettering.h"
#include "grafcet/chart_text.h"
#include "model/cp1252.h"
#include "render/draw_state.h"
#include "render/primitives.h"

namespace vorn {

namespace {

using namespace chartsize;

constexpr int ParallelOverhang = 6;  // a double line reaches past its outer links
constexpr int NumberTop = 8;         // in the square

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

void Outline(ChartCanvas& canvas, const ChartBox& b, Rgb colour, std::string_view role) {
  const Pixel corners[] = {{b.x, b.y},
                           {b.Right() - 1, b.y},
                           {b.Right() - 1, b.Bottom() - 1},
                           {b.x, b.Bottom() - 1},
                           {b.x, b.y}};
  canvas.Polyline(corners, colour, role);
}

// An edge's arrow in a line of text at (x, y): a stem from near the top of
// the letters to their baseline, its head at the top (rising) or at the
// bottom (falling).
void EdgeArrow(ChartCanvas& canvas, int x, int y, bool rising, Rgb colour) {
  const int cx = x + EdgeArrowWidth(TextPixels) / 2;
  const int top = y + 2, bottom = y + TextPixels - 1;
  const Pixel stem[] = {{cx, top}, {cx, bottom}};
  canvas.Polyline(stem, colour, "edge");
  const int tip = rising ? top : bottom;
  const int base = rising ? top + 3 : bottom - 3;
  const Pixel head[] = {{cx, tip}, {cx + 2, base}, {cx - 2, base}};
  canvas.FilledPolygon(head, colour, "edge");
}

void Write(ChartCanvas& canvas, int x, int y, std::string_view utf8, Rgb colour,
           std::string_view role) {
  for (const TextPiece& piece : PiecesOf(utf8)) {
    if (piece.kind == TextPiece::Kind::Letters) {
      canvas.Text(x, y, TextPixels, piece.cp1252, colour, role);
      x += LettersWidth(piece.cp1252, TextPixels);
    } else {
      EdgeArrow(canvas, x, y, piece.kind == TextPiece::Kind::Rising, colour);
      x += EdgeArrowWidth(TextPixels);
    }
  }
}

void WriteMessage(ChartCanvas& canvas, const ChartBox& at, std::string_view utf8,
                  std::string_view role) {
  canvas.Text(at.x, at.y, MessagePixels, Utf8ToCp1252(utf8), Red, role);
}

const std::string* ProblemOf(const GrafcetProblems* problems, int transition) {
  if (!problems) return nullptr;
  const auto p = problems->receptivity.find(transition);
  return p == problems->receptivity.end() ? nullptr : &p->second;
}

const std::string* ProblemOf(const GrafcetProblems* problems, int step, int action) {
  if (!problems) return nullptr;
  const auto p = problems->action.find({step, action});
  return p == problems->action.end() ? nullptr : &p->second;
}

void DrawStep(ChartCanvas& canvas, const GrafcetPicture& picture, const StepPlace& place, int s) {
  const GrafcetStep& step = picture.chart->step[At(s)];
  const ChartBox& sq = place.square;
  Outline(canvas, sq, Black, "step");
  if (step.initial != 0) {
    const ChartBox inner{sq.x + InitialInset, sq.y + InitialInset, sq.width - 2 * InitialInset,
                         sq.height - 2 * InitialInset};
    Outline(canvas, inner, Black, "initial");
  }
  // The number above the middle, leaving room for the token under it.
  const std::string number = std::to_string(step.number);
  canvas.Text(sq.x + (sq.width - LettersWidth(number, TextPixels)) / 2, sq.y + NumberTop,
              TextPixels, number, Black, "step-number");
  if (picture.run && picture.run->active[At(s)] != 0)
    canvas.Disc({sq.x + sq.width / 2, sq.Bottom() - 2 - InitialInset - TokenRadius}, TokenRadius,
                Black, "token");
  if (place.actionCount == 0) return;
  const int middle = sq.y + sq.height / 2;
  const Pixel link[] = {{sq.Right() - 1, middle}, {place.actions[0].x, middle}};
  canvas.Polyline(link, Black, "action-link");
  for (int k = 0; k < place.actionCount; ++k) {
    const ChartBox& box = place.actions[At(k)];
    const std::string* problem = ProblemOf(picture.problems, s, k);
    Outline(canvas, box, Black, "action");
    const std::string_view text = TextOf(step.actions[At(k)]);
    Write(canvas, box.x + (box.width - PiecesWidth(PiecesOf(text), TextPixels)) / 2,
          box.y + (box.height - LineHeight(TextPixels)) / 2, text, problem ? Red : Black,
          "action-text");
    if (problem) WriteMessage(canvas, place.actionProblems[At(k)], *problem, "problem");
  }
}

void DrawTransition(ChartCanvas& canvas, const GrafcetPicture& picture,
                    const TransitionPlace& place, int t) {
  const GrafcetTransition& tr = picture.chart->transition[At(t)];
  const ChartBox& bar = place.bar;
  const Pixel corners[] = {{bar.x, bar.y},
                           {bar.Right() - 1, bar.y},
                           {bar.Right() - 1, bar.Bottom() - 1},
                           {bar.x, bar.Bottom() - 1}};
  canvas.FilledPolygon(corners, Black, "transition");
  canvas.Text(place.number.x, place.number.y, TextPixels, "(" + std::to_string(tr.number) + ")",
              Black, "transition-number");
  const std::string* problem = ProblemOf(picture.problems, t);
  Write(canvas, place.receptivity.x, place.receptivity.y, TextOf(tr.receptivity),
        problem ? Red : Black, "receptivity");
  if (problem) WriteMessage(canvas, place.problem, *problem, "problem");
}

void DrawLink(ChartCanvas& canvas, const ChartLink& link) {
  canvas.Polyline(link.points, Black, link.upward ? "link-up" : "link");
  if (!link.upward) return;
  const Pixel tip = link.arrowTip;
  const Pixel head[] = {{tip.x, tip.y},
                        {tip.x + ArrowHalfWidth, tip.y + ArrowLength},
                        {tip.x - ArrowHalfWidth, tip.y + ArrowLength}};
  canvas.FilledPolygon(head, Black, "arrow");
}

void DrawJoin(ChartCanvas& canvas, const ChartJoin& join) {
  if (!join.parallel) {
    const Pixel line[] = {{join.x1, join.y}, {join.x2, join.y}};
    canvas.Polyline(line, Black, "selection");
    return;
  }
  for (const int y : {join.y, join.y + DoubleLineGap}) {
    const Pixel line[] = {{join.x1 - ParallelOverhang, y}, {join.x2 + ParallelOverhang, y}};
    canvas.Polyline(line, Black, "parallel");
  }
}

}  // namespace

void DrawGrafcet(ChartCanvas& canvas, const GrafcetPicture& picture, const GrafcetLayout& layout) {
  if (!picture.chart) return;
  for (const ChartLink& link : layout.links) DrawLink(canvas, link);
  for (const ChartJoin& join : layout.joins) DrawJoin(canvas, join);
  for (std::size_t s = 1; s < layout.steps.size(); ++s)
    DrawStep(canvas, picture, layout.steps[s], static_cast<int>(s));
  for (std::size_t t = 1; t < layout.transitions.size(); ++t)
    DrawTransition(canvas, picture, layout.transitions[t], static_cast<int>(t));
  if (!picture.problems) return;
  for (std::size_t i = 0; i < layout.unknownNames.size(); ++i)
    WriteMessage(canvas, layout.unknownNames[i], UnknownNameText(picture.problems->unknownNames[i]),
                 "unknown-name");
}

void DrawGrafcet(Surface& surface, Pixel origin, const GrafcetPicture& picture,
                 const GrafcetLayout& layout) {
  SurfaceChartCanvas canvas(surface, origin);
  DrawGrafcet(canvas, picture, layout);
}

std::string GrafcetSvgBytes(const GrafcetPicture& picture) {
  const GrafcetProblems none;
  const GrafcetLayout layout =
      picture.chart ? LayOutGrafcet(*picture.chart, picture.problems ? *picture.problems : none)
                    : GrafcetLayout{};
  SvgChartCanvas canvas(layout.width, layout.height);
  DrawGrafcet(canvas, picture, layout);
  return canvas.Bytes();
}

}  // namespace vorn
