#pragma once
// Entry points of the screen, editor and work-space routines that the engine's start-up and
// main loop call. The engine sits below those subsystems, so it reaches them through this
// table, which the program's set-up fills; an entry not filled does nothing.

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zun {

struct Program;

struct Routines {
    using Action = std::function<void(Program&)>;

    // Text pages and screen helpers.
    std::function<void(Program&, uint8_t page)> select_page;
    Action clear_page;
    Action clear_page_normal;
    Action load_palette_page;
    Action scan_palette_positions;
    Action draw_page_frames;
    std::function<void(Program&, uint16_t cell)> highlight_button;
    Action show_halt_lamp;
    std::function<void(Program&, std::string_view message)> show_error_wait_key;

    // Mouse. pointer_init reports whether a driver was found.
    std::function<bool(Program&)> pointer_init;
    Action pointer_show;
    Action pointer_hide;

    // Status line and help. show_banner runs whenever page 0 is selected.
    Action show_banner;
    Action show_time;
    // When what show_time shows next changes (ns on the machine's clock).
    std::function<int64_t(Program&)> time_readout_due;
    Action hover_help;

    // Left column and panels.
    Action escape_command;
    Action arm_delete;
    Action sab_button;
    Action hlt_button;
    Action ano_button;
    Action mute_switch_click;
    Action refresh_sab_lamps;
    Action rhythm_panel_click;
    Action ap_bar_click;

    // Work-page editor and drags.
    Action editor_click;
    Action input_drag_update;
    Action magenta_drag_update;
    Action drag_editor_update;

    // Leaving the program: restores the machine and throws ProgramExit with the code.
    std::function<void(Program&, int code)> hide_mouse_and_exit;

    // Page 0 and work-space files. load_named_workspace takes the command tail and
    // reports whether a work space was loaded.
    Action command_row_click;
    Action file_list_click;
    std::function<bool(Program&, std::string_view command_tail)> load_named_workspace;
    Action show_workspace_name;
    Action list_directory;
    Action show_path;
    Action show_copy_selectors;
    // The second click on an armed A->B or HELP runs these.
    Action execute_copy;
    Action execute_help;
};

// Runs an entry if it is filled.
template <typename Fn, typename... Args>
auto call_routine(const Fn& fn, Program& p, Args&&... args) {
    using Result = decltype(fn(p, std::forward<Args>(args)...));
    if constexpr (std::is_void_v<Result>) {
        if (fn) fn(p, std::forward<Args>(args)...);
    } else {
        return fn ? fn(p, std::forward<Args>(args)...) : Result{};
    }
}

}  // namespace zun
