// Reading a file whole and replacing a file through a temporary file renamed over it.
#include "shared/FileAccess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <ctime>
#include <optional>
#include <filesystem>

namespace trivok {
namespace {

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// What tells this machine, this boot of it and this process-number namespace from any other that
// may write into the same folder (a home folder shared over the network, a container): eight hex
// digits of a hash of the host name, the boot's id and the namespace.
std::string machineTag() {
    std::string facts;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) facts += host;
    std::string boot;
    readFileBytes("/proc/sys/kernel/random/boot_id", 64, false, boot);
    facts += "\n" + boot;
    char ns[64] = {};
    if (const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof ns - 1); n > 0) facts.append(ns, static_cast<std::size_t>(n));
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : facts) hash = (hash ^ c) * 16777619u;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tag;
    for (int shift = 28; shift >= 0; shift -= 4) tag += kHex[(hash >> shift) & 15];
    return tag;
}

// The parts of the name of one of our temporary files for `name`: "NAME.TAG.PID-N.tmp".
struct TemporaryName {
    std::string tag;
    long pid = -1;
};
std::optional<TemporaryName> parseTemporaryName(std::string_view file, std::string_view name) {
    if (file.size() <= name.size() + 1 || file.substr(0, name.size()) != name || file[name.size()] != '.') return std::nullopt;
    file.remove_prefix(name.size() + 1);
    constexpr std::string_view kEnd = ".tmp";
    if (file.size() <= kEnd.size() || file.substr(file.size() - kEnd.size()) != kEnd) return std::nullopt;
    file.remove_suffix(kEnd.size());
    const std::size_t dot = file.find('.'), dash = file.find('-');
    if (dot != 8 || dash == std::string_view::npos || dash < dot + 2 || dash + 1 == file.size()) return std::nullopt;
    TemporaryName t{std::string(file.substr(0, dot)), -1};
    if (!std::all_of(t.tag.begin(), t.tag.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    int attempt = 0;
    const char* end = file.data() + file.size();
    auto [p1, e1] = std::from_chars(file.data() + dot + 1, file.data() + dash, t.pid);
    auto [p2, e2] = std::from_chars(file.data() + dash + 1, end, attempt);
    if (e1 != std::errc() || p1 != file.data() + dash || e2 != std::errc() || p2 != end || t.pid <= 0 || attempt < 0)
        return std::nullopt;
    return t;
}

// How long a temporary file from another machine or namespace must have lain untouched before it
// counts as left behind: no write takes that long, and its writer's process cannot be asked.
constexpr std::time_t kStaleAfterSeconds = 60 * 60;

// Removes the temporary files an earlier write of `target` left behind when it was killed before
// renaming: ours by name, owned by us, and either of this machine and namespace and of a process
// that no longer runs (this process's own are left over from a write that could not clean up), or
// unchanged for an hour. Nothing else is touched: a live writer elsewhere keeps its file.
void removeStaleTemporaryFiles(const std::filesystem::path& target, const std::string& ownTag) {
    std::error_code ec;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string name = target.filename().string();
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;
    const std::time_t now = std::time(nullptr);
    for (const std::filesystem::directory_entry& entry : it) {
        const std::optional<TemporaryName> t = parseTemporaryName(entry.path().filename().string(), name);
        if (!t) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const bool old = now - st.st_mtime > kStaleAfterSeconds;
        const bool deadHere = t->tag == ownTag && (t->pid == ::getpid() || (::kill(static_cast<pid_t>(t->pid), 0) != 0 && errno == ESRCH));
        if (old || deadHere) ::unlink(entry.path().c_str());
    }
}

// Whether the file system holding the open file has room for `size` bytes in it: the blocks it
// holds now count as room.
bool roomFor(int fd, std::size_t size) {
    struct stat st {};
    struct statvfs fs {};
    if (::fstat(fd, &st) != 0 || ::fstatvfs(fd, &fs) != 0) return false;
    const unsigned long long held = static_cast<unsigned long long>(st.st_blocks) * 512;
    const unsigned long long spare = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    return size <= held + spare;
}

// Writes the bytes into the existing file itself: the way left when the folder takes no new file
// (a shared folder the player may not add to, holding a file he may write). Such a write cannot
// survive a kill: killed halfway, the file holds the new bytes up to there and the old ones after.
// What it can do is never start what it cannot finish: the room for the new contents is taken
// before the first byte is changed, so that a full disk leaves the old file whole, and the file is
// cut to its new length only after the new bytes are all in it.
bool writeInPlace(const std::string& path, std::string_view bytes) {
    FileDescriptor f{::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (f.fd < 0) return false;
    const off_t size = static_cast<off_t>(bytes.size());
    if (size > 0) {
        const int reserved = ::posix_fallocate(f.fd, 0, size);
        // A file system that cannot reserve space is asked how much it has.
        if (reserved != 0 && !((reserved == EOPNOTSUPP || reserved == EINVAL) && roomFor(f.fd, bytes.size()))) return false;
    }
    bool ok = writeAll(f.fd, bytes) && ::ftruncate(f.fd, size) == 0 && ::fsync(f.fd) == 0;
    if (::close(f.fd) != 0) ok = false;
    f.fd = -1;
    return ok;
}

}  // namespace

ReadStatus readFileBytes(const std::string& path, std::size_t limit, bool wholeOrNothing, std::string& bytes) {
    bytes.clear();
    // O_NONBLOCK: a named pipe or a device given as a file must not block the program; only a
    // regular file is read, anything else is a file that cannot be read.
    FileDescriptor f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadStatus::Failed;
    std::string data;
    char chunk[65536];
    while (data.size() < limit) {
        ssize_t n = ::read(f.fd, chunk, std::min(sizeof chunk, limit - data.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadStatus::Failed;
        if (n == 0) break;
        data.append(chunk, static_cast<std::size_t>(n));
    }
    if (wholeOrNothing && data.size() == limit) {
        char extra = 0;
        ssize_t n;
        do n = ::read(f.fd, &extra, 1);
        while (n < 0 && errno == EINTR);
        if (n != 0) return ReadStatus::Failed;
    }
    bytes = std::move(data);
    return ReadStatus::Read;
}

std::string temporaryFileName(const std::string& target, long pid, int attempt) {
    return target + "." + machineTag() + "." + std::to_string(pid) + "-" + std::to_string(attempt) + ".tmp";
}

bool mayWrite(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // The superuser passes every access check: for him a file without any write permission is
    // one its owner made read-only, and is left alone too.
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::path target(path);
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // The player's own link is followed; one someone else put in his way is not (it could
        // point at any other file of his).
        if (link.st_uid != ::geteuid()) return false;
        target = std::filesystem::weakly_canonical(target, ec);
        if (ec) return false;
    }
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) return false;
    // A file the user made read-only is never replaced, although the folder would let us.
    if (existed && !mayWrite(target.string())) return false;
    removeStaleTemporaryFiles(target, machineTag());

    // A fresh name beside the target; O_EXCL never reuses a file someone else left there.
    std::string tmp;
    FileDescriptor f;
    for (int attempt = 0; attempt < 100 && f.fd < 0; ++attempt) {
        tmp = temporaryFileName(target.string(), ::getpid(), attempt);
        f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (f.fd < 0 && errno != EEXIST) {
            // The folder takes no new file: an existing file we may write is written in place.
            return existed && writeInPlace(target.string(), bytes);
        }
    }
    if (f.fd < 0) return false;
    bool ok = writeAll(f.fd, bytes);
    // The new file keeps the old one's owner, group and mode: a write by the superuser (a portable
    // copy run once as root) must not take the player's own file away from him. Who may not give
    // a file away keeps at least its group where he may.
    if (ok && existed && ::fchown(f.fd, old.st_uid, old.st_gid) != 0 && ::fchown(f.fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither: the new file is its writer's, as every file he makes.
    }
    if (ok && existed) ok = ::fchmod(f.fd, old.st_mode & 07777) == 0;
    if (ok) ok = ::fsync(f.fd) == 0;
    if (::close(f.fd) != 0) ok = false;
    f.fd = -1;
    if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace trivok
