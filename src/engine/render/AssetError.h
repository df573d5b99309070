#pragma once
// A missing or unreadable asset. The message is the one line to show: "missing font: FILE".
#include <stdexcept>

namespace eng {

class AssetError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
