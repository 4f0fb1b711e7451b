// The few signal building blocks the sound effects are made of: a seeded noise source, filters,
// band-limited tones, envelopes and level helpers. Everything is plain double arithmetic, so the same
// program writes the same bytes on every run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace wavegen {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift64* with a fixed seed per effect: the hiss of the steam valve is the same noise every build.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t next();
    double uniform();  // [0, 1)
    double bipolar();  // [-1, 1)

private:
    std::uint64_t state_;
};

// Second-order filter after the well-known audio cookbook formulas. set() may be called every sample
// for sweeps; the filter state is kept, so a moving cutoff does not click.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Kind kind, double freq, double q, double rate) { set(kind, freq, q, rate); }
    void set(Kind kind, double freq, double q, double rate);
    double process(double x);

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// A phase accumulator in cycles; frequency may change every sample without jumps in the wave.
class Phase {
public:
    double advance(double freq, double rate);  // returns the phase before the step, in [0, 1)
    double value() const { return phase_; }

private:
    double phase_ = 0.0;
};

// Sum of sine harmonics k = 1..amps.size() at the given phase, leaving out every harmonic at or above
// 0.45 * rate so high notes do not fold back as whistling aliases.
double harmonics(double phase, double freq, double rate, const std::vector<double>& amps);

// White noise through a high-pass at lowHz and two low-passes at highHz, scaled to an RMS of 1.
std::vector<double> noiseBand(Rng& rng, std::size_t count, double rate, double lowHz, double highHz);

double smoothstep(double edge0, double edge1, double x);
double dbToGain(double db);
double peak(const std::vector<double>& samples);

// Scales so the largest magnitude sits at peakDb dBFS (silence stays silence).
void normalize(std::vector<double>& samples, double peakDb);
// Raised-cosine fade in and out over whole frames of an interleaved buffer.
void fadeEdges(std::vector<double>& samples, int channels, double rate, double inSeconds, double outSeconds);
// Removes any constant offset with a gentle high-pass, so 8-bit files centre on 128.
void blockDc(std::vector<double>& samples, int channels, double rate, double cutoffHz);

}  // namespace wavegen
