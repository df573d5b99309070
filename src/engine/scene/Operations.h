#pragma once
// The operations a type offers to controls and automation, with their argument types: each is a
// member function or a function taking the instance first, and its arguments are read from the
// words of a script line by their types. An operation may return a value; automation prints it
// as inspection shows values.
//
// Argument types and the words they take: int, long long, float (a finite number), bool
// (true|false), std::string or std::string_view (one word; the last argument takes the rest of
// the line), Vec2 (two
// numbers), Vec3 (three), GameObject& (a TARGET), a component reference or pointer (the TARGET of
// an object that has one), std::vector<bool> and std::vector<std::string> (every word left),
// std::optional<std::vector<bool>> (the same, or the single word null), and any other value type
// (a "Type.field" holding one: a sound, a record).
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/FieldValue.h"

namespace eng {

class Component;
class GameObject;

// How arguments that name things of the scene are found: automation's TARGET forms.
class ArgLookup {
  public:
    virtual ~ArgLookup() = default;
    // The object at a path, or the one a "Type.field" reference field points at; throws if none.
    virtual GameObject& Object(const std::string& target) const = 0;
    // The field that "Type.field" names, when it holds a value of `type`; throws otherwise. The
    // value stays alive as long as the lookup.
    virtual const void* Field(const std::string& target, const std::type_info& type) const = 0;
};

// The words of a script line after the operation's name.
class Args final {
  public:
    explicit Args(std::vector<std::string> words, const ArgLookup* lookup = nullptr)
        : words_(std::move(words)), lookup_(lookup) {}
    size_t Count() const { return words_.size(); }
    int Int(size_t i) const;
    long long Int64(size_t i) const;
    // Finite numbers only: nothing the game keeps is a NaN or an infinity.
    float Float(size_t i) const;
    bool Bool(size_t i) const;  // true or false
    const std::string& Text(size_t i) const;
    // Words i and on, joined by blanks.
    std::string Rest(size_t i) const;
    Vec2 Vector2(size_t i) const { return {Float(i), Float(i + 1)}; }
    Vec3 Vector3(size_t i) const { return {Float(i), Float(i + 1), Float(i + 2)}; }
    GameObject& Object(size_t i) const;
    const void* FieldOf(size_t i, const std::type_info& type) const;

  private:
    const std::string& At(size_t i) const;

    std::vector<std::string> words_;
    const ArgLookup* lookup_;
};

// The kind of words an argument takes, so that a caller (a test) can make some up.
struct ArgSpec {
    enum class Kind {
        Int,
        Int64,
        Float,
        Bool,
        Text,
        Rest,
        Vec2,
        Vec3,
        Object,
        Component,
        Field,
        Flags,
        MaybeFlags,
        Words
    };
    Kind kind = Kind::Int;
    std::string component;                  // Component: the type's name
    const std::type_info* field = nullptr;  // Field: the value's type
};

struct Operation {
    std::string name;
    std::vector<ArgSpec> args;
    // `self` is the instance of the type that described it.
    std::function<std::optional<Json>(void* self, const Args& args)> call;
};

namespace op_detail {

[[noreturn]] void NoComponent(const std::string& target, std::string_view type);

template <class A>
using Plain = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<A>>>;

template <class A>
constexpr bool kIsComponentArg = std::is_base_of_v<Component, Plain<A>> &&
                                 (std::is_lvalue_reference_v<A> ||
                                  std::is_pointer_v<std::remove_cvref_t<A>>);

template <class A>
ArgSpec SpecOf(bool last) {
    using P = Plain<A>;
    using D = std::remove_cvref_t<A>;
    using K = ArgSpec::Kind;
    if constexpr (std::is_same_v<D, int>)
        return {K::Int, {}, nullptr};
    else if constexpr (std::is_same_v<D, long long> || std::is_same_v<D, long>)
        return {K::Int64, {}, nullptr};
    else if constexpr (std::is_same_v<D, float>)
        return {K::Float, {}, nullptr};
    else if constexpr (std::is_same_v<D, bool>)
        return {K::Bool, {}, nullptr};
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return {last ? K::Rest : K::Text, {}, nullptr};
    else if constexpr (std::is_same_v<D, Vec2>)
        return {K::Vec2, {}, nullptr};
    else if constexpr (std::is_same_v<D, Vec3>)
        return {K::Vec3, {}, nullptr};
    else if constexpr (std::is_same_v<P, GameObject>)
        return {K::Object, {}, nullptr};
    else if constexpr (kIsComponentArg<A>)
        return {K::Component, std::string(P::kTypeName), nullptr};
    else if constexpr (std::is_same_v<D, std::vector<bool>>)
        return {K::Flags, {}, nullptr};
    else if constexpr (std::is_same_v<D, std::optional<std::vector<bool>>>)
        return {K::MaybeFlags, {}, nullptr};
    else if constexpr (std::is_same_v<D, std::vector<std::string>>)
        return {K::Words, {}, nullptr};
    else
        return {K::Field, {}, &typeid(D)};
}

// Reads one argument at word `at`, moving `at` past the words it took.
template <class A>
decltype(auto) Read(const Args& a, size_t& at, bool last) {
    using P = Plain<A>;
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) {
        return a.Int(at++);
    } else if constexpr (std::is_same_v<D, long long> || std::is_same_v<D, long>) {
        return static_cast<D>(a.Int64(at++));
    } else if constexpr (std::is_same_v<D, float>) {
        return a.Float(at++);
    } else if constexpr (std::is_same_v<D, bool>) {
        return a.Bool(at++);
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        std::string text = last ? a.Rest(at) : a.Text(at);
        at = last ? a.Count() : at + 1;
        return text;
    } else if constexpr (std::is_same_v<D, Vec2>) {
        at += 2;
        return a.Vector2(at - 2);
    } else if constexpr (std::is_same_v<D, Vec3>) {
        at += 3;
        return a.Vector3(at - 3);
    } else if constexpr (std::is_same_v<P, GameObject>) {
        GameObject& o = a.Object(at++);
        if constexpr (std::is_pointer_v<D>)
            return &o;
        else
            return static_cast<GameObject&>(o);
    } else if constexpr (kIsComponentArg<A>) {
        const size_t word = at++;
        for (Component* c : ComponentsOn(a.Object(word)))
            if (auto* t = dynamic_cast<P*>(c)) {
                if constexpr (std::is_pointer_v<D>)
                    return t;
                else
                    return static_cast<P&>(*t);
            }
        NoComponent(a.Text(word), P::kTypeName);
    } else if constexpr (std::is_same_v<D, std::vector<bool>> ||
                         std::is_same_v<D, std::optional<std::vector<bool>>>) {
        D flags;
        if (std::is_same_v<D, std::optional<std::vector<bool>>> && a.Count() == at + 1 &&
            a.Text(at) == "null") {
            at = a.Count();
            return D{};
        }
        std::vector<bool> read;
        for (; at < a.Count(); ++at)
            read.push_back(a.Bool(at));
        flags = std::move(read);
        return flags;
    } else if constexpr (std::is_same_v<D, std::vector<std::string>>) {
        std::vector<std::string> words;
        for (; at < a.Count(); ++at)
            words.push_back(a.Text(at));
        return words;
    } else {
        return *static_cast<const D*>(a.FieldOf(at++, typeid(D)));
    }
}

template <class R>
std::optional<Json> Result(R&& r) {
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, Json>)
        return std::optional<Json>(std::forward<R>(r));
    else
        return std::optional<Json>(ToJson(r));
}

// Calls `fn(self, args...)` with the arguments read in order.
template <class Self, class... A, class F, size_t... I>
std::optional<Json> Call(F& fn, Self& self, const Args& a, std::index_sequence<I...>) {
    [[maybe_unused]] size_t at = 0;
    [[maybe_unused]] constexpr size_t n = sizeof...(A);
    // Braces read the arguments left to right.
    std::tuple<decltype(Read<A>(a, at, I + 1 == n))...> read{Read<A>(a, at, I + 1 == n)...};
    using R = std::invoke_result_t<F&, Self&, A...>;
    if constexpr (std::is_void_v<R>) {
        std::invoke(fn, self, std::forward<decltype(std::get<I>(read))>(std::get<I>(read))...);
        return std::nullopt;
    } else {
        return Result(
            std::invoke(fn, self, std::forward<decltype(std::get<I>(read))>(std::get<I>(read))...));
    }
}

// The argument types of a member function or of a callable taking the instance first.
template <class F>
struct Signature : Signature<decltype(&F::operator())> {};
template <class C, class R, class S, class... A>
struct Signature<R (C::*)(S, A...) const> {
    using Args = std::tuple<A...>;
};
template <class C, class R, class S, class... A>
struct Signature<R (C::*)(S, A...)> {
    using Args = std::tuple<A...>;
};
template <class R, class S, class... A>
struct Signature<R (*)(S, A...)> {
    using Args = std::tuple<A...>;
};
template <class F, class = void>
struct MemberSignature {};
template <class C, class R, class... A>
struct MemberSignature<R (C::*)(A...)> {
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct MemberSignature<R (C::*)(A...) const> {
    using Args = std::tuple<A...>;
};

template <class T, class F, class... A>
Operation Make(std::string_view name, F fn, std::tuple<A...>*) {
    Operation op;
    op.name = std::string(name);
    [[maybe_unused]] constexpr size_t n = sizeof...(A);
    [[maybe_unused]] size_t i = 0;
    ((op.args.push_back(SpecOf<A>(++i == n))), ...);
    op.call = [fn = std::move(fn)](void* self, const Args& a) mutable {
        return Call<T, A...>(fn, *static_cast<T*>(self), a, std::index_sequence_for<A...>{});
    };
    return op;
}

}  // namespace op_detail

// An operation of T from a member function of T (or of a base), or from a callable taking T&
// first.
template <class T, class F>
Operation MakeOperation(std::string_view name, F fn) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Sig = typename op_detail::MemberSignature<F>::Args;
        return op_detail::Make<T>(name, fn, static_cast<Sig*>(nullptr));
    } else {
        using Sig = typename op_detail::Signature<F>::Args;
        return op_detail::Make<T>(name, std::move(fn), static_cast<Sig*>(nullptr));
    }
}

}  // namespace eng
