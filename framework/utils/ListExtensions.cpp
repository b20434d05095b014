/*
 * Keeps the throwing halves of the list checks out of the header's templates, so the message
 * formatting is compiled once here; DrawBound and CheckIndex call them after a check has failed.
 */
#include "framework/utils/ListExtensions.h"

#include <fmt/format.h>

#include "engine/core/Error.h"

namespace Framework::Utils {

void ListExtensions::ThrowTooManyToDraw(std::size_t count) {
    throw Engine::ArgumentError(fmt::format("ListExtensions: {} elements are too many to draw from", count));
}

void ListExtensions::ThrowIndexOutOfRange(const char* operation, std::size_t index, std::size_t count) {
    throw Engine::IndexOutOfRangeError(
        fmt::format("ListExtensions.{}: index {} is out of range for a list of {}", operation, index, count));
}

}  // namespace Framework::Utils
