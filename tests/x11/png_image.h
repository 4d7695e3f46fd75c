// Reads a PNG file, such as a screenshot, into the pixels the frame checks look at.
#pragma once

#include <optional>
#include <string>

#include "tests/x11/x_client.h"

namespace x11test {

// The file's pixels as 0xRRGGBB, alpha dropped; nullopt when it is not a readable PNG.
std::optional<Image> ReadPng(const std::string &path);

} // namespace x11test
