// A tool waiting for the user blocks in the window's event loop: two seconds
// of waiting through the real host must cost next to no processor time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "shell/main_window.h"
#include "support/gui_app.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST(IdleCpu, AToolWaitingForTheUserDoesNotSpin) {
  test::EnsureWidgetApplication();
  MainWindow w({});
  w.show();
  QApplication::processEvents();  // showing and the first paint are not the wait
  Workspace& ws = w.workspace();

  constexpr int WaitMs = 2000;
  QTimer::singleShot(WaitMs, &w, [&] { QTest::keyClick(&w, Qt::Key_Escape); });
  EnterToolMode(ws);
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuSeconds();
  WaitForInput(ws);  // the wait every tool loop shares, on QtHost::ProcessEvents
  const double cpu = ProcessCpuSeconds() - cpuStart;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  LeaveToolMode(ws);

  std::printf("idle wait: %.3f s of processor time over %.3f s\n", cpu, wall);
  RecordProperty("idle_cpu_ms", static_cast<int>(cpu * 1000));
  EXPECT_TRUE(ws.input.RightButton);  // the Escape ended it, nothing else did
  EXPECT_GE(wall, 0.9 * WaitMs / 1000.0);
  // A busy loop would use about as much processor time as wall time.
  EXPECT_LT(cpu, 0.2);
}

}  // namespace
}  // namespace vorn
