#pragma once
// How the program's heap is laid out. Called first thing in main(), before the
// application object: a window opened again (its surface, its images, its
// rows) should find the memory its last opening gave back, and on a virtual
// machine each first touch of a 4 KiB page costs as much as drawing a button.

namespace kv {

// Keeps blocks of up to 4 MiB (a window surface among them) in the heap
// rather than in mappings of their own, and keeps a freed top of up to
// 128 MiB for the next blocks (the data selection over 5,000 scenes takes
// about 20 MiB, given back when it closes), so a window opened again pays no
// page faults. Nothing is touched here: memory is taken only as blocks are.
// Large pages are not asked for: on a virtual machine the first touch of a
// large page costs milliseconds of clearing at whatever moment it comes.
// Safe to call again.
void PrepareHeap();

// A large block about to be written whole at once (a photo's pixels read
// from its decoder): its pages are made now, in one call, rather than at a
// page fault each as the writes reach them (a 100 MB block: 25,000 faults).
// Large pages are not asked for here either: under memory pressure the
// system may stop to compact memory for them, which cost more than it
// saved on a busy machine. A system that cannot do this leaves the block
// as it is.
void PrepareBlockForWrite(void* data, long long bytes);

// The same for a mapped block about to be read whole (a photo's pixels its
// decoder left in memory shared with the program).
void PrepareBlockForRead(const void* data, long long bytes);

}  // namespace kv
