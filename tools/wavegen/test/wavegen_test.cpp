// Checks for the sound generator: the WAV encoding read back by an independent little reader, the
// format, length, level and edges of every effect, a few traits that make each effect sound like what
// it marks, and (given a folder) that the committed files are what the generator writes today.
//   wavegen_test              run the checks
//   wavegen_test --compare D  also compare against the WAV files in folder D
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "../Effects.h"
#include "../Wave.h"

namespace {

// Counts the failed checks; main turns any nonzero count into exit status 1.
int failures = 0;

// Records a failure and carries on, so that one run reports every failed check instead of stopping
// at the first.
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// Reads the bytes independently of the encoder's put helpers. at() throws on an offset outside the
// buffer instead of reading beyond it.
std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at)) | static_cast<std::uint32_t>(b.at(at + 1)) << 8;
}
// Takes the low 16 bits from at and the high 16 bits from at + 2, which is little-endian order.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); }

// What a player would load: the header fields and the samples scaled back to -1..1.
struct Decoded {
    // ok stays false when the header layout does not match or when the data chunk runs past the
    // buffer; in the second case the header fields are already filled.
    bool ok = false;
    std::uint32_t riffSize = 0, format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0, dataSize = 0;
    std::vector<double> samples;
};

// Accepts only the exact 44-byte layout that encodeWav writes: an fmt chunk of size 16 followed
// directly by data at offset 36. Samples are scaled back with the encoder's own factors, 127
// around 128 for 8-bit and 32767 for 16-bit, so full scale reads back as exactly 1.0 or -1.0.
Decoded decode(const std::vector<std::uint8_t>& b) {
    Decoded d;
    if (b.size() < 44 || tag(b, 0) != "RIFF" || tag(b, 8) != "WAVE" || tag(b, 12) != "fmt " || le32(b, 16) != 16 ||
        tag(b, 36) != "data")
        return d;
    d.riffSize = le32(b, 4);
    d.format = le16(b, 20);
    d.channels = le16(b, 22);
    d.rate = le32(b, 24);
    d.byteRate = le32(b, 28);
    d.blockAlign = le16(b, 32);
    d.bits = le16(b, 34);
    d.dataSize = le32(b, 40);
    // A pad byte after dataSize is allowed but not required by this check.
    if (44 + d.dataSize > b.size()) return d;
    // Steps forward by one sample's bytes at a time; any bits value other than 8 is decoded as
    // 16-bit.
    for (std::size_t i = 44; i < 44 + d.dataSize; i += d.bits / 8) {
        if (d.bits == 8) {
            d.samples.push_back((static_cast<double>(b[i]) - 128.0) / 127.0);
        } else {
            // le16 returns an unsigned value, and the cast to int16_t restores the sign, so 0x8001
            // reads as -32767.
            d.samples.push_back(static_cast<double>(static_cast<std::int16_t>(le16(b, i))) / 32767.0);
        }
    }
    d.ok = true;
    return d;
}

// Picks every channels-th sample, starting at which; for example, channels 2 with which 1 gives
// the right channel of a stereo clip.
std::vector<double> channel(const std::vector<double>& interleaved, std::size_t channels, std::size_t which) {
    std::vector<double> out;
    for (std::size_t i = which; i < interleaved.size(); i += channels) out.push_back(interleaved[i]);
    return out;
}

// Power-weighted mean frequency of a Hann-windowed stretch [from, from + length) seconds.
double centroid(const std::vector<double>& mono, double rate, double from, double length) {
    const auto start = static_cast<std::size_t>(from * rate);
    // The stretch is cut short at the end of the signal, and from must lie within mono.
    const std::size_t n = std::min(static_cast<std::size_t>(length * rate), mono.size() - start);
    double weighted = 0.0, total = 0.0;
    // A direct DFT over bins 1 to n/2 - 1 that skips DC and Nyquist; bin k stands for k * rate / n
    // Hz. For example, 0.05 s at 22050 Hz gives n = 1102, so the bins are about 20 Hz apart. Each
    // call costs about n squared / 2 complex products.
    for (std::size_t k = 1; k < n / 2; ++k) {
        std::complex<double> sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The Hann weight is zero at i = 0 and rises to 1 in the middle, which damps the edges
            // of the cut stretch so they spread less energy into other bins.
            const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
            sum += w * mono[start + i] * std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(k * i) / static_cast<double>(n));
        }
        const double power = std::norm(sum);
        weighted += power * static_cast<double>(k) * rate / static_cast<double>(n);
        total += power;
    }
    // A silent stretch gives 0 Hz instead of dividing by zero.
    return total > 0.0 ? weighted / total : 0.0;
}

double rms(const std::vector<double>& s, double rate, double from, double length) {
    const auto a = static_cast<std::size_t>(from * rate);
    // The end of the stretch is clipped to the signal's length, so a window that runs past the end
    // only averages the samples that exist.
    const auto b = std::min(s.size(), static_cast<std::size_t>((from + length) * rate));
    double e = 0.0;
    for (std::size_t i = a; i < b; ++i) e += s[i] * s[i];
    return std::sqrt(e / static_cast<double>(b - a));
}

void testEncoding() {
    // Three 8-bit samples: an odd data size, so a pad byte follows that the sizes account for.
    wavegen::Clip odd{8000, 1, 8, {0.0, 1.0, -1.0}};
    const std::vector<std::uint8_t> a = wavegen::encodeWav(odd);
    // The RIFF size 40 is 4 + 24 + (8 + 3 data bytes + 1 pad). 0x1F40 is 8000, used both as the
    // rate and as the byte rate, since one frame is one byte. The samples 0, 1 and -1 become 128,
    // 255 and 1, followed by the zero pad byte.
    const std::vector<std::uint8_t> expectA = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                               1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0,
                                               'd', 'a', 't', 'a', 3, 0, 0, 0, 128, 255, 1, 0};
    check(a == expectA, "8-bit mono header, samples and pad byte");

    // Two 16-bit stereo frames: byte rate and block alignment count both channels.
    wavegen::Clip stereo{22050, 2, 16, {0.5, -0.5, 1.0, -1.0}};
    const Decoded d = decode(wavegen::encodeWav(stereo));
    check(d.ok && d.format == 1 && d.channels == 2 && d.rate == 22050 && d.bits == 16, "16-bit stereo fmt chunk");
    // riffSize is 36 + 8 because the 44-byte header minus the eight RIFF bytes is 36, plus 8 data
    // bytes; there is no pad, since 8 is even.
    check(d.byteRate == 22050 * 4 && d.blockAlign == 4 && d.dataSize == 8 && d.riffSize == 36 + 8, "16-bit stereo sizes");
    // 0.5 and -0.5 only round trip within 1e-4, because 16383.5 rounds to 16384, while 1.0 and
    // -1.0 come back exactly.
    check(d.samples.size() == 4 && std::abs(d.samples[0] - 0.5) < 1e-4 && std::abs(d.samples[1] + 0.5) < 1e-4 &&
              d.samples[2] == 1.0 && d.samples[3] == -1.0,
          "16-bit stereo samples round trip");

    struct Case { double in; int u8; int s16; };
    // The case -0.004 tests rounding: -0.508 rounds to -1, giving 127, and -131.068 rounds to
    // -131. The cases 2.5 and -7.0 show that inputs beyond the full scale clip.
    const Case cases[] = {{0.0, 128, 0}, {1.0, 255, 32767}, {-1.0, 1, -32767}, {2.5, 255, 32767},
                          {-7.0, 1, -32767}, {0.5, 192, 16384}, {-0.004, 127, -131}};
    for (const Case& c : cases) {
        check(wavegen::toUnsigned8(c.in) == c.u8, "8-bit value of " + std::to_string(c.in));
        check(wavegen::toSigned16(c.in) == c.s16, "16-bit value of " + std::to_string(c.in));
    }
}

void testEffects() {
    const std::string expectedFiles[] = {"steam1.wav", "menu.wav", "boom.wav", "kanone.wav", "expl.wav",
                                         "herz.wav", "extra.wav", "diam.wav", "diamrot.wav"};
    // The order matters as well as the names: entry i is compared with file i, and testCharacter
    // later takes effects()[6] to be extra.wav.
    check(wavegen::effects().size() == std::size(expectedFiles), "nine effects");
    for (std::size_t i = 0; i < std::min(wavegen::effects().size(), std::size(expectedFiles)); ++i) {
        check(wavegen::effects()[i].file == expectedFiles[i], "effect file name " + expectedFiles[i]);
    }

    for (const wavegen::Effect& e : wavegen::effects()) {
        const std::string name(e.file);
        const std::vector<std::uint8_t> bytes = wavegen::encodeWav(wavegen::render(e));
        // Catches any recipe whose output changes between two calls, which would keep the
        // committed files from matching a rerun.
        check(bytes == wavegen::encodeWav(wavegen::render(e)), name + ": a second render gives the same bytes");
        const Decoded d = decode(bytes);
        check(d.ok, name + ": readable");
        if (!d.ok) continue;
        check(d.format == 1 && d.channels == static_cast<std::uint32_t>(e.channels) &&
                  d.rate == static_cast<std::uint32_t>(e.rate) && d.bits == static_cast<std::uint32_t>(e.bits),
              name + ": sample format");
        const double frames = static_cast<double>(d.samples.size()) / e.channels;
        // The length may differ from seconds by at most half a frame, as when seconds * rate is
        // rounded to a whole frame count; 1e-9 absorbs floating-point error.
        check(std::abs(frames / e.rate - e.seconds) <= 0.5 / e.rate + 1e-9, name + ": length " + std::to_string(frames / e.rate));

        double top = 0.0, sum = 0.0;
        for (double s : d.samples) {
            top = std::max(top, std::abs(s));
            sum += s;
        }
        // A fully silent clip gives top 0 and -infinity dB, which fails the peak check.
        const double topDb = 20.0 * std::log10(top);
        check(std::abs(topDb - e.peakDb) < 0.3, name + ": peak at " + std::to_string(topDb) + " dBFS");
        // The mean over all channels' samples must lie within 0.015 of zero, so there is no DC
        // offset.
        check(std::abs(sum / static_cast<double>(d.samples.size())) < 0.015, name + ": centred on silence");
        // This is one step of the stored scale. The first and last sample of each channel must be
        // within one step of zero, as the edge fades in render should leave them.
        const double quantum = e.bits == 8 ? 1.0 / 127.0 : 1.0 / 32767.0;
        for (int c = 0; c < e.channels; ++c) {
            check(std::abs(d.samples[static_cast<std::size_t>(c)]) <= quantum &&
                      std::abs(d.samples[d.samples.size() - 1 - static_cast<std::size_t>(c)]) <= quantum,
                  name + ": starts and ends on silence");
        }
    }
}

// Traits that a player would hear: deep against hissing, rising against falling, wide against narrow.
void testCharacter() {
    // Returns channel 0 of the named effect's render, or an empty vector when no effect has that
    // file name.
    const auto mono = [](std::string_view file) {
        for (const wavegen::Effect& e : wavegen::effects()) {
            if (e.file == file) return channel(wavegen::render(e).samples, static_cast<std::size_t>(e.channels), 0);
        }
        return std::vector<double>{};
    };
    // The time windows below are converted with this rate, so they only match effects rendered at
    // 22050 Hz.
    const double rate = 22050.0;

    const std::vector<double> boom = mono("boom.wav");
    check(centroid(boom, rate, 0.1, 0.05) < 250.0, "boom: the body is deep");
    // The stretch at 3.5 s must still carry sound but less than the stretch at 1.0 s, so the
    // rumble both lasts and decays.
    check(rms(boom, rate, 3.5, 0.5) > 0.01 && rms(boom, rate, 3.5, 0.5) < rms(boom, rate, 1.0, 0.5), "boom: a rumble tail that dies away");

    const std::vector<double> steam = mono("steam1.wav");
    check(centroid(steam, rate, 0.2, 0.05) > 2500.0, "steam1: a bright hiss");
    // The energy near the start must be more than twice the energy near 0.75 s.
    check(rms(steam, rate, 0.02, 0.1) > 2.0 * rms(steam, rate, 0.75, 0.1), "steam1: the pressure falls");

    // Index 6 is extra.wav by the order that testEffects checks; the whole clip is kept because
    // both channels are needed.
    const wavegen::Clip extra = wavegen::render(wavegen::effects()[6]);
    const std::vector<double> left = channel(extra.samples, 2, 0), right = channel(extra.samples, 2, 1);
    // Each arpeggio tone lasts 70 ms; its square wave's centroid follows its pitch.
    check(centroid(left, rate, 0.005, 0.04) < centroid(left, rate, 0.565, 0.04) &&
              centroid(left, rate, 0.565, 0.04) < centroid(left, rate, 0.95, 0.04),
          "extra: the jingle rises");
    // The first 60 ms lie inside the first 70 ms tone, and 75 to 135 ms lie inside the second; the
    // louder side must switch between them by at least 1.5 times in RMS.
    check(rms(left, rate, 0.0, 0.06) > 1.5 * rms(right, rate, 0.0, 0.06) &&
              rms(right, rate, 0.075, 0.06) > 1.5 * rms(left, rate, 0.075, 0.06),
          "extra: the arpeggio bounces between the speakers");

    const std::vector<double> red = mono("diamrot.wav");
    // The earlier, longer stretch must have a centroid at least 30 percent higher than the later
    // one.
    check(centroid(red, rate, 0.05, 0.2) > 1.3 * centroid(red, rate, 0.55, 0.12), "diamrot: uh-oh falls");

    const std::vector<double> gem = mono("diam.wav");
    check(centroid(gem, rate, 0.08, 0.05) > 2000.0, "diam: a high chime");
    const std::vector<double> heart = mono("herz.wav");
    check(centroid(heart, rate, 0.0, 0.04) > 1200.0, "herz: a bright blip");
    const std::vector<double> shot = mono("kanone.wav");
    // The first 10 ms must carry more than four times the RMS of the stretch from 40 to 48 ms.
    check(rms(shot, rate, 0.0, 0.01) > 4.0 * rms(shot, rate, 0.04, 0.008), "kanone: over almost at once");
}

// A missing file fails the readable check and then also fails the comparison, because it reads as
// empty.
void compareCommitted(const std::string& folder) {
    for (const wavegen::Effect& e : wavegen::effects()) {
        const std::string path = folder + "/" + std::string(e.file);
        std::ifstream in(path, std::ios::binary);
        check(in.is_open(), path + ": readable");
        const std::vector<std::uint8_t> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        check(onDisk == wavegen::encodeWav(wavegen::render(e)), path + ": matches what wavegen writes (rerun wavegen data/sounds)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    testEncoding();
    testEffects();
    testCharacter();
    // The committed files are compared only when a folder is given after --compare; the other
    // checks always run.
    if (argc == 3 && std::string(argv[1]) == "--compare") compareCommitted(argv[2]);
    if (failures == 0) std::printf("wavegen: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
