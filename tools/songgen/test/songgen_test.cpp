// Checks for the song generator: the notation parsers, the pattern writers, and every song read back
// from its encoded bytes by an independent little MIDI reader (loop-safe ends, no hanging or doubled
// notes, instruments set up, lengths in range, melodies that follow their chords), and (given a
// folder) that the committed files are what the generator writes today.
//   songgen_test              run the checks
//   songgen_test --compare D  also compare against the MIDI files in folder D
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Midi.h"
#include "../Music.h"
#include "../Songs.h"

namespace {

int failures = 0;

// Counts and prints each failure without stopping, so one run reports every broken check; main
// turns the count into the exit code.
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// True only for exceptions derived from std::exception; anything else passes through to main.
template <typename F>
bool throws(F f) {
    try {
        f();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

// ---- an independent reader for what encodeSong writes

struct ReadEvent {
    // Absolute tick: the running sum of the delta times before this event in its track.
    std::uint32_t tick = 0;
    std::uint8_t status = 0;  // 0xFF for meta events
    std::uint8_t type = 0;    // meta type
    std::vector<std::uint8_t> data;
};

struct ReadTrack {
    std::vector<ReadEvent> events;
};

struct ReadFile {
    bool ok = false;
    std::string error;
    int format = -1, division = 0;
    std::vector<ReadTrack> tracks;
};

// Reads a Standard MIDI File strictly: a header of length 6, then exactly the announced number of
// MTrk chunks, each filling its declared length and ending with end-of-track, and nothing after
// the last chunk. Every failure is caught and returned in error with ok false, so callers test ok
// instead of catching.
ReadFile readMidi(const std::vector<std::uint8_t>& b) {
    ReadFile f;
    std::size_t p = 0;
    // Throws before any read would pass the end of the buffer, so cut-off input becomes an error
    // rather than an out-of-range access.
    auto need = [&](std::size_t n) {
        if (p + n > b.size()) throw std::runtime_error("truncated");
    };
    auto u32 = [&]() {
        need(4);
        const std::uint32_t v = static_cast<std::uint32_t>(b[p]) << 24 | static_cast<std::uint32_t>(b[p + 1]) << 16 |
                                static_cast<std::uint32_t>(b[p + 2]) << 8 | b[p + 3];
        p += 4;
        return v;
    };
    auto u16 = [&]() {
        need(2);
        const int v = b[p] << 8 | b[p + 1];
        p += 2;
        return v;
    };
    // Seven bits per byte, high bit set on all but the last: 0x81 0x00 gives 1 << 7 = 128. More
    // than four bytes throws, matching the 28-bit limit putVarLen keeps.
    auto varLen = [&]() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            need(1);
            const std::uint8_t c = b[p++];
            v = v << 7 | (c & 0x7Fu);
            if ((c & 0x80u) == 0) return v;
        }
        throw std::runtime_error("variable-length number longer than four bytes");
    };
    try {
        need(14);
        if (std::string(b.begin(), b.begin() + 4) != "MThd") throw std::runtime_error("no MThd");
        p = 4;
        if (u32() != 6) throw std::runtime_error("header length");
        f.format = u16();
        const int count = u16();
        f.division = u16();
        for (int t = 0; t < count; ++t) {
            need(8);
            if (std::string(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p) + 4) != "MTrk") throw std::runtime_error("no MTrk");
            p += 4;
            const std::uint32_t length = u32();
            // The chunk end comes from the declared length, and the event loop must land on it
            // exactly.
            const std::size_t end = p + length;
            need(length);
            ReadTrack track;
            std::uint32_t tick = 0;
            bool ended = false;
            while (p < end) {
                // Reaching here with ended set means more bytes follow end-of-track inside the
                // chunk.
                if (ended) throw std::runtime_error("events after end of track");
                tick += varLen();
                need(1);
                ReadEvent e;
                e.tick = tick;
                e.status = b[p++];
                if (e.status == 0xFF) {
                    need(1);
                    e.type = b[p++];
                    const std::uint32_t n = varLen();
                    need(n);
                    e.data.assign(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p + n));
                    p += n;
                    ended = e.type == 0x2F;
                } else if (e.status >= 0x80 && e.status < 0xF0) {
                    const int kind = e.status & 0xF0;
                    // Program change and channel pressure carry one data byte; the other channel
                    // messages carry two.
                    const std::size_t n = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                    need(n);
                    e.data.assign(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p + n));
                    p += n;
                    for (std::uint8_t d : e.data) {
                        if (d > 127) throw std::runtime_error("data byte above 127");
                    }
                } else {
                    // A data byte where a status byte should be (running status) or a system
                    // message is refused, because the reader keeps no previous status.
                    throw std::runtime_error("running status or system event (not written by us)");
                }
                track.events.push_back(e);
            }
            if (p != end || !ended) throw std::runtime_error("track length or end-of-track wrong");
            f.tracks.push_back(track);
        }
        if (p != b.size()) throw std::runtime_error("bytes after the last track");
        f.ok = true;
    } catch (const std::exception& e) {
        f.error = e.what();
    }
    return f;
}

// A note matched from strike to release, collected across all part tracks.
struct Sounded {
    int channel, key, velocity;
    std::uint32_t on, off;
};

// ---- parsers and writers

void testVarLen() {
    struct Case {
        std::uint32_t value;
        std::vector<std::uint8_t> bytes;
    };
    // Boundaries of each byte count: 0x7F is the largest single byte, 0x80 becomes 81 00, 0x3FFF
    // is the largest two-byte value, 0x0FFFFFFF the largest four-byte value.
    const Case cases[] = {{0, {0x00}},
                          {0x40, {0x40}},
                          {0x7F, {0x7F}},
                          {0x80, {0x81, 0x00}},
                          {0x2000, {0xC0, 0x00}},
                          {0x3FFF, {0xFF, 0x7F}},
                          {0x4000, {0x81, 0x80, 0x00}},
                          {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        songgen::putVarLen(out, c.value);
        check(out == c.bytes, "variable-length encoding of " + std::to_string(c.value));
    }
    check(throws([] {
              std::vector<std::uint8_t> out;
              // Needs 29 bits, one more than four bytes of seven bits hold.
              songgen::putVarLen(out, 0x10000000);
          }),
          "variable-length numbers above 28 bits are refused");
}

void testPitchesAndChords() {
    // C4 is 60 and A4 is 69, so each octave starts at 12 × (octave + 1): C0 is 12 and G9 is 127.
    // Cb4 and B#3 cross the octave line to 59 and 60, and G#9 would be 128 and is refused.
    const std::pair<const char*, int> pitches[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Bb3", 58}, {"Cb4", 59},
                                                   {"B#3", 60}, {"E1", 28}, {"G9", 127}, {"C0", 12}};
    for (const auto& [name, key] : pitches) {
        check(!throws([&] { songgen::parsePitch(name); }) && songgen::parsePitch(name) == key, std::string("pitch ") + name);
    }
    for (const char* bad : {"H4", "C", "C#", "G#9", "c4", "C4x", ""}) {
        check(throws([&] { songgen::parsePitch(bad); }), std::string("bad pitch refused: ") + bad);
    }

    struct ChordCase {
        const char* symbol;
        int root;
        std::vector<int> intervals;
    };
    // root is a pitch class from 0 (C) to 11; intervals are semitones above it.
    const ChordCase chords[] = {{"C", 0, {0, 4, 7}},          {"Dm", 2, {0, 3, 7}},         {"Eb", 3, {0, 4, 7}},
                                {"A7", 9, {0, 4, 7, 10}},     {"F#m7", 6, {0, 3, 7, 10}},   {"Bbmaj7", 10, {0, 4, 7, 11}},
                                {"Gsus4", 7, {0, 5, 7}},      {"Bdim", 11, {0, 3, 6}}};
    for (const ChordCase& c : chords) {
        const songgen::Chord chord = songgen::parseChord(c.symbol);
        check(chord.root == c.root && chord.intervals == c.intervals, std::string("chord ") + c.symbol);
    }
    for (const char* bad : {"Cx", "H", "Dmin7", ""}) {
        check(throws([&] { songgen::parseChord(bad); }), std::string("bad chord refused: ") + bad);
    }

    // Bars are 1920 ticks. C fills bar 1; "Am,D" halves bar 2, so D starts at 2880 with length
    // 960; G7 gets all of bar 3 from 3840. The "|" takes no time.
    const auto spans = songgen::parseProgression("C | Am,D  G7", 1920);
    check(spans.size() == 4 && spans[1].tick == 1920 && spans[1].length == 960 && spans[2].tick == 2880 &&
              spans[2].chord.root == 2 && spans[3].tick == 3840 && spans[3].length == 1920,
          "progression: one chord per bar, a comma splits the bar");
}

songgen::Song makeSong(int bars) {
    songgen::Song song;
    song.title = "test";
    song.bars = bars;
    return song;
}

void testMelody() {
    songgen::Song song = makeSong(2);
    songgen::Composer c(song, "C G", 7);
    songgen::Part lead;

    // Dotted quarter, eighth, quarter triplets, a tie over the bar line; transposed up a tone, half gate.
    const int next = c.melody(lead, 1, "C4q. D4e E4qt F4qt G4qt~ | G4h G4q rq", 90, 2, 0.5);
    check(next == 3, "melody returns the bar after its last");
    struct Expect {
        int tick, length, key;
    };
    // Traced: C4q. up a tone is D4 = 62, 720 ticks gated to 360; E4e at 720, 240 gated to 120;
    // quarter triplets are 320, gated to 160, at 960 and 1280; the tied G starts at 1600 and spans
    // 320 + 960, and the expected 800 is 320 plus half of 960, so the gate shortens only the last
    // tied piece; G4q at 2880 gets 240.
    const Expect expect[] = {{0, 360, 62}, {720, 120, 64}, {960, 160, 66}, {1280, 160, 67}, {1600, 800, 69}, {2880, 240, 69}};
    check(lead.notes.size() == std::size(expect), "melody: six notes, the tied pair counted once");
    for (std::size_t i = 0; i < std::min(lead.notes.size(), std::size(expect)); ++i) {
        const songgen::Note& n = lead.notes[i];
        check(n.tick == expect[i].tick && n.length == expect[i].length && n.key == expect[i].key,
              "melody note " + std::to_string(i) + " at " + std::to_string(n.tick) + " length " + std::to_string(n.length) +
                  " key " + std::to_string(n.key));
        // Velocity 90 may vary by at most 4 either way.
        check(n.velocity >= 86 && n.velocity <= 94, "melody velocity varies only a little");
    }

    songgen::Part other;
    // Three quarters fill only three quarters of a bar.
    check(throws([&] { c.melody(other, 1, "C5q D5q E5q | G5w", 90); }), "a short bar is refused");
    // Three whole notes need three bars, but the song has two.
    check(throws([&] { c.melody(other, 1, "C5w | C5w | C5w", 90); }), "notes past the song's end are refused");
    check(throws([&] { c.melody(other, 1, "C5x C5h.", 90); }), "an unknown length is refused");
}

void testPatterns() {
    songgen::Song song = makeSong(2);
    // Bar 1 is C; bar 2 is F until 2880, then G.
    songgen::Composer c(song, "C F,G", 11);

    // A chord held through a bar whose harmony changes halfway is struck again on the new chord.
    songgen::Part pad;
    c.pad(pad, 1, 2, "x", 55, 72, 3, 70);
    // Three strikes (C, F, G) of three voices each make 9 notes.
    check(pad.notes.size() == 9, "pad: a held chord is struck again where the harmony changes");
    std::map<int, std::vector<int>> byTick;
    for (const songgen::Note& n : pad.notes) byTick[n.tick].push_back(n.key);
    const std::vector<std::pair<int, const char*>> expectChord = {{0, "C"}, {1920, "F"}, {2880, "G"}};
    std::vector<int> previous;
    for (const auto& [tick, symbol] : expectChord) {
        std::vector<int> keys = byTick[tick];
        std::sort(keys.begin(), keys.end());
        const songgen::Chord chord = songgen::parseChord(symbol);
        std::set<int> classes;
        for (int k : keys) classes.insert(k % 12);
        check(keys.size() == 3 && classes.size() == 3 &&
                  std::all_of(keys.begin(), keys.end(), [&](int k) { return chord.contains(k) && k >= 55 && k <= 72; }),
              std::string("pad voices a full ") + symbol + " chord inside its range");
        if (!previous.empty() && keys.size() == previous.size()) {
            int moved = 0;
            // Sums the semitone distance between matching voices of the sorted chords; 6 or less
            // counts as smooth.
            for (std::size_t i = 0; i < keys.size(); ++i) moved += std::abs(keys[i] - previous[i]);
            check(moved <= 6, std::string("pad moves smoothly into ") + symbol);
        }
        previous = keys;
    }

    // Steps follow the chord under each step; the fifth held over the F-G change is split, and the
    // approach note of the last bar leads to the song's first chord, as the loop comes round.
    songgen::Part bass;
    c.bass(bass, 1, 2, "1--5-38a", 36, 90);
    std::vector<int> keys;
    for (const songgen::Note& n : bass.notes) keys.push_back(n.key);
    // Traced with floor 36 (C): bar 1 gives root 36, fifth 43, third 40, octave 48, and approach
    // 40, a semitone below F's 41; bar 2 gives 41, F's fifth 48 split at 2880 into G's fifth 50,
    // then 47, 55, and approach 35, a semitone below the opening C's 36.
    check(keys == std::vector<int>({36, 43, 40, 48, 40, 41, 48, 50, 47, 55, 35}), "bass degrees, split and approach notes");

    songgen::Part arp;
    c.arpeggio(arp, 1, 1, "0123", 60, 80);
    keys.clear();
    for (const songgen::Note& n : arp.notes) keys.push_back(n.key);
    check(keys == std::vector<int>({60, 64, 67, 72}), "arpeggio climbs through the chord tones from its floor");

    songgen::Part drums;
    c.drums(drums, 1, 1, {{36, "x...X...o......."}}, 100);
    // Sixteen steps of 120 ticks put step 4 at 480 and step 8 at 960; X must be louder than x, and
    // x louder than o.
    check(drums.notes.size() == 3 && drums.notes[1].tick == 480 && drums.notes[2].tick == 960 &&
              drums.notes[1].velocity > drums.notes[0].velocity && drums.notes[0].velocity > drums.notes[2].velocity,
          "drum steps land on the grid with accent, normal and ghost levels");
    // The second line has 15 steps.
    check(throws([&] { c.drums(drums, 1, 1, {{36, "x..............."}, {38, "x.............."}}, 100); }),
          "a drum line with a stray step count is refused");
    // Asks for bar 3 of a two-bar song.
    check(throws([&] { c.bass(bass, 1, 3, "1-------", 36, 90); }), "patterns beyond the last bar are refused");
}

// ---- the four songs

struct Expectation {
    const char* file;
    double minSeconds, maxSeconds;
    bool minor;
};

// Composes twice to check the bytes are the same, decodes them with readMidi, checks the conductor
// track's tempo, metre, key and length, then each part track's notes and setup, and last checks
// the Song's parts directly for harmony and melody shape.
void testSong(const songgen::SongFile& entry, const Expectation& expect) {
    const std::string name(entry.file);
    const songgen::Song song = entry.compose();
    const std::vector<std::uint8_t> bytes = songgen::encodeSong(song);
    check(bytes == songgen::encodeSong(entry.compose()), name + ": composing again gives the same bytes");

    const ReadFile f = readMidi(bytes);
    check(f.ok, name + ": readable (" + f.error + ")");
    if (!f.ok) return;
    check(f.format == 1 && f.division == songgen::kTicksPerQuarter, name + ": format 1 with 480 ticks per quarter");
    // Track 0 is the conductor track; part tracks follow in song.parts order.
    check(f.tracks.size() == song.parts.size() + 1, name + ": a conductor track plus one per part");

    // Tempo, metre and the last bar line from the conductor track.
    std::uint32_t micros = 0;
    int beats = 0;
    for (const ReadEvent& e : f.tracks[0].events) {
        // Tempo meta 0x51 holds microseconds per quarter in three big-endian bytes; 0x58's first
        // byte is beats per bar; in key signature 0x59 a second byte of 1 marks minor.
        if (e.status == 0xFF && e.type == 0x51 && e.tick == 0) micros = static_cast<std::uint32_t>(e.data[0] << 16 | e.data[1] << 8 | e.data[2]);
        if (e.status == 0xFF && e.type == 0x58 && e.tick == 0) beats = e.data[0];
        if (e.status == 0xFF && e.type == 0x59) check((e.data[1] == 1) == expect.minor, name + ": key signature mode");
    }
    check(micros > 0 && beats > 0, name + ": tempo and time signature at the start");
    if (micros == 0 || beats == 0) return;
    const std::uint32_t barTicks = static_cast<std::uint32_t>(beats * f.division);
    const std::uint32_t end = f.tracks[0].events.back().tick;
    // For intro.mid: 32 bars × 1920 = 61440 ticks = 128 quarters; at 625000 µs per quarter (96
    // bpm) that is 80 seconds.
    const double seconds = end / static_cast<double>(f.division) * micros / 1e6;
    check(end % barTicks == 0, name + ": ends on a bar line");
    check(seconds >= expect.minSeconds && seconds <= expect.maxSeconds, name + ": lasts " + std::to_string(seconds) + " s");

    std::vector<Sounded> notes;
    std::set<int> channels;
    bool drumsFound = false;
    for (std::size_t t = 1; t < f.tracks.size(); ++t) {
        const ReadTrack& track = f.tracks[t];
        const std::string label = name + " track " + std::to_string(t);
        // Every part track must end on the conductor's last tick, so all tracks loop together.
        check(track.events.back().tick == end, label + ": ends exactly where the song does");
        std::set<int> trackChannels;
        bool programFirst = false, seenNote = false, volumeSet = false;
        // A key struck again while still in this map counts as a doubled note.
        std::map<int, std::pair<std::uint32_t, int>> open;  // key -> start tick, velocity
        int trackNotes = 0;
        for (const ReadEvent& e : track.events) {
            if (e.status == 0xFF) continue;
            const int channel = e.status & 0x0F;
            const int kind = e.status & 0xF0;
            trackChannels.insert(channel);
            // Set only for a program change at tick 0 that comes before the track's first note.
            if (kind == 0xC0 && e.tick == 0 && !seenNote) programFirst = true;
            // Controller 7 is channel volume; it must be at least 30 at tick 0.
            if (kind == 0xB0 && e.data[0] == 7 && e.tick == 0) volumeSet = e.data[1] >= 30;
            if (kind == 0x90 && e.data[1] > 0) {
                seenNote = true;
                ++trackNotes;
                check(!open.count(e.data[0]), label + ": key " + std::to_string(e.data[0]) + " struck while still sounding at " + std::to_string(e.tick));
                open[e.data[0]] = {e.tick, e.data[1]};
            } else if (kind == 0x80 || (kind == 0x90 && e.data[1] == 0)) {
                const auto it = open.find(e.data[0]);
                check(it != open.end(), label + ": release without a note");
                if (it != open.end()) {
                    check(e.tick > it->second.first, label + ": a note has no length");
                    notes.push_back({channel, e.data[0], it->second.second, it->second.first, e.tick});
                    open.erase(it);
                }
            }
        }
        check(open.empty(), label + ": every note is released before the loop comes round");
        check(trackChannels.size() == 1, label + ": one channel per track");
        check(programFirst && volumeSet, label + ": instrument and volume set before the first note");
        check(trackNotes > 0, label + ": plays something");
        for (int ch : trackChannels) {
            check(!channels.count(ch), label + ": channel shared with another track");
            channels.insert(ch);
            drumsFound = drumsFound || (ch == songgen::kDrumChannel && trackNotes > 0);
        }
    }
    check(drumsFound, name + ": drums on channel 10");

    // The loop must not stumble: something sounds on the first beat and in the last bar.
    const bool startsAtOnce = std::any_of(notes.begin(), notes.end(), [](const Sounded& n) { return n.on == 0; });
    // For a 1920-tick bar ending at 61440, some note must still sound after 60480.
    const bool lastBarPlays = std::any_of(notes.begin(), notes.end(), [&](const Sounded& n) { return n.off > end - barTicks / 2; });
    check(startsAtOnce && lastBarPlays, name + ": no silence at either end of the loop");

    // The written melodies follow the harmony: notes on a beat held for a beat or more are mostly
    // chord tones. Pads and arpeggios pass by construction; a mistyped note or octave shows up here.
    for (const songgen::Part& part : song.parts) {
        if (part.channel == songgen::kDrumChannel) continue;
        int strong = 0, inChord = 0;
        for (const songgen::Note& n : part.notes) {
            // Counts notes on a quarter beat lasting at least 384 ticks (0.8 of 480), so a quarter
            // gated at 0.8 still counts; at least 80% of them must belong to the chord whose span
            // holds their start.
            if (n.tick % songgen::kTicksPerQuarter != 0 || n.length < songgen::kTicksPerQuarter * 8 / 10) continue;
            const auto span = std::find_if(song.harmony.begin(), song.harmony.end(),
                                           [&](const songgen::ChordSpan& s) { return n.tick >= s.tick && n.tick < s.tick + s.length; });
            ++strong;
            inChord += span != song.harmony.end() && span->chord.contains(n.key) ? 1 : 0;
        }
        check(strong == 0 || inChord * 100 >= strong * 80,
              name + " " + part.name + ": " + std::to_string(inChord) + " of " + std::to_string(strong) + " strong notes in the chord");
    }

    // A melody with a shape: the lead part spans at least an octave and moves mostly by steps and small leaps.
    const songgen::Part& lead = song.parts.front();
    int low = 127, high = 0, small = 0;
    for (std::size_t i = 0; i < lead.notes.size(); ++i) {
        low = std::min(low, lead.notes[i].key);
        high = std::max(high, lead.notes[i].key);
        // A step or small leap is at most 5 semitones; at least 65% of moves must be one.
        if (i > 0 && std::abs(lead.notes[i].key - lead.notes[i - 1].key) <= 5) ++small;
    }
    check(high - low >= 12 && high - low <= 24, name + ": the melody spans one to two octaves");
    check(lead.notes.size() > 1 && small * 100 >= static_cast<int>(lead.notes.size() - 1) * 65, name + ": the melody moves mostly by steps");
}

void testSongs() {
    const Expectation expectations[] = {
        {"intro.mid", 60.0, 90.0, true},
        {"credits.mid", 60.0, 90.0, false},
        {"gameover.mid", 30.0, 60.0, true},
        {"bg.mid", 60.0, 120.0, false},
    };
    check(songgen::songFiles().size() == std::size(expectations), "four songs");
    for (const Expectation& e : expectations) {
        const auto it = std::find_if(songgen::songFiles().begin(), songgen::songFiles().end(),
                                     [&](const songgen::SongFile& s) { return s.file == e.file; });
        check(it != songgen::songFiles().end(), std::string("song ") + e.file + " is written");
        if (it != songgen::songFiles().end()) testSong(*it, e);
    }
}

// A missing file fails the readable check, and its empty contents then fail the match too.
void compareCommitted(const std::string& folder) {
    for (const songgen::SongFile& entry : songgen::songFiles()) {
        const std::string path = folder + "/" + std::string(entry.file);
        std::ifstream in(path, std::ios::binary);
        check(in.is_open(), path + ": readable");
        const std::vector<std::uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        check(onDisk == songgen::encodeSong(entry.compose()), path + ": matches what songgen writes (rerun songgen data/songs)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        testVarLen();
        testPitchesAndChords();
        testMelody();
        testPatterns();
        testSongs();
        // The comparison runs only with exactly "--compare" and a folder.
        if (argc == 3 && std::string(argv[1]) == "--compare") compareCommitted(argv[2]);
    } catch (const std::exception& e) {
        // An exception from any check function becomes one more failure, and the summary still
        // prints.
        check(false, std::string("unexpected exception: ") + e.what());
    }
    if (failures == 0) std::printf("songgen: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
