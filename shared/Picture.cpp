// Pictures: lookup by name, PNG decoding and the catalogue of embedded pictures.
#include "shared/Picture.h"

#include <png.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "shared/FileAccess.h"
#include "shared/Resources.h"
#include "shared/Text.h"

namespace trivok {

// Only whole patterns count: a 100 x 64 picture with 32 x 32 patterns holds 3 across and 2 down,
// so 6. A picture of zero width or height gives 0 here instead of dividing by zero.
int Picture::PatternCount() const {
    int pw = PatternWidth(), ph = PatternHeight();
    if (pw <= 0 || ph <= 0) return 0;
    return (width / pw) * (height / ph);
}

const std::vector<Color>& Picture::Pixels() const {
    // Decoding happens only while the vector is empty and encoded data is at hand. If decoding
    // fails or yields another size than the header gave, the picture becomes black at the header's
    // size, so pixel() and the runs still find width x height entries.
    if (pixels.empty() && png) {
        Picture decoded;
        if (decodePng(png, pngSize, decoded) && decoded.width == width && decoded.height == height)
            pixels = std::move(decoded.pixels);
        else
            pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    return pixels;
}

const Picture::Runs& Picture::OpaqueRuns() const {
    const std::vector<Color>& all = Pixels();
    // The cached runs are reused only if they were found in this same pixel buffer, with the same
    // key and with one row start per row plus the end. Otherwise they are built again from
    // scratch.
    if (runs.source == all.data() && runs.key == *transparentColor && runs.rowStart.size() == static_cast<std::size_t>(height) + 1)
        return runs;
    runs = Runs{};
    runs.key = *transparentColor;
    runs.source = all.data();
    runs.rowStart.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        runs.rowStart.push_back(runs.runs.size());
        const Color* row = &all[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        // Each pass skips a stretch of key pixels, then takes the stretch of other pixels after
        // it: with key K, the row K A A K B gives runs [1, 3) and [4, 5). A row all in the key
        // colour adds no run.
        for (int x = 0; x < width;) {
            while (x < width && row[x] == runs.key) ++x;
            const int start = x;
            while (x < width && row[x] != runs.key) ++x;
            if (x > start) runs.runs.push_back({start, x});
        }
    }
    // The closing entry lets the last row use rowStart[y + 1] like every other row.
    runs.rowStart.push_back(runs.runs.size());
    return runs;
}

PictureNotFound::PictureNotFound(std::string_view name)
    : std::runtime_error("Image '" + std::string(name) + "' not found") {}

// Hash and equality both ignore case, so names differing only in case land in one slot;
// is_transparent lets lookups take a string_view without building a std::string.
std::size_t PictureList::NameHash::operator()(std::string_view name) const { return hashIgnoreCase(name); }
bool PictureList::NameEqual::operator()(std::string_view a, std::string_view b) const { return equalsIgnoreCase(a, b); }

void PictureList::add(Picture picture) {
    pictures_.push_back(std::make_unique<Picture>(std::move(picture)));
    // try_emplace keeps the first picture of a name: a later one with the same name, letter case
    // aside, is still held and listed by all() but never found. The unique_ptr keeps the mapped
    // address valid as the vector grows.
    byName_.try_emplace(pictures_.back()->name, pictures_.back().get());
}

const Picture* PictureList::tryFind(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

const Picture& PictureList::Find(std::string_view name) const {
    if (const Picture* p = tryFind(name)) return *p;
    throw PictureNotFound(name);
}

namespace {

// Decodes a PNG into bytes of the given libpng format (3 or 4 bytes a pixel).
bool decodePngBytes(const std::uint8_t* data, std::size_t size, png_uint_32 format, int& width, int& height,
                    std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This reads only the header, which gives width and height before any pixel buffer is made.
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    // A damaged header may claim billions of pixels in a few bytes: refused before its buffer is
    // asked for (whose size libpng's own macro would also wrap around in 32 bits).
    const std::uint64_t pixels = std::uint64_t{image.width} * std::uint64_t{image.height};
    if (pixels > kMaxPicturePixels) {
        png_image_free(&image);
        return false;
    }
    image.format = format;
    bytes.assign(static_cast<std::size_t>(pixels) * PNG_IMAGE_PIXEL_SIZE(format), 0);
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, Picture& out) {
    std::vector<std::uint8_t> buffer;
    int width = 0, height = 0;
    if (!decodePngBytes(data, size, PNG_FORMAT_RGB, width, height, buffer)) return false;
    out.width = width;
    out.height = height;
    // Each RGB triple becomes one 0x00RRGGBB value: bytes 0x12, 0x34, 0x56 give 0x123456. When
    // decoding fails, `out` is left as it was.
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = rgb(buffer[i * 3], buffer[i * 3 + 1], buffer[i * 3 + 2]);
    return true;
}

bool decodePngRgba(const std::uint8_t* data, std::size_t size, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    return decodePngBytes(data, size, PNG_FORMAT_RGBA, width, height, rgba);
}

bool writePngFile(const std::string& path, int width, int height, const std::vector<Color>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> buffer(pixels.size() * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        buffer[i * 3] = static_cast<std::uint8_t>(pixels[i] >> 16);
        buffer[i * 3 + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        buffer[i * 3 + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
    // The first call passes no buffer and only asks libpng for the encoded size. The second writes
    // into a string of that size, which is then cut to the size actually written.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer.data(), 0, nullptr)) return false;
    std::string encoded(size, '\0');
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, buffer.data(), 0, nullptr)) return false;
    encoded.resize(size);
    return replaceFile(path, encoded);
}

const PictureList& embeddedPictures() {
    // The function-local static is built once, on the first call, even with several threads; if
    // loading throws, the next call tries again.
    static const PictureList list = [] {
        PictureList l;
        loadEmbeddedPictures(l);
        return l;
    }();
    return list;
}

void loadEmbeddedPictures(PictureList& list) {
    const ResourceData* catalogue = findResource("pictures/pictures.txt");
    if (!catalogue) throw std::runtime_error("The picture catalogue is missing");
    std::istringstream in(std::string(reinterpret_cast<const char*>(catalogue->data), catalogue->size));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, file, transparent;
        int pw = 0, ph = 0, count = 0;
        // A catalogue line holds six fields separated by blanks: name, file, pattern width,
        // pattern height, a count and the transparent colour. Blank lines, lines starting with '#'
        // and lines whose fields do not parse are skipped.
        if (!(fields >> name >> file >> pw >> ph >> count >> transparent)) continue;
        const ResourceData* res = findResource("pictures/" + file);
        Picture pic;
        // A picture that is missing or broken stays out of the list: drawing it then reports
        // "Image '...' not found" where it is used, and the game goes on.
        if (!res) continue;
        png_image header{};
        header.version = PNG_IMAGE_VERSION;
        // Only the header is read now, for the size; Pixels decodes the pixels later from the
        // resource bytes, which `png` points into.
        if (!png_image_begin_read_from_memory(&header, res->data, res->size)) continue;
        pic.width = static_cast<int>(header.width);
        pic.height = static_cast<int>(header.height);
        png_image_free(&header);
        pic.png = res->data;
        pic.pngSize = res->size;
        pic.name = name;
        pic.patternWidth = pw;
        pic.patternHeight = ph;
        // Only a seven-character "#RRGGBB" value sets a colour key; "opaque" or any other text
        // leaves the picture opaque.
        if (transparent != "opaque" && transparent.size() == 7 && transparent[0] == '#')
            pic.transparentColor = static_cast<Color>(std::stoul(transparent.substr(1), nullptr, 16));
        list.add(std::move(pic));
    }
}

}  // namespace trivok
