/*
 * Composes the game's four songs from written notation and pairs each with the file name it is
 * saved under. Each song function sets tempo, length and key on a Song. It hands the bar-by-bar
 * chord progression to a Composer, then adds notes to local Parts through melody, pad, arpeggio,
 * bass and drums calls. Pad, arpeggio and bass calls pick their keys from the chord under each
 * step. Only after every call are the parts copied into song.parts. Several calls may write into
 * one Part, and each adds its notes beside those already there.
 */
#include "Songs.h"

#include <array>
#include <string>

namespace songgen {

namespace {

// General MIDI programs (counted from 0) that sound well even through a small sound font.
enum Program : int {
    kPiano = 0,
    kGlockenspiel = 9,
    kVibraphone = 11,
    kMarimba = 12,
    kFingerBass = 33,
    kSynthBass = 38,
    kCello = 42,
    kContrabass = 43,
    kHarp = 46,
    kTimpani = 47,
    kStrings = 48,
    kChoir = 52,
    kTrumpet = 56,
    kFrenchHorn = 60,
    kBrassSection = 61,
    kOboe = 68,
    kFlute = 73,
    kSquareLead = 80,
};

// General MIDI percussion keys.
enum Drum : int {
    kDeepKick = 35,
    kKick = 36,
    kSideStick = 37,
    kSnare = 38,
    kClap = 39,
    kFloorTom = 41,
    kClosedHat = 42,
    kHighFloorTom = 43,
    kLowTom = 45,
    kLowMidTom = 47,
    kHighMidTom = 48,
    kCrash = 49,
    kHighTom = 50,
    kRide = 51,
    kTambourine = 54,
    kCrash2 = 57,
    kMaracas = 70,
};

// Fills Part's fields in order (name, channel, program, volume, pan, reverb, chorus) with an empty
// note list for the Composer calls to fill; chorus defaults to 0, and only the string pads and the
// square lead pass 20.
Part part(std::string name, int channel, int program, int volume, int pan, int reverb, int chorus = 0) {
    return Part{std::move(name), channel, program, volume, pan, reverb, chorus, {}};
}

}  // namespace

// The title screen, while the story scrolls up: D minor, a flute alone in the mist, then a horn that
// sets out on the adventure, the whole band for the climb, and the mist again. The last bar sits on
// A major so the loop falls back into D minor at the top.
Song introSong() {
    Song song;
    song.title = "Trivok - Title";
    // 96 bpm over 32 bars of four beats is 128 beats, 80 seconds, inside the 60 to 90 seconds the
    // test allows for intro.mid.
    song.bpm = 96;
    song.bars = 32;
    // keySharps -1 is one flat, which with minor gives D minor; the test checks that the written
    // key signature's mode matches minor.
    song.keySharps = -1;
    song.minor = true;
    // Thirty-two chords, one per bar, so the harmony covers every bar; a "|" only groups bars for
    // reading and takes no time, and a comma would split a bar between two chords.
    Composer c(song,
               "Dm Bb Gm A  Dm Bb C  A | "
               "Dm C  Bb F  Gm Dm Eb A | "
               "Bb F  C  Dm Bb F  Gm A | "
               "Dm Bb Gm A  Dm Bb Eb A",
               0x7121E0ULL);

    // Each part gets its own channel, because the test fails any song whose tracks share one; the
    // drums go on kDrumChannel.
    Part flute = part("Flute", 0, kFlute, 127, 74, 75);
    Part horn = part("French Horn", 1, kFrenchHorn, 98, 56, 65);
    Part strings = part("Strings", 2, kStrings, 46, 64, 80, 20);
    Part harp = part("Harp", 3, kHarp, 92, 36, 70);
    Part bass = part("Contrabass", 4, kContrabass, 116, 60, 50);
    Part timpani = part("Timpani", 5, kTimpani, 118, 70, 60);
    Part drums = part("Drums", kDrumChannel, 0, 102, 64, 60);

    // Arguments after the notation are velocity, transposition in semitones and a gate that
    // shortens each sounding note; every bar must add up to four quarters or the call throws.
    c.melody(flute, 1,
             "rq A4q D5q E5q | F5h. E5e D5e | D5h Bb4q G4q | A4h. rq | "
             "rq A4q D5q F5q | G5h F5q D5q | E5q. F5e G5q E5q | E5h C#5h",
             100, 0, 0.96);
    c.melody(horn, 9,
             "D5q. A4e D5q E5q | F5h E5q C5q | D5q. Bb4e D5q F5q | A5h. G5e F5e | "
             "G5q. F5e D5q Bb4q | A4q. F4e A4q D5q | G5h F5q Eb5q | E5w",
             88, 0, 0.95);
    c.melody(horn, 17,
             "F5h D5q F5q | A5h. G5e F5e | G5q. E5e C5q E5q | F5q E5q D5h | "
             "D5q F5q Bb5q A5q | A5q. G5e F5q C5q | Bb4q D5q G5q Bb5q | A5h E5q C#5q",
             102, 0, 0.95);
    // Same opening bars as bar 1, but the second half climbs higher and ends on a half rest so the
    // loop's last bars thin out.
    c.melody(flute, 25,
             "rq A4q D5q E5q | F5h. E5e D5e | D5h Bb4q G4q | A4h. rq | "
             "rq D5q F5q A5q | Bb5h F5q D5q | G5h Eb5q Bb4q | A4h rh",
             94, 0, 0.96);

    // Four calls over the same range and voice count, only so each section gets its own velocity:
    // 48, 60, 74, then back to 50 for the mist.
    c.pad(strings, 1, 8, "x", 50, 74, 4, 48);
    c.pad(strings, 9, 16, "x", 50, 74, 4, 60);
    c.pad(strings, 17, 24, "x", 50, 74, 4, 74);
    c.pad(strings, 25, 32, "x", 50, 74, 4, 50);

    // Digits index chord tones counted upward from the floor key 50; over C from 60 the test gets
    // 60, 64, 67, 72 for "0123", so index 3 is the root an octave up.
    c.arpeggio(harp, 1, 8, "01234321", 50, 60, 1.0);
    c.arpeggio(harp, 9, 16, "01234321", 50, 64, 1.0);
    // Sixteen digits instead of eight put twice as many harp notes into each climbing bar.
    c.arpeggio(harp, 17, 24, "0123432101234321", 50, 62, 1.0);
    c.arpeggio(harp, 25, 32, "01234321", 50, 58, 1.0);

    // "1" strikes the chord root above floor 33 and each "-" holds it, so one note fills the bar;
    // gate 0.98 keeps a small gap before the next strike.
    c.bass(bass, 1, 8, "1-------", 33, 72, 0.98);
    // Root, root, fifth, then "a", an approach note to the next bar's chord; in the last bar it
    // leads toward the song's first chord.
    c.bass(bass, 9, 24, "1--1--5a", 33, 88);
    c.bass(bass, 25, 32, "1-------", 33, 72, 0.98);

    // The timpani reuse bass(), so their hits follow the chord roots above key 41; with sixteen
    // steps per bar each step is a sixteenth, and the closing "1111" rolls into the climb.
    c.bass(timpani, 16, 16, "1...........1111", 41, 74);
    c.bass(timpani, 17, 23, "1.......5.......", 41, 92);
    c.bass(timpani, 24, 24, "1.......5.5.5555", 41, 90);

    // Each line pairs a percussion key with sixteen steps, one per sixteenth: X accented, x
    // normal, o ghost, . silent; a line of any other length makes drums() throw.
    const DrumPattern mist = {{kFloorTom, "x.........x....."}, {kMaracas, "..o...o...o...o."}};
    const DrumPattern march = {{kKick, "x.......x.x....."}, {kSnare, "....x.......x..o"}, {kClosedHat, "o.o.o.o.o.o.o.o."}};
    const DrumPattern climb = {{kKick, "x.....x.x.....x."}, {kSnare, "....X.......X..."}, {kRide, "x.x.x.x.x.x.x.x."}};
    const DrumPattern crash = {{kCrash, "X..............."}};
    const DrumPattern intoMarch = {{kFloorTom, "x..............."}, {kMaracas, "..o...o........."},
                                   {kHighMidTom, "........x.x....."}, {kLowTom, "............x.x."},
                                   {kHighFloorTom, ".............x.x"}};
    const DrumPattern intoClimb = {{kKick, "x.......x......."}, {kSnare, "....x...o.oxxxXX"}};
    const DrumPattern intoMist = {{kKick, "x.......x......."}, {kSnare, "....X..........."},
                                  {kHighTom, "........xx......"}, {kHighMidTom, "..........xx...."},
                                  {kLowTom, "............xx.."}, {kFloorTom, "..............xX"}};
    const DrumPattern backToTop = {{kFloorTom, "x...........o.o."}, {kMaracas, "..o...o........."},
                                   {kLowTom, "........o.o....."}};
    // The mist, march and climb grooves each end with a one-bar fill in bars 8, 16 and 24, and bar
    // 32 leads back into bar 1.
    c.drums(drums, 1, 7, mist, 72);
    c.drums(drums, 8, 8, intoMarch, 76);
    c.drums(drums, 9, 15, march, 84);
    c.drums(drums, 16, 16, intoClimb, 92);
    c.drums(drums, 17, 23, climb, 98);
    // Crashes are laid over the climb groove by separate calls; the notes add to the same drum
    // part, and the crash pattern uses no key the groove strikes.
    c.drums(drums, 17, 17, crash, 100);
    c.drums(drums, 21, 21, crash, 90);
    c.drums(drums, 24, 24, intoMist, 96);
    c.drums(drums, 25, 31, mist, 70);
    c.drums(drums, 32, 32, backToTop, 70);

    // Parts are copied here, so any later Composer call would change only the local copies; the
    // first part is the one the test treats as the melody.
    song.parts = {flute, horn, strings, harp, bass, timpani, drums};
    return song;
}

// The credits: a cheerful G major march-pop. A brass fanfare, the trumpet's tune, a chorus that climbs,
// the tune again with bells on top, a softer flute bridge, and a fanfare whose D7 turns back to the top.
Song creditsSong() {
    Song song;
    song.title = "Trivok - Credits";
    // 40 bars of four beats at 132 bpm is 160 beats, about 72.7 seconds.
    song.bpm = 132;
    song.bars = 40;
    // One sharp, G major; minor keeps its default, and the test expects credits.mid to read back
    // as major.
    song.keySharps = 1;
    // Forty chords: four fanfare bars, then five groups of eight, ending on D7 so the loop returns
    // to G.
    Composer c(song,
               "G C G D | "
               "G Em C D G Em Am,D G | "
               "C D Bm Em Am D G D | "
               "G Em C D G Em Am,D G | "
               "Em C G D Em C Am D | "
               "G C Am D7",
               0xC4ED175ULL);

    Part trumpet = part("Trumpet", 0, kTrumpet, 127, 58, 45);
    Part bells = part("Glockenspiel", 1, kGlockenspiel, 127, 86, 60);
    Part flute = part("Flute", 2, kFlute, 116, 50, 60);
    Part piano = part("Piano", 3, kPiano, 124, 76, 40);
    Part brass = part("Brass", 4, kBrassSection, 106, 42, 45);
    Part strings = part("Strings", 5, kStrings, 48, 64, 60, 20);
    Part bass = part("Bass", 6, kFingerBass, 116, 64, 20);
    Part drums = part("Drums", kDrumChannel, 0, 122, 64, 35);

    // Eight bars of the trumpet tune, used at bar 5 and again at bar 21.
    const std::string tune =
        "D5e. B4s G4e B4e D5q G5q | E5q. D5e B4h | C5e. D5s E5e G5e E5q C5q | D5q A4q F#4q A4q | "
        "D5e. B4s G4e B4e D5q G5q | G5q. F#5e E5q B4q | C5e E5e A5q F#5e E5e D5q | G5h. rq";
    c.melody(bells, 1, "G5e B5e D6e B5e G5q rq | E5e G5e C6e G5e E5q rq | G5e B5e D6e B5e G5q rq | F#5e A5e D6e A5e F#5q rq",
             100, 0, 0.8);
    c.melody(trumpet, 5, tune, 104, 0, 0.88);
    c.melody(trumpet, 13,
             "E5q E5e D5e E5q G5q | F#5q F#5e E5e F#5q A5q | B5q. A5e F#5q D5q | G5q. F#5e E5h | "
             "A5q. G5e E5q C5q | D5q F#5q A5q F#5q | G5q D5e B4e G4q B4q | A4q. B4e C5e B4e A4q",
             104, 0, 0.9);
    c.melody(trumpet, 21, tune, 108, 0, 0.88);
    // The tune again on glockenspiel, transposed up 12 semitones (an octave) and softer, doubling
    // the trumpet.
    c.melody(bells, 21, tune, 92, 12, 0.8);
    c.melody(flute, 29,
             "B5h G5q E5q | E5h G5q C6q | B5h. A5e G5e | A5w | "
             "G5h E5q B4q | C5q E5q G5q C6q | B5q A5q E5q C5q | D5q F#5q A5q C6q",
             90, 0, 0.96);
    c.melody(trumpet, 37, "G5q. D5e G5q B5q | C6q. B5e G5q E5q | A5q. G5e E5q C5q | D5q F#5e A5e C6q rq", 102, 0, 0.88);

    // Pad step string shared by the opening and closing fanfare; a string_view over a literal
    // stays valid for both calls.
    const std::string_view fanfare = "X--x--x-..x.X---";
    c.pad(brass, 1, 4, fanfare, 55, 72, 4, 86, 0.85);
    c.pad(brass, 37, 40, fanfare, 55, 72, 4, 86, 0.85);
    // With sixteen steps per bar, "..x-" strikes on the second eighth of each beat and holds one
    // more step, giving offbeat piano stabs.
    c.pad(piano, 5, 28, "..x-..x-..x-..x-", 55, 71, 3, 66, 0.9);
    c.pad(piano, 29, 36, "x-------x-------", 55, 71, 3, 56, 0.95);
    c.pad(piano, 37, 40, "..x-..x-..x-..x-", 55, 71, 3, 66, 0.9);
    c.pad(strings, 13, 28, "x", 60, 79, 3, 50);
    c.pad(strings, 29, 36, "x", 55, 76, 4, 62);

    c.bass(bass, 1, 4, "1-1-5-5-", 28, 92);
    // Root, rest, root, fifth, octave, then an approach into the next chord.
    c.bass(bass, 5, 28, "1-.15-8a", 28, 92);
    c.bass(bass, 29, 36, "1---5---", 28, 84, 0.95);
    c.bass(bass, 37, 40, "1-.15-8a", 28, 94);

    const DrumPattern fanfareBeat = {{kKick, "x...x...x...x..."}, {kClap, "....x.......x..."}, {kClosedHat, "..x...x...x...x."}};
    const DrumPattern groove = {{kKick, "x.....x.x.x....."}, {kSnare, "....x.......x..."}, {kClosedHat, "x.o.x.o.x.o.x.o."}};
    const DrumPattern chorusGroove = {{kKick, "x.....x.x.x....."},
                                      {kSnare, "....x.......x..."},
                                      {kClosedHat, "x.o.x.o.x.o.x.o."},
                                      {kTambourine, "..x...x...x...x."}};
    const DrumPattern bridgeBeat = {{kKick, "x.........x....."}, {kSideStick, "....x.......x..."}, {kRide, "x...x...x...x..."}};
    const DrumPattern crash = {{kCrash, "X..............."}};
    const DrumPattern smallFill = {{kKick, "x.....x.x......."}, {kSnare, "....x.......x.xx"}, {kClosedHat, "x.o.x.o.x.o....."}};
    const DrumPattern tomFill = {{kKick, "x.......x......."},
                                 {kSnare, "....x...xx......"},
                                 {kHighTom, "..........xx...."},
                                 {kLowMidTom, "............xx.."},
                                 {kHighFloorTom, "..............xx"}};
    c.drums(drums, 1, 3, fanfareBeat, 96);
    c.drums(drums, 4, 4, tomFill, 98);
    c.drums(drums, 5, 11, groove, 96);
    c.drums(drums, 12, 12, smallFill, 96);
    c.drums(drums, 13, 19, chorusGroove, 98);
    c.drums(drums, 20, 20, tomFill, 100);
    c.drums(drums, 21, 27, groove, 98);
    c.drums(drums, 28, 28, smallFill, 98);
    c.drums(drums, 29, 35, bridgeBeat, 82);
    c.drums(drums, 36, 36, tomFill, 92);
    c.drums(drums, 37, 39, fanfareBeat, 100);
    c.drums(drums, 40, 40, tomFill, 100);
    // Crash on the first bar of each section, softer at the quiet bridge in bar 29.
    for (int bar : {1, 5, 13, 21, 29, 37}) c.drums(drums, bar, bar, crash, bar == 29 ? 80 : 100);

    // Trumpet first, so the test's melody range and step checks run on the trumpet.
    song.parts = {trumpet, bells, flute, piano, brass, strings, bass, drums};
    return song;
}

// Game over, under the highscore list: a slow A minor lament. The cello sings, the oboe joins an
// octave higher for the last phrase, and the final E major bar leans back into A minor.
Song gameOverSong() {
    Song song;
    song.title = "Trivok - Game Over";
    // 12 bars of four beats at 64 bpm is 48 beats, 45 seconds, inside the 30 to 60 seconds the
    // test expects.
    song.bpm = 64;
    song.bars = 12;
    song.minor = true;
    // Twelve chords ending on E, which turns back to A minor as the loop restarts.
    Composer c(song, "Am F Dm E | Am C Dm E | F Dm Am E", 0x6A3E0FEULL);

    Part cello = part("Cello", 0, kCello, 114, 52, 85);
    Part oboe = part("Oboe", 1, kOboe, 106, 78, 85);
    Part strings = part("Strings", 2, kStrings, 50, 64, 90, 20);
    Part choir = part("Choir", 3, kChoir, 88, 40, 95);
    Part piano = part("Piano", 4, kPiano, 120, 86, 75);
    Part bass = part("Contrabass", 5, kContrabass, 102, 64, 60);
    Part drums = part("Drums", kDrumChannel, 0, 124, 64, 75);

    // Shared by cello and oboe so both play the same notes, the oboe one octave higher through
    // transposition 12.
    const std::string_view lastPhrase = "C5h. B4e A4e | A4h F4q D4q | E4h. C4q | B3h G#3h";
    c.melody(cello, 1,
             "A3q. B3e C4q E4q | F4h. E4e C4e | D4q. E4e F4q A4q | G#4h E4h | "
             "A4q. B4e C5q A4q | G4h E4q C4q | F4q. E4e D4q F4q | E4w",
             82, 0, 0.97);
    c.melody(cello, 9, lastPhrase, 86, 0, 0.97);
    c.melody(oboe, 9, lastPhrase, 74, 12, 0.96);

    c.pad(strings, 1, 12, "x", 52, 72, 4, 54);
    c.pad(choir, 9, 12, "x", 60, 76, 3, 58);
    c.arpeggio(piano, 1, 12, "01234321", 45, 72, 1.0);
    c.bass(bass, 1, 12, "1-------", 28, 80, 0.98);

    const DrumPattern toll = {{kDeepKick, "x..............."}};
    const DrumPattern dirge = {{kDeepKick, "x.......x......."}, {kFloorTom, "........o......."}, {kRide, "o...o...o...o..."}};
    const DrumPattern swell = {{kCrash2, "o..............."}};
    const DrumPattern turn = {{kDeepKick, "x..............."}, {kRide, "o...o...o......."}, {kFloorTom, "........o.o.x.xX"}};
    c.drums(drums, 1, 4, toll, 74);
    c.drums(drums, 5, 11, dirge, 74);
    // The cymbal swell is laid over the dirge groove in bar 9, where the oboe enters.
    c.drums(drums, 9, 9, swell, 70);
    c.drums(drums, 12, 12, turn, 74);

    song.parts = {cello, oboe, strings, choir, piano, bass, drums};
    return song;
}

// In the level, played round and round: a bouncing C major tune on a square lead over marimba and an
// octave-jumping synth bass. Tune, tune again, a chorus in the relative minor, a breakdown that
// builds back up, the tune with bells, and a last strain whose B flat and G lead home to C.
Song levelSong() {
    Song song;
    song.title = "Trivok - Level";
    // 48 bars of four beats at 140 bpm is 192 beats, about 82.3 seconds; with no key set the song
    // stays in C major.
    song.bpm = 140;
    song.bars = 48;
    Composer c(song,
               "C Am F G C E7 F G | "
               "C Am F G C E7 F,G C | "
               "F G Em Am Dm G Em,A7 Dm,G | "
               "Am F C G Am F D G | "
               "C Am F G C E7 F,G C | "
               "F G Am Em F G Bb G",
               0x1E7E1ULL);

    Part lead = part("Square Lead", 0, kSquareLead, 112, 64, 35, 20);
    Part bells = part("Vibraphone", 1, kVibraphone, 100, 88, 50);
    Part marimba = part("Marimba", 2, kMarimba, 124, 40, 40);
    Part strings = part("Strings", 3, kStrings, 50, 70, 60, 20);
    Part bass = part("Synth Bass", 4, kSynthBass, 110, 64, 10);
    Part drums = part("Drums", kDrumChannel, 0, 116, 64, 30);

    // Six bars shared by two eight-bar strains; a std::string so that operator+ can join it with
    // each ending.
    const std::string opening =
        "G4e C5e E5e G5e E5q C5q | A4e C5e E5e A5e G5q E5q | F5q. E5e D5e C5e A4q | B4e C5e D5e G5e F5q D5q | "
        "E5e G5e C6q B5e G5e E5q | G#5q. E5e B4q D5q | ";
    // The first ending stops on G to lead into the repeat; tuneHome lands on C for a full close.
    const std::string tune = opening + "C5e F5e A5e C6e A5q F5q | G5q F5e E5e D5q B4q";
    const std::string tuneHome = opening + "A5q F5q B5q G5q | C6h. rq";
    c.melody(lead, 1, tune, 96, 0, 0.85);
    c.melody(lead, 9, tuneHome, 96, 0, 0.85);
    c.melody(lead, 17,
             "A5q. G5e A5q C6q | B5q. A5e G5q D5q | G5q. E5e B4q E5q | C6q. B5e A5q E5q | "
             "F5q. E5e D5q A5q | G5h B4q D5q | E5q G5q C#5q E5q | F5q A5q G5q B4q",
             92, 0, 0.88);
    c.melody(lead, 25,
             "A4q. C5e E5h | F5q. E5e C5h | E5q. D5e C5q G4q | D5w | "
             "A4q. C5e E5h | A5q. G5e F5h | F#5q. E5e D5q A5q | G5q B5q D6q B5q",
             82, 0, 0.92);
    c.melody(lead, 33, tuneHome, 100, 0, 0.85);
    // The vibraphone doubles the returning tune an octave up, softer at velocity 66.
    c.melody(bells, 33, tuneHome, 66, 12, 0.8);
    const std::string_view last =
        "C6q. A5e F5q A5q | B5q. G5e D5q G5q | C6q. B5e A5q E5q | G5q. E5e B4h | "
        "A5q. G5e F5q C5q | D5q. E5e F5q G5q | F5q Bb5q D6h | G5q F5q D5q B4q";
    c.melody(lead, 41, last, 96, 0, 0.88);
    c.melody(bells, 41, last, 60, 12, 0.8);

    c.arpeggio(marimba, 1, 24, "01232123", 55, 72);
    // Held steps thin the marimba to three notes a bar for the breakdown.
    c.arpeggio(marimba, 25, 28, "0--1--2-", 55, 70);
    c.arpeggio(marimba, 29, 32, "0123432101234321", 55, 66);
    c.arpeggio(marimba, 33, 48, "01232123", 55, 72);

    c.pad(strings, 17, 24, "x", 55, 74, 3, 48);
    c.pad(strings, 25, 32, "x", 55, 74, 3, 58);
    c.pad(strings, 33, 48, "x", 55, 74, 3, 46);

    // Root and octave alternate on every eighth; gate 0.7 cuts them short for a bouncing bass.
    c.bass(bass, 1, 16, "18181818", 36, 92, 0.7);
    c.bass(bass, 17, 24, "1-5-8-5a", 36, 92);
    c.bass(bass, 25, 28, "1-------", 36, 84, 0.95);
    // Repeated roots with an approach note at the end of each bar build toward bar 33.
    c.bass(bass, 29, 32, "1-1-1-1a", 36, 88);
    c.bass(bass, 33, 40, "18181818", 36, 96, 0.7);
    c.bass(bass, 41, 48, "1-.15-8a", 36, 92);

    const DrumPattern groove = {{kKick, "x.......x.x....."}, {kSnare, "....X.......X..."}, {kClosedHat, "x.o.x.o.x.o.x.o."}};
    const DrumPattern rideGroove = {{kKick, "x.......x.x....."},
                                    {kSnare, "....X.......X..."},
                                    {kRide, "x.x.x.x.x.x.x.x."},
                                    {kTambourine, "..x...x...x...x."}};
    const DrumPattern breakdown = {{kKick, "x.......x......."}, {kClosedHat, "..x...x...x...x."}};
    const DrumPattern buildUp = {{kKick, "x.......x......."}, {kClosedHat, "..x...x...x...x."}, {kSnare, "x...x...x...x..."}};
    // Snare hits double up and the last four are accented, leading into the crash at bar 33.
    const DrumPattern buildTop = {{kKick, "x...x...x...x..."}, {kSnare, "x.x.x.x.xxxxXXXX"}};
    const DrumPattern crash = {{kCrash, "X..............."}};
    const DrumPattern snareFill = {{kKick, "x.......x......."}, {kSnare, "....X.......X.XX"}, {kClosedHat, "x.o.x.o.x.o....."}};
    const DrumPattern tomFill = {{kKick, "x.......x......."},
                                 {kSnare, "....X...X.x....."},
                                 {kHighTom, "...........xx..."},
                                 {kLowMidTom, ".............x.."},
                                 {kLowTom, "..............xx"}};
    c.drums(drums, 1, 7, groove, 96);
    c.drums(drums, 8, 8, snareFill, 98);
    c.drums(drums, 9, 15, groove, 96);
    c.drums(drums, 16, 16, tomFill, 100);
    c.drums(drums, 17, 23, rideGroove, 96);
    c.drums(drums, 24, 24, tomFill, 100);
    c.drums(drums, 25, 30, breakdown, 86);
    c.drums(drums, 31, 31, buildUp, 88);
    c.drums(drums, 32, 32, buildTop, 96);
    c.drums(drums, 33, 39, groove, 100);
    c.drums(drums, 40, 40, tomFill, 102);
    c.drums(drums, 41, 47, rideGroove, 98);
    c.drums(drums, 48, 48, tomFill, 100);
    // Crash at each eight-bar section start, softer at the breakdown in bar 25.
    for (int bar : {1, 9, 17, 25, 33, 41}) c.drums(drums, bar, bar, crash, bar == 25 ? 80 : 100);

    song.parts = {lead, bells, marimba, strings, bass, drums};
    return song;
}

// The array is static, so the returned span stays valid after the call; main writes the files in
// this order, and the test finds each entry by file name.
std::span<const SongFile> songFiles() {
    static constexpr std::array<SongFile, 4> kFiles = {{
        {"intro.mid", introSong},
        {"credits.mid", creditsSong},
        {"gameover.mid", gameOverSong},
        {"bg.mid", levelSong},
    }};
    return kFiles;
}

}  // namespace songgen
