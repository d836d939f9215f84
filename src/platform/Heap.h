#pragma once
// How the program's heap is laid out. Called first thing in main(), before the
// application object: the start-up allocates some megabytes (window surfaces,
// glyph caches, decoded images), and on a virtual machine each first touch of
// a 4 KiB page costs as much as drawing a button.

namespace kv {

// Keeps blocks of up to 4 MiB (a window surface among them) in the heap
// rather than in mappings of their own, keeps a freed top of up to 128 MiB
// for the next blocks (the data selection over 5,000 scenes takes about
// 20 MiB, given back when it closes), and asks for the heap's first 16 MiB to be
// backed by large pages where the system offers them (one fault per 2 MiB).
// Nothing is touched here: memory is used only as blocks are. Safe to call
// again.
void PrepareHeap();

}  // namespace kv
