#pragma once

#include <cstdint>

namespace forgemap {

// Whether the map differs from the file last opened or saved. Every change recorded makes
// a new version of the map; a map put back (Undo, Redo) returns to the version it was
// recorded with; an open or a save notes the version its file holds. Nothing else sets it,
// so the map is unsaved exactly when the version on screen is not the one of its file.
class MapChanges {
public:
    using Version = std::uint64_t;

    void record() { current_ = ++latest_; }
    Version version() const { return current_; }
    void returnTo(Version version) { current_ = version; }
    void fileMatches() { atFile_ = current_; }
    bool unsaved() const { return current_ != atFile_; }

private:
    Version latest_ = 0;
    Version current_ = 0;
    Version atFile_ = 0;
};

} // namespace forgemap
