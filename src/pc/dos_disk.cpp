/*
 * Turns DOS paths into host paths by walking them component by component and matching each name
 * against the entries really present in the host directory. The file, pattern and directory forms
 * share one walk and differ only in what happens to the last component. Changing directory uses
 * the same walk and stores its result, so later relative paths start from host spellings already
 * found on disk. Nothing here changes the process's own working directory; the current directory
 * lives only in the object.
 */
#include "pc/dos_disk.h"

#include <dirent.h>
#include <sys/stat.h>

#include "pc/dos_errors.h"
#include "pc/dos_names.h"

namespace pc {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool host_is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Keeps empty parts: "A\B\" gives "A", "B" and "", and an empty path gives one empty part. The
// result therefore has at least one element, which lets walk() call back() unchecked.
std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || is_separator(path[i])) {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::string host_path_of(const std::vector<std::string>& components) {
    if (components.empty()) return "/";
    std::string out;
    for (const std::string& c : components) out += "/" + c;
    return out;
}

std::string HostPath::full() const {
    if (name.empty()) return directory;
    return directory == "/" ? "/" + name : directory + "/" + name;
}

// Works on the text alone: empty and "." parts are dropped and ".." removes the part before it, so
// "/home/./me/../you" becomes home, you. The host is not asked whether the directory exists.
DosDisk::DosDisk(std::string_view start_directory) {
    for (std::string_view part : split(start_directory)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!current_.empty()) current_.pop_back();
            continue;
        }
        current_.emplace_back(part);
    }
}

std::string DosDisk::current_directory() const {
    std::string out;
    for (const std::string& c : current_) {
        if (!out.empty()) out += '\\';
        out += dos_upper(c);
    }
    if (out.size() > kDosDirectoryMax) out.resize(kDosDirectoryMax);
    return out;
}

std::string DosDisk::current_host_directory() const { return host_path_of(current_); }

std::string DosDisk::find_entry(const std::string& directory, std::string_view dos_name) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return {};
    const std::string wanted = dos_upper(dos_name);
    std::string best;
    while (const dirent* e = ::readdir(dir)) {
        // The host lists entries in no fixed order, so the smallest matching name is kept until an
        // exact spelling ends the search. With "Readme" and "readme" present, "README" finds
        // "Readme", while "readme" finds itself.
        const std::string_view name = e->d_name;
        if (name.size() != wanted.size() || dos_upper(name) != wanted) continue;
        if (name == dos_name) {
            best = name;
            break;
        }
        if (best.empty() || name < best) best = name;
    }
    ::closedir(dir);
    return best;
}

// With /home/me current, "..\DOCS" starts from home, me, drops me, then looks up DOCS in /home and
// appends the spelling found there. With `keep_last` the final part is returned in `last`
// unchecked, because it may not exist yet or may be a pattern.
DosDisk::Walk DosDisk::walk(std::string_view path, bool keep_last) const {
    Walk w;
    if (path.size() >= 2 && path[1] == ':') {
        if (dos_upper(path[0]) != 'C') {
            w.error = kDosErrorInvalidDrive;
            return w;
        }
        path.remove_prefix(2);
    }
    const bool absolute = !path.empty() && is_separator(path[0]);
    if (absolute) path.remove_prefix(1);
    // A drive letter alone does not make a path absolute: "C:FOO" still starts from the current
    // directory, "C:\FOO" from the root.
    if (!absolute) w.components = current_;
    std::vector<std::string_view> parts = split(path);
    if (keep_last) {
        w.last = parts.back();
        parts.pop_back();
    } else if (parts.back().empty()) {
        parts.pop_back();  // "" or a trailing "\"
    }
    for (std::string_view part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            if (!w.components.empty()) w.components.pop_back();  // never above the root
            continue;
        }
        const std::string dir = host_path_of(w.components);
        const std::string entry = is_plain_dos_name(part) ? find_entry(dir, part) : std::string{};
        // Files, missing names and names outside 8.3 in the middle of a path end the walk with the
        // same error.
        if (entry.empty() || !host_is_directory(dir == "/" ? "/" + entry : dir + "/" + entry)) {
            w.error = kDosErrorPathNotFound;
            return w;
        }
        w.components.push_back(entry);
    }
    return w;
}

HostPath DosDisk::resolve(std::string_view dos_path, Last last) const {
    HostPath out;
    Walk w = walk(dos_path, last != Last::directory);
    out.error = w.error;
    if (w.error) return out;
    out.directory = host_path_of(w.components);
    if (last == Last::directory) {
        out.exists = out.is_directory = true;
        return out;
    }
    const bool valid = last == Last::pattern ? is_dos_pattern(w.last) : is_plain_dos_name(w.last);
    if (!valid) {
        out.error = kDosErrorPathNotFound;
        return out;
    }
    out.name = w.last;
    // A pattern is not looked up, so `exists` stays false; matching it is left to the caller.
    if (last == Last::pattern) return out;
    // A missing last name is no error: `exists` stays false and `name` keeps the spelling given,
    // which is what creating a file needs.
    const std::string entry = find_entry(out.directory, w.last);
    if (!entry.empty()) {
        out.name = entry;
        out.exists = true;
        out.is_directory = host_is_directory(out.full());
    }
    return out;
}

HostPath DosDisk::resolve_file(std::string_view p) const { return resolve(p, Last::file); }
HostPath DosDisk::resolve_pattern(std::string_view p) const { return resolve(p, Last::pattern); }
HostPath DosDisk::resolve_directory(std::string_view p) const { return resolve(p, Last::directory); }

uint16_t DosDisk::change_directory(std::string_view dos_path) {
    // The walk would take an empty path as the current directory and succeed, so it is refused
    // first.
    if (dos_path.empty()) return kDosErrorPathNotFound;
    Walk w = walk(dos_path, false);
    if (w.error) return w.error;
    current_ = std::move(w.components);
    return 0;
}

}  // namespace pc
