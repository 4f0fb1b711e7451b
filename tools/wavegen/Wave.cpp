/*
 * Turns a Clip into the bytes of a RIFF/WAVE file and writes them to disk. encodeWav appends the
 * 44-byte header and then each interleaved sample through the little-endian helpers put16, put32
 * and putTag. Each sample is converted with toSigned16 when clip.bits is 16, and with toUnsigned8
 * for any other bits value. writeFile does not depend on the encoding and stores any finished byte
 * vector.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace wavegen {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::uint8_t toUnsigned8(double sample) {
    // The scale is symmetric around 128, so -1.0 maps to 1 and never to 0. For example, 0.5 * 127
    // = 63.5 rounds away from zero to 64, which is stored as 192.
    const long v = std::lround(std::clamp(sample, -1.0, 1.0) * 127.0) + 128;
    return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}

std::int16_t toSigned16(double sample) {
    const long v = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
}

std::vector<std::uint8_t> encodeWav(const Clip& clip) {
    const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels);
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.rate);
    const std::uint32_t bytesPerSample = clip.bits == 16 ? 2u : 1u;
    const std::uint32_t blockAlign = channels * bytesPerSample;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.frames()) * blockAlign;
    // RIFF chunks are word aligned: an odd data size gets one pad byte that the data size leaves out.
    const std::uint32_t pad = dataBytes & 1u;

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes + pad);
    putTag(out, "RIFF");
    // The RIFF size counts everything after its own eight bytes: the WAVE tag, the 24-byte fmt
    // chunk, and the data chunk together with its pad byte.
    put32(out, 4 + (8 + 16) + (8 + dataBytes + pad));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // uncompressed PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * blockAlign);
    put16(out, blockAlign);
    put16(out, bytesPerSample * 8);
    putTag(out, "data");
    put32(out, dataBytes);
    const std::size_t count = clip.frames() * channels;
    for (std::size_t i = 0; i < count; ++i) {
        if (bytesPerSample == 2) {
            put16(out, static_cast<std::uint16_t>(toSigned16(clip.samples[i])));
        } else {
            out.push_back(toUnsigned8(clip.samples[i]));
        }
    }
    if (pad != 0) out.push_back(0);
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The file is truncated, so an older and longer file leaves no stale bytes. The function
    // returns false when the file cannot be opened or when the write fails.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace wavegen
