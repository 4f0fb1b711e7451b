// A rendered sound and its RIFF/WAVE encoding: uncompressed PCM, 8-bit unsigned or 16-bit signed,
// written field by field in little-endian order so the files are the same on every machine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wavegen {

struct Clip {
    int rate = 22050;
    int channels = 1;
    int bits = 8;                 // 8 or 16
    std::vector<double> samples;  // interleaved frames, full scale is -1..1 (louder is clipped)

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// The stored sample values: 8-bit centres on 128, 16-bit on 0; both round to nearest and clip.
std::uint8_t toUnsigned8(double sample);
std::int16_t toSigned16(double sample);

std::vector<std::uint8_t> encodeWav(const Clip& clip);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace wavegen
