// Standard MIDI File writing: variable-length numbers, one track's events sorted into delta times,
// and the file header. Bytes are produced explicitly, so a song always encodes the same way.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace songgen {

void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t value);

class MidiTrack {
public:
    // Events at the same tick keep this order: set-up (names, tempo, controllers), note-offs, note-ons,
    // so a repeated key is released before it is struck again.
    enum class Slot { Setup = 0, NoteOff = 1, NoteOn = 2 };

    void meta(std::uint32_t tick, std::uint8_t type, const std::vector<std::uint8_t>& data);
    void text(std::uint32_t tick, std::uint8_t type, std::string_view text);
    void controller(std::uint32_t tick, int channel, int number, int value);
    void program(std::uint32_t tick, int channel, int program);
    void noteOn(std::uint32_t tick, int channel, int key, int velocity);
    void noteOff(std::uint32_t tick, int channel, int key);

    // The MTrk chunk, closed by an end-of-track event at endTick (no earlier than the last event).
    std::vector<std::uint8_t> chunk(std::uint32_t endTick) const;

private:
    struct Event {
        std::uint32_t tick;
        Slot slot;
        std::uint32_t sequence;
        std::vector<std::uint8_t> bytes;
    };
    void add(std::uint32_t tick, Slot slot, std::vector<std::uint8_t> bytes);
    std::vector<Event> events_;
};

// A format-1 file: header chunk followed by the given track chunks.
std::vector<std::uint8_t> midiFile(std::uint16_t ticksPerQuarter, const std::vector<std::vector<std::uint8_t>>& tracks);

}  // namespace songgen
