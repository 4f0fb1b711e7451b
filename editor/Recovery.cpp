// Recovery copies: writing them safely, also from a signal handler, and finding those left behind.
#include "editor/Recovery.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/FileAccess.h"
#include "shared/Folders.h"

namespace trivok::editor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "TRIVMAKER-RECOVERY";
constexpr std::string_view kCopyExtension = ".recovery";
constexpr std::string_view kLockExtension = ".lock";
constexpr std::size_t kMaxCopySize = kMapFileSize + kMagic.size() + 4 + 4096;

// What a signal handler may reach: the bytes of the keeper that prepared last. A handler cannot be
// given anything, so this one pointer is the program's, set and read atomically.
std::atomic<const RecoveryKeeper::Ready*> gReady{nullptr};
// A handler is writing: a keeper leaves its bytes alone meanwhile, and a second signal writes nothing.
std::atomic<bool> gWriting{false};
static_assert(std::atomic<const RecoveryKeeper::Ready*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

constexpr int kEndingSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Writes the ready bytes to their temporary file and renames it over the copy: a copy is either the
// old one or the new one, never half of one. Only calls a signal handler may make.
bool writeReady(const RecoveryKeeper::Ready& ready) {
    const int fd = ::open(ready.temporary.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < ready.size) {
        const ssize_t n = ::write(fd, ready.bytes.data() + done, ready.size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bool ok = done == ready.size && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(ready.temporary.data(), ready.path.data()) == 0) return true;
    ::unlink(ready.temporary.data());
    return false;
}

extern "C" void onEndingSignal(int signal) {
    const int saved = errno;
    if (!gWriting.exchange(true))
        if (const RecoveryKeeper::Ready* ready = gReady.load()) writeReady(*ready);
    errno = saved;
    // The handler was reset on entry: the signal now ends the program as it would have.
    ::raise(signal);
}

void putName(std::array<char, 4096>& to, const std::string& name) {
    const std::size_t n = std::min(name.size(), to.size() - 1);
    std::memcpy(to.data(), name.data(), n);
    to[n] = '\0';
}

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}

// Whether the editor that wrote the copy beside this lock still runs (and holds it).
bool lockHeld(const std::string& lock) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::string withoutExtension(const std::string& file) { return file.substr(0, file.size() - kCopyExtension.size()); }

}  // namespace

std::string recoveryFolder() {
    const std::string data = userDataFolder();
    return data.empty() ? std::string() : (fs::path(data) / "recovery").string();
}

std::vector<std::uint8_t> copyBytes(const MapFile& image, const std::string& mapFile) {
    std::vector<std::uint8_t> bytes(image.bytes.begin(), image.bytes.end());
    bytes.insert(bytes.end(), kMagic.begin(), kMagic.end());
    // A name too long for the copy is left out: the map comes back unnamed, but it comes back.
    const std::string name = mapFile.size() <= 4000 ? mapFile : std::string();
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(name.size() >> (8 * k)));
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

std::vector<LeftCopy> findLeftCopies(const std::string& folder) {
    std::vector<LeftCopy> copies;
    // Only a folder that is the player's own: what others could put there is not offered.
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec) || !folderIsPlayers(folder)) return copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().string();
        if (!file.ends_with(kCopyExtension) || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (lockHeld(withoutExtension(file) + std::string(kLockExtension))) continue;
        std::string bytes;
        if (readFileBytes(file, kMaxCopySize, true, bytes) != ReadStatus::Read) continue;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        const std::size_t trailer = kMapFileSize + kMagic.size();
        if (bytes.size() < trailer + 4 || std::string_view(bytes).substr(kMapFileSize, kMagic.size()) != kMagic) continue;
        const std::uint32_t nameSize = le32(data + trailer);
        if (nameSize != bytes.size() - trailer - 4) continue;
        const std::optional<MapFile> image = readMapBytes({data, kMapFileSize});
        if (!image) continue;
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) continue;
        copies.push_back({file, bytes.substr(trailer + 4), static_cast<std::int64_t>(st.st_mtime), *image});
    }
    std::sort(copies.begin(), copies.end(), [](const LeftCopy& a, const LeftCopy& b) { return a.time > b.time; });
    return copies;
}

void removeCopy(const std::string& file) {
    ::unlink(file.c_str());
    ::unlink((file + ".tmp").c_str());
    ::unlink((withoutExtension(file) + std::string(kLockExtension)).c_str());
}

RecoveryKeeper::RecoveryKeeper(std::string folder) : folder_(std::move(folder)) {}

RecoveryKeeper::~RecoveryKeeper() {
    for (const Ready& r : ready_) {
        const Ready* mine = &r;
        gReady.compare_exchange_strong(mine, nullptr);
    }
    // A copy left now (the editor ends with unsaved changes it was not asked about) is offered by
    // the next start: without the lock it counts as left behind.
    if (lock_ >= 0) {
        ::unlink((withoutExtension(file_) + std::string(kLockExtension)).c_str());
        ::close(lock_);
    }
}

bool RecoveryKeeper::startSession() {
    GameFolders where;
    where.makeOnWrite = true;
    if (folder_.empty() || !makeFolderFor(where, folder_)) return false;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    const std::string base = (fs::path(folder_) / ("trivmaker-" + std::to_string(::getpid()) + "-" + std::to_string(now.count()))).string();
    const std::string lock = base + std::string(kLockExtension);
    lock_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ < 0) return false;
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock_);
        lock_ = -1;
        ::unlink(lock.c_str());
        return false;
    }
    file_ = base + std::string(kCopyExtension);
    for (Ready& r : ready_) {
        putName(r.path, file_);
        putName(r.temporary, file_ + ".tmp");
    }
    return true;
}

void RecoveryKeeper::prepare(const MapFile& image, const std::string& mapFile) {
    if (failed_ || gWriting.load()) return;
    if (lock_ < 0 && !startSession()) {
        failed_ = true;
        return;
    }
    const std::vector<std::uint8_t> bytes = copyBytes(image, mapFile);
    if (live_ >= 0) {
        const Ready& now = ready_[static_cast<std::size_t>(live_)];
        if (now.size == bytes.size() && std::equal(bytes.begin(), bytes.end(), now.bytes.begin())) return;
    }
    // The bytes go into the buffer that does not stand ready, which then takes its place.
    const int next = live_ == 0 ? 1 : 0;
    Ready& r = ready_[static_cast<std::size_t>(next)];
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
    r.size = bytes.size();
    live_ = next;
    unwritten_ = true;
    gReady.store(&r);
}

bool RecoveryKeeper::writeIfChanged() {
    if (!unwritten_ || live_ < 0) return true;
    if (!writeReady(ready_[static_cast<std::size_t>(live_)])) return false;
    unwritten_ = false;
    return true;
}

void RecoveryKeeper::discard() {
    for (const Ready& r : ready_) {
        const Ready* mine = &r;
        gReady.compare_exchange_strong(mine, nullptr);
    }
    if (live_ >= 0 || unwritten_) {
        ::unlink(file_.c_str());
        ::unlink((file_ + ".tmp").c_str());
    }
    live_ = -1;
    unwritten_ = false;
}

void RecoveryKeeper::installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : kEndingSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace trivok::editor
