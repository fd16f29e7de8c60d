#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pud {

// One section of a scenario file as found by walking it: a 4-byte name, the declared
// 32-bit length and the data that the buffer really holds for it.
struct Section {
    std::array<char, 4> name{};
    std::uint32_t declaredLength = 0;
    std::size_t headerOffset = 0;
    std::span<const std::uint8_t> data; // never reaches past the buffer

    std::size_t dataOffset() const { return headerOffset + 8; }
    // False when the declared length runs past the end of the buffer.
    bool complete() const { return data.size() == declaredLength; }
    bool is(std::string_view fourBytes) const {
        return std::string_view(name.data(), name.size()) == fourBytes;
    }
};

// Real scenarios hold a few dozen sections. Zero padding reads as endless empty sections
// of 8 bytes each, so the walk stops here to keep every reader's memory near the file's size.
inline constexpr std::size_t kMaxSections = 4096;

// Walks a scenario file from offset 0 while at least 8 bytes remain, each section
// following the data of the one before. A section whose declared length passes the end
// of the buffer is the last one listed, with the bytes that remain as its data. At most
// kMaxSections are listed; the bytes after them are left as trailing bytes.
std::vector<Section> walkSections(std::span<const std::uint8_t> file);

// A section name as the number its four bytes make read little-endian, the form in which
// the rendering library's interface names sections.
std::uint32_t sectionNumber(std::string_view fourBytes);

// The first section of the given name, or nullptr.
const Section* findSection(const std::vector<Section>& sections, std::string_view name);

} // namespace pud
