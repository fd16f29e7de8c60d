#pragma once

#include <cstdint>

namespace forgemap {

// Whether the map differs from the file last opened or saved: the changes recorded are
// counted, and an open or a save notes the count its file matches. Nothing else sets it, so
// the map is unsaved exactly when a change was recorded after its file was last read or
// written.
class MapChanges {
public:
    void record() { ++count_; }
    void fileMatches() { countAtFile_ = count_; }
    bool unsaved() const { return count_ != countAtFile_; }

private:
    std::uint64_t count_ = 0;
    std::uint64_t countAtFile_ = 0;
};

} // namespace forgemap
