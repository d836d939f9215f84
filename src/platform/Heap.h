#pragma once
// How the program's heap is laid out. Called first thing in main(), before the
// application object: the start-up allocates some megabytes (window surfaces,
// glyph caches, decoded images), and on a virtual machine each first touch of
// a 4 KiB page costs as much as drawing a button.

namespace kv {

// Keeps blocks of up to 4 MiB (a window surface among them) in the heap
// rather than in mappings of their own, keeps a freed top of up to 128 MiB
// for the next blocks (the data selection over 5,000 scenes takes about
// 50 MiB, given back when it closes), and asks for the heap's first 16 MiB to be
// backed by large pages where the system offers them (one fault per 2 MiB).
// Nothing is touched here: memory is used only as blocks are. Safe to call
// again.
void PrepareHeap();

// Maps 64 MiB of free heap for the program's next blocks, ahead of need, one
// slice (a few MiB) per call; false once all of it is mapped, then
// the memory is free in the heap again and stays there. A window that a
// fresh process opens for the first time takes tens of MiB: without this,
// each 4 KiB of it costs a page fault at the moment the user waits for the
// window, where a later opening reuses what the first one freed. Meant for
// an idle moment after the first window has painted; the slices keep each
// call short, so the program answers between them. Does nothing before
// PrepareHeap (the heap would not keep the memory).
bool WarmHeapStep();
// Ends the warming at once (a window opens meanwhile and wants the memory):
// the blocks taken are free again, and later steps do nothing.
void EndHeapWarming();

}  // namespace kv
