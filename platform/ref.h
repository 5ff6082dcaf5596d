#pragma once
// A non-owning reference to a scene object or component that reads as empty once the
// engine has destroyed its target. Reading it takes no lock: the engine runs on one thread,
// so a target that has not expired is alive at the pointer kept beside the weak pointer.
#include <memory>

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
    template <class U>
    Ref(const Ref<U>& other) : p_(other.weak()), raw_(other.get()) {}

    // The target, or nullptr when none was set or it has been destroyed.
    [[nodiscard]] T* get() const { return p_.expired() ? nullptr : raw_; }
    [[nodiscard]] explicit operator bool() const { return !p_.expired(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        p_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return p_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<T> p_;
    T* raw_ = nullptr;
};

}  // namespace eng
