#include "pud_builder.h"

#include "common/byte_writer.h"

#include <stdexcept>

namespace mapvista::test {

std::vector<std::uint8_t> u16s(const std::vector<std::uint16_t>& values) {
    pud::ByteWriter writer;
    for (auto value : values)
        writer.u16(value);
    return writer.take();
}

std::vector<std::uint16_t> filled(std::size_t count, std::uint16_t value) {
    return std::vector<std::uint16_t>(count, value);
}

PudBuilder::PudBuilder() {
    section("TYPE", {'W', 'A', 'R', '2', ' ', 'M', 'A', 'P', 0, 0, 0x0A, 0xFF, 0, 0, 0, 0});
}

PudBuilder& PudBuilder::section(std::string_view name, const std::vector<std::uint8_t>& data) {
    pud::ByteWriter writer;
    writer.sectionHeader(name, static_cast<std::uint32_t>(data.size()));
    writer.bytes(data);
    bytes_.insert(bytes_.end(), writer.data().begin(), writer.data().end());
    return *this;
}

PudBuilder& PudBuilder::dim(std::uint16_t width, std::uint16_t height) {
    return section("DIM ", u16s({width, height}));
}

PudBuilder& PudBuilder::era(std::uint16_t era) {
    return section("ERA ", u16s({era}));
}

PudBuilder& PudBuilder::owners(const std::array<std::uint8_t, 8>& controllers) {
    std::vector<std::uint8_t> data(controllers.begin(), controllers.end());
    data.resize(16, 3);
    return section("OWNR", data);
}

PudBuilder& PudBuilder::tiles(const std::vector<std::uint16_t>& values) {
    return section("MTXM", u16s(values));
}

PudBuilder& PudBuilder::unit(std::uint16_t x, std::uint16_t y, std::uint8_t type,
                             std::uint8_t owner, std::uint16_t value) {
    pud::ByteWriter writer;
    writer.u16(x);
    writer.u16(y);
    writer.u8(type);
    writer.u8(owner);
    writer.u16(value);
    units_.insert(units_.end(), writer.data().begin(), writer.data().end());
    return *this;
}

std::vector<std::uint8_t> PudBuilder::bytes() const {
    PudBuilder copy = *this;
    if (!units_.empty())
        copy.section("UNIT", units_);
    return copy.bytes_;
}

CPudInfo PudBuilder::load(const std::string& path) const {
    CPudInfo info;
    if (!info.LoadPudData(bytes(), path))
        throw std::runtime_error("fixture is not a scenario");
    return info;
}

} // namespace mapvista::test
