#pragma once
// The memory of a scene's timed sequences. A coroutine frame is a heap block, and a gadget that
// pauses at every stop makes one per pause; the store hands back blocks of finished sequences
// instead, so a scene in play stops asking the heap once each size it uses has been seen.
//
// Every block starts with a small header naming the store it came from, so a frame finds its way
// home whoever destroys it. The store is closed when its scene goes: spare blocks are freed then,
// and blocks still out (a sequence kept past its scene) are freed as they come back, the store's
// own bookkeeping with the last of them. Game-thread only, like the sequences themselves.

#include <cstddef>

namespace engine {

class SequenceStore {
public:
    // Block sizes, header included; a frame larger than the largest goes to the heap.
    static constexpr std::size_t kSizes[] = {128, 256, 512, 1024, 2048};
    static constexpr std::size_t kSizeCount = sizeof(kSizes) / sizeof(kSizes[0]);
    // Bytes in front of every block's frame; keeps the frame as aligned as the heap's.
    static constexpr std::size_t kHeader = 16;

    SequenceStore();
    ~SequenceStore(); // closes the store
    SequenceStore(const SequenceStore&) = delete;
    SequenceStore& operator=(const SequenceStore&) = delete;

    // A block for a frame of `bytes`, from this store when one fits, else from the heap.
    void* allocate(std::size_t bytes);
    // A frame of `bytes` with no store behind it: from the heap, with the same header.
    static void* allocateUnowned(std::size_t bytes);
    // Gives a block back to where it came from; any block of allocate() or allocateUnowned().
    static void release(void* frame) noexcept;

    // Blocks the store has taken from the heap, those it holds spare, and those handed out now.
    std::size_t blocksMade() const;
    std::size_t blocksSpare() const;
    std::size_t blocksOut() const;
    // The block size a frame of `bytes` gets, or 0 when it goes to the heap.
    static std::size_t blockSizeFor(std::size_t bytes);

    struct Pool; // the store's bookkeeping, which may outlive the store (see above)

private:
    Pool* pool_;
};

} // namespace engine
