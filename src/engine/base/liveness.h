// Whether an address that something animates or calls back into belongs to
// an object or component that is destroyed or marked for destruction. The
// scene answers it for the runners it owns (tweens, delayed calls,
// routines), so none of them ever touches what is going away.
#pragma once

#include <functional>
#include <string>

#include "engine/base/log.h"

namespace engine {

// True when `address` is going away (or gone but not yet freed).
using GoneCheck = std::function<bool(const void*)>;

// A runner was asked to start something on what is going away: it does
// nothing. Debug builds say so, to help find the caller.
inline void LogRefusedOnGone([[maybe_unused]] const char* what) {
#ifndef NDEBUG
  LogInfo(std::string(what) + " not started: its target or owner is destroyed or being destroyed");
#endif
}

}  // namespace engine
