// The song model and the composing tools the four songs are written with: note names, chord symbols,
// a bar-by-bar chord progression, a compact melody notation, and pattern writers for pads, bass lines,
// arpeggios and drums that follow the chords.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace songgen {

constexpr int kTicksPerQuarter = 480;
constexpr int kDrumChannel = 9;  // General MIDI percussion, "channel 10"

struct Note {
    int tick = 0;
    int length = 0;
    int key = 60;
    int velocity = 100;
};

struct Part {
    std::string name;
    int channel = 0;
    int program = 0;  // General MIDI program, counted from 0; the drum kit is program 0 on channel 10
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
    std::vector<Note> notes;
};

struct Chord {
    int root = 0;                // pitch class, C = 0
    std::vector<int> intervals;  // semitones above the root, ascending, starting with 0
    bool contains(int key) const;
};

struct ChordSpan {
    int tick = 0;
    int length = 0;
    Chord chord;
};

struct Song {
    std::string title;
    int bpm = 120;
    int beatsPerBar = 4;
    int bars = 0;
    int keySharps = 0;  // key signature: sharps above zero, flats below
    bool minor = false;
    std::vector<Part> parts;
    std::vector<ChordSpan> harmony;  // the chords the parts were written over

    int ticksPerBar() const { return beatsPerBar * kTicksPerQuarter; }
    int lengthTicks() const { return bars * ticksPerBar(); }
    double seconds() const { return bars * beatsPerBar * 60.0 / bpm; }
};

// The file: a conductor track (title, metre, key, tempo) and one track per part. Every track ends
// exactly at the song's last bar line, so a looping player comes round without a gap.
std::vector<std::uint8_t> encodeSong(const Song& song);

// "C4" is middle C (60); accepts # and b: "F#3", "Bb5". Throws std::invalid_argument.
int parsePitch(std::string_view name);
// Root plus quality: "", m, 7, m7, maj7, sus2, sus4, dim, aug, 6, m6. Throws std::invalid_argument.
Chord parseChord(std::string_view symbol);

// One chord symbol per bar, separated by spaces ('|' may mark phrases and is skipped); "Am,D" splits
// a bar evenly between its chords.
std::vector<ChordSpan> parseProgression(std::string_view text, int ticksPerBar);

// One drum voice over a bar: one character per step, the steps spread evenly over the bar.
// '.' silent, 'o' ghost, 'x' normal, 'X' accent.
struct DrumLine {
    int key;
    std::string_view steps;
};
using DrumPattern = std::vector<DrumLine>;

// Writes parts against the song's chords. Bars are counted from 1 and ranges include both ends.
// Small deterministic variations of velocity keep repeated patterns from sounding mechanical.
class Composer {
public:
    Composer(Song& song, std::string_view progression, std::uint64_t seed);

    // Melody notation, tokens separated by spaces: a note ("E5", "F#4", "Bb3") or "r" for a rest,
    // then a length w h q e s, optionally followed by '.' (dotted), 't' (triplet), '~' (tied to the
    // next note of the same pitch, or held to full length) and '>' (accent). '|' marks a bar line;
    // each bar must add up exactly, which catches slips in the writing. Returns the bar after the last.
    int melody(Part& part, int bar, std::string_view text, int velocity, int transpose = 0, double gate = 0.92);

    // Chords voiced inside [low, high] with the given number of voices, each voicing chosen to move
    // as little as possible from the one before. The rhythm has one character per step: 'x' strike,
    // 'X' accented strike, '-' hold, '.' silent. A held chord is struck again where the harmony changes.
    void pad(Part& part, int first, int last, std::string_view rhythm, int low, int high, int voices, int velocity,
             double gate = 1.0);

    // Bass steps: '1' root, '2', '3' the chord's third, '4', '5' its fifth, '6', '7' its seventh (or a
    // minor seventh), '8' the octave, 'a' a half step below the next root (a leading approach note),
    // '-' hold, '.' silent. The root is the lowest one at or above `low`.
    void bass(Part& part, int first, int last, std::string_view steps, int low, int velocity, double gate = 0.85);

    // Arpeggio steps: digit n plays the n-th chord tone counted upwards from `low`; '-' and '.' as above.
    void arpeggio(Part& part, int first, int last, std::string_view steps, int low, int velocity, double gate = 0.9);

    // Repeats a drum pattern in every bar of the range.
    void drums(Part& part, int first, int last, const DrumPattern& pattern, int velocity);

private:
    struct Segment {
        int tick;
        int length;
        char symbol;
        const Chord* chord;
        int nextRoot;  // pitch class of the chord that follows the segment (wrapping round to bar 1)
    };
    std::vector<Segment> segments(int first, int last, std::string_view steps) const;
    const ChordSpan& spanAt(int tick) const;
    int vary(int velocity);
    void addNote(Part& part, int tick, int length, int key, int velocity);

    Song& song_;
    std::uint64_t state_;
};

}  // namespace songgen
