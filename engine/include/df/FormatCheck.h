#pragma once

/// Marks a function's printf-style format and arguments, so the compiler checks every call as it
/// checks printf's: DF_PRINTF_FORMAT(the format's place, the first value's place), counting from 1
/// (a member function's `this` is 1). A compiler that cannot check takes it as nothing.
#if defined(__GNUC__) || defined(__clang__)
#define DF_PRINTF_FORMAT(format_place, first_value_place) \
    __attribute__((format(printf, format_place, first_value_place)))
#else
#define DF_PRINTF_FORMAT(format_place, first_value_place)
#endif
