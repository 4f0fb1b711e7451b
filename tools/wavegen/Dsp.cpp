/*
 * Provides the signal helpers that the effect recipes chain together. Rng feeds noiseBand, whose
 * white noise passes through Biquad filters and is scaled to unit RMS, while Phase supplies the
 * running phase that harmonics turns into a band-limited tone. The buffer helpers work in place on
 * interleaved samples, where frame f of channel c sits at index f * channels + c. Biquad keeps its
 * last two inputs and outputs between calls, so one filter must never serve two streams.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace wavegen {

// A zero state would stay zero forever under the shifts and xors in next(), so a zero seed is
// swapped for a fixed nonzero one.
Rng::Rng(std::uint64_t seed) : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ULL) {}

std::uint64_t Rng::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
}

// Keeps the top 53 bits, which a double holds exactly; the largest value, 2^53 - 1, times 2^-53
// stays just below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Rng::bipolar() { return 2.0 * uniform() - 1.0; }

void Biquad::set(Kind kind, double freq, double q, double rate) {
    // Keeps the cutoff below Nyquist; at 22050 Hz the upper bound is 10804.5 Hz.
    const double f = std::clamp(freq, 5.0, 0.49 * rate);
    const double w0 = kTwoPi * f / rate;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        b2 = b0;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Dividing every coefficient by a0 lets process() treat the current output's coefficient as 1.
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double Phase::advance(double freq, double rate) {
    const double before = phase_;
    phase_ += freq / rate;
    // Wraps into [0, 1): 0.98 plus a step of 0.05 gives 1.03, stored as 0.03.
    phase_ -= std::floor(phase_);
    return before;
}

double harmonics(double phase, double freq, double rate, const std::vector<double>& amps) {
    double sum = 0.0;
    for (std::size_t k = 1; k <= amps.size(); ++k) {
        const double kd = static_cast<double>(k);
        // Harmonic frequencies only grow with k, so the first one past the limit ends the loop.
        if (kd * freq >= 0.45 * rate) break;
        sum += amps[k - 1] * std::sin(kTwoPi * kd * phase);
    }
    return sum;
}

std::vector<double> noiseBand(Rng& rng, std::size_t count, double rate, double lowHz, double highHz) {
    Biquad hp(Biquad::Kind::HighPass, lowHz, 0.707, rate);
    Biquad lp1(Biquad::Kind::LowPass, highHz, 0.707, rate);
    Biquad lp2(Biquad::Kind::LowPass, highHz, 0.707, rate);
    std::vector<double> out(count);
    double energy = 0.0;
    for (double& s : out) {
        s = lp2.process(lp1.process(hp.process(rng.bipolar())));
        energy += s * s;
    }
    // An empty buffer sums to zero energy; skipping the scale avoids dividing by zero.
    if (energy > 0.0) {
        const double scale = 1.0 / std::sqrt(energy / static_cast<double>(count));
        for (double& s : out) s *= scale;
    }
    return out;
}

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double peak(const std::vector<double>& samples) {
    double p = 0.0;
    for (double s : samples) p = std::max(p, std::abs(s));
    return p;
}

void normalize(std::vector<double>& samples, double peakDb) {
    const double p = peak(samples);
    if (p <= 0.0) return;
    const double scale = dbToGain(peakDb) / p;
    for (double& s : samples) s *= scale;
}

void fadeEdges(std::vector<double>& samples, int channels, double rate, double inSeconds, double outSeconds) {
    const std::size_t ch = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / ch;
    const auto ramp = [&](std::size_t length, bool fadeIn) {
        // On buffers shorter than the ramps both fades cover the same frames and their gains
        // multiply.
        length = std::min(length, frames);
        for (std::size_t i = 0; i < length; ++i) {
            // The outermost frame lands on exactly zero: the file starts and ends in silence.
            const double x = static_cast<double>(i) / static_cast<double>(length);
            const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * x);
            const std::size_t frame = fadeIn ? i : frames - 1 - i;
            for (std::size_t c = 0; c < ch; ++c) samples[frame * ch + c] *= gain;
        }
    };
    ramp(static_cast<std::size_t>(std::lround(inSeconds * rate)), true);
    ramp(static_cast<std::size_t>(std::lround(outSeconds * rate)), false);
}

void blockDc(std::vector<double>& samples, int channels, double rate, double cutoffHz) {
    const std::size_t ch = static_cast<std::size_t>(channels);
    // Each channel gets its own filter, so one channel's state never leaks into the next
    // interleaved sample.
    for (std::size_t c = 0; c < ch; ++c) {
        Biquad hp(Biquad::Kind::HighPass, cutoffHz, 0.707, rate);
        for (std::size_t i = c; i < samples.size(); i += ch) samples[i] = hp.process(samples[i]);
    }
}

}  // namespace wavegen
