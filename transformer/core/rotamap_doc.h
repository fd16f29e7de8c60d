#pragma once

#include "transformer/core/map_picture.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rotamap {

// Inclusive byte offsets of a run in which two files differ.
struct DiffRange {
    std::int32_t first = 0;
    std::int32_t last = 0;

    bool operator==(const DiffRange&) const = default;
};

// Inclusive cell coordinates of the part of a grid an operation works on.
struct MapRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// One scenario file held as its verbatim bytes and changed in place: sections are never
// added, dropped, reordered or resized, so saving gives back every byte not transformed.
class CRotamapDoc {
public:
    // Any readable file opens, scenario or not; a read-only one can be viewed but not saved.
    pud::FileResult OnOpenDocument(const std::filesystem::path& path);
    pud::FileResult OnSaveDocument(const std::filesystem::path& path);
    void DeleteContents();

    const std::filesystem::path& GetPathName() const { return pathName_; }
    void SetPathName(const std::filesystem::path& path) { pathName_ = path; }
    // Unsaved changes: set by every change of the image, cleared by a successful save. A
    // change also makes the picture stale, so the next view or export draws it again.
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified);

    // Index in file order of the first section of that name (letter case ignored), or none.
    // The file's first section is never found: a scenario begins with "TYPE", so a file
    // that begins with another section has nothing usable there.
    std::optional<int> FindSection(std::string_view name) const;
    int SectionOffset(int index) const;
    int SectionLength(int index) const;
    // The index of the section whose header or data holds the byte at `offset`; the last
    // section before it for bytes after every section, 0 before the first.
    int SectionHolding(int offset) const;

    // The file's era: the "ERA " value when it is 0..3, else 0.
    std::int16_t GetEra() const;
    void SetEra(std::int16_t value);
    // The era the game loads: "ERAX" when the file has one (a swamp map holds "ERA " 2 and
    // "ERAX" 3), else GetEra(). What the window's terrain radios show and set.
    std::int16_t GetTerrainEra() const;
    // Writes the era so that the game loads `value`: into "ERAX" too when the file has one,
    // keeping "ERA " 2 there for swamp, which readers without "ERAX" take as Wasteland.
    void SetTerrainEra(std::int16_t value);
    // The "DESC" data, empty when absent; the text ends at its first NUL.
    std::span<char> GetDescription();
    // Writes a text of at most kDescriptionLimit characters with its NUL into "DESC" in
    // place; false (nothing written) when longer, or when "DESC" is absent or too short.
    bool SetDescription(std::string_view text);
    static constexpr std::size_t kDescriptionLimit = 30;
    std::int16_t CountHumanSlots() const;
    // Puts back bytes that an edit in place (era, description) changed, with the era the
    // picture is drawn in: how the window undoes and redoes those edits.
    void RestoreBytes(std::size_t offset, std::span<const std::uint8_t> bytes,
                      std::int16_t pictureEra);

    // Fills diffRanges() with the runs in which the other file differs, newest first.
    pud::FileResult Compare(const std::filesystem::path& other);
    const std::deque<DiffRange>& diffRanges() const { return diffRanges_; }
    // The first difference that starts after `offset`, or the last that starts before it;
    // none past the last or before the first.
    std::optional<DiffRange> NextDifference(int offset) const;
    std::optional<DiffRange> PreviousDifference(int offset) const;
    // Length of the file last compared.
    std::size_t comparedSize() const { return comparedSize_; }

    // Why the map cannot be turned or mirrored (not square, a grid that does not hold
    // "DIM" cells); empty when it can. The operations below change nothing on such a map.
    std::string transformRefusal() const;

    void Rotate90();
    void Rotate180();
    void Rotate270();
    void FlipX();
    void FlipY();

    void RotateGridSection(std::string_view name, MapRect& rect, int cellSize);
    void MirrorGridColumns(std::string_view name, const MapRect& rect, int cellSize);
    void MirrorGridRows(std::string_view name, const MapRect& rect, int cellSize);
    int RotateUnits(std::string_view name, const MapRect& rect);
    int MirrorUnitsX(std::string_view name, const MapRect& rect);
    int MirrorUnitsY(std::string_view name, const MapRect& rect);

    void BuildPicture();
    // Why the map has no picture to show (no size, or fewer tiles than its size asks for);
    // empty when it has one. The exports refuse such a map.
    std::string pictureRefusal() const;
    const MapPicture& picture() const { return picture_; }
    bool pictureValid() const { return pictureValid_; }
    // Writes the picture beside the scenario file, its extension replaced by ".bmp".
    pud::FileResult ExportBitmap();

    bool loaded() const { return loaded_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // The era the picture is drawn in: the file's era when opened, then what SetEra (or an
    // undo) last gave, as given.
    std::int32_t pictureEra() const { return pictureEra_; }
    std::int16_t humanSlots() const { return humanSlots_; }
    std::span<const std::uint8_t> image() const { return image_; }

private:
    struct SectionEntry {
        std::array<char, 4> name{};
        std::int32_t headerOffset = 0;
        std::int32_t length = 0;
    };

    // Data of the section at that index; empty for index 0 and beyond the last.
    std::span<std::uint8_t> sectionData(int index);
    std::span<const std::uint8_t> sectionData(int index) const;
    // The data of the section FindSection finds; empty when there is none.
    std::span<std::uint8_t> sectionNamed(std::string_view name);
    std::span<const std::uint8_t> sectionNamed(std::string_view name) const;
    std::span<std::uint8_t> gridData(std::string_view name, const MapRect& rect, int cellSize);
    bool transformable() const;

    std::filesystem::path pathName_;
    bool modified_ = false;
    bool loaded_ = false;
    std::int16_t humanSlots_ = 0;
    std::int32_t pictureEra_ = 0;
    bool pictureCreated_ = false;
    bool pictureValid_ = false;
    MapPicture picture_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::deque<DiffRange> diffRanges_;
    std::size_t comparedSize_ = 0;
    std::vector<std::uint8_t> image_;
    std::vector<SectionEntry> sections_; // only those that lie wholly inside the image
};

} // namespace rotamap
