// Runs an action that must not wait on a named pipe, on a thread of its own.
// If it is still running after a second, the pipe is opened for writing and
// closed again, which ends any wait on it, so that the test reports the
// failure instead of hanging.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

namespace vorn::test {

template <class Action>
bool FinishesWithoutWaitingOn(const std::string& pipe, Action action) {
  std::future<void> done = std::async(std::launch::async, action);
  if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready) return true;
  while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) close(writer);
  }
  return false;
}

}  // namespace vorn::test
