#pragma once

#include "common/byte_writer.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pud::testing {

// One section of a scenario a test builds: its four-character name and its bytes.
struct FixtureSection {
    std::string name;
    std::vector<std::uint8_t> data;
};

// The sections one after the other, each behind its header: a whole scenario file.
inline std::vector<std::uint8_t> joinSections(const std::vector<FixtureSection>& sections) {
    ByteWriter out;
    for (const auto& section : sections) {
        out.sectionHeader(section.name, static_cast<std::uint32_t>(section.data.size()));
        out.bytes(section.data);
    }
    return out.take();
}

inline FixtureSection& sectionNamed(std::vector<FixtureSection>& sections,
                                    const std::string& name) {
    auto found = std::find_if(sections.begin(), sections.end(),
                              [&](const FixtureSection& s) { return s.name == name; });
    if (found == sections.end())
        throw std::logic_error("fixture has no section " + name);
    return *found;
}

} // namespace pud::testing
