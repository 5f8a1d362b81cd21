#pragma once

#include <QtGlobal>

// Asks the system to back the whole 2 MB pages inside [data, data + bytes)
// with huge pages, before they are first touched. A fresh page costs a fault
// each, and here a 4 KB one cost about as much as the codec's work on it:
// reading a 10 MB file faulted in some 9,000 of them.
void prefer_huge_pages(void *data, qsizetype bytes);

// Gives the system back the whole pages of [data + used, data + reserved),
// which hold nothing yet: of a huge page only partly used, the rest. They
// come back as zeros when first written.
void release_unused_pages(void *data, qsizetype used, qsizetype reserved);

// Has every block of memory of more than 128 KB asked for from here on come
// from the system and go back to it when freed. Left to itself, the C
// library raises that bound to the largest block freed so far, and then
// keeps the blocks of an open's passing text (a piece of its text, the
// file's table of lines) in its heap once they are freed: 9 MB of a 10 MB
// script, held for good.
void give_back_large_blocks();
