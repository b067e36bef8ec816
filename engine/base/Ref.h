#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

/// Base of every engine object that is shared by handles. Starts with a count of zero: the first
/// RefPtr that takes it owns it, and the object is deleted when the last RefPtr lets go.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Number of handles (and pool entries) that keep this object alive.
    uint32_t referenceCount() const { return m_refCount; }

    /// Keeps the object alive until the end of the current frame even if no handle holds it
    /// (for builder objects made and dropped within one frame).
    void autorelease();

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    template <class T> friend class RefPtr;
    friend class ReleasePool;
    void retain() { ++m_refCount; }
    void release() {
        assert(m_refCount > 0);
        if (--m_refCount == 0) delete this;
    }

    uint32_t m_refCount = 0;
};

/// Intrusive reference-counted handle. Copying shares ownership; the object dies with the last one.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() {
        if (m_ptr) m_ptr->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_ptr, o.m_ptr);
        return *this;
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_ptr, o.m_ptr); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_ptr == b; }

private:
    T* m_ptr = nullptr;
};

/// Creates a T owned by the returned handle.
template <class T, class... Args> RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

/// Downcast of a handle; empty when the object is not a T.
template <class T, class U> RefPtr<T> refCast(const RefPtr<U>& p) {
    return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

} // namespace engine
