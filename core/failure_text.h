#pragma once

#include <string>
#include <string_view>

namespace linkload {

// Whether the failure box adds a full stop after a message that ends in `last`: when the
// character sorts after "." in byte order. So a conversion error, ending in "e", gains one and a
// list-index error, ending in ")", does not.
constexpr bool TakesFullStop(char32_t last) { return last > U'.'; }

// The failure box's text for a message: the message, with "." appended when it is not empty and
// its last byte takes a full stop.
std::string FailureText(std::string_view message);

}  // namespace linkload
