/*
 * Decides which names count as 8.3 names and matches them against patterns. Both sides are brought
 * to the same form, 11 upper-case characters padded with blanks and without the dot, so that
 * matching is a comparison position by position.
 */
#include "pc/dos_names.h"

namespace pc {

namespace {

constexpr std::string_view kAllowedPunctuation = "!#$%&'()-@^_`{}~";

bool is_wildcard(char c) { return c == '*' || c == '?'; }

// Checks one field (base or extension); `wild` allows "*" and "?".
bool valid_field(std::string_view field, size_t max, bool wild) {
    // An empty field fails, so both ".TXT" and "NAME." are refused.
    if (field.empty() || field.size() > max) return false;
    for (char c : field)
        if (!is_dos_name_char(c) && !(wild && is_wildcard(c))) return false;
    return true;
}

bool valid_name(std::string_view name, bool wild) {
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return valid_field(name, 8, wild);
    // A second dot ends up in the extension and is refused there, as a dot is not a name
    // character.
    const std::string_view ext = name.substr(dot + 1);
    return valid_field(name.substr(0, dot), 8, wild) && valid_field(ext, 3, wild);
}

void fill_field(std::string_view field, char* out, size_t width) {
    size_t i = 0;
    for (char c : field) {
        if (i == width) break;
        if (c == '*') {
            while (i < width) out[i++] = '?';
            break;
        }
        out[i++] = dos_upper(c);
    }
    while (i < width) out[i++] = ' ';
}

}  // namespace

char dos_upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string dos_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = dos_upper(c);
    return out;
}

bool is_dos_name_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return kAllowedPunctuation.find(c) != std::string_view::npos;
}

bool is_plain_dos_name(std::string_view name) { return valid_name(name, false); }

bool is_dos_pattern(std::string_view pattern) { return valid_name(pattern, true); }

std::optional<FcbName> fcb_name(std::string_view name) {
    if (!is_dos_pattern(name)) return std::nullopt;
    FcbName out{};
    const size_t dot = name.find('.');
    fill_field(name.substr(0, dot), out.data(), 8);
    // Without a dot the extension is blank, so "*" matches only names that have none.
    fill_field(dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1), out.data() + 8, 3);
    return out;
}

bool dos_name_matches(std::string_view name, const FcbName& pattern) {
    const std::optional<FcbName> fcb = fcb_name(name);
    // fcb_name also accepts wildcards, so a host name that contains "?" must be turned away
    // separately.
    if (!fcb || !is_plain_dos_name(name)) return false;
    for (size_t i = 0; i < fcb->size(); ++i)
        if (pattern[i] != '?' && pattern[i] != (*fcb)[i]) return false;
    return true;
}

}  // namespace pc
