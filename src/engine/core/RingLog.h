#pragma once
// The newest `limit` entries of a log, oldest first, in storage reserved up front: a log that
// records through a long session allocates nothing once it is made.
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class RingLog final {
  public:
    explicit RingLog(std::size_t limit) : limit_(limit > 0 ? limit : 1) { ring_.reserve(limit_); }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const T& operator[](std::size_t i) const { return ring_[(first_ + i) % limit_]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[count_ - 1]; }

    // Past the limit the oldest entry gives way.
    void push_back(T item) {
        if (count_ == limit_) {
            ring_[first_] = std::move(item);
            first_ = (first_ + 1) % limit_;
            return;
        }
        const std::size_t at = (first_ + count_) % limit_;
        if (at == ring_.size())
            ring_.push_back(std::move(item));
        else
            ring_[at] = std::move(item);
        ++count_;
    }
    void clear() { first_ = count_ = 0; }

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RingLog* log, std::size_t i) : log_(log), i_(i) {}
        reference operator*() const { return (*log_)[i_]; }
        pointer operator->() const { return &(*log_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_ && log_ == o.log_; }

      private:
        const RingLog* log_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

  private:
    std::size_t limit_;
    std::vector<T> ring_;
    std::size_t first_ = 0;  // the oldest entry, once the ring is full
    std::size_t count_ = 0;
};

}  // namespace eng
