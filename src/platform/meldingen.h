#pragma once
// The program's numbered messages in the user's language, for the texts that the platform and the
// components it loads show. A component is built on its own and knows nothing of the program's
// message table: the program hands the platform a way to look a message up when it reads its
// messages, and a component asks for the message by its number, with its own Dutch text for a
// host that gave none (a component's own test tool, a test without the program's messages).
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Installed by the program when it reads its messages: message n in the user's language, empty
// when the table holds none.
void schermmeldingen_instellen(std::function<std::string(int nummer)> opzoeken);

// Message `nummer` in the user's language; `nederlands` when no lookup is installed or the table
// holds no text for it. Safe from any thread (drivers answer on their exchange runner).
std::string schermmelding(int nummer, std::string_view nederlands);

}  // namespace platform
