#include "engine/sequence_store.h"

#include <array>
#include <cstdint>
#include <new>

namespace engine {

struct SequenceStore::Pool {
    std::array<void*, kSizeCount> spare{}; // free blocks of each size, linked through their frames
    std::size_t made = 0;
    std::size_t spareCount = 0;
    std::size_t out = 0;
    bool closed = false;
};

namespace {

constexpr std::uint32_t kHeapBlock = ~0u;

struct alignas(SequenceStore::kHeader) Header {
    SequenceStore::Pool* pool; // null for a block of the heap
    std::uint32_t size;        // index into kSizes, or kHeapBlock
};
static_assert(sizeof(Header) == SequenceStore::kHeader);

Header* headerOf(void* frame) {
    return reinterpret_cast<Header*>(static_cast<char*>(frame) - SequenceStore::kHeader);
}

void* frameOf(void* block) {
    return static_cast<char*>(block) + SequenceStore::kHeader;
}

void*& nextOf(void* block) {
    return *static_cast<void**>(frameOf(block));
}

std::uint32_t sizeIndex(std::size_t bytes) {
    for (std::uint32_t i = 0; i < SequenceStore::kSizeCount; ++i)
        if (bytes + SequenceStore::kHeader <= SequenceStore::kSizes[i]) return i;
    return kHeapBlock;
}

} // namespace

SequenceStore::SequenceStore() : pool_(new Pool) {}

SequenceStore::~SequenceStore() {
    for (void*& head : pool_->spare)
        while (head) {
            void* next = nextOf(head);
            ::operator delete(head);
            head = next;
        }
    pool_->spareCount = 0;
    if (pool_->out == 0)
        delete pool_;
    else
        pool_->closed = true; // the last block out takes the bookkeeping with it
}

void* SequenceStore::allocate(std::size_t bytes) {
    const std::uint32_t index = sizeIndex(bytes);
    if (index == kHeapBlock) return allocateUnowned(bytes);
    void* block = pool_->spare[index];
    if (block) {
        pool_->spare[index] = nextOf(block);
        --pool_->spareCount;
    } else {
        block = ::operator new(kSizes[index]);
        ++pool_->made;
    }
    ++pool_->out;
    *static_cast<Header*>(block) = Header{pool_, index};
    return frameOf(block);
}

void* SequenceStore::allocateUnowned(std::size_t bytes) {
    void* block = ::operator new(bytes + kHeader);
    *static_cast<Header*>(block) = Header{nullptr, kHeapBlock};
    return frameOf(block);
}

void SequenceStore::release(void* frame) noexcept {
    if (!frame) return;
    Header* h = headerOf(frame);
    void* block = h;
    Pool* pool = h->pool;
    if (!pool) {
        ::operator delete(block);
        return;
    }
    --pool->out;
    if (pool->closed) {
        ::operator delete(block);
        if (pool->out == 0) delete pool;
        return;
    }
    nextOf(block) = pool->spare[h->size];
    pool->spare[h->size] = block;
    ++pool->spareCount;
}

std::size_t SequenceStore::blocksMade() const {
    return pool_->made;
}
std::size_t SequenceStore::blocksSpare() const {
    return pool_->spareCount;
}
std::size_t SequenceStore::blocksOut() const {
    return pool_->out;
}

std::size_t SequenceStore::blockSizeFor(std::size_t bytes) {
    const std::uint32_t index = sizeIndex(bytes);
    return index == kHeapBlock ? 0 : kSizes[index];
}

} // namespace engine
