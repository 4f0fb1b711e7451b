// The embedded pictures and waves: everything the catalogue lists is there, with its size.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "shared/KindCatalogue.h"
#include "shared/Picture.h"
#include "shared/Resources.h"

using namespace trivok;

namespace {

// One catalogue line holds a picture name, a file, the pattern width and height, the pattern
// count, and a transparency word, where "opaque" means no transparent colour.
struct CatalogueLine {
    std::string name, file;
    int pw, ph, count;
    std::string transparent;
};

// Skips blank lines and lines starting with #, and silently drops any line that does not yield all
// six fields. A missing catalogue gives an empty list, so the count check below fails instead of
// crashing.
std::vector<CatalogueLine> catalogue() {
    const ResourceData* r = findResource("pictures/pictures.txt");
    std::vector<CatalogueLine> out;
    if (!r) return out;
    std::istringstream in(std::string(reinterpret_cast<const char*>(r->data), r->size));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        CatalogueLine c;
        if (f >> c.name >> c.file >> c.pw >> c.ph >> c.count >> c.transparent) out.push_back(c);
    }
    return out;
}

}  // namespace

TEST(Assets, EveryCataloguedPictureIsEmbeddedWithItsPatternSizeAndCount) {
    auto lines = catalogue();
    // The expected number of parsed catalogue lines.
    ASSERT_EQ(lines.size(), 81u);
    for (const auto& c : lines) {
        const Picture* p = embeddedPictures().tryFind(c.name);
        ASSERT_NE(p, nullptr) << c.name << " is missing or broken";
        EXPECT_EQ(p->PatternWidth(), c.pw) << c.name;
        EXPECT_EQ(p->PatternHeight(), c.ph) << c.name;
        EXPECT_EQ(p->PatternCount(), c.count) << c.name;
        // A picture is a strip of its patterns side by side: for example, 3 patterns 32 wide make
        // a picture 96 wide.
        EXPECT_EQ(p->width, c.pw * c.count) << c.name;
        EXPECT_EQ(p->height, c.ph) << c.name;
        EXPECT_EQ(p->transparentColor.has_value(), c.transparent != "opaque") << c.name;
        Picture decoded;
        // Decoding the stored PNG bytes into a fresh Picture checks the data itself, not only the
        // catalogue figures.
        EXPECT_TRUE(decodePng(p->png, p->pngSize, decoded)) << c.name << " does not decode";
    }
}

TEST(Assets, EveryPictureTheKindsNameExists) {
    for (const KindInfo& k : kKindCatalogue) {
        // Reserved kinds name no pictures. Below, the turn-point picture is checked only when one
        // is named, and the pattern size only when the kind has a width.
        if (k.role == ObjectRole::Reserved) continue;
        EXPECT_NE(embeddedPictures().tryFind(k.gamePicture), nullptr) << k.gamePicture;
        EXPECT_NE(embeddedPictures().tryFind(k.editorPicture), nullptr) << k.editorPicture;
        if (!k.turnPointPicture.empty()) {
            EXPECT_NE(embeddedPictures().tryFind(k.turnPointPicture), nullptr);
        }
        if (k.width > 0) {
            const Picture& p = embeddedPictures().Find(k.editorPicture);
            EXPECT_EQ(p.PatternWidth(), k.width) << k.editorPicture;
            EXPECT_EQ(p.PatternHeight(), k.height) << k.editorPicture;
        }
    }
}

TEST(Assets, EveryWaveIsEmbedded) {
    for (const char* name : {"steam1", "menu", "boom", "kanone", "expl", "herz", "extra", "diam", "diamrot"})
        EXPECT_NE(findResource(std::string("sounds/") + name + ".wav"), nullptr) << name;
}

namespace {

struct WaveFormat {
    int channels = 0, rate = 0, bits = 0;
    double seconds = 0;
};

std::optional<WaveFormat> readWave(const ResourceData& r) {
    // Little-endian reads at byte offsets of the resource.
    auto u16 = [&](std::size_t o) { return r.data[o] | (r.data[o + 1] << 8); };
    auto u32 = [&](std::size_t o) {
        return static_cast<std::uint32_t>(u16(o)) | (static_cast<std::uint32_t>(u16(o + 2)) << 16);
    };
    if (r.size < 12 || std::string(reinterpret_cast<const char*>(r.data), 4) != "RIFF" ||
        std::string(reinterpret_cast<const char*>(r.data + 8), 4) != "WAVE")
        return std::nullopt;
    WaveFormat w;
    std::size_t pos = 12;
    bool haveFormat = false;
    // The loop goes on only while a whole 8-byte chunk header fits.
    while (pos + 8 <= r.size) {
        std::string id(reinterpret_cast<const char*>(r.data + pos), 4);
        std::uint32_t size = u32(pos + 4);
        // The fields read from fmt reach 24 bytes past the chunk start.
        if (id == "fmt " && pos + 24 <= r.size) {
            if (u16(pos + 8) != 1) return std::nullopt;  // PCM
            w.channels = u16(pos + 10);
            w.rate = static_cast<int>(u32(pos + 12));
            w.bits = u16(pos + 22);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            w.seconds = static_cast<double>(size) / (w.rate * w.channels * (w.bits / 8));
            return w;
        }
        // A chunk of odd size is followed by one padding byte.
        pos += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

TEST(Assets, WavesHaveTheirFormatsAndLengths) {
    struct Expected {
        const char* name;
        int channels, rate, bits;
        double seconds;
    };
    for (const Expected& e : {Expected{"steam1", 1, 22050, 8, 0.90}, Expected{"menu", 1, 22050, 8, 0.12},
                              Expected{"boom", 1, 22050, 16, 5.32}, Expected{"kanone", 1, 22050, 16, 0.05},
                              Expected{"expl", 1, 11025, 16, 1.09}, Expected{"herz", 1, 22050, 8, 0.04},
                              Expected{"extra", 2, 22050, 8, 2.18}, Expected{"diam", 1, 22050, 8, 0.22},
                              Expected{"diamrot", 1, 22050, 8, 0.73}}) {
        const ResourceData* r = findResource(std::string("sounds/") + e.name + ".wav");
        ASSERT_NE(r, nullptr) << e.name;
        auto w = readWave(*r);
        ASSERT_TRUE(w) << e.name << " is not a PCM wave";
        EXPECT_EQ(w->channels, e.channels) << e.name;
        EXPECT_EQ(w->rate, e.rate) << e.name;
        EXPECT_EQ(w->bits, e.bits) << e.name;
        // The length may be off by a tenth of the expected value.
        EXPECT_NEAR(w->seconds, e.seconds, e.seconds / 10) << e.name;
    }
}

// A PNG whose header claims 60000 x 60000 pixels in a few bytes is refused without asking for the
// gigabytes such a picture would take (the peak memory of the process shows it); a long thin one
// within the limit decodes.
TEST(Assets, APngClaimingBillionsOfPixelsIsRefused) {
    // ru_maxrss is a high-water mark in kilobytes on Linux, so the difference taken below counts
    // only growth beyond the earlier peak, in megabytes.
    auto peakMb = [] {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    };
    for (const auto& [file, decodes] : {std::pair{"huge-header.png", false}, {"wide-8192x2.png", true}}) {
        std::ifstream in(std::string(TRIVOK_SOURCE_DIR "/tests/fuzz/corpus/png/") + file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty()) << file;
        const long before = peakMb();
        Picture p;
        EXPECT_EQ(decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), p), decodes) << file;
        // The decode may raise the peak by less than 256 MB, whether it succeeds or not.
        EXPECT_LT(peakMb() - before, 256) << file;
    }
}
