#pragma once
// Shared by the fuzz targets: quiet logging (libFuzzer runs millions of
// inputs, most of them rejected with a warning) and a check that stops the
// run with the input saved when a property of the reader does not hold.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace Fuzz {

inline void Quiet() {
    Engine::Log::SetStderrEnabled(false);
}

// A broken property is a fault even when nothing crashed.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace Fuzz
