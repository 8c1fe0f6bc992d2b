/*
 * Parses the text of one HELP screen into a ManualScreen, or stops at the first fault with its
 * file and line. ScreenParser checks the characters of the whole source, then the three header
 * lines in fixed order, then the body line by line. Helpers report a fault as a bare message, and
 * the parser adds the position, since only it knows the line index. Body text is cut into styled
 * runs in which a braced symbol is already a single character, so widths are measured in screen
 * columns.
 */
#include "manual/manual_source.h"

#include <charconv>
#include <optional>
#include <vector>

#include "modules/module_types.h"
#include "shared/screen_text.h"

namespace zun::manual {

namespace {

using Refusal = std::optional<std::string>;

constexpr std::string_view kHeadingMark = "# ";
constexpr std::string_view kContentsLine = "@contents";
constexpr std::string_view kBodyMark = "---";

// The lines without their ends; a last line end adds no line.
std::vector<std::string_view> split_lines(std::string_view s) {
    // The lines are views into the source, which must outlive them. "a\n\nb\n" gives "a", "" and
    // "b"; a carriage return before the line end is dropped too.
    std::vector<std::string_view> lines;
    while (!s.empty()) {
        const size_t end = s.find('\n');
        std::string_view line = s.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        s.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string hex_byte(uint8_t v) {
    const auto digits = hex_pair(v);
    return {digits[0], digits[1]};
}

Refusal check_characters(std::string_view s) {
    for (const char c : s) {
        if (c == '\t') return "a tab: indent with blanks";
        // Plain char may be signed: without the cast, byte E9h could compare as a negative number.
        const auto u = uint8_t(c);
        if (u < 0x20 || u > 0x7E)
            return "byte " + hex_byte(u) + "h is not printable ASCII (write {#" + hex_byte(u) + "})";
    }
    return std::nullopt;
}

// "#HH" is a screen character by its code; anything else names a module type.
std::variant<uint8_t, std::string> symbol_code(std::string_view inside) {
    if (inside.size() == 3 && inside[0] == '#') {
        unsigned v = 0;
        const auto [end, error] = std::from_chars(inside.data() + 1, inside.data() + 3, v, 16);
        // The end test catches input such as "#1G", where the conversion stops after one digit
        // without reporting an error. "#1E" gives 30; zero is refused.
        if (error == std::errc() && end == inside.data() + 3 && v != 0) return uint8_t(v);
        return std::string("{").append(inside) + "} is not a character code 01-FF";
    }
    const ModuleType* found = nullptr;
    for (const ModuleType& t : module_types()) {
        if (inside != t.name) continue;
        // The search goes on after a match so that a name shared by two types is refused, with
        // both codes offered, instead of silently taking the first.
        if (found)
            return std::string("{").append(inside) + "} names more than one module type: write its code, {#" +
                   hex_byte(found->code) + "} or {#" + hex_byte(t.code) + "}";
        found = &t;
    }
    if (!found) return std::string("{").append(inside) + "} is no module name";
    return found->code;
}

// Extends the last run when the style is unchanged, so two symbols side by side share one run.
void append(TextLine& line, RunStyle style, std::string_view chars) {
    if (chars.empty()) return;
    if (!line.empty() && line.back().style == style)
        line.back().chars += chars;
    else
        line.push_back({style, std::string(chars)});
}

std::variant<TextLine, std::string> parse_body_line(std::string_view s) {
    const RunStyle style = s.starts_with(kHeadingMark) ? RunStyle::heading : RunStyle::text;
    if (style == RunStyle::heading) s.remove_prefix(kHeadingMark.size());
    TextLine line;
    while (!s.empty()) {
        const size_t open = s.find_first_of("{}");
        append(line, style, s.substr(0, open));
        if (open == std::string_view::npos) break;
        // Searching from the brace itself means a stray closing brace finds itself, hence the
        // separate test for it below. "a{#1E}b" becomes the text "a", the symbol 1Eh and the text
        // "b", three columns in all.
        const size_t close = s.find('}', open);
        if (s[open] == '}' || close == std::string_view::npos)
            return std::string("a brace without its partner");
        const auto code = symbol_code(s.substr(open + 1, close - open - 1));
        if (const auto* message = std::get_if<std::string>(&code)) return *message;
        append(line, RunStyle::symbol, std::string(1, char(std::get<uint8_t>(code))));
        s.remove_prefix(close + 1);
    }
    return line;
}

// A header line "key: value", the value at most `width` characters.
Refusal header_value(std::string_view line, std::string_view key, int width, std::string& value) {
    const std::string prefix = std::string(key) + ": ";
    // The caller has trimmed the line, so a key without a value arrives as "menu:", without the
    // blank that the prefix ends in.
    if (line == prefix.substr(0, prefix.size() - 1)) return std::string(key) + " is empty";
    if (!line.starts_with(prefix)) return "expected \"" + prefix + "...\"";
    value = line.substr(prefix.size());
    if (int(value.size()) > width)
        return std::string(key) + " \"" + value + "\": " + no_room(value.size(), "characters", "it", width);
    return std::nullopt;
}

// Good for one parse only: the body and the contents row build up in screen_.
class ScreenParser {
public:
    explicit ScreenParser(std::string_view file) : file_(file) { screen_.file = file; }

    std::variant<ManualScreen, ManualError> parse(std::string_view source) {
        const std::vector<std::string_view> lines = split_lines(source);
        // Runs over every line before anything else, so a bad byte far down is reported ahead of a
        // faulty header. Later steps can then count one byte as one column.
        for (size_t i = 0; i < lines.size(); ++i)
            if (Refusal r = check_characters(lines[i])) return error(i, *r);
        if (lines.size() < 3) return error(lines.size(), "expected the menu and title lines and \"---\"");
        if (Refusal r = header_value(trim_right(lines[0]), "menu", kMenuLabelWidth, screen_.menu))
            return error(0, *r);
        if (Refusal r = header_value(trim_right(lines[1]), "title", kTitleWidth, screen_.title))
            return error(1, *r);
        if (trim_right(lines[2]) != kBodyMark) return error(2, "expected \"---\" before the body");
        // Trailing blank lines are not counted against the room of the body; blank lines inside it
        // are kept.
        size_t last = lines.size();
        while (last > 3 && trim_right(lines[last - 1]).empty()) --last;
        for (size_t i = 3; i < last; ++i)
            if (Refusal r = body_line(trim_right(lines[i]))) return error(i, *r);
        if (screen_.body.size() > size_t(kBodyRows))
            return error(3 + kBodyRows, no_room(screen_.body.size(), "body lines", "a screen", kBodyRows));
        return screen_;
    }

private:
    Refusal body_line(std::string_view s) {
        if (s == kContentsLine) {
            if (screen_.contents_row >= 0) return "a second @contents";
            screen_.contents_row = int(screen_.body.size());
            // An empty line holds the place, keeping contents_row a valid index until the layout
            // replaces it with the list.
            screen_.body.emplace_back();
            return std::nullopt;
        }
        auto parsed = parse_body_line(s);
        if (const auto* message = std::get_if<std::string>(&parsed)) return *message;
        TextLine& line = std::get<TextLine>(parsed);
        // Measured after the braces are resolved, so "{noteo}" counts as one column, not seven.
        if (const int width = line_width(line); width > kBodyColumns)
            return no_room(size_t(width), "columns", "a body line", kBodyColumns);
        screen_.body.push_back(std::move(line));
        return std::nullopt;
    }

    ManualError error(size_t line_index, const std::string& message) const {
        return {std::string(file_) + ":" + std::to_string(line_index + 1), message};
    }

    std::string_view file_;
    ManualScreen screen_;
};

}  // namespace

int line_width(const TextLine& line) {
    int width = 0;
    for (const TextRun& run : line) width += int(run.chars.size());
    return width;
}

std::variant<ManualScreen, ManualError> parse_screen(std::string_view file_name, std::string_view source) {
    return ScreenParser(file_name).parse(source);
}

}  // namespace zun::manual
