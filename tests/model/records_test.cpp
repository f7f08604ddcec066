/*
 * Checks the port coordinates and initial state of a cylinder added to a reset circuit.
 */
#include <gtest/gtest.h>

#include "model/circuit.h"
#include "model/constructors.h"

namespace vorn {
namespace {

TEST(Constructors, CylinderPorts) {
  Circuit c;
  ResetCircuit(c);
  AddCylinder(c, 1, 10, 30);
  ASSERT_EQ(c.cylinder.count, 1);
  // Slots are numbered from 1.
  const Cylinder& r = c.cylinder[1];
  // Both ports sit 30.6 below the given 30, at 7.8 and 148.2 right of 10.
  EXPECT_FLOAT_EQ(r.pointX[1], 17.8f);
  EXPECT_FLOAT_EQ(r.pointY[1], 60.6f);
  EXPECT_FLOAT_EQ(r.pointX[2], 158.2f);
  EXPECT_FLOAT_EQ(r.pointY[2], 60.6f);
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(r.kind, 1);
}

}  // namespace
}  // namespace vorn
