/*
 * Builds songs from text notations and encodes them as MIDI. Composer parses a chord progression
 * into song.harmony and checks that it fills exactly the song's bars. melody, pad, bass, arpeggio
 * and drums then append notes to a Part, with pad, bass and arpeggio following the chord under
 * each step through segments and spanAt. Every note passes through addNote, which checks bounds
 * and varies velocity from a seeded generator, so the same seed and the same calls give the same
 * notes.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "Midi.h"

namespace songgen {

namespace {

// Splits on spaces, newlines and tabs; runs of them yield no empty words, so callers may index
// word[0].
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\t') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

int pitchClassOf(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
    }
}

// Letter and accidental at the front of `text`: the pitch class and how many characters it used.
std::pair<int, std::size_t> parseRoot(std::string_view text) {
    if (text.empty() || pitchClassOf(text[0]) < 0) throw std::invalid_argument("no note letter in " + quoted(text));
    int pc = pitchClassOf(text[0]);
    std::size_t used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pc += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // The accidental is folded back into 0..11, so Cb gives 11 and B# gives 0.
    return {(pc + 12) % 12, used};
}

int pitchClass(int key) { return ((key % 12) + 12) % 12; }

// Lowest key at or above `low` with the given pitch class.
int keyAtOrAbove(int pitch, int low) { return low + pitchClass(pitch - low); }

// Lengths in ticks for whole, half, quarter, eighth and sixteenth; -1 marks a character that is
// not a length.
int noteTicks(char letter) {
    switch (letter) {
    case 'w': return 4 * kTicksPerQuarter;
    case 'h': return 2 * kTicksPerQuarter;
    case 'q': return kTicksPerQuarter;
    case 'e': return kTicksPerQuarter / 2;
    case 's': return kTicksPerQuarter / 4;
    default: return -1;
    }
}

// The voicing of `chord` with `voices` notes inside [low, high] closest to `previous` (or, for the
// first chord, centred in the range). Voicings that leave out the third are only a last resort.
std::vector<int> voice(const Chord& chord, int low, int high, int voices, const std::vector<int>& previous) {
    const std::size_t n = chord.intervals.size();
    std::vector<int> best;
    double bestScore = 1e9;
    // Tries every inversion with its bottom note in each octave starting inside the range,
    // stacking the following chord tones upward and wrapping round when voices exceed the chord
    // size. C major, four voices, from 48 gives 48, 52, 55, 60.
    for (std::size_t inversion = 0; inversion < n; ++inversion) {
        const int startPitch = chord.root + chord.intervals[inversion];
        for (int bottom = keyAtOrAbove(startPitch, low); bottom <= high; bottom += 12) {
            std::vector<int> notes = {bottom};
            std::size_t index = inversion;
            while (static_cast<int>(notes.size()) < voices) {
                index = (index + 1) % n;
                const int pitch = chord.root + chord.intervals[index];
                notes.push_back(keyAtOrAbove(pitch, notes.back() + 1));
            }
            if (notes.back() > high) continue;
            double score = 0.0;
            // With a previous voicing of the same size, the score is the total semitone movement
            // voice by voice; otherwise it is how far the mean sits from the middle of the range.
            if (previous.size() == notes.size()) {
                for (std::size_t i = 0; i < notes.size(); ++i) score += std::abs(notes[i] - previous[i]);
            } else {
                double mean = 0.0;
                for (int k : notes) mean += k;
                score = std::abs(mean / static_cast<double>(notes.size()) - (low + high) / 2.0);
            }
            // intervals[1] is taken as the third, and a voicing without it costs an octave's worth
            // of movement. The strict comparison below keeps the first of equally scored voicings.
            if (n >= 3) {
                const int third = pitchClass(chord.root + chord.intervals[1]);
                const bool hasThird = std::any_of(notes.begin(), notes.end(), [&](int k) { return pitchClass(k) == third; });
                if (!hasThird) score += 12.0;
            }
            if (score < bestScore) {
                bestScore = score;
                best = notes;
            }
        }
    }
    if (best.empty()) throw std::invalid_argument("no voicing fits the range");
    return best;
}

}  // namespace

bool Chord::contains(int key) const {
    return std::any_of(intervals.begin(), intervals.end(), [&](int i) { return pitchClass(root + i) == pitchClass(key); });
}

int parsePitch(std::string_view name) {
    const auto [pc, used] = parseRoot(name);
    const std::string_view octave = name.substr(used);
    if (octave.empty()) throw std::invalid_argument("no octave in " + quoted(name));
    int value = 0;
    for (char c : octave) {
        if (c < '0' || c > '9') throw std::invalid_argument("bad octave in " + quoted(name));
        value = value * 10 + (c - '0');
    }
    // A flat on C or a sharp on B crosses into the neighbouring octave.
    int key = (value + 1) * 12 + pitchClassOf(name[0]) + (used == 2 ? (name[1] == '#' ? 1 : -1) : 0);
    // G9 is the highest accepted name (127); G#9 would be 128 and is rejected.
    if (key < 0 || key > 127 || pitchClass(key) != pc) throw std::invalid_argument("pitch out of range: " + quoted(name));
    return key;
}

Chord parseChord(std::string_view symbol) {
    const auto [root, used] = parseRoot(symbol);
    const std::string_view quality = symbol.substr(used);
    struct Quality {
        std::string_view name;
        std::vector<int> intervals;
    };
    // The remainder after the root must match one name exactly, case included; the empty name is
    // the major triad.
    static const Quality qualities[] = {
        {"", {0, 4, 7}},        {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},  {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},      {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},
    };
    for (const Quality& q : qualities) {
        if (q.name == quality) return Chord{root, q.intervals};
    }
    throw std::invalid_argument("unknown chord " + quoted(symbol));
}

std::vector<ChordSpan> parseProgression(std::string_view text, int ticksPerBar) {
    std::vector<ChordSpan> spans;
    int bar = 0;
    // Each word is one bar, and '|' words are skipped without advancing the bar.
    for (std::string_view word : words(text)) {
        if (word == "|") continue;
        std::vector<std::string_view> symbols;
        std::size_t start = 0;
        // Running i up to word.size() closes the last symbol; an empty piece, as from a trailing
        // comma, reaches parseChord and is rejected there.
        for (std::size_t i = 0; i <= word.size(); ++i) {
            if (i == word.size() || word[i] == ',') {
                symbols.push_back(word.substr(start, i - start));
                start = i + 1;
            }
        }
        const int count = static_cast<int>(symbols.size());
        // The bar must divide evenly: at 1920 ticks, "Am,D" gives spans of 960 at the bar's start
        // and middle.
        if (ticksPerBar % count != 0) throw std::invalid_argument("cannot split a bar into " + quoted(word));
        for (int i = 0; i < count; ++i) {
            const int length = ticksPerBar / count;
            spans.push_back({bar * ticksPerBar + i * length, length, parseChord(symbols[static_cast<std::size_t>(i)])});
        }
        ++bar;
    }
    return spans;
}

std::vector<std::uint8_t> encodeSong(const Song& song) {
    // Every track, the conductor included, ends at the song's full length rather than at its last
    // note.
    const auto end = static_cast<std::uint32_t>(song.lengthTicks());
    std::vector<std::vector<std::uint8_t>> chunks;

    MidiTrack conductor;
    conductor.text(0, 0x03, song.title);
    // Time signature: numerator, denominator as a power of two (2 means a quarter), 24 MIDI clocks
    // per click and 8 thirty-seconds per quarter.
    conductor.meta(0, 0x58, {static_cast<std::uint8_t>(song.beatsPerBar), 2, 24, 8});
    // Key signature: sharps as a signed byte, so flats become negative values, then 1 for minor.
    conductor.meta(0, 0x59, {static_cast<std::uint8_t>(static_cast<std::int8_t>(song.keySharps)),
                             static_cast<std::uint8_t>(song.minor ? 1 : 0)});
    // Tempo is microseconds per quarter in three big-endian bytes; 120 bpm gives 500000.
    const auto microsPerQuarter = static_cast<std::uint32_t>(60000000 / song.bpm);
    conductor.meta(0, 0x51, {static_cast<std::uint8_t>(microsPerQuarter >> 16), static_cast<std::uint8_t>(microsPerQuarter >> 8),
                             static_cast<std::uint8_t>(microsPerQuarter)});
    chunks.push_back(conductor.chunk(end));

    for (const Part& part : song.parts) {
        MidiTrack track;
        track.text(0, 0x03, part.name);
        track.program(0, part.channel, part.program);
        track.controller(0, part.channel, 7, part.volume);
        track.controller(0, part.channel, 10, part.pan);
        track.controller(0, part.channel, 91, part.reverb);
        track.controller(0, part.channel, 93, part.chorus);
        for (const Note& n : part.notes) {
            track.noteOn(static_cast<std::uint32_t>(n.tick), part.channel, n.key, n.velocity);
            // A note ending where another of the same key starts is released first, because
            // MidiTrack orders note-offs before note-ons at equal ticks.
            track.noteOff(static_cast<std::uint32_t>(n.tick + n.length), part.channel, n.key);
        }
        chunks.push_back(track.chunk(end));
    }
    return midiFile(kTicksPerQuarter, chunks);
}

Composer::Composer(Song& song, std::string_view progression, std::uint64_t seed)
    : song_(song), state_(seed != 0 ? seed : 1) {
    song_.harmony = parseProgression(progression, song_.ticksPerBar());
    // Spans run contiguously from tick 0, so checking where the last one ends is enough to show
    // the progression has exactly song.bars bars.
    if (song_.harmony.empty() || song_.harmony.back().tick + song_.harmony.back().length != song_.lengthTicks()) {
        throw std::invalid_argument("the chord progression of " + quoted(song_.title) + " does not cover its bars");
    }
}

const ChordSpan& Composer::spanAt(int tick) const {
    // Ticks wrap modulo the song length, so the song's end tick maps to the first chord; segments
    // relies on this for the chord after the last bar.
    const int wrapped = tick % song_.lengthTicks();
    for (const ChordSpan& span : song_.harmony) {
        if (wrapped >= span.tick && wrapped < span.tick + span.length) return span;
    }
    throw std::logic_error("no chord at a tick");
}

int Composer::vary(int velocity) {
    // Xorshift step; state_ % 9 - 4 spreads the velocity by -4 to +4 before clamping to 1..127.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return std::clamp(velocity + static_cast<int>(state_ % 9) - 4, 1, 127);
}

void Composer::addNote(Part& part, int tick, int length, int key, int velocity) {
    // A note must lie wholly inside the song: tick + length may equal lengthTicks but not exceed
    // it.
    if (tick < 0 || length <= 0 || tick + length > song_.lengthTicks()) {
        throw std::logic_error("a note of " + quoted(part.name) + " lies outside the song");
    }
    if (key < 0 || key > 127) throw std::logic_error("a note of " + quoted(part.name) + " is out of range");
    part.notes.push_back({tick, length, key, vary(velocity)});
}

int Composer::melody(Part& part, int bar, std::string_view text, int velocity, int transpose, double gate) {
    const int ticksPerBar = song_.ticksPerBar();
    int tick = (bar - 1) * ticksPerBar;
    int barStart = tick;
    std::ptrdiff_t tied = -1;  // the note a '~' holds open, if any
    const auto checkBar = [&]() {
        if (tick - barStart != ticksPerBar) {
            throw std::invalid_argument(quoted(part.name) + " bar " + std::to_string(barStart / ticksPerBar + 1) + " holds " +
                                        std::to_string(tick - barStart) + " ticks instead of " + std::to_string(ticksPerBar));
        }
        barStart = tick;
    };
    for (std::string_view word : words(text)) {
        if (word == "|") {
            checkBar();
            continue;
        }
        bool rest = false;
        int key = 0;
        std::size_t pos = 0;
        // A leading 'r' marks a rest; otherwise the pitch runs from the letter and accidental
        // through the octave digits.
        if (word[0] == 'r') {
            rest = true;
            pos = 1;
        } else {
            pos = parseRoot(word).second;
            while (pos < word.size() && word[pos] >= '0' && word[pos] <= '9') ++pos;
            key = parsePitch(word.substr(0, pos)) + transpose;
        }
        if (pos >= word.size() || noteTicks(word[pos]) < 0) throw std::invalid_argument("no length in " + quoted(word));
        int ticks = noteTicks(word[pos++]);
        bool tie = false;
        int accent = 0;
        for (; pos < word.size(); ++pos) {
            switch (word[pos]) {
            // Modifiers apply in the order written: a dotted quarter is 720, a triplet quarter
            // 320, and "q.t" returns to 480.
            case '.': ticks = ticks * 3 / 2; break;
            case 't': ticks = ticks * 2 / 3; break;
            case '~': tie = true; break;
            case '>': accent = 14; break;
            default: throw std::invalid_argument("bad note " + quoted(word));
            }
        }
        if (!rest) {
            // Tied notes sound their full length. Others are shortened by gate but never below 30
            // ticks, so a quarter at 0.92 sounds 442 of its 480 ticks.
            const int sounding = tie ? ticks : std::max(30, static_cast<int>(std::lround(ticks * gate)));
            std::ptrdiff_t index = tied;
            // A tie joins only a following note of the same key: the held note stretches to this
            // note's end and this token's velocity and accent go unused. Any other key starts a
            // fresh note.
            if (tied >= 0 && part.notes[static_cast<std::size_t>(tied)].key == key) {
                Note& held = part.notes[static_cast<std::size_t>(tied)];
                if (tick + sounding > song_.lengthTicks()) throw std::logic_error("a tie runs past the end of the song");
                held.length = tick + sounding - held.tick;
            } else {
                addNote(part, tick, sounding, key, velocity + accent);
                index = static_cast<std::ptrdiff_t>(part.notes.size()) - 1;
            }
            // The tie carries on only while each note has '~', and a rest always breaks it.
            tied = tie ? index : -1;
        } else {
            tied = -1;
        }
        tick += ticks;
    }
    // A trailing '|' has already checked the last bar; otherwise the unclosed bar is checked here,
    // and an empty text checks nothing.
    if (tick != barStart) checkBar();
    return tick / ticksPerBar + 1;
}

namespace {

// A pattern's steps must be whole bars, half bars, or beats split into 1, 2, 3, 4, 6 or 8: a step
// count such as 15 is a slip of the pen, not a rhythm.
void checkStepCount(const Song& song, std::string_view steps) {
    const int count = static_cast<int>(steps.size());
    // In 4/4, 16 steps are 4 per beat and 12 are 3, so both pass, while 15 is no multiple of 4 and
    // fails. Counts 1 and 2 always pass.
    const int perBeat = count % song.beatsPerBar == 0 ? count / song.beatsPerBar : 0;
    const bool ok = count == 1 || count == 2 || perBeat == 1 || perBeat == 2 || perBeat == 3 || perBeat == 4 ||
                    perBeat == 6 || perBeat == 8;
    if (!ok) throw std::invalid_argument("pattern " + quoted(steps) + " has " + std::to_string(count) + " steps");
}

}  // namespace

std::vector<Composer::Segment> Composer::segments(int first, int last, std::string_view steps) const {
    const int ticksPerBar = song_.ticksPerBar();
    const int count = static_cast<int>(steps.size());
    checkStepCount(song_, steps);
    if (first < 1 || last > song_.bars || first > last) throw std::invalid_argument("bar range outside the song");
    const int stepTicks = ticksPerBar / count;

    struct Raw {
        int tick, length;
        char symbol;
    };
    std::vector<Raw> raw;
    // open survives bar lines, so a leading '-' extends the note struck at the end of the previous
    // bar. A '-' after '.' or before any note stays silent.
    bool open = false;
    for (int bar = first; bar <= last; ++bar) {
        for (int i = 0; i < count; ++i) {
            const char c = steps[static_cast<std::size_t>(i)];
            const int tick = (bar - 1) * ticksPerBar + i * stepTicks;
            if (c == '-') {
                if (open) raw.back().length += stepTicks;
            } else if (c == '.') {
                open = false;
            } else {
                raw.push_back({tick, stepTicks, c});
                open = true;
            }
        }
    }
    std::vector<Segment> out;
    // Each raw note is cut where the chord changes, so a whole-bar note over "Am,D" becomes two
    // 960-tick segments. The chord pointers point into song_.harmony and stay valid only while it
    // is unchanged.
    for (const Raw& r : raw) {
        for (int t = r.tick; t < r.tick + r.length;) {
            const ChordSpan& span = spanAt(t);
            const int end = std::min(r.tick + r.length, span.tick + span.length);
            out.push_back({t, end - t, r.symbol, &span.chord, spanAt(end).chord.root});
            t = end;
        }
    }
    return out;
}

void Composer::pad(Part& part, int first, int last, std::string_view rhythm, int low, int high, int voices, int velocity,
                   double gate) {
    // Starts empty on each call, so the first chord is centred in the range and each later one
    // moves as little as possible from the one before.
    std::vector<int> previous;
    for (const Segment& s : segments(first, last, rhythm)) {
        if (s.symbol != 'x' && s.symbol != 'X') throw std::invalid_argument("bad pad rhythm " + quoted(rhythm));
        const std::vector<int> notes = voice(*s.chord, low, high, voices, previous);
        const int length = std::max(30, static_cast<int>(std::lround(s.length * gate)));
        for (int key : notes) addNote(part, s.tick, length, key, velocity + (s.symbol == 'X' ? 12 : 0));
        previous = notes;
    }
}

void Composer::bass(Part& part, int first, int last, std::string_view steps, int low, int velocity, double gate) {
    for (const Segment& s : segments(first, last, steps)) {
        const Chord& c = *s.chord;
        // With low 40, a C chord's root is 48 and a G chord's is 43.
        const int root = keyAtOrAbove(c.root, low);
        int key = root;
        switch (s.symbol) {
        case '1': key = root; break;
        case '2': key = root + 2; break;
        // '3', '5' and '7' read the chord's own intervals, so a minor chord gets its minor third,
        // and a sus2 chord's '3' is its 2.
        case '3': key = root + c.intervals[1]; break;
        case '4': key = root + 5; break;
        case '5': key = root + (c.intervals.size() > 2 ? c.intervals[2] : 7); break;
        case '6': key = root + 9; break;
        case '7': key = root + (c.intervals.size() > 3 ? c.intervals[3] : 10); break;
        case '8': key = root + 12; break;
        // If the next chord is G and low is 40, the approach note is 42.
        case 'a': key = keyAtOrAbove(s.nextRoot, low) - 1; break;
        default: throw std::invalid_argument("bad bass step in " + quoted(steps));
        }
        addNote(part, s.tick, std::max(30, static_cast<int>(std::lround(s.length * gate))), key, velocity);
    }
}

void Composer::arpeggio(Part& part, int first, int last, std::string_view steps, int low, int velocity, double gate) {
    for (const Segment& s : segments(first, last, steps)) {
        if (s.symbol < '0' || s.symbol > '9') throw std::invalid_argument("bad arpeggio step in " + quoted(steps));
        std::vector<int> tones;
        // Collects the first eleven chord tones from low upward so every digit 0..9 has one; for C
        // major from 48, '3' is 60.
        for (int key = low; tones.size() <= 10; ++key) {
            if (s.chord->contains(key)) tones.push_back(key);
        }
        const int key = tones[static_cast<std::size_t>(s.symbol - '0')];
        addNote(part, s.tick, std::max(30, static_cast<int>(std::lround(s.length * gate))), key, velocity);
    }
}

void Composer::drums(Part& part, int first, int last, const DrumPattern& pattern, int velocity) {
    const int ticksPerBar = song_.ticksPerBar();
    for (int bar = first; bar <= last; ++bar) {
        for (const DrumLine& line : pattern) {
            const int count = static_cast<int>(line.steps.size());
            checkStepCount(song_, line.steps);
            const int stepTicks = ticksPerBar / count;
            for (int i = 0; i < count; ++i) {
                double level = 0.0;
                switch (line.steps[static_cast<std::size_t>(i)]) {
                case '.': continue;
                case 'o': level = 0.55; break;
                case 'x': level = 0.8; break;
                case 'X': level = 1.0; break;
                default: throw std::invalid_argument("bad drum step in " + quoted(line.steps));
                }
                const int tick = (bar - 1) * ticksPerBar + i * stepTicks;
                // Each hit lasts one step or 60 ticks, whichever is shorter; at velocity 100 a
                // ghost 'o' asks for 55 before vary.
                addNote(part, tick, std::min(stepTicks, kTicksPerQuarter / 8), line.key,
                        static_cast<int>(std::lround(velocity * level)));
            }
        }
    }
}

}  // namespace songgen
