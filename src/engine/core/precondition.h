#pragma once
// BOXPROJ_EXPECTS(condition): a precondition of the function it opens. The sanitizer build
// (BOXPROJ_CHECK_PRECONDITIONS, set with BOXPROJ_SANITIZE) checks it and stops the program with
// the condition's text when it does not hold; other builds compile it to nothing, so that the
// arithmetic costs the same as without it. Usable in constexpr functions: the check is an
// ordinary expression, and a failed check is not a constant expression.

#if defined(BOXPROJ_CHECK_PRECONDITIONS)
#include <cstdio>
#include <cstdlib>

namespace boxproj {
[[noreturn]] inline void preconditionFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: precondition failed: %s\n", file, line, condition);
    std::abort();
}
} // namespace boxproj

#define BOXPROJ_EXPECTS(condition)                                                                 \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::boxproj::preconditionFailed(#condition, __FILE__, __LINE__))
#else
#define BOXPROJ_EXPECTS(condition) static_cast<void>(0)
#endif
