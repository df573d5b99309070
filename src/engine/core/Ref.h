#pragma once
// Weak handles: a Ref reads as empty once its target has been destroyed, so no reference held
// across frames or scene loads can dangle.
#include <memory>
#include <type_traits>

namespace eng {

class Component;
class GameObject;

// Owned by every object and component; a Ref watches it.
class Lifetime final {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    void End() { token_.reset(); }
    bool Alive() const { return token_ != nullptr; }
    std::weak_ptr<char> Watch() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref final {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets fields be reset with `= nullptr`
    Ref(T* target) {        // NOLINT: implicit from a live pointer, as engine handles are used
        if (target) {
            ptr_ = target;
            watch_ = target->lifetime().Watch();
            if constexpr (std::is_base_of_v<Component, T>)
                component_ = target;
            if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>)
                object_ = target;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT: upcast

    T* get() const { return watch_.expired() ? nullptr : ptr_; }
    // The target as its engine base, usable where T is only declared (inspection).
    const Component* component() const { return watch_.expired() ? nullptr : component_; }
    const GameObject* object() const { return watch_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* ptr_ = nullptr;
    const Component* component_ = nullptr;
    const GameObject* object_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace eng
