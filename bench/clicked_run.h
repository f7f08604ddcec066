// A run through run mode's clicks, drawn and recorded, as vorn-cli drives it.
#pragma once

#include <memory>
#include <vector>

#include "edit/pick.h"
#include "picture/raster_surface.h"
#include "sim/step_record.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"

namespace vorn::bench {

struct ClickedRun {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  RasterSurface surface;
  HeadlessHost host;
  std::unique_ptr<StepRecorder> recorder;

  // The circuit `build` makes, run mode entered, the clicks `first`, then
  // `steps` clicks on the clock, and run mode left.
  ClickedRun(void (*build)(Circuit&), const std::vector<PickResult>& first, int steps);
};

}  // namespace vorn::bench
