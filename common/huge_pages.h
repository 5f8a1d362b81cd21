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
