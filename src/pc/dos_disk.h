#pragma once
// Drive C: over the host file system, whose root is "/". The current directory is kept as
// host components, so a start directory whose names are not 8.3 still works; DOS paths
// typed or stored reach only 8.3 names, each looked up without regard to case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

inline constexpr uint8_t kDriveC = 2;  // 0 = A:
// What DOS returns for the current directory: 64 bytes with the terminating zero.
inline constexpr size_t kDosDirectoryMax = 63;

// A DOS path turned into a host path. `error` is 0 or a DOS error code.
struct HostPath {
    uint16_t error = 0;
    std::string directory;  // host path of the directory that holds the last name
    std::string name;       // host name of the last component: existing, else as given
    bool exists = false;
    bool is_directory = false;

    std::string full() const;
};

class DosDisk {
public:
    // `start_directory` is an absolute host path; it becomes the current directory of C:.
    explicit DosDisk(std::string_view start_directory);

    uint8_t current_drive() const { return kDriveC; }
    // The current directory of C: as DOS shows it, without drive and leading "\":
    // components upper-cased as they stand, cut to kDosDirectoryMax characters.
    std::string current_directory() const;
    std::string current_host_directory() const;

    // A path whose last component is a plain 8.3 name (file services).
    HostPath resolve_file(std::string_view dos_path) const;
    // A path whose last component may hold "*" and "?" (find first); `name` is the pattern.
    HostPath resolve_pattern(std::string_view dos_path) const;
    // A directory path; an empty one, or one ending in "\", names the directory itself.
    HostPath resolve_directory(std::string_view dos_path) const;

    // Returns 0 or a DOS error; the current directory changes only on success.
    uint16_t change_directory(std::string_view dos_path);

    // The host entry of `directory` whose name equals `dos_name` but for case: the one
    // spelled exactly so when there is one, else the first in byte order. Empty if none.
    static std::string find_entry(const std::string& directory, std::string_view dos_name);

private:
    enum class Last { file, pattern, directory };
    struct Walk {
        uint16_t error = 0;
        std::vector<std::string> components;  // host names from the root
        std::string last;                     // the last DOS component, not yet walked
    };
    Walk walk(std::string_view dos_path, bool keep_last) const;
    HostPath resolve(std::string_view dos_path, Last last) const;

    std::vector<std::string> current_;
};

std::string host_path_of(const std::vector<std::string>& components);

}  // namespace pc
