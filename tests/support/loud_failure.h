#pragma once

#include <QString>

// Fails the running test with what, or says it on the log where no test runs
// (the benchmarks share the test doubles).
void fail_running_test(const QString &what);

// Makes any warning fail the running test, but the offscreen platform's note
// that each real dialog brings ("does not support propagateSizeHints()").
// Called from init(): Qt forgets it after each test function and row.
void fail_on_warnings();
