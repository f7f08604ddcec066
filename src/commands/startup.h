// The start-up of the main window: the drawing state, an empty circuit or the
// file named on the command line, and the first full redraw.
#pragma once

#include <string>
#include <vector>

#include "render/surface.h"
#include "workspace/workspace.h"

namespace vorn {

// The first argument with its extension replaced by ".VRN" (appended when the
// name has none). On a file system that tells case apart, when that exact file
// does not exist but one differing only in the case of its extension does, the
// existing one is returned, so that "vorn plan.vrn" opens plan.vrn.
std::string CommandLineCircuitPath(const std::string& argument);

// Runs the start-up sequence on `ws` with `surface` as the drawing bitmap and
// `args` the command-line arguments without the program name. Returns the
// window caption: "VORN <file name>" when a command-line file was opened,
// "Vorn" otherwise.
std::string StartUp(Workspace& ws, Surface& surface, const std::vector<std::string>& args);

}  // namespace vorn
