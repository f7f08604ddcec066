/*
 * Chains single-shot timers: each runs its action and then arms the next, so a delay counts from
 * the end of the action before.
 */
#include "support/timed_script.h"

#include <QTimer>

namespace vorn::test {

void TimedScript::Start(QObject* context, std::vector<Timed> actions) {
  context_ = context;
  actions_ = std::move(actions);
  next_ = 0;
  RunNext();
}

void TimedScript::RunNext() {
  if (next_ >= actions_.size()) return;
  const Timed& action = actions_[next_++];
  QTimer::singleShot(action.first, context_, [this, &action] {
    action.second();
    RunNext();
  });
}

}  // namespace vorn::test
