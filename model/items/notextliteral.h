#pragma once

#include <type_traits>

// A setter that has a text form next to a number or bool form must not take a string literal
// or char pointer by accident: a char pointer converts to bool silently. Each such setter
// declares the deleted overload
//     template <typename T, NoTextLiteral<T> = 0> void setX(T&&) = delete;
// which catches literals and char pointers exactly and leaves a literal 0 to the number form.
template <typename T>
using NoTextLiteral = std::enable_if_t<std::is_same_v<std::decay_t<T>, const char*>
                                           || std::is_same_v<std::decay_t<T>, char*>,
                                       int>;
