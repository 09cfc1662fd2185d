// The record of a flash in progress: written before a flash engine runs and
// removed only once it reported success. A record left behind means the
// last update was cut short (a write failure, a kill, a power loss) and the
// adapters may hold a half-written image while already reporting the new
// version, so the next run must flash again.
#pragma once

#include <string>

class CFlashRecord {
public:
    static constexpr const char *DefaultPath = "/var/zqm/TelvarnFlash.inprogress";

    CFlashRecord() = default;
    explicit CFlashRecord(std::string recordPath) : path(std::move(recordPath)) {}

    bool Exists() const;
    // Replaces the file whole (a new file renamed over the name and synced),
    // so that it is either absent or complete. On failure error says why.
    bool Write(const std::string &content, std::string &error) const;
    bool Remove() const;
    const std::string &Path() const { return path; }

private:
    std::string path = DefaultPath;
};
