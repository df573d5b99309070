#pragma once
// Replaces the global operator new and delete in a fuzz executable to track the bytes live on the
// heap, so that a target can demand that no input makes the code under test hold more than a small
// multiple of the input's own size. OpenSSL allocates through malloc and is not counted; its
// buffers are sized by ours.
#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace fuzzbudget {

inline std::size_t live = 0;
inline std::size_t peak = 0;

inline void* TryAllocate(std::size_t n, std::size_t align = 0) noexcept {
    void* p = nullptr;
    if (align > alignof(std::max_align_t)) {
        if (::posix_memalign(&p, align, n ? n : 1) != 0)
            return nullptr;
    } else {
        p = std::malloc(n ? n : 1);
    }
    if (!p)
        return nullptr;
    live += malloc_usable_size(p);
    if (live > peak)
        peak = live;
    return p;
}

inline void* Allocate(std::size_t n, std::size_t align = 0) {
    void* p = TryAllocate(n, align);
    if (!p)
        throw std::bad_alloc();
    return p;
}

inline void Release(void* p) {
    if (!p)
        return;
    live -= malloc_usable_size(p);
    std::free(p);
}

// Opens a measuring window.
inline void Begin() {
    peak = live;
}

// Aborts when the window's peak exceeded factor × inputSize + slack bytes.
inline void Check(std::size_t inputSize, std::size_t factor, std::size_t slack, std::size_t base) {
    std::size_t used = peak - base;
    if (used > factor * inputSize + slack) {
        std::fprintf(stderr, "allocation budget exceeded: %zu bytes for a %zu-byte input\n", used,
                     inputSize);
        std::abort();
    }
}

}  // namespace fuzzbudget

// Every form, so that no block is allocated by one allocator and released by another.
using std::align_val_t;
using std::nothrow_t;
using std::size_t;
void* operator new(size_t n) {
    return fuzzbudget::Allocate(n);
}
void* operator new[](size_t n) {
    return fuzzbudget::Allocate(n);
}
void* operator new(size_t n, const nothrow_t&) noexcept {
    return fuzzbudget::TryAllocate(n);
}
void* operator new[](size_t n, const nothrow_t&) noexcept {
    return fuzzbudget::TryAllocate(n);
}
void* operator new(size_t n, align_val_t a) {
    return fuzzbudget::Allocate(n, static_cast<size_t>(a));
}
void* operator new[](size_t n, align_val_t a) {
    return fuzzbudget::Allocate(n, static_cast<size_t>(a));
}
void* operator new(size_t n, align_val_t a, const nothrow_t&) noexcept {
    return fuzzbudget::TryAllocate(n, static_cast<size_t>(a));
}
void* operator new[](size_t n, align_val_t a, const nothrow_t&) noexcept {
    return fuzzbudget::TryAllocate(n, static_cast<size_t>(a));
}
void operator delete(void* p) noexcept {
    fuzzbudget::Release(p);
}
void operator delete[](void* p) noexcept {
    fuzzbudget::Release(p);
}
void operator delete(void* p, size_t) noexcept {
    fuzzbudget::Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    fuzzbudget::Release(p);
}
void operator delete(void* p, const nothrow_t&) noexcept {
    fuzzbudget::Release(p);
}
void operator delete[](void* p, const nothrow_t&) noexcept {
    fuzzbudget::Release(p);
}
void operator delete(void* p, align_val_t) noexcept {
    fuzzbudget::Release(p);
}
void operator delete[](void* p, align_val_t) noexcept {
    fuzzbudget::Release(p);
}
void operator delete(void* p, size_t, align_val_t) noexcept {
    fuzzbudget::Release(p);
}
void operator delete[](void* p, size_t, align_val_t) noexcept {
    fuzzbudget::Release(p);
}
void operator delete(void* p, align_val_t, const nothrow_t&) noexcept {
    fuzzbudget::Release(p);
}
void operator delete[](void* p, align_val_t, const nothrow_t&) noexcept {
    fuzzbudget::Release(p);
}
