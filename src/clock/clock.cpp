#include "clock/clock.h"

#include <cmath>
#include <numbers>

#include "render/primitives.h"

namespace vorn {

namespace {

constexpr double HourHand = 12.0;
constexpr double MinuteHand = 18.0;

// Hands turn clockwise from straight up; y grows downwards.
void DrawHands(DrawState& d, float x, float y, int hour, int minute) {
  constexpr double Pi = std::numbers::pi;
  const double a = Pi / 2 - (60.0 * hour + minute) * Pi / 360.0;
  const double b = Pi / 2 - minute * Pi / 30.0;
  DrawLine(d, x, y, static_cast<float>(x + HourHand * std::cos(a)),
           static_cast<float>(y - HourHand * std::sin(a)));
  DrawLine(d, x, y, static_cast<float>(x + MinuteHand * std::cos(b)),
           static_cast<float>(y - MinuteHand * std::sin(b)));
}

}  // namespace

void DrawClock(Workspace& ws, bool forced, float x, float y) {
  const double day = ws.host->TimeOfDay();
  // The hour is kept in single precision, which decides where the minute
  // rounds; the minute may then reach 60.
  const float t = static_cast<float>((day - std::floor(day)) * 24.0);
  const float whole = std::trunc(t);
  int hour = static_cast<int>(whole);
  // The difference of a float and its integer part, times 60, is exact in a double.
  const int minute = static_cast<int>(std::nearbyint((static_cast<double>(t) - whole) * 60.0));
  if (hour >= 12) hour -= 12;

  AppState& app = ws.app;
  if (!forced && hour == app.ClockHour && minute == app.ClockMinute) return;

  DrawState& d = ws.draw;
  SetDrawColor(d, White);
  DrawHands(d, x, y, app.ClockHour, app.ClockMinute);
  app.ClockHour = static_cast<std::uint16_t>(hour);
  app.ClockMinute = static_cast<std::uint16_t>(minute);

  SetDrawColor(d, Green);
  DrawHands(d, x, y, hour, minute);
  DrawCircle(d, x, y, ClockRadius);
  FillMarker(d, Green, x, y);
}

}  // namespace vorn
