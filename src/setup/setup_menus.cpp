// The MPU-401 and MIDIATOR menus: their rows and their key tables.

#include "setup/setup_menus.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>

namespace zun {

namespace {

using ValueText = std::function<std::string(const ConfigImage&)>;
using KeyAction = void (*)(ConfigImage&);

struct MenuRow {
    const char* label;
    ValueText value;  // empty: the label alone
};

struct MenuKey {
    uint8_t key;
    KeyAction action;
};

// Captures the offset, not the value, so a row in the static table reads whichever image it is
// handed at each redraw.
ValueText byte_number(uint16_t off) {
    return [off](const ConfigImage& img) { return number_text(img[off]); };
}
ValueText byte_yes_no(uint16_t off) {
    return [off](const ConfigImage& img) { return yes_no_text(img[off]); };
}

// Next interface of the MPU-401 cycle None -> MPU-401 compatible -> LAPC-1 -> MQX-32.
void next_interface(ConfigImage& img) {
    // The four choices live in two bytes, as (ports, offset): None is (0, 0), MPU-401 (1, 0),
    // LAPC-1 (1, 1) and MQX-32 (3, 0). With one port and an offset of 5 the row reads as plain
    // MPU-401, and the next press makes it (1, 1).
    uint8_t& ports = img[cfg_output_ports];
    uint8_t& offset = img[cfg_channel_offset];
    if (ports == 0) {
        ports = 1, offset = 0;
    } else if (ports >= 2) {
        // interface_text shows each value from 2 up as MQX-32, so all of them step to None here,
        // not just the 3 that this cycle writes.
        ports = 0, offset = 0;
    } else if (offset == 1) {
        ports = 3, offset = 0;
    } else {
        ports = 1, offset = 1;
    }
}

// Each IRQ's vector and the controller mask that lets it through.
struct IrqSetting {
    uint8_t vector;
    uint8_t mask;
};
constexpr std::array<IrqSetting, 4> kIrqCycle{{{0x0A, 0xFB}, {0x0D, 0xDF}, {0x0F, 0x7F}, {0x72, 0xFB}}};

void next_irq(ConfigImage& img) {
    for (size_t i = 0; i < kIrqCycle.size(); ++i) {
        // A vector that is not in the table matches nothing, so the key then leaves both bytes
        // alone. Otherwise vector and mask are written as a pair, so that they keep describing the
        // same line.
        if (kIrqCycle[i].vector != img[cfg_irq_vector]) continue;
        const IrqSetting& next = kIrqCycle[(i + 1) % kIrqCycle.size()];
        img[cfg_irq_vector] = next.vector;
        img[cfg_pic_mask] = next.mask;
        return;
    }
}

constexpr std::array<uint16_t, 5> kPortCycle{0x300, 0x310, 0x320, 0x330, 0x336};
constexpr uint16_t kUsualPort = 0x330;

void next_data_port(ConfigImage& img) {
    // The port is stored low byte first: 30h 03h is 330h, entry 3 of the cycle, so 336h follows
    // and is stored as 36h 03h. From 336h the modulo leads back to 300h, and a port outside the
    // cycle goes to 330h.
    const uint16_t port = uint16_t(img[cfg_data_port] | img[cfg_data_port + 1] << 8);
    const auto at = std::find(kPortCycle.begin(), kPortCycle.end(), port);
    const uint16_t next = at == kPortCycle.end()
                              ? kUsualPort
                              : kPortCycle[size_t(at - kPortCycle.begin() + 1) % kPortCycle.size()];
    img[cfg_data_port] = uint8_t(next);
    img[cfg_data_port + 1] = uint8_t(next >> 8);
}

// Only the low byte of the page field: the high byte stays as it is.
void toggle_video(ConfigImage& img) { img[cfg_last_page] = img[cfg_last_page] == 3 ? 7 : 3; }

// A name field is switched off by its first byte; switching it on again restores the
// first letter of the shipped name, so the rest of the name comes back with it.
void toggle_backup(ConfigImage& img) { img[cfg_backup_name] = img[cfg_backup_name] != 0 ? 0 : 'p'; }
void toggle_safety(ConfigImage& img) { img[cfg_safety_name] = img[cfg_safety_name] != 0 ? 0 : '_'; }

// Flips bit 0 and keeps the other bits.
void toggle_sensing(ConfigImage& img) { img[cfg_active_sensing] ^= 1; }
void next_channel_offset(ConfigImage& img) {
    // Runs from 0 to 15 and back to 0. With one output port, interface_text also reads this byte
    // to tell LAPC-1 from MPU-401, so a step from 0 to 1 changes row 1 of that menu too.
    img[cfg_channel_offset] = uint8_t((img[cfg_channel_offset] + 1) % 16);
}
void next_modulation_cc(ConfigImage& img) {
    img[cfg_modulation_cc] = uint8_t((img[cfg_modulation_cc] + 1) % 16);
}

constexpr std::array<uint8_t, 5> kModelCycle{0, 101, 102, 103, 114};
constexpr uint8_t kAllMidiatorPorts = 0x0F;

void next_model(ConfigImage& img) {
    const auto at = std::find(kModelCycle.begin(), kModelCycle.end(), img[cfg_midiator_model]);
    // An unlisted model number stays, and its port field with it.
    if (at == kModelCycle.end()) return;
    const uint8_t next = kModelCycle[size_t(at - kModelCycle.begin() + 1) % kModelCycle.size()];
    img[cfg_midiator_model] = next;
    // The port field follows the model: 0 for none, 0Fh for the others. From 114 the cycle wraps
    // to 0, which clears the field.
    img[cfg_output_ports] = next == 0 ? 0 : kAllMidiatorPorts;
}

// A value other than 2 becomes 2, so the byte holds 1 or 2 after a press, whatever it held before.
void toggle_com_port(ConfigImage& img) { img[cfg_com_port] = img[cfg_com_port] == 2 ? 1 : 2; }
void faster_cpu(ConfigImage& img) {
    // Stops at 255, since an increment there would wrap the byte to 0. slower_cpu stops at 0 for
    // the same reason.
    if (img[cfg_cpu_speed] < 255) ++img[cfg_cpu_speed];
}
void slower_cpu(ConfigImage& img) {
    if (img[cfg_cpu_speed] > 0) --img[cfg_cpu_speed];
}

// Built on the first call and kept. The digit in a label is only text; what the key does is set by
// kMpuKeys, so renumbering a row means changing both tables.
const std::vector<MenuRow>& mpu_rows() {
    static const std::vector<MenuRow> rows{
        {"1. MIDI Interface: ", interface_text},
        {"2. INTERRUPT line:  ", irq_text},
        {"3. DATA port used:  ", data_port_text},
        {"4. Video Adaptor:  ", video_text},
        {"", {}},
        {"5. Make backup file:     ", byte_yes_no(cfg_backup_name)},
        {"6. Save on QUIT and ZAP: ", byte_yes_no(cfg_safety_name)},
        {"7. Send Active Sensing?  ", byte_yes_no(cfg_active_sensing)},
        {"8. MIDI Channel Offset:   ", byte_number(cfg_channel_offset)},
        {"9. Modulation Controller: ", byte_number(cfg_modulation_cc)},
        {"", {}},
        {"0.   Update changes and EXIT to DOS.", {}},
        {"ESC: Abandon changes and EXIT to DOS.", {}},
    };
    return rows;
}

// A digit can mean something else here than in the MPU-401 menu: '4' is the backup file here and
// the video adaptor there. The key table must therefore be picked by the same family as the rows.
const std::vector<MenuRow>& midiator_rows() {
    static const std::vector<MenuRow> rows{
        {"1. MIDI Interface: ", model_text},
        {"2. COM Port used:  ", byte_number(cfg_com_port)},
        {"3. Video Adaptor: ", video_text},
        {"", {}},
        {"4. Make backup file:      ", byte_yes_no(cfg_backup_name)},
        {"5. Save on QUIT and ZAP:  ", byte_yes_no(cfg_safety_name)},
        {"6. Send Active Sensing?   ", byte_yes_no(cfg_active_sensing)},
        {"7. MIDI Channel Offset:   ", byte_number(cfg_channel_offset)},
        {"8. Modulation Controller: ", byte_number(cfg_modulation_cc)},
        {"", {}},
        {"+/-  CPU Speed Compensation: ", byte_number(cfg_cpu_speed)},
        {"", {}},
        {"0.   Update changes and EXIT to DOS.", {}},
        {"ESC: Abandon changes and EXIT to DOS.", {}},
    };
    return rows;
}

// clang-format off
constexpr MenuKey kMpuKeys[] = {
    {'1', next_interface},   {'2', next_irq},       {'3', next_data_port},
    {'4', toggle_video},     {'5', toggle_backup},  {'6', toggle_safety},
    {'7', toggle_sensing},   {'8', next_channel_offset}, {'9', next_modulation_cc},
};
// clang-format on

// F9 arrives as 0 and then its scan code 43h, which acts as "+".
constexpr uint8_t kF9ScanCode = 0x43;
// clang-format off
constexpr MenuKey kMidiatorKeys[] = {
    {'1', next_model},       {'2', toggle_com_port},     {'3', toggle_video},
    {'4', toggle_backup},    {'5', toggle_safety},       {'6', toggle_sensing},
    {'7', next_channel_offset}, {'8', next_modulation_cc},
    {'+', faster_cpu},       {'=', faster_cpu},          {kF9ScanCode, faster_cpu},
    {'-', slower_cpu},
};
// clang-format on

constexpr uint8_t kSaveKey = '0';
constexpr uint8_t kEscKey = 0x1B;

}  // namespace

SetupFamily setup_family(const ConfigImage& img) {
    return img[cfg_interface_family] != 0 ? SetupFamily::midiator : SetupFamily::mpu;
}

// Save and abandon are settled before the table is searched and leave the image as it is; the file
// work is up to the caller. A listed key edits the image and still gives stay, after which the
// caller draws the rows again.
MenuOutcome apply_menu_key(SetupFamily family, ConfigImage& img, uint8_t key) {
    if (key == kSaveKey) return MenuOutcome::save;
    if (key == kEscKey) return MenuOutcome::abandon;
    // The tables differ in length, and the span lets one loop walk either of them.
    const std::span<const MenuKey> keys = family == SetupFamily::mpu
                                              ? std::span<const MenuKey>(kMpuKeys)
                                              : std::span<const MenuKey>(kMidiatorKeys);
    for (const MenuKey& k : keys)
        if (k.key == key) k.action(img);
    return MenuOutcome::stay;
}

std::vector<std::string> menu_rows(SetupFamily family, const ConfigImage& img) {
    std::vector<std::string> out;
    // A row without a value function holds an empty std::function, which tests false. Calling it
    // would throw, so such a row gets an empty string instead.
    for (const MenuRow& row : family == SetupFamily::mpu ? mpu_rows() : midiator_rows())
        out.push_back(std::string(row.label) + (row.value ? row.value(img) : std::string()));
    return out;
}

std::string family_title(SetupFamily family) {
    return family == SetupFamily::midiator ? "KEY MIDIATOR MIDI Interface"
                                           : "MPU-401 Compatible MIDI Interface";
}

}  // namespace zun
