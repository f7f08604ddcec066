// The private folder that files with a fixed name go into. A file with a
// fixed name in a shared temporary folder could be redirected by a link
// planted there, so it goes into a folder of the user's own instead.
#pragma once

#include <optional>
#include <string>

namespace vorn {

// The folder "vorn-<user id>" inside `tempRoot`, created with mode 0700 when
// missing. Whatever already stands there must be a real folder of the user
// (its mode is narrowed to 0700). Returns the folder, or the French text of a
// failure in `error`.
std::optional<std::string> PrivateTempFolder(const std::string& tempRoot, std::string& error);

}  // namespace vorn
