#pragma once
// Intrusive reference counting. A new object starts with no owner; the first
// RefPtr that takes it makes the count 1, and the object deletes itself when
// the last owner lets go. Plain T* is always a non-owning pointer.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release()
    {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    int32_t referenceCount() const { return refCount_; }

private:
    int32_t refCount_ = 0;
};

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : ptr_(p) { retainPtr(); }
    RefPtr(const RefPtr& o) : ptr_(o.ptr_) { retainPtr(); }
    RefPtr(RefPtr&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& o) : ptr_(o.get())
    {
        retainPtr();
    }
    template <typename U>
    RefPtr(RefPtr<U>&& o) noexcept : ptr_(o.leak())
    {
    }
    ~RefPtr() { releasePtr(); }

    RefPtr& operator=(const RefPtr& o)
    {
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept
    {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p)
    {
        RefPtr(p).swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(ptr_, o.ptr_); }
    // Gives up ownership without releasing; the caller now holds the count.
    T* leak() { return std::exchange(ptr_, nullptr); }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    operator T*() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    void retainPtr()
    {
        if (ptr_) ptr_->retain();
    }
    void releasePtr()
    {
        if (ptr_) ptr_->release();
    }
    T* ptr_ = nullptr;
};

template <typename T, typename U>
RefPtr<T> staticRefCast(const RefPtr<U>& p)
{
    return RefPtr<T>(static_cast<T*>(p.get()));
}

template <typename T, typename U>
RefPtr<T> dynamicRefCast(const RefPtr<U>& p)
{
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

// Creates a T, runs its init() with the given arguments and hands it out, or
// nothing when init() fails. This is the factory every node type uses.
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args)
{
    RefPtr<T> object(new T());
    if (!object->init(std::forward<Args>(args)...)) return nullptr;
    return object;
}

} // namespace engine
