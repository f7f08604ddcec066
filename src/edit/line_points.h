// The attachment points a line of one circuit can start or end on, as the
// line tool marks them and as a click searches them.
#pragma once

#include "workspace/workspace.h"

namespace vorn {

struct AttachPoint {
  float x;
  float y;
  LineEnd end;
};

// Draws a marker on every attachment point of the circuit and lists the
// points, in circuit units, in the workspace's marker list.
void MarkLinePoints(Workspace& ws, bool power);

// Walks the attachment points in search order; every point strictly nearer
// to (x, y) than best becomes the candidate and its distance the new best.
void SearchLinePoint(const Circuit& c, bool power, double x, double y, double& best,
                     AttachPoint& candidate);

}  // namespace vorn
