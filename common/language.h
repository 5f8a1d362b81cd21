#pragma once

// The language of a message: the windows speak Japanese, the command line
// its locale's language (Japanese, or English for any other).
enum class Language { english, japanese };
