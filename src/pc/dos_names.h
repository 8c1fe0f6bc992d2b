#pragma once
// DOS 8.3 names: a base of 1-8 characters, an optional "." and extension of 1-3, only the
// characters DOS allows in a directory entry. Matching is on the upper-cased form.
// Bytes 80h and above are refused too: host names are UTF-8, so they have no one meaning.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The blank-padded 11-character form of a directory entry (base, then extension).
using FcbName = std::array<char, 11>;

char dos_upper(char c);
std::string dos_upper(std::string_view s);
bool is_dos_name_char(char c);

// A plain name: no separator, drive, wildcard, "." or "..".
bool is_plain_dos_name(std::string_view name);
// Like a plain name, but "*" and "?" may stand in the base and the extension.
bool is_dos_pattern(std::string_view pattern);

// The 11-character form of a plain name or pattern ("*" fills its field with "?");
// nothing when it is neither.
std::optional<FcbName> fcb_name(std::string_view name_or_pattern);
// Whether a plain name matches a pattern: "?" matches any character or the padding.
bool dos_name_matches(std::string_view name, const FcbName& pattern);

}  // namespace pc
