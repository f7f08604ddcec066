/*
 * Plays a scripted run mode session on a workspace of its own, sending each click to the drawing
 * view and the step recorder together, and keeps the recorder for its caller.
 */
#include "clicked_run.h"

#include "run/run_mode.h"
#include "run/run_view.h"

namespace vorn::bench {

ClickedRun::ClickedRun(void (*build)(Circuit&), const std::vector<PickResult>& first, int steps) {
  build(ws->circuit);
  ws->draw.DrawSurface = &surface;
  ws->host = &host;
  RunView view(ws->circuit, ws->draw, host);
  recorder = std::make_unique<StepRecorder>(ws->circuit);
  ObserverPair both(view, *recorder);
  EnterRunMode(*ws, both);
  for (const PickResult& click : first) RunClick(*ws, both, click);
  for (int i = 0; i < steps; ++i) RunClick(*ws, both, {pick::Clock, 255});
  LeaveRunMode(*ws);
}

}  // namespace vorn::bench
