#pragma once
// Runtime permissions. On the desktop the answer comes from a setting (default: denied), so the
// private store is used unless a player chooses otherwise.
#include <functional>
#include <string>

namespace eng {

enum class PermissionAnswer { Granted, Denied, ShouldAsk };

class Permissions final {
  public:
    using Source = std::function<PermissionAnswer(const std::string& permission)>;
    Permissions() = default;
    explicit Permissions(Source source) : source_(std::move(source)) {}

    PermissionAnswer Request(const std::string& permission) const {
        return source_ ? source_(permission) : PermissionAnswer::Denied;
    }
    static PermissionAnswer Parse(const std::string& word);

  private:
    Source source_;
};

inline PermissionAnswer Permissions::Parse(const std::string& word) {
    if (word == "granted")
        return PermissionAnswer::Granted;
    if (word == "should-ask")
        return PermissionAnswer::ShouldAsk;
    return PermissionAnswer::Denied;
}

}  // namespace eng
