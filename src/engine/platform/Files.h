#pragma once
// Whole-file reads that tell "missing" from "unreadable", and atomic whole-file writes.
#include <filesystem>
#include <string>

namespace eng {

struct FileRead {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    std::string data;
    bool ok() const { return status == Status::Ok; }
};

FileRead ReadWholeFile(const std::filesystem::path& path);

// Writes NAME.tmp.<pid> beside the target, checks every write, fsyncs it, renames it over the
// target and fsyncs the folder. On failure the old file is untouched and `error` says why.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& data,
                     std::string* error = nullptr);

}  // namespace eng
