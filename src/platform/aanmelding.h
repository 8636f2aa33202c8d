#pragma once
// Who runs the program: the name of the operating-system account, as the system knows it, not
// as an environment variable claims it (anyone can set one). Tests put in a name of their own.
#include <functional>
#include <string>

namespace platform {

std::string accountnaam();
void accountnaam_instellen(std::function<std::string()> bron);

}  // namespace platform
