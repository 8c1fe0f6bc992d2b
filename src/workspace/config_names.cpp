/*
 * Reads two names from the ConfigBlock and returns each only if it ends within its field and has
 * the required DOS form.
 */
#include "workspace/config_names.h"

#include "pc/dos_names.h"
#include "shared/config_block.h"
#include "shared/program.h"

namespace zun {

namespace {

// The field's text when its zero byte is in the field.
std::optional<std::string> ended_in_field(Program& p, NameField field) {
    std::string text = ConfigBlock(p.ds).name(field);
    // A text that fills the field leaves no room for its zero byte: a 13-byte field accepts at
    // most 12 characters.
    if (text.size() >= field.size) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> info_file_name(Program& p) {
    std::optional<std::string> name = ended_in_field(p, kInfoName);
    if (!name || !pc::is_plain_dos_name(*name)) return std::nullopt;
    return name;
}

std::optional<std::string> list_pattern(Program& p) {
    std::optional<std::string> pattern = ended_in_field(p, kListPattern);
    if (!pattern || !pc::is_dos_pattern(*pattern)) return std::nullopt;
    return pattern;
}

}  // namespace zun
