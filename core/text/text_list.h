#pragma once
// Texts that lie one after another in one buffer, listed in an order of
// their own: a list of a hundred thousand lines with no allocation per line.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cs {

class TextList {
 public:
  // Where one text lies in the buffer.
  struct Span {
    std::size_t offset = 0;
    std::size_t size = 0;
  };

  TextList() = default;
  // The texts are bytes[span] for each span in turn.
  TextList(std::string bytes, std::vector<Span> spans) : bytes_(std::move(bytes)), spans_(std::move(spans)) {}

  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  std::string_view operator[](std::size_t i) const {
    return std::string_view(bytes_).substr(spans_[i].offset, spans_[i].size);
  }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const TextList* list, std::size_t i) : list_(list), i_(i) {}
    std::string_view operator*() const { return (*list_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++i_;
      return was;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const TextList* list_ = nullptr;
    std::size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, spans_.size()}; }

 private:
  std::string bytes_;
  std::vector<Span> spans_;
};

}  // namespace cs
