#pragma once
// A layout file's text parsed into JSON, refused while it is read when it nests values deeper
// than 160 levels or holds more than 4096 objects and templates: the parse stops there, so an
// oversized file costs no more than reading that far (100,000 siblings are refused in about the
// time main.json takes to load whole: build/bench/bench_layout).

#include <string>
#include <string_view>

#include "engine/layout/ComponentRegistry.h"

namespace engine {

// Parses `text` into `root`; on a syntax error or a limit reached, sets `error` (after `prefix`,
// "layout FILE: ") and returns false.
bool ParseLayout(std::string_view text, const std::string& prefix, Json& root, std::string& error);

}  // namespace engine
