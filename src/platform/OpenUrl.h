#pragma once

#include <string>

namespace verda {

// Shows a web page in the user's browser through xdg-open. The url is passed as one argument,
// never through a shell; the call does not wait for the browser, and a failure changes nothing.
void openUrl(const std::string& url);

} // namespace verda
