/*
 * One flag for the whole process turns a failure-free exit into a skip; failures take precedence.
 */
#include "tests/support/privilege_skip.h"

namespace {
bool skipped = false;
} // namespace

void note_skip_for_privilege()
{
    skipped = true;
}

int exit_status(int failures)
{
    return failures == 0 && skipped ? skipped_for_privilege : failures;
}
