/*
 * Turns MIDI events into Standard MIDI File bytes. MidiTrack stores each event as finished bytes
 * with a tick, a slot and an insertion number. chunk sorts those events, writes each one after a
 * variable-length delta from the one before, adds end-of-track and wraps the body in an MTrk
 * chunk. midiFile puts the MThd header in front of such chunks.
 */
#include "Midi.h"

#include <algorithm>
#include <stdexcept>

namespace songgen {

namespace {

std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

std::uint8_t dataByte(int value) {
    // Data bytes keep the top bit clear, so a reader never takes one for a status byte.
    if (value < 0 || value > 127) throw std::out_of_range("MIDI data byte out of range");
    return static_cast<std::uint8_t>(value);
}

std::uint8_t status(int kind, int channel) {
    if (channel < 0 || channel > 15) throw std::out_of_range("MIDI channel out of range");
    // Kind goes in the high nibble and channel in the low one: 0x90 | 3 gives 0x93.
    return byte(kind | channel);
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
}

}  // namespace

void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Four 7-bit groups carry at most 28 bits, which is why groups has four entries.
    if (value > 0x0FFFFFFFu) throw std::out_of_range("MIDI variable-length number too large");
    std::uint8_t groups[4];
    int count = 0;
    // Groups are gathered least significant first, then written in reverse with the continuation
    // bit on all but the last, so 200 is written 0x81 0x48. The do loop makes zero still write one
    // byte.
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7Fu);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80u));
    out.push_back(groups[0]);
}

void MidiTrack::add(std::uint32_t tick, Slot slot, std::vector<std::uint8_t> bytes) {
    // The current event count becomes the sequence number, so events with equal tick and slot keep
    // the order they were added in.
    events_.push_back({tick, slot, static_cast<std::uint32_t>(events_.size()), std::move(bytes)});
}

void MidiTrack::meta(std::uint32_t tick, std::uint8_t type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes = {0xFF, type};
    putVarLen(bytes, static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    add(tick, Slot::Setup, std::move(bytes));
}

void MidiTrack::text(std::uint32_t tick, std::uint8_t type, std::string_view text) {
    meta(tick, type, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void MidiTrack::controller(std::uint32_t tick, int channel, int number, int value) {
    add(tick, Slot::Setup, {status(0xB0, channel), dataByte(number), dataByte(value)});
}

void MidiTrack::program(std::uint32_t tick, int channel, int program) {
    add(tick, Slot::Setup, {status(0xC0, channel), dataByte(program)});
}

void MidiTrack::noteOn(std::uint32_t tick, int channel, int key, int velocity) {
    if (velocity < 1) throw std::out_of_range("a sounding note needs a velocity of at least 1");
    add(tick, Slot::NoteOn, {status(0x90, channel), dataByte(key), dataByte(velocity)});
}

void MidiTrack::noteOff(std::uint32_t tick, int channel, int key) {
    add(tick, Slot::NoteOff, {status(0x80, channel), dataByte(key), 64});
}

std::vector<std::uint8_t> MidiTrack::chunk(std::uint32_t endTick) const {
    std::vector<const Event*> order;
    order.reserve(events_.size());
    for (const Event& e : events_) order.push_back(&e);
    // Sorting by tick, then slot, then sequence means a key released and struck at the same tick
    // comes out off before on.
    std::sort(order.begin(), order.end(), [](const Event* a, const Event* b) {
        if (a->tick != b->tick) return a->tick < b->tick;
        if (a->slot != b->slot) return a->slot < b->slot;
        return a->sequence < b->sequence;
    });
    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const Event* e : order) {
        putVarLen(body, e->tick - now);
        now = e->tick;
        body.insert(body.end(), e->bytes.begin(), e->bytes.end());
    }
    // Checked here because the unsigned delta endTick - now would otherwise wrap round.
    if (endTick < now) throw std::logic_error("track ends before its last event");
    putVarLen(body, endTick - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> out = {'M', 'T', 'r', 'k'};
    put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> midiFile(std::uint16_t ticksPerQuarter, const std::vector<std::vector<std::uint8_t>>& tracks) {
    // Length 6, format 1, then the track count and the ticks per quarter, each as two big-endian
    // bytes.
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(byte(static_cast<int>(tracks.size() >> 8)));
    out.push_back(byte(static_cast<int>(tracks.size())));
    out.push_back(byte(ticksPerQuarter >> 8));
    out.push_back(byte(ticksPerQuarter));
    for (const auto& t : tracks) out.insert(out.end(), t.begin(), t.end());
    return out;
}

}  // namespace songgen
