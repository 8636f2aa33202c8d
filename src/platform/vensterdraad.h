#pragma once
// Window work asked for by a device's exchange thread runs on the window's thread; the caller
// waits for it and gets its error unchanged. On the window's thread itself it runs at once.
#include <functional>

namespace platform {

void op_vensterdraad(const std::function<void()>& werk);

}  // namespace platform
