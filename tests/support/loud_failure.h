#pragma once

#include <QString>

#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif

#if defined(__cpp_lib_source_location)
using SourcePlace = std::source_location;
#else
// Debian 12's clang 14 lacks the builtin that std::source_location needs; the
// same file and line, from the builtins both compilers have.
class SourcePlace {
public:
    static constexpr SourcePlace current(const char *file = __builtin_FILE(),
                                         std::uint_least32_t line = __builtin_LINE()) noexcept
    {
        SourcePlace place;
        place.file_ = file;
        place.line_ = line;
        return place;
    }
    constexpr const char *file_name() const noexcept { return file_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }

private:
    const char *file_ = "";
    std::uint_least32_t line_ = 0;
};
#endif

// Fails the running test with what, at where (by default the caller's line),
// or says it on the log where no test runs (the benchmarks share the test
// doubles). A test double passes the place the test set it up.
void fail_running_test(const QString &what, SourcePlace where = SourcePlace::current());

// Makes any warning fail the running test, but the offscreen platform's note
// that each real dialog brings ("does not support propagateSizeHints()").
// Called from init(): Qt forgets it after each test function and row.
void fail_on_warnings();
