// Reading a file whole and replacing a file safely: what every file the programs write goes through.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace trivok {

enum class ReadStatus { Read, Missing, Failed };

// Reads at most `limit` bytes of the file into `bytes`. Missing: there is no such file. Failed:
// it exists but cannot be read (no permission, an input error), is no regular file (a folder, a
// named pipe, a device: never waited for), or holds more than `limit` bytes when `wholeOrNothing`
// is set; `bytes` is then left empty.
ReadStatus readFileBytes(const std::string& path, std::size_t limit, bool wholeOrNothing, std::string& bytes);

// Whether an existing file may be written by us. Its permission bits decide also for the
// superuser: a file nobody may write is read-only for everyone.
bool mayWrite(const std::string& path);

// The name of the temporary file a write of `target` by process `pid` makes at its attempt-th try:
// "TARGET.TAG.PID-N.tmp", where TAG tells this machine, its boot and its process-number namespace
// apart from others that write into the same folder.
std::string temporaryFileName(const std::string& target, long pid, int attempt);

// Writes the bytes to a new file in the same folder and renames it over `path`, so the old file
// stays whole until the new one is complete. An existing file keeps its owner, group and
// permissions; a symbolic link of the user's keeps pointing where it did, one owned by anyone else
// is refused; a read-only file is refused. Temporary files that earlier writes of `path` left
// behind when they were killed are removed: at once when their writer ran on this machine and
// namespace and is gone, else after an hour untouched. When the folder takes no new file but
// `path` exists and may be written, it is written in place instead: the room is taken first, so
// that a full disk changes nothing, but a write in place killed halfway leaves the file part new,
// part old. False on any error, with nothing on disk changed (but for a write in place that
// failed after its room was taken).
bool replaceFile(const std::string& path, std::string_view bytes);

}  // namespace trivok
