#pragma once
// How long a test waits for testfilm to make a film (milliseconds). The tool makes its frames as
// fast as the machine lets it, which on a busy machine is slow, and gives up by itself when its
// source stops giving frames.
namespace testsupport {
inline constexpr int kTestfilmTijd = 600000;
}
