// SPDX-License-Identifier: MIT
// Every allocation and release of the process passes through here on its
// way to the C library's functions, so that the high-water mark includes the
// short-lived buffers of a paint, which no sampling would see. The counters
// are process-wide by nature: they count for every library and thread.
#include "HeapCounter.h"

#include <dlfcn.h>
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <unistd.h>

namespace {

using TMalloc = void* (*)(size_t);
using TFree = void (*)(void*);
using TCalloc = void* (*)(size_t, size_t);
using TRealloc = void* (*)(void*, size_t);
using TMemalign = void* (*)(size_t, size_t);

struct TLibc {
    TMalloc Malloc = nullptr;
    TFree Free = nullptr;
    TCalloc Calloc = nullptr;
    TRealloc Realloc = nullptr;
    TMemalign Memalign = nullptr;
};

TLibc Libc;
std::atomic<int> LibcState{0}; // 0 unresolved, 1 resolving, 2 ready
std::atomic<int64_t> Current{0};
std::atomic<int64_t> Peak{0};

// What the dynamic linker allocates while the C library's functions are
// looked up comes from here and is never given back.
constexpr size_t kBootstrapSize = 64 * 1024;
constexpr size_t kBootstrapAlign = 16;
alignas(kBootstrapAlign) char Bootstrap[kBootstrapSize];
std::atomic<size_t> BootstrapUsed{0};

bool FromBootstrap(const void* P) {
    const auto* C = static_cast<const char*>(P);
    return C >= Bootstrap && C < Bootstrap + kBootstrapSize;
}

void* BootstrapAlloc(size_t Size) {
    const size_t Rounded = (Size + kBootstrapAlign - 1) / kBootstrapAlign * kBootstrapAlign;
    const size_t Offset = BootstrapUsed.fetch_add(Rounded);
    if (Offset + Rounded > kBootstrapSize)
        return nullptr;
    return Bootstrap + Offset;
}

// False while the lookup itself is under way.
bool LibcReady() {
    int State = LibcState.load(std::memory_order_acquire);
    if (State == 2)
        return true;
    if (State == 1)
        return false;
    if (!LibcState.compare_exchange_strong(State, 1))
        return LibcState.load(std::memory_order_acquire) == 2;
    Libc.Malloc = reinterpret_cast<TMalloc>(dlsym(RTLD_NEXT, "malloc"));
    Libc.Free = reinterpret_cast<TFree>(dlsym(RTLD_NEXT, "free"));
    Libc.Calloc = reinterpret_cast<TCalloc>(dlsym(RTLD_NEXT, "calloc"));
    Libc.Realloc = reinterpret_cast<TRealloc>(dlsym(RTLD_NEXT, "realloc"));
    Libc.Memalign = reinterpret_cast<TMemalign>(dlsym(RTLD_NEXT, "memalign"));
    LibcState.store(2, std::memory_order_release);
    return true;
}

void Add(int64_t Bytes) {
    const int64_t Now = Current.fetch_add(Bytes, std::memory_order_relaxed) + Bytes;
    int64_t High = Peak.load(std::memory_order_relaxed);
    while (Now > High && !Peak.compare_exchange_weak(High, Now, std::memory_order_relaxed)) {
    }
}

int64_t UsableSize(void* P) {
    return P == nullptr || FromBootstrap(P) ? 0 : int64_t(malloc_usable_size(P));
}

void* Counted(void* P) {
    Add(UsableSize(P));
    return P;
}

void* Aligned(size_t Alignment, size_t Size) {
    if (!LibcReady())
        return Alignment <= kBootstrapAlign ? BootstrapAlloc(Size) : nullptr;
    return Counted(Libc.Memalign(Alignment, Size));
}

} // namespace

int64_t HeapPeakBytes() {
    return Peak.load();
}

extern "C" {

void* malloc(size_t Size) {
    if (!LibcReady())
        return BootstrapAlloc(Size);
    return Counted(Libc.Malloc(Size));
}

void free(void* P) {
    if (P == nullptr || FromBootstrap(P))
        return;
    Add(-UsableSize(P));
    Libc.Free(P);
}

void* calloc(size_t Count, size_t Size) {
    if (!LibcReady()) {
        // Fresh bootstrap memory is still zero.
        if (Size != 0 && Count > kBootstrapSize / Size)
            return nullptr;
        return BootstrapAlloc(Count * Size);
    }
    return Counted(Libc.Calloc(Count, Size));
}

void* realloc(void* P, size_t Size) {
    if (P != nullptr && FromBootstrap(P)) {
        // Its old size is unknown, but it cannot reach past the buffer's end.
        void* Moved = malloc(Size);
        if (Moved != nullptr) {
            const size_t Room = size_t(Bootstrap + kBootstrapSize - static_cast<char*>(P));
            std::memcpy(Moved, P, Size < Room ? Size : Room);
        }
        return Moved;
    }
    if (!LibcReady())
        return BootstrapAlloc(Size);
    const int64_t Old = UsableSize(P);
    void* Q = Libc.Realloc(P, Size);
    if (Q == nullptr && Size != 0)
        return nullptr; // the old block stays
    Add(UsableSize(Q) - Old);
    return Q;
}

void* memalign(size_t Alignment, size_t Size) {
    return Aligned(Alignment, Size);
}

void* aligned_alloc(size_t Alignment, size_t Size) {
    return Aligned(Alignment, Size);
}

int posix_memalign(void** Result, size_t Alignment, size_t Size) {
    void* P = Aligned(Alignment, Size);
    if (P == nullptr)
        return ENOMEM;
    *Result = P;
    return 0;
}

void* valloc(size_t Size) {
    return Aligned(size_t(sysconf(_SC_PAGESIZE)), Size);
}

void* pvalloc(size_t Size) {
    const auto Page = size_t(sysconf(_SC_PAGESIZE));
    return Aligned(Page, (Size + Page - 1) / Page * Page);
}

} // extern "C"
