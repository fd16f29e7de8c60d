/*
 * Holds a scenario file's bytes and, after OnOpenDocument, an index of its complete sections in
 * file order, which every lookup by name or index reads. Section accessors return spans straight
 * into the image, so the era and description setters edit bytes in place and then call
 * SetModifiedFlag, which also marks the picture stale. Compare fills a list of differing byte runs
 * that NextDifference and PreviousDifference search. DeleteContents resets every field and runs
 * first on each open, so nothing from an earlier file survives a failed read.
 */
#include "rotamap_doc.h"

#include "common/byte_reader.h"
#include "common/file_io.h"
#include "common/sections.h"

#include <algorithm>
#include <limits>

namespace rotamap {

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Rotamap finds sections without regard to letter case, unlike the shared lookup in
// common/sections, which the other programs use: kept apart on purpose.
bool sameName(const std::array<char, 4>& name, std::string_view wanted) {
    // A wanted name of any other length never matches, so callers pass four characters, trailing
    // space included as in "DIM ".
    if (wanted.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (lower(name[i]) != lower(wanted[i]))
            return false;
    return true;
}

} // namespace

// Offsets into the image are 32-bit: the bounded reader never gives a larger file.
static_assert(pud::kMaxInputBytes <=
              static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max()));

pud::FileResult CRotamapDoc::OnOpenDocument(const std::filesystem::path& path) {
    // Cleared before reading, so a failed read leaves an empty, unloaded document rather than the
    // previous file.
    DeleteContents();
    std::vector<std::uint8_t> bytes;
    if (pud::FileResult read = pud::readFile(path, bytes); !read)
        return read;
    image_ = std::move(bytes);
    loaded_ = true;
    // Stops at the first section that does not fit, so sectionData can cut its span without
    // checking; the casts fit by the static_assert above.
    for (const pud::Section& section : pud::walkSections(image_)) {
        if (!section.complete())
            break;
        sections_.push_back({section.name, static_cast<std::int32_t>(section.headerOffset),
                             static_cast<std::int32_t>(section.declaredLength)});
    }
    const std::optional<int> dim = FindSection("DIM ");
    const std::int32_t length = static_cast<std::int32_t>(image_.size());
    // Data starts 8 bytes past the header: width at +8, height at +10, both 16-bit little-endian.
    // Without "DIM " both stay 0 from DeleteContents.
    if (dim && SectionOffset(*dim) + 12 < length) {
        const std::uint8_t* data = image_.data() + SectionOffset(*dim) + 8;
        width_ = static_cast<std::int16_t>(pud::le16(data));
        height_ = static_cast<std::int16_t>(pud::le16(data + 2));
    }
    pictureEra_ = GetEra();
    humanSlots_ = CountHumanSlots();
    return {};
}

pud::FileResult CRotamapDoc::OnSaveDocument(const std::filesystem::path& path) {
    pud::FileResult written = pud::writeFileAtomically(path, image_);
    if (written)
        modified_ = false;
    return written;
}

void CRotamapDoc::SetModifiedFlag(bool modified) {
    modified_ = modified;
    if (modified)
        pictureCreated_ = pictureValid_ = false; // drawn anew, at the size the map has now
}

void CRotamapDoc::DeleteContents() {
    loaded_ = false;
    image_.clear();
    sections_.clear();
    diffRanges_.clear();
    width_ = height_ = 0;
    pictureEra_ = 0;
    humanSlots_ = 0;
    picture_ = {};
    pictureCreated_ = pictureValid_ = false;
    modified_ = false;
}

std::optional<int> CRotamapDoc::FindSection(std::string_view name) const {
    for (std::size_t index = 0; index < sections_.size(); ++index)
        if (sameName(sections_[index].name, name))
            return index == 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
    return std::nullopt;
}

int CRotamapDoc::SectionOffset(int index) const {
    if (index <= 0 || static_cast<std::size_t>(index) >= sections_.size())
        return 0;
    return sections_[static_cast<std::size_t>(index)].headerOffset;
}

int CRotamapDoc::SectionLength(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= sections_.size())
        return 0;
    return sections_[static_cast<std::size_t>(index)].length;
}

int CRotamapDoc::SectionHolding(int offset) const {
    // Keeps the last section whose header starts at or before offset, relying on file order.
    // Example: headers at 0, 18 and 40 with offset 25 give 1; offset 500 gives 2.
    int holding = 0;
    for (std::size_t index = 0; index < sections_.size(); ++index)
        if (sections_[index].headerOffset <= offset)
            holding = static_cast<int>(index);
    return holding;
}

std::optional<DiffRange> CRotamapDoc::NextDifference(int offset) const {
    std::optional<DiffRange> next;
    // diffRanges_ is newest first, not sorted by offset, so every range is checked. Comparisons
    // are strict: a range starting exactly at offset is returned by neither this nor
    // PreviousDifference.
    for (const DiffRange& range : diffRanges_)
        if (range.first > offset && (!next || range.first < next->first))
            next = range;
    return next;
}

std::optional<DiffRange> CRotamapDoc::PreviousDifference(int offset) const {
    std::optional<DiffRange> previous;
    for (const DiffRange& range : diffRanges_)
        if (range.first < offset && (!previous || range.first > previous->first))
            previous = range;
    return previous;
}

std::span<std::uint8_t> CRotamapDoc::sectionData(int index) {
    if (index <= 0 || static_cast<std::size_t>(index) >= sections_.size())
        return {};
    const SectionEntry& entry = sections_[static_cast<std::size_t>(index)];
    // Data begins after the 8-byte header and runs for the declared length, which OnOpenDocument
    // kept only for sections wholly inside the image.
    return std::span<std::uint8_t>(image_).subspan(static_cast<std::size_t>(entry.headerOffset) + 8,
                                                   static_cast<std::size_t>(entry.length));
}

std::span<const std::uint8_t> CRotamapDoc::sectionData(int index) const {
    return const_cast<CRotamapDoc*>(this)->sectionData(index);
}

std::span<std::uint8_t> CRotamapDoc::sectionNamed(std::string_view name) {
    const std::optional<int> index = FindSection(name);
    return index ? sectionData(*index) : std::span<std::uint8_t>();
}

std::span<const std::uint8_t> CRotamapDoc::sectionNamed(std::string_view name) const {
    return const_cast<CRotamapDoc*>(this)->sectionNamed(name);
}

std::int16_t CRotamapDoc::GetEra() const {
    auto data = sectionNamed("ERA ");
    if (data.size() < 2)
        return 0;
    const auto value = static_cast<std::int16_t>(pud::le16(data.data()));
    // Read as signed little-endian, so bytes 02 00 give 2 while FF FF gives -1 and falls to 0.
    return (value >= 0 && value <= 3) ? value : 0;
}

void CRotamapDoc::SetEra(std::int16_t value) {
    auto data = sectionNamed("ERA ");
    if (data.size() < 2)
        return;
    // Low byte first, with no range check: 3 becomes 03 00.
    data[0] = static_cast<std::uint8_t>(value);
    data[1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
    pictureEra_ = value;
    SetModifiedFlag(true);
}

std::int16_t CRotamapDoc::GetTerrainEra() const {
    auto extended = sectionNamed("ERAX");
    if (extended.size() < 2)
        return GetEra();
    const auto value = static_cast<std::int16_t>(pud::le16(extended.data()));
    return (value >= 0 && value <= 3) ? value : 0;
}

void CRotamapDoc::SetTerrainEra(std::int16_t value) {
    auto extended = sectionNamed("ERAX");
    if (extended.size() < 2) {
        SetEra(value);
        return;
    }
    // Example: value 3 writes 02 00 into "ERA " and 03 00 into "ERAX"; values 0..2 go into both
    // unchanged. SetEra has already set pictureEra_ to the "ERA " value and marked the change.
    SetEra(value == 3 ? 2 : value);
    extended[0] = static_cast<std::uint8_t>(value);
    extended[1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
    SetModifiedFlag(true);
}

std::span<char> CRotamapDoc::GetDescription() {
    auto data = sectionNamed("DESC");
    // Views the same bytes as characters, so writes through the span change the image directly.
    return {reinterpret_cast<char*>(data.data()), data.size()};
}

bool CRotamapDoc::SetDescription(std::string_view text) {
    std::span<char> data = GetDescription();
    // Room is needed for the NUL too: a 30-character text needs at least 31 bytes of "DESC".
    if (text.size() > kDescriptionLimit || text.size() + 1 > data.size())
        return false;
    std::copy(text.begin(), text.end(), data.begin());
    data[text.size()] = '\0';
    SetModifiedFlag(true);
    return true;
}

void CRotamapDoc::RestoreBytes(std::size_t offset, std::span<const std::uint8_t> bytes,
                               std::int16_t pictureEra) {
    // The offset is checked first so the subtraction cannot wrap; any range outside the image is
    // ignored without marking a change.
    if (offset > image_.size() || bytes.size() > image_.size() - offset)
        return;
    std::copy(bytes.begin(), bytes.end(), image_.begin() + static_cast<std::ptrdiff_t>(offset));
    pictureEra_ = pictureEra;
    SetModifiedFlag(true);
}

std::int16_t CRotamapDoc::CountHumanSlots() const {
    auto data = sectionNamed("OWNR");
    // At most the first 8 bytes count; a missing "OWNR" gives 0.
    const auto slots = data.first(std::min<std::size_t>(data.size(), 8));
    return static_cast<std::int16_t>(std::count(slots.begin(), slots.end(), 5));
}

pud::FileResult CRotamapDoc::Compare(const std::filesystem::path& other) {
    // Cleared before reading, so a failed read leaves no ranges; comparedSize_ changes only when
    // the read succeeds.
    diffRanges_.clear();
    std::vector<std::uint8_t> bytes;
    if (pud::FileResult read = pud::readFile(other, bytes); !read)
        return read;
    comparedSize_ = bytes.size();
    const std::size_t end = std::min(bytes.size(), image_.size());
    std::int32_t runStart = -1;
    // Only the common length is compared. Example: image 00 11 22 33 against 00 99 98 33 opens a
    // run at 1, closes it at 3 and stores {1, 2}.
    for (std::size_t p = 0; p < end; ++p) {
        if (bytes[p] == image_[p]) {
            if (runStart >= 0)
                diffRanges_.push_front({runStart, static_cast<std::int32_t>(p) - 1});
            runStart = -1;
        } else if (runStart < 0) {
            runStart = static_cast<std::int32_t>(p);
        }
    }
    // A run still open at the end of either file is a difference as well.
    if (runStart >= 0)
        diffRanges_.push_front({runStart, static_cast<std::int32_t>(end) - 1});
    return {};
}

} // namespace rotamap
