#include "script/file_failure.h"

#include <cerrno>

FileFailure FileFailure::of_system(int error_number)
{
    // Qt reports a few failures of its own without a number: an input/output
    // error is what they come to.
    return {Kind::system, error_number != 0 ? error_number : EIO, {}};
}
