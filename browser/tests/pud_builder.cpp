/*
 * Assembles scenario bytes for tests from named sections kept in call order. The constructor puts
 * a TYPE section first, each setter appends one section, and unit() only collects records that
 * bytes() adds as one trailing UNIT section. load() passes those bytes to CPudInfo::LoadPudData
 * under the given path and throws when the loader rejects them.
 */
#include "pud_builder.h"

#include <stdexcept>

namespace mapvista::test {

std::vector<std::uint16_t> filled(std::size_t count, std::uint16_t value) {
    return std::vector<std::uint16_t>(count, value);
}

PudBuilder::PudBuilder() {
    section("TYPE", {'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0, 0x0A, 0xFF, 0, 0, 0, 0});
}

PudBuilder& PudBuilder::section(std::string_view name, const std::vector<std::uint8_t>& data) {
    // Repeated names are appended, not replaced, so a test can add a second "DIM " after the grid.
    sections_.push_back({std::string(name), data});
    return *this;
}

PudBuilder& PudBuilder::dim(std::uint16_t width, std::uint16_t height) {
    return section("DIM ", words({width, height}));
}

PudBuilder& PudBuilder::era(std::uint16_t era) {
    return section("ERA ", words({era}));
}

PudBuilder& PudBuilder::owners(const std::array<std::uint8_t, 8>& controllers) {
    std::vector<std::uint8_t> data(controllers.begin(), controllers.end());
    // Pads the eight given controllers to sixteen bytes with 3, the value the tests give to unused
    // seats.
    data.resize(16, 3);
    return section("OWNR", data);
}

PudBuilder& PudBuilder::tiles(const std::vector<std::uint16_t>& values) {
    return section("MTXM", words(values));
}

PudBuilder& PudBuilder::unit(std::uint16_t x, std::uint16_t y, std::uint8_t type,
                             std::uint8_t owner, std::uint16_t value) {
    units_.push_back({x, y, type, owner, value});
    return *this;
}

std::vector<std::uint8_t> PudBuilder::bytes() const {
    // Works on a copy, so bytes() stays const and calling it twice never appends UNIT twice.
    auto sections = sections_;
    if (!units_.empty())
        sections.push_back({"UNIT", pud::testing::unitBytes(units_)});
    return pud::testing::joinSections(sections);
}

CPudInfo PudBuilder::load(const std::string& path) const {
    CPudInfo info;
    if (!info.LoadPudData(bytes(), path))
        throw std::runtime_error("fixture is not a scenario");
    return info;
}

} // namespace mapvista::test
