// SQLite's memory. Inside a long transaction SQLite allocates and frees, for every statement
// and savepoint, blocks of a few kilobytes (undo pages, page buffers) in bursts larger than the
// C library's per-thread caches hold, and the library's general free lists then cost more than
// the statement itself. Blocks of those sizes are kept here, per size, for reuse; small blocks
// go to the C library, whose caches serve them well.
#include "StorageInternal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Every block carries its size class in front of it; the header keeps the 16-byte alignment
// that malloc gives.
constexpr size_t kHeader = 16;
constexpr size_t kSmallest = 512;        // from this usable size on, blocks are kept
constexpr size_t kStep = 512;            // classes every 512 bytes
constexpr size_t kLargest = 64 * 1024;   // beyond it, to the C library
constexpr size_t kClasses = kLargest / kStep;
constexpr size_t kDirect = 0;            // class of a block from the C library
constexpr size_t kKeptBytes = 32 * 1024 * 1024;  // what a thread's free lists may hold at most

struct Header {
    size_t sizeClass;  // 1..kClasses, or kDirect
    size_t usable;     // bytes after the header
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock *next;
};

// Each thread keeps the blocks it was handed back: SQLite allocates from every thread that has
// a connection, and a connection and its blocks stay on one thread, so no lock is needed. A
// block freed on another thread than its own simply joins that thread's lists.
struct Pool {
    std::array<FreeBlock *, kClasses + 1> free{};
    size_t kept = 0;
};

// Trivially destructible, so that a block SQLite frees after the thread's other objects are
// gone (a connection closed at exit) can still reach it: it then goes to the C library.
thread_local Pool t_pool;
thread_local bool t_ended = false;

void drain(Pool &p)
{
    for (FreeBlock *&head : p.free)
        while (FreeBlock *block = head) {
            head = block->next;
            std::free(reinterpret_cast<char *>(block) - kHeader);
        }
    p.kept = 0;
}

// Gives the thread's kept blocks back to the C library when the thread ends.
struct Drain {
    ~Drain()
    {
        drain(t_pool);
        t_ended = true;
    }
};

// The thread's pool, or nullptr once the thread is ending.
Pool *pool()
{
    if (t_ended)
        return nullptr;
    thread_local Drain drainAtExit;
    (void)drainAtExit;
    return &t_pool;
}

// The class whose blocks hold `bytes` usable bytes; kDirect for the sizes not kept.
size_t classOf(size_t bytes)
{
    if (bytes < kSmallest || bytes > kLargest)
        return kDirect;
    return (bytes + kStep - 1) / kStep;
}

Header *headerOf(void *block) { return reinterpret_cast<Header *>(static_cast<char *>(block) - kHeader); }

void *allocate(int requested)
{
    if (requested <= 0)
        return nullptr;
    const size_t bytes = size_t(requested);
    const size_t sizeClass = classOf(bytes);
    const size_t usable = sizeClass == kDirect ? (bytes + 7) & ~size_t(7) : sizeClass * kStep;
    if (sizeClass != kDirect) {
        if (Pool *p = pool()) {
            if (FreeBlock *block = p->free[sizeClass]) {
                p->free[sizeClass] = block->next;
                p->kept -= usable;
                return block;
            }
        }
    }
    void *raw = std::malloc(kHeader + usable);
    if (!raw)
        return nullptr;
    auto *header = static_cast<Header *>(raw);
    header->sizeClass = sizeClass;
    header->usable = usable;
    return static_cast<char *>(raw) + kHeader;
}

void release(void *block)
{
    if (!block)
        return;
    Header *header = headerOf(block);
    if (header->sizeClass != kDirect) {
        Pool *p = pool();
        if (p && p->kept + header->usable <= kKeptBytes) {
            auto *freed = static_cast<FreeBlock *>(block);
            freed->next = p->free[header->sizeClass];
            p->free[header->sizeClass] = freed;
            p->kept += header->usable;
            return;
        }
    }
    std::free(header);
}

int usableSize(void *block) { return block ? int(headerOf(block)->usable) : 0; }

void *reallocate(void *block, int requested)
{
    if (!block)
        return allocate(requested);
    if (requested <= 0) {
        release(block);
        return nullptr;
    }
    const size_t old = headerOf(block)->usable;
    // A block that already holds the size, and is not much larger than needed, stays.
    if (size_t(requested) <= old && classOf(size_t(requested)) == headerOf(block)->sizeClass &&
        (headerOf(block)->sizeClass != kDirect || size_t(requested) * 2 > old))
        return block;
    void *moved = allocate(requested);
    if (!moved)
        return nullptr;  // SQLite keeps the old block
    std::memcpy(moved, block, std::min(old, size_t(requested)));
    release(block);
    return moved;
}

int roundUp(int requested)
{
    if (requested <= 0)
        return requested;
    const size_t sizeClass = classOf(size_t(requested));
    return sizeClass == kDirect ? int((size_t(requested) + 7) & ~size_t(7)) : int(sizeClass * kStep);
}

int initialise(void *) { return SQLITE_OK; }
void shutDown(void *) {}

}  // namespace

bool installStorageMemory()
{
    static const sqlite3_mem_methods methods = {allocate, release, reallocate, usableSize, roundUp,
                                                initialise, shutDown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}

}  // namespace platform
