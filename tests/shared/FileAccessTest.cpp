// Reading and replacing files: what is never read or replaced, and what a killed write leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <functional>

#include "shared/FileAccess.h"
#include "shared/MapFormat.h"
#include "tests/support/Harness.h"

using namespace trivok;
using trivok::test::fileText;
using trivok::test::TempFolder;
using trivok::test::writeText;

namespace {

ino_t inode(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Runs the check as the user running the tests and, when that is root (who passes every access
// check), once more as an ordinary user owning the folder, in a child process.
void asEveryUser(const std::filesystem::path& folder, const std::function<void()>& arrange,
                 const std::function<bool()>& check) {
    arrange();
    EXPECT_TRUE(check()) << "as uid " << ::geteuid();
    if (::geteuid() != 0) return;
    arrange();
    constexpr uid_t kNobody = 65534;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) ASSERT_EQ(::lchown(e.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool ok = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && check();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as an ordinary user";
    ::chown(folder.c_str(), 0, 0);
}

}  // namespace

TEST(FileAccess, OnlyRegularFilesAreReadAndNothingElseBlocks) {
    TempFolder dir;
    writeText(dir.path() / "plain", "abc");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    struct Case {
        std::string name;
        ReadStatus status;
    };
    const Case cases[] = {{"plain", ReadStatus::Read},     {"missing", ReadStatus::Missing}, {"pipe", ReadStatus::Failed},
                          {"folder", ReadStatus::Failed},  {"/dev/zero", ReadStatus::Failed},
                          {"plain/below", ReadStatus::Missing}};
    for (const Case& c : cases) {
        const std::string path = c.name.front() == '/' ? c.name : (dir.path() / c.name).string();
        std::string bytes = "old";
        EXPECT_EQ(readFileBytes(path, 100, true, bytes), c.status) << c.name;
        EXPECT_EQ(bytes, c.status == ReadStatus::Read ? "abc" : "") << c.name;
    }
    // A map behind a named pipe is no map, and the reader does not wait for a writer.
    EXPECT_FALSE(readMapFile((dir.path() / "pipe").string()));
    std::string bytes;
    EXPECT_EQ(readFileBytes((dir.path() / "plain").string(), 2, true, bytes), ReadStatus::Failed);
    EXPECT_EQ(readFileBytes((dir.path() / "plain").string(), 2, false, bytes), ReadStatus::Read);
    EXPECT_EQ(bytes, "ab");
}

TEST(FileAccess, AReadOnlyFileIsNeverReplacedWhoeverRunsTheProgram) {
    TempFolder dir;
    const auto file = dir.path() / "level.map";
    asEveryUser(
        dir.path(),
        [&] {
            std::filesystem::remove(file);
            writeText(file, "mine");
            ::chmod(file.c_str(), 0444);
        },
        [&] {
            const ino_t before = inode(file);
            return !replaceFile(file.string(), "theirs") && fileText(file) == "mine" && inode(file) == before;
        });
}

// A file in a folder that takes no new file is written in place; on a full disk that write fails
// before it changes a byte, and says so.
TEST(FileAccess, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    TempFolder dir;
    const auto folder = dir.path() / "maps";
    const auto file = folder / "level.map";
    asEveryUser(
        dir.path(),
        [&] {
            ::chmod(folder.c_str(), 0755);
            std::filesystem::remove_all(folder);
            std::filesystem::create_directory(folder);
            writeText(file, "old and longer");
            ::chmod(file.c_str(), 0644);
            ::chmod(folder.c_str(), 0555);
        },
        [&] {
            bool wrote = true;
            {
                trivok::test::FullDisk full;
                wrote = replaceFile(file.string(), std::string(60, 'n'));
            }
            if (wrote || fileText(file) != "old and longer") return false;
            if (!replaceFile(file.string(), "new") || fileText(file) != "new") return false;
            // For an ordinary user the folder takes no new file: the existing one was written in
            // place, nothing is left beside it, and a new file there is refused.
            return ::geteuid() == 0 ||
                   (!replaceFile((folder / "other.map").string(), "x") &&
                    std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()) == 1);
        });
    ::chmod(folder.c_str(), 0755);
}

// A link the player made is written through; one another user planted in his way is not followed,
// whatever file of the player's it points at.
TEST(FileAccess, OnlyThePlayersOwnLinksAreFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a link to another user";
    TempFolder dir;
    const auto victim = dir.path() / "thesis.txt", link = dir.path() / "table.mid";
    writeText(victim, "my thesis");
    std::filesystem::create_symlink(victim, link);
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
    EXPECT_FALSE(replaceFile(link.string(), "table"));
    EXPECT_EQ(fileText(victim), "my thesis");
    EXPECT_TRUE(std::filesystem::is_symlink(link));

    ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);
    EXPECT_TRUE(replaceFile(link.string(), "table"));
    EXPECT_EQ(fileText(victim), "table");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// A killed write's temporary file goes with the next write: at once when its writer ran here and
// is gone; when it ran on another machine or in another process namespace (a home folder shared
// over the network, a container), whose processes cannot be asked, only after an hour untouched.
TEST(FileAccess, StaleTemporaryFilesOfTheFileAreRemovedOnTheNextWrite) {
    TempFolder dir;
    const auto file = dir.path() / "table.mid";
    auto ours = [&](long pid, int attempt) {
        return std::filesystem::path(temporaryFileName(file.string(), pid, attempt)).filename().string();
    };
    // A process number no process has (beyond the kernel's largest), this process's own, and a
    // running process (our parent).
    const long gone = INT_MAX - 7, running = ::getppid();
    const std::string elsewhere = "table.mid.0badc0de." + std::to_string(gone);
    const std::vector<std::string> removed = {ours(gone, 0), ours(gone, 12), ours(::getpid(), 3), elsewhere + "-0.tmp"};
    const std::vector<std::string> kept = {ours(running, 0), elsewhere + "-1.tmp", "other.mid.0badc0de.1-0.tmp",
                                           "table.mid.x-0.tmp", ours(gone, 0) + ".bak", "table.mid.0badc0de.tmp",
                                           "table.mid.notes.tmp"};
    for (const auto& name : removed) writeText(dir.path() / name, "left over");
    for (const auto& name : kept) writeText(dir.path() / name, "someone's");
    const auto hoursAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    for (const auto& name : {elsewhere + "-0.tmp", std::string("other.mid.0badc0de.1-0.tmp"), std::string("table.mid.notes.tmp")})
        std::filesystem::last_write_time(dir.path() / name, hoursAgo);
    std::filesystem::create_directory(dir.path() / ours(gone, 1));  // not a file of ours

    ASSERT_TRUE(replaceFile(file.string(), "table"));
    EXPECT_EQ(fileText(file), "table");
    for (const auto& name : removed) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(fileText(dir.path() / name), "someone's") << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ours(gone, 1)));
}

// A file the superuser replaces (a portable copy run once as root) stays its owner's, with its
// group and mode, so that the player's later writes still reach it.
TEST(FileAccess, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser writes files of other users";
    TempFolder dir;
    const auto file = dir.path() / "lumo.ini";
    writeText(file, "mine");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(replaceFile(file.string(), "root's"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(fileText(file), "root's");
}
