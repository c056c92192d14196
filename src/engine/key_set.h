#pragma once
// The names of the keys held in a frame, kept in name order. The keys a player is likely to hold
// (letters, digits, arrows, space, return, escape, the modifiers...) are bits of one word, so
// copying a frame's keys, pressing and letting go never ask the heap; any other name a device
// reports goes to a small sorted list beside them.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeySet {
public:
    // In name order, so that the bits read from low to high give the names sorted.
    static constexpr std::array<std::string_view, 58> kKnown = {
        "0",      "1",      "2",         "3",          "4",           "5",         "6",
        "7",      "8",      "9",         "a",          "b",           "backspace", "c",
        "d",      "delete", "down",      "e",          "end",         "escape",    "f",
        "g",      "h",      "home",      "i",          "j",           "k",         "keypad enter",
        "l",      "left",   "left alt",  "left ctrl",  "left shift",  "m",         "n",
        "o",      "p",      "pagedown",  "pageup",     "pause",       "q",         "r",
        "return", "right",  "right alt", "right ctrl", "right shift", "s",         "space",
        "t",      "tab",    "u",         "up",         "v",           "w",         "x",
        "y",      "z"};
    static_assert(kKnown.size() <= 64, "the known keys are the bits of one word");
    static_assert(std::is_sorted(kKnown.begin(), kKnown.end()), "the known keys go in name order");

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        iterator() = default;
        std::string_view operator*() const { return fromKnown() ? kKnown[bit_] : set_->others_[other_]; }
        iterator& operator++() {
            if (fromKnown())
                bit_ = set_->nextBit(bit_ + 1);
            else
                ++other_;
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator& o) const { return bit_ == o.bit_ && other_ == o.other_; }

    private:
        friend class KeySet;
        iterator(const KeySet* set, std::size_t bit, std::size_t other)
            : set_(set), bit_(bit), other_(other) {}
        // The next name is the smaller of the next known one and the next other one.
        bool fromKnown() const {
            if (bit_ >= kKnown.size()) return false;
            return other_ >= set_->others_.size() || kKnown[bit_] < set_->others_[other_];
        }
        const KeySet* set_ = nullptr;
        std::size_t bit_ = kKnown.size();
        std::size_t other_ = 0;
    };
    using const_iterator = iterator;
    using value_type = std::string_view;

    KeySet() = default;
    KeySet(std::initializer_list<std::string_view> names) {
        for (std::string_view n : names)
            insert(n);
    }

    void insert(std::string_view name) {
        if (const std::size_t b = bitOf(name); b < kKnown.size()) {
            known_ |= std::uint64_t{1} << b;
            return;
        }
        const auto at = std::lower_bound(others_.begin(), others_.end(), name);
        if (at == others_.end() || *at != name) others_.emplace(at, name);
    }
    template <class It> void insert(It first, It last) {
        for (; first != last; ++first)
            insert(std::string_view(*first));
    }
    std::size_t erase(std::string_view name) {
        if (const std::size_t b = bitOf(name); b < kKnown.size()) {
            const std::uint64_t m = std::uint64_t{1} << b;
            const bool had = (known_ & m) != 0;
            known_ &= ~m;
            return had ? 1 : 0;
        }
        const auto at = std::lower_bound(others_.begin(), others_.end(), name);
        if (at == others_.end() || *at != name) return 0;
        others_.erase(at);
        return 1;
    }
    void clear() {
        known_ = 0;
        others_.clear();
    }

    bool contains(std::string_view name) const {
        if (const std::size_t b = bitOf(name); b < kKnown.size()) return (known_ >> b) & 1u;
        return std::binary_search(others_.begin(), others_.end(), name);
    }
    std::size_t count(std::string_view name) const { return contains(name) ? 1 : 0; }
    bool empty() const { return known_ == 0 && others_.empty(); }
    std::size_t size() const { return static_cast<std::size_t>(std::popcount(known_)) + others_.size(); }

    iterator begin() const { return {this, nextBit(0), 0}; }
    iterator end() const { return {this, kKnown.size(), others_.size()}; }

    // A known name is only ever a bit, so equal sets have equal parts.
    bool operator==(const KeySet& o) const { return known_ == o.known_ && others_ == o.others_; }

private:
    static constexpr std::size_t bitOf(std::string_view name) {
        const auto at = std::lower_bound(kKnown.begin(), kKnown.end(), name);
        return at != kKnown.end() && *at == name ? static_cast<std::size_t>(at - kKnown.begin())
                                                 : kKnown.size();
    }
    std::size_t nextBit(std::size_t from) const {
        if (from >= kKnown.size()) return kKnown.size();
        const std::uint64_t rest = known_ >> from;
        return rest ? from + static_cast<std::size_t>(std::countr_zero(rest)) : kKnown.size();
    }

    std::uint64_t known_ = 0;
    std::vector<std::string> others_; // names outside kKnown, sorted
};

} // namespace engine
