/*
 * Splits a scenario buffer into sections by reading each 8-byte header (a 4-byte name, then a
 * little-endian length) and clamping the data to what the buffer holds. findSection returns
 * pointers into the vector it is given, so they are valid only while that vector is unchanged.
 */
#include "sections.h"

#include "byte_reader.h"

#include <algorithm>

namespace pud {

std::vector<Section> walkSections(std::span<const std::uint8_t> file) {
    std::vector<Section> sections;
    std::size_t offset = 0;
    // The subtraction cannot wrap because offset never passes file.size(). It only advances past
    // data that lies inside the buffer.
    while (file.size() - offset >= 8 && sections.size() < kMaxSections) {
        Section section;
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), 4, section.name.begin());
        section.declaredLength = le32(file.data() + offset + 4);
        section.headerOffset = offset;
        std::size_t available = file.size() - section.dataOffset();
        std::size_t length = std::min<std::size_t>(section.declaredLength, available);
        section.data = file.subspan(section.dataOffset(), length);
        sections.push_back(section);
        // An incomplete section took every remaining byte, so nothing can follow it.
        if (!section.complete())
            break;
        offset = section.dataOffset() + length;
    }
    return sections;
}

std::uint32_t sectionNumber(std::string_view fourBytes) {
    std::uint32_t number = 0;
    // Reads the bytes last to first so the first byte ends up lowest: "VER " gives 0x20524556.
    // With fewer than four bytes, the high bytes stay zero.
    for (std::size_t i = fourBytes.size() < 4 ? fourBytes.size() : 4; i-- > 0;)
        number = number << 8 | static_cast<std::uint8_t>(fourBytes[i]);
    return number;
}

const Section* findSection(const std::vector<Section>& sections, std::string_view name) {
    auto found = std::find_if(sections.begin(), sections.end(),
                              [name](const Section& s) { return s.is(name); });
    return found == sections.end() ? nullptr : &*found;
}

} // namespace pud
