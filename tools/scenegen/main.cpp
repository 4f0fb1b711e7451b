// scenegen OUTDIR: paints the scene pictures and writes them as PNG files into OUTDIR.
// The pictures are painted on all processor cores at once; each one depends only on its own recipe,
// so the files are the same whatever order the work finishes in.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tools/scenegen/Scenes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenegen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<scenegen::Recipe> list = scenegen::recipes();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (std::size_t i = next++; i < list.size(); i = next++) {
            const std::string path = dir + "/" + list[i].file;
            if (!tools::writePng(path, list[i].make())) {
                std::fprintf(stderr, "scenegen: cannot write %s\n", path.c_str());
                ok = false;
            }
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return ok ? 0 : 1;
}
