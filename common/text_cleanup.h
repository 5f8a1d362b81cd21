#pragma once

// The one clean-up that the file writer applies to the editor text and to the
// checksum digits, and the composer to a typed control code. It returns its
// text unchanged, so the file holds the script exactly as the user sees it.
template <class Text>
Text clean_up(Text text)
{
    return text;
}
