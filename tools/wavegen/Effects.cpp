#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Dsp.h"

namespace wavegen {

namespace {

using Kind = Biquad::Kind;

double seconds(std::size_t i, double rate) { return static_cast<double>(i) / rate; }

// Equal-tempered pitch from a note number (69 = concert A).
double noteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// steam1: the boiler valve opens as a new game starts. A hard puff of pressure, then a steady hiss
// that bleeds away; the hiss colour darkens as the pressure drops, and a faint two-pipe whistle sings
// over the top while the pressure is high.
std::vector<double> steam(double rate, std::size_t frames) {
    Rng rng(0x5EA3F00DULL);
    const std::vector<double> hiss = noiseBand(rng, frames, rate, 1800.0, 7500.0);
    const std::vector<double> flutter = noiseBand(rng, frames, rate, 2.0, 16.0);
    Biquad body;
    Phase lowPipe, highPipe;
    const std::vector<double> pipe = {1.0, 0.3, 0.08};
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i, rate);
        const double open = 1.0 - std::exp(-t / 0.012);
        const double bleed = t < 0.5 ? 1.0 : std::exp(-(t - 0.5) / 0.11);
        const double pressure = open * (0.62 + 0.38 * std::exp(-t / 0.09)) * bleed * (1.0 + 0.1 * flutter[i]);

        body.set(Kind::BandPass, 2400.0 + 2600.0 * pressure, 1.4, rate);
        const double noise = rng.bipolar();
        const double air = 0.55 * hiss[i] + 1.6 * body.process(noise);

        const double whistleEnv = smoothstep(0.05, 0.14, t) * (1.0 - smoothstep(0.38, 0.62, t));
        const double sag = 0.96 + 0.04 * pressure;
        const double wobble = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t);
        const double f = 1480.0 * sag * wobble;
        const double whistle = harmonics(lowPipe.advance(f, rate), f, rate, pipe) +
                               0.6 * harmonics(highPipe.advance(f * 1.26, rate), f * 1.26, rate, pipe);

        out[i] = pressure * air + 0.3 * whistleEnv * whistle;
    }
    return out;
}

// menu: a soft, round blip that falls a little in pitch, with a faint tick on the front edge.
std::vector<double> menu(double rate, std::size_t frames) {
    Rng rng(0x3E4BULL);
    const std::vector<double> tick = noiseBand(rng, frames, rate, 2000.0, 4500.0);
    Phase phase;
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i, rate);
        const double f = 780.0 + 320.0 * std::exp(-t / 0.012);
        const double p = phase.advance(f, rate);
        const double env = (1.0 - std::exp(-t / 0.0015)) * std::exp(-t / 0.026);
        const double tone = std::sin(kTwoPi * p) + 0.15 * std::sin(2.0 * kTwoPi * p);
        out[i] = env * tone + 0.08 * tick[i] * std::exp(-t / 0.0012);
    }
    return out;
}

// boom: the title screen's big detonation. A short crack, a deep falling sine for the body, then a
// rumble that rolls on with a few after-shocks and dies away over five seconds.
std::vector<double> boom(double rate, std::size_t frames) {
    Rng rng(0xB00B5ULL);
    const std::vector<double> crack = noiseBand(rng, frames, rate, 150.0, 2200.0);
    const std::vector<double> rumble = noiseBand(rng, frames, rate, 25.0, 150.0);
    const std::vector<double> shocks = noiseBand(rng, frames, rate, 30.0, 320.0);
    constexpr std::array<double, 4> shockAt = {0.55, 1.2, 2.05, 3.1};
    constexpr std::array<double, 4> shockGain = {0.45, 0.32, 0.22, 0.12};
    Phase body, overtone;
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i, rate);
        const double attack = 1.0 - std::exp(-t / 0.004);
        const double f = 36.0 + 54.0 * std::exp(-t / 0.35);
        const double deep = attack * std::exp(-t / 0.9) * std::sin(kTwoPi * body.advance(f, rate)) +
                            0.3 * attack * std::exp(-t / 0.4) * std::sin(kTwoPi * overtone.advance(2.02 * f, rate));
        const double bang = 0.45 * crack[i] * attack * std::exp(-t / 0.04);
        const double roll = 1.0 + 0.25 * std::sin(kTwoPi * 1.3 * t + 0.4) + 0.2 * std::sin(kTwoPi * 2.9 * t + 2.1) +
                            0.15 * std::sin(kTwoPi * 0.7 * t + 4.0);
        const double tail = (1.0 - std::exp(-t / 0.06)) * (0.5 * std::exp(-t / 1.7) + 0.2 * std::exp(-t / 0.45));
        double aftershock = 0.0;
        for (std::size_t k = 0; k < shockAt.size(); ++k) {
            const double d = t - shockAt[k];
            if (d > 0.0) aftershock += shockGain[k] * (1.0 - std::exp(-d / 0.05)) * std::exp(-d / 0.35);
        }
        const double mix = deep + bang + 0.4 * rumble[i] * tail * roll + 0.35 * shocks[i] * aftershock;
        out[i] = std::tanh(1.6 * mix);
    }
    blockDc(out, 1, rate, 18.0);
    // The rumble fades out over the last half second rather than stopping at the file's end.
    fadeEdges(out, 1, rate, 0.0, 0.5);
    return out;
}

// kanone: a cannon shot, over in a twentieth of a second: a sharp noise crack on top of a thump that
// drops in pitch very fast.
std::vector<double> kanone(double rate, std::size_t frames) {
    Rng rng(0xCA7707ULL);
    const std::vector<double> crack = noiseBand(rng, frames, rate, 400.0, 6000.0);
    const std::vector<double> body = noiseBand(rng, frames, rate, 90.0, 900.0);
    Phase thumpPhase;
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i, rate);
        const double f = 55.0 + 120.0 * std::exp(-t / 0.006);
        const double thump = (1.0 - std::exp(-t / 0.0008)) * std::exp(-t / 0.016) * std::sin(kTwoPi * thumpPhase.advance(f, rate));
        const double snap = 0.45 * crack[i] * (1.0 - std::exp(-t / 0.0003)) * std::exp(-t / 0.007);
        const double blast = 0.3 * body[i] * std::exp(-t / 0.014);
        out[i] = std::tanh(1.8 * (thump + snap + blast));
    }
    return out;
}

// expl: an actor blows up. A burst of noise whose brightness closes down as it decays, a low thump
// beneath it and crackling debris in the first half.
std::vector<double> explosion(double rate, std::size_t frames) {
    Rng rng(0xE4B1ULL);
    Biquad roar, debris(Kind::BandPass, 1700.0, 2.0, rate);
    Phase thumpPhase;
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i, rate);
        roar.set(Kind::LowPass, 280.0 + 3600.0 * std::exp(-t / 0.17), 0.8, rate);
        const double env = (1.0 - std::exp(-t / 0.004)) * (0.75 * std::exp(-t / 0.22) + 0.25 * std::exp(-t / 0.5));
        const double noise = 1.7 * roar.process(rng.bipolar());
        const double f = 42.0 + 70.0 * std::exp(-t / 0.05);
        const double thump = 0.6 * std::exp(-t / 0.25) * (1.0 - std::exp(-t / 0.003)) * std::sin(kTwoPi * thumpPhase.advance(f, rate));
        // Sparse crackle: the chance of a spark falls off quickly after the blast.
        double spark = 0.0;
        if (rng.uniform() < 0.03 * std::exp(-t / 0.15)) spark = (0.5 + 0.5 * rng.uniform()) * ((rng.next() & 1U) != 0 ? 1.0 : -1.0);
        const double crackle = 2.5 * std::exp(-t / 0.3) * debris.process(spark);
        out[i] = std::tanh(1.5 * (env * noise + thump + crackle));
    }
    blockDc(out, 1, rate, 20.0);
    return out;
}

// herz: collecting a heart, a tiny bright two-step blip (G up to C).
std::vector<double> heart(double rate, std::size_t frames) {
    Phase phase;
    const std::vector<double> bright = {1.0, 0.0, 0.3};
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i, rate);
        const double f = t < 0.016 ? noteHz(91) : noteHz(96);
        const double env = (1.0 - std::exp(-t / 0.001)) * (t < 0.022 ? 1.0 : std::exp(-(t - 0.022) / 0.01));
        out[i] = env * harmonics(phase.advance(f, rate), f, rate, bright);
    }
    return out;
}

// One tone of the extra-life jingle, added into a stereo buffer: a soft square (odd harmonics),
// panned with equal power, with vibrato that sets in only on long notes.
struct JingleNote {
    double start;
    double length;
    int note;
    double pan;  // 0 = left, 1 = right
    double gain;
};

void addJingleNote(std::vector<double>& stereo, double rate, const JingleNote& n) {
    const std::vector<double> square = {1.0, 0.08, 0.33, 0.05, 0.2, 0.0, 0.14, 0.0, 0.11};
    const std::size_t frames = stereo.size() / 2;
    const double release = 0.04;
    const auto first = static_cast<std::size_t>(std::lround(n.start * rate));
    const auto last = std::min(frames, static_cast<std::size_t>(std::lround((n.start + n.length + 6.0 * release) * rate)));
    const double left = std::cos(n.pan * std::numbers::pi / 2.0);
    const double right = std::sin(n.pan * std::numbers::pi / 2.0);
    const double base = noteHz(n.note);
    Phase phase;
    for (std::size_t i = first; i < last; ++i) {
        const double t = seconds(i, rate) - n.start;
        const double vibrato = 1.0 + 0.006 * smoothstep(0.15, 0.4, t) * std::sin(kTwoPi * 5.5 * t);
        const double f = base * vibrato;
        double env = (1.0 - std::exp(-t / 0.003)) * (0.65 + 0.35 * std::exp(-t / 0.05));
        if (n.length > 0.3) env *= std::exp(-t / 0.7);  // the held chord rings away
        if (t > n.length) env *= std::exp(-(t - n.length) / release);
        const double s = n.gain * env * harmonics(phase.advance(f, rate), f, rate, square);
        stereo[2 * i] += left * s;
        stereo[2 * i + 1] += right * s;
    }
}

// extra: a life is won. Three rising arpeggios (C, F, G) bounce between the speakers, then a bright
// C chord rolls in across the stereo field and rings out; a ping-pong echo widens it all.
std::vector<double> extraLife(double rate, std::size_t frames) {
    std::vector<double> dry(frames * 2, 0.0);
    constexpr std::array<std::array<int, 4>, 3> arpeggios = {{{72, 76, 79, 84}, {77, 81, 84, 89}, {79, 83, 86, 91}}};
    const double step = 0.07;
    double t = 0.0;
    int count = 0;
    for (const auto& chord : arpeggios) {
        for (int note : chord) {
            addJingleNote(dry, rate, {t, 0.055, note, count % 2 == 0 ? 0.22 : 0.78, 0.5});
            t += step;
            ++count;
        }
    }
    constexpr std::array<int, 4> finale = {84, 88, 91, 96};
    constexpr std::array<double, 4> finalePan = {0.2, 0.8, 0.4, 0.6};
    for (std::size_t k = 0; k < finale.size(); ++k) {
        addJingleNote(dry, rate, {t + 0.03 * static_cast<double>(k), 1.0, finale[k], finalePan[k], 0.32});
    }

    // Ping-pong echo: each side hears the other side's sound a little later and softer.
    const auto delay = static_cast<std::size_t>(std::lround(0.14 * rate));
    std::vector<double> out(dry.size(), 0.0);
    for (std::size_t i = 0; i < frames; ++i) {
        const double fromRight = i >= delay ? out[2 * (i - delay) + 1] : 0.0;
        const double fromLeft = i >= delay ? out[2 * (i - delay)] : 0.0;
        out[2 * i] = dry[2 * i] + 0.32 * fromRight;
        out[2 * i + 1] = dry[2 * i + 1] + 0.32 * fromLeft;
    }
    fadeEdges(out, 2, rate, 0.0, 0.25);
    return out;
}

// diam: a gem is picked up. Three quick bell strikes climb an octave and a fifth; each bell has
// slightly stretched partials that die faster than the fundamental, plus a glint of air on the strike.
std::vector<double> gem(double rate, std::size_t frames) {
    Rng rng(0xD1A3ULL);
    const std::vector<double> glint = noiseBand(rng, frames, rate, 6000.0, 9500.0);
    constexpr std::array<double, 3> strikeAt = {0.0, 0.035, 0.07};
    constexpr std::array<int, 3> strikeNote = {88, 95, 100};
    constexpr std::array<double, 4> ratio = {1.0, 2.01, 3.02, 4.17};
    constexpr std::array<double, 4> partialGain = {1.0, 0.4, 0.22, 0.12};
    std::vector<double> out(frames, 0.0);
    for (std::size_t s = 0; s < strikeAt.size(); ++s) {
        const double f0 = noteHz(strikeNote[s]);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = seconds(i, rate) - strikeAt[s];
            if (t < 0.0) continue;
            const double attack = 1.0 - std::exp(-t / 0.001);
            double v = 0.0;
            for (std::size_t k = 0; k < ratio.size(); ++k) {
                const double f = f0 * ratio[k];
                if (f >= 0.45 * rate) break;
                v += partialGain[k] * std::exp(-t * ratio[k] / 0.07) * std::sin(kTwoPi * f * t);
            }
            out[i] += attack * v * (1.0 + 0.15 * std::sin(kTwoPi * 14.0 * t)) +
                      0.12 * glint[i] * std::exp(-t / 0.006);
        }
    }
    fadeEdges(out, 1, rate, 0.0, 0.05);
    return out;
}

// diamrot: the red diamond swaps the controls. A wobbling, hollow "uh-oh": a short note, then a lower
// one that sags further down, both with a seasick vibrato and a sub-octave buzz from frequency modulation.
std::vector<double> redGem(double rate, std::size_t frames) {
    Phase carrier, modulator;
    Biquad soften(Kind::LowPass, 3800.0, 0.707, rate);
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i, rate);
        double f = 0.0;
        double env = 0.0;
        if (t < 0.29) {  // "uh"
            f = noteHz(69) * (1.0 + 0.03 * smoothstep(0.0, 0.2, t));
            env = (1.0 - std::exp(-t / 0.008)) * (t > 0.25 ? std::exp(-(t - 0.25) / 0.01) : 1.0);
        } else if (t >= 0.31) {  // "oh", sliding down a fifth
            const double u = t - 0.31;
            f = noteHz(64) * std::pow(2.0, -7.0 / 12.0 * smoothstep(0.05, 0.38, u));
            env = (1.0 - std::exp(-u / 0.01)) * std::exp(-u / 0.6);
        }
        const double wobbleRate = 7.0 + 3.0 * smoothstep(0.3, 0.7, t);
        f *= 1.0 + 0.05 * std::sin(kTwoPi * wobbleRate * t);
        const double index = 1.4 + 0.6 * std::sin(kTwoPi * 3.0 * t);
        const double m = std::sin(kTwoPi * modulator.advance(0.5 * f, rate));
        const double tone = std::sin(kTwoPi * carrier.advance(f, rate) + index * m);
        const double tremble = 1.0 + 0.25 * std::sin(kTwoPi * wobbleRate * t + 1.0);
        out[i] = soften.process(env * tremble * tone);
    }
    fadeEdges(out, 1, rate, 0.0, 0.06);
    return out;
}

constexpr double kEffectPeakDb = -3.0;

constexpr std::array<Effect, 9> kEffects = {{
    {"steam1.wav", 22050, 1, 8, 0.90, kEffectPeakDb, steam},
    {"menu.wav", 22050, 1, 8, 0.12, kEffectPeakDb, menu},
    {"boom.wav", 22050, 1, 16, 5.32, -0.5, boom},
    {"kanone.wav", 22050, 1, 16, 0.05, kEffectPeakDb, kanone},
    {"expl.wav", 11025, 1, 16, 1.09, kEffectPeakDb, explosion},
    {"herz.wav", 22050, 1, 8, 0.04, kEffectPeakDb, heart},
    {"extra.wav", 22050, 2, 8, 2.18, kEffectPeakDb, extraLife},
    {"diam.wav", 22050, 1, 8, 0.22, kEffectPeakDb, gem},
    {"diamrot.wav", 22050, 1, 8, 0.73, kEffectPeakDb, redGem},
}};

}  // namespace

std::span<const Effect> effects() { return kEffects; }

std::size_t frameCount(const Effect& effect) {
    return static_cast<std::size_t>(std::lround(effect.seconds * effect.rate));
}

Clip render(const Effect& effect) {
    Clip clip;
    clip.rate = effect.rate;
    clip.channels = effect.channels;
    clip.bits = effect.bits;
    const double rate = static_cast<double>(effect.rate);
    clip.samples = effect.recipe(rate, frameCount(effect));
    clip.samples.resize(frameCount(effect) * static_cast<std::size_t>(effect.channels), 0.0);
    // Every file starts and ends on silence, so starting or cutting a sound never clicks.
    fadeEdges(clip.samples, clip.channels, rate, 0.0005, 0.004);
    normalize(clip.samples, effect.peakDb);
    return clip;
}

}  // namespace wavegen
