#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace pud {

// Builds a finding's sentence in one buffer. A garbled unit section gives thousands of
// findings, and a chain of `+` makes a new string at every step.
class Sentence {
public:
    explicit Sentence(std::size_t expected = 160) { text_.reserve(expected); }

    Sentence& operator<<(std::string_view part) {
        text_ += part;
        return *this;
    }

    template <std::integral Number> Sentence& operator<<(Number number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        text_.append(digits, end);
        return *this;
    }

    // A cell, written "(3, 4)".
    struct Cell {
        long x;
        long y;
    };
    Sentence& operator<<(Cell cell) { return *this << "(" << cell.x << ", " << cell.y << ")"; }

    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

} // namespace pud
