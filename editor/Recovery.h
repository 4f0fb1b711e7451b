// The editor's safety net: a recovery copy of a map with unsaved changes, kept in the player's data
// folder, written every minute and when the editor dies of a signal; and the copies that editors
// which died left behind, for the next start to offer. No Qt here.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/MapFormat.h"

namespace trivok::editor {

// Where the copies live: a folder of its own in the player's data folder (the game lists the maps
// of that folder, never this one). Empty without any home.
std::string recoveryFolder();

// A copy an editor that is gone left behind.
struct LeftCopy {
    std::string file;     // the copy itself
    std::string mapFile;  // the map it was made of; empty for one that was never saved
    std::int64_t time = 0;  // when it was written, in seconds since 1970
    MapFile image;
};

// The copies in `folder` whose editors are gone (a running editor holds a lock beside its copy),
// newest first. Files that are no copy are passed over.
std::vector<LeftCopy> findLeftCopies(const std::string& folder);
// Removes a copy and what belongs to it.
void removeCopy(const std::string& file);

// The bytes of a copy: the map image as a save would write it, then the name of the map it
// belongs to. A copy opened as a map is that map.
std::vector<std::uint8_t> copyBytes(const MapFile& image, const std::string& mapFile);

// One editor's copy. It is made when there is first something to keep, under a name of its own
// (editors running side by side keep theirs apart), beside a lock that tells that the editor still
// runs. The bytes of the last state are always ready, so that a dying editor writes them with
// nothing but open, write, fsync, close and rename.
class RecoveryKeeper {
public:
    explicit RecoveryKeeper(std::string folder);
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // The map as it is now: what the next write, or a fatal signal, writes.
    void prepare(const MapFile& image, const std::string& mapFile);
    // Writes the copy when the map changed since the last write; false when it could not be written.
    bool writeIfChanged();
    // Nothing is left to keep (the map was saved, or changes were given up): the copy goes.
    void discard();
    // The copy's file; empty until something was prepared.
    const std::string& file() const { return file_; }

    // Fatal and ending signals write the prepared copy of the last keeper that prepared one, then
    // end the program as the signal would have.
    static void installSignalHandlers();

    // The ready bytes and the names they go to, fixed in size so that a signal handler can write
    // them without allocating.
    struct Ready {
        std::array<char, 4096> path{};
        std::array<char, 4096> temporary{};
        std::array<std::uint8_t, kMapFileSize + 4200> bytes{};
        std::size_t size = 0;
    };

private:
    bool startSession();

    std::string folder_;
    std::string file_;
    int lock_ = -1;
    bool failed_ = false;      // the folder could not be made or is not the player's: nothing is kept
    std::array<Ready, 2> ready_;  // one to write into while the other stands ready
    int live_ = -1;            // which of them stands ready
    bool unwritten_ = false;
};

}  // namespace trivok::editor
