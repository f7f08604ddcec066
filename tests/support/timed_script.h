// Drives a window from its own event loop, where a tool or run mode waits:
// actions run one after the other, each a given time after the one before.
// Each returns at once, so that the waiting loop reads what it did before
// the next one.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class QObject;

namespace vorn::test {

class TimedScript {
 public:
  using Timed = std::pair<int, std::function<void()>>;  // milliseconds, action

  // Starts the actions; they stop when `context` is destroyed.
  void Start(QObject* context, std::vector<Timed> actions);

 private:
  void RunNext();

  QObject* context_ = nullptr;
  std::vector<Timed> actions_;
  std::size_t next_ = 0;
};

}  // namespace vorn::test
