/*
 * Reads and writes the generator's settings file: a 32-bit version, from version 2 on a 25-byte
 * signature, then 32-bit fields and the eight players' starting resources as 16-bit words. The
 * layout is written once, in the versionNFields templates, and run with a FieldWriter to save or a
 * FieldReader to load, so both directions keep the same order. Saving always gives a 293-byte
 * version-3 file. Loading accepts older versions and says so, stops at the first field the file
 * lacks, then brings the record into range.
 */
#include "generator/core/files/settings_file.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/file_io.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace forgemap {

namespace {

constexpr std::int32_t kWrittenVersion = 3;
// Both signatures are shorter than this; the writer pads with zero bytes and the reader cuts at
// the first one.
constexpr std::size_t kSignatureSize = 25;

constexpr std::string_view kOlderFileText =
    "This is an older settings file. Some of the\nsettings were not read in. If you save this "
    "settings\nfile again, it will be converted to the new format.";

// The file layout, shared by reading and writing. Offsets are those of a version-3 file; a
// version-1 file has no signature, so its fields start 25 bytes earlier. The version sits
// at 0 and the signature at 4.
template <class Io, class Settings> void version1Fields(Io& io, Settings& s) {
    io.int32(s.waterOrDirtQuantity); // 29
    io.int32(s.waterOrDirtDensity);  // 33
    // Read and written in every version, but used only by the version-1 copy in readFields.
    io.int32(s.legacySlotA);         // 37
    io.int32(s.legacySlotB);         // 41
    io.int32(s.grassQuantity);       // 45
    io.int32(s.grassDensity);        // 49
    io.int32(s.forestQuantity);      // 53
    io.int32(s.forestDensity);       // 57
    io.int32(s.rockQuantity);        // 61
    io.int32(s.rockDensity);         // 65
    io.int32(s.goldMineCount);       // 69
    io.int32(s.oilPatchCount);       // 73
    io.int32(s.playerCountIndex);    // 77
    io.int32(s.mapSizeIndex);        // 81
    io.int32(s.terrainTypeIndex);    // 85
    io.int32(s.fillerTilesLevel);    // 89
    io.int32(s.dirtBase);            // 93
    io.int32(s.stretchSmallMaps);    // 97
    io.reserved();                   // 101
    io.int32(s.hideMap);             // 105
    for (int p = 0; p < kMaxPlayers; ++p)
        io.int32(s.playerRace[p]); // 109, player 1 first
    // Reading and writing share this reversed loop, so the order round-trips unchanged.
    for (int p = kMaxPlayers - 1; p >= 0; --p)
        io.int32(s.playerAi[p]); // 141, player 8 first
    for (int p = kMaxPlayers - 1; p >= 0; --p)
        io.int32(s.playerController[p]); // 173, player 8 first
}

template <class Io, class Settings> void version2Fields(Io& io, Settings& s) {
    io.int32(s.symmetric);          // 205
    io.int32(s.aiListKind);         // 209
    io.int32(s.crittersLevel);      // 213
    io.int32(s.spotterCritters);    // 217
    io.int32(s.keepNormalCritters); // 221
    io.int32(s.showCritters);       // 225
    io.int32(s.goldAmountStep);     // 229
    io.int32(s.oilAmountStep);      // 233
}

// The starting resources live in the map, so this part needs it; each player takes 6 bytes, the
// three words in gold, lumber, oil order.
template <class Io, class Settings, class Map> void version3Fields(Io& io, Settings& s, Map& map) {
    io.int32(s.largeMiniMap); // 237
    for (int p = 0; p < kMaxPlayers; ++p) {
        io.uint16(map.startGold[p]); // 241 + 6 p
        io.uint16(map.startLumber[p]);
        io.uint16(map.startOil[p]);
    }
    io.int32(s.showSplash); // 289
}

class FieldWriter {
public:
    // The signed value goes out as its 32-bit pattern and FieldReader casts it back, so negative
    // values survive.
    void int32(std::int32_t value) { out_.u32(static_cast<std::uint32_t>(value)); }
    void uint16(std::uint16_t value) { out_.u16(value); }
    void reserved() { out_.u32(0); }
    void signature(std::string_view text) {
        std::vector<std::uint8_t> field(kSignatureSize, 0);
        std::copy(text.begin(), text.end(), field.begin());
        out_.bytes(field);
    }
    const std::vector<std::uint8_t>& bytes() const { return out_.data(); }

private:
    pud::ByteWriter out_;
};

// Reads values into fields up to the first one the file does not hold; from there on
// nothing more is read and the fields keep what they had.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    // Once a read fails, ok_ stays false and later calls read nothing, so the offset stays at the
    // end of the last complete value.
    void int32(std::int32_t& field) {
        if (auto value = ok_ ? in_.u32() : std::nullopt)
            field = static_cast<std::int32_t>(*value);
        else
            ok_ = false;
    }
    void uint16(std::uint16_t& field) {
        if (auto value = ok_ ? in_.u16() : std::nullopt)
            field = *value;
        else
            ok_ = false;
    }
    void reserved() { ok_ = ok_ && in_.skip(4); }
    // The signature's text up to its zero byte.
    std::string signature() {
        auto raw = ok_ ? in_.bytes(kSignatureSize) : std::nullopt;
        if (!raw) {
            ok_ = false;
            return {};
        }
        std::string text(raw->begin(), raw->end());
        // With no zero byte, find gives npos and all 25 bytes are kept.
        return text.substr(0, text.find('\0'));
    }

    bool ok() const { return ok_; }
    std::size_t offset() const { return in_.offset(); }

private:
    pud::ByteReader in_;
    bool ok_ = true;
};

void showOlderVersion(pud::MessageDialog& messages, int version) {
    messages.show(kOlderFileText, "Older Settings File Version " + std::to_string(version),
                  pud::MessageIcon::Information, pud::MessageButtons::Ok);
}

// The fields after the signature, as far as the version has them; false when the file
// ends early.
bool readFields(FieldReader& in, std::int32_t version, GeneratorSettings& settings,
                GeneratorMap& map, pud::MessageDialog& messages) {
    // The notice comes before any field is read, so a short version-1 file shows it and then the
    // end-of-file message.
    if (version == 1)
        showOlderVersion(messages, 1);
    version1Fields(in, settings);
    if (!in.ok())
        return false;
    // dirtBase was just read, so the choice follows the file's own value.
    if (version == 1 && settings.dirtBase == 0) {
        // Version-1 files kept the dirt sliders in slots 3 and 4.
        settings.waterOrDirtQuantity = settings.legacySlotA;
        settings.waterOrDirtDensity = settings.legacySlotB;
    }
    // Versions below 2 end here; the later fields keep the values they had.
    if (version < 2)
        return true;
    if (version == 2)
        showOlderVersion(messages, 2);
    version2Fields(in, settings);
    if (!in.ok())
        return false;
    // A version-2 file has no mini-map field, so it is cleared; for version 3 the next read
    // overwrites it.
    settings.largeMiniMap = 0;
    if (version < 3)
        return true;
    version3Fields(in, settings, map);
    return in.ok();
}

} // namespace

pud::FileResult writeSettingsFile(const std::filesystem::path& path, SaveKind kind,
                                  const GeneratorSettings& settings, const GeneratorMap& map,
                                  pud::MessageDialog& messages) {
    FieldWriter out;
    out.int32(kWrittenVersion);
    out.signature(kind == SaveKind::Seed ? kSeedSignature : kSettingsSignature);
    version1Fields(out, settings);
    version2Fields(out, settings);
    version3Fields(out, settings, map);

    // An open failure and any other write failure get different messages; either way the result
    // goes back to the caller.
    pud::FileResult result = pud::writeFileAtomically(path, out.bytes());
    if (result.failure == pud::FileResult::Failure::Open)
        messages.showFileFailure("Unable to create settings " + path.string(), "Error",
                                 pud::MessageIcon::Exclamation, result);
    else if (!result)
        messages.showFileFailure("Exception durring write", {}, pud::MessageIcon::None, result);
    return result;
}

SettingsReadResult readSettingsFile(const std::filesystem::path& path, GeneratorSettings& settings,
                                    SliderModel& sliders, GeneratorMap& map,
                                    pud::MessageDialog& messages) {
    SettingsReadResult result;
    std::vector<std::uint8_t> bytes;
    if (pud::FileResult read = pud::readFile(path, bytes); !read) {
        messages.showFileFailure("Unable to open " + path.string(), "Error",
                                 pud::MessageIcon::Exclamation, read);
        return result;
    }
    result.opened = true;

    FieldReader in(bytes);
    std::int32_t version = 0;
    // A file shorter than 4 bytes leaves version at 0 and the reader failed, which leads to the
    // end-of-file message with a count of 0.
    in.int32(version);
    // Version 1 has no signature; a truncated signature fails the reader and ends in the
    // end-of-file message, not the refusal.
    if (in.ok() && version >= 2) {
        std::string signature = in.signature();
        result.seedFile = signature == kSeedSignature;
        if (in.ok() && !result.seedFile && signature != kSettingsSignature) {
            messages.show("This is not a valid Forgemap settings file.", "Error Reading File",
                          pud::MessageIcon::Error, pud::MessageButtons::Ok);
            // Refused before any field is read, so the record and sliders are as they were.
            result.refused = true;
            return result;
        }
    }
    // Saved before reading so a short file can put the sliders back; sliderValue(settings, ...) is
    // assignable, so the same call restores them.
    std::array<std::int32_t, kSliderCount> sliderValues{};
    for (int i = 0; i < kSliderCount; ++i)
        sliderValues[i] = sliderValue(settings, static_cast<Slider>(i));
    // A failure while reading the version or signature skips the fields altogether.
    const bool read = in.ok() && readFields(in, version, settings, map, messages);
    // A file is outside input: whatever it holds, the record stays one the generator can use.
    bringIntoRange(settings);
    if (!read) {
        // The sliders wait for a complete file.
        for (int i = 0; i < kSliderCount; ++i)
            sliderValue(settings, static_cast<Slider>(i)) = sliderValues[i];
        // The count is the bytes of the values read in full, which is where the file broke.
        messages.show("EOF Exception: Bytes=" + std::to_string(in.offset()), "Exception",
                      pud::MessageIcon::Exclamation, pud::MessageButtons::Ok);
        return result;
    }

    // Only a complete read re-ranges the sliders from the new settings.
    sliders.followMapProperties(settings);
    result.complete = true;
    return result;
}

} // namespace forgemap
