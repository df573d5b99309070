#pragma once
// Bind(target, &T::Method): a listener that calls the method on the target while the target
// lives and does nothing once it is gone. It takes and ignores whatever the event passes, so one
// form serves clicks, pointer-down entries and value changes alike.
#include <functional>

#include "engine/core/Ref.h"

namespace eng {

template <class T, class Method>
auto Bind(T* target, Method method) {
    return [ref = Ref<T>(target), method](auto&&...) {
        if (T* t = ref.get())
            std::invoke(method, *t);
    };
}

}  // namespace eng
