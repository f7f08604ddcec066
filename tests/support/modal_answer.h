// Answering the modal dialog a command opens, from the event loop it waits in.
#pragma once

#include <functional>

class QWidget;

namespace vorn::test {

// Calls `answer` with the next modal widget once it shows.
void WhenModalShows(std::function<void(QWidget*)> answer);

}  // namespace vorn::test
