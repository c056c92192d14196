#pragma once
// A value or the error that stopped it, for decoding that must never throw on bad input.

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace nrbf {

// Why a stream could not be read, and the byte offset where reading stopped.
struct Error {
    std::string message;
    std::size_t offset = 0;
};

template <class T, class E = Error> class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

} // namespace nrbf
