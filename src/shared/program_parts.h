#pragma once
// The states of the subsystems above src/shared. Each subsystem defines its own state type in
// its folder, with `static constexpr PartSlot kSlot`, and creates it in its install function;
// Program holds them here without knowing their types, so no lower layer can reach one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zun {

// One slot for each state type that names it.
enum class PartSlot : uint8_t {
    pointer,         // src/screen
    pending,         // src/screen
    sticky_note,     // src/screen
    magenta,         // src/modules
    click_handlers,  // src/modules
    system_calls,    // src/modules
    editor,          // src/editor
    drag_editor,     // src/editor
    help,            // src/editor
    undo_ring,       // src/editor
    main_loop,       // src/ui
    count_
};

// The state name used in the errors of a wrong access.
std::string_view part_name(PartSlot slot);

class ProgramParts {
public:
    ProgramParts() = default;
    ProgramParts(const ProgramParts&) = delete;
    ProgramParts& operator=(const ProgramParts&) = delete;
    ~ProgramParts();

    // Creates the state if it is not there yet; a second install keeps the first state.
    // Throws std::logic_error if the slot holds a state of another type.
    template <typename T>
    T& install() {
        Slot& s = slots_[index<T>()];
        if (!s.part) s = {new T(), [](void* q) { delete static_cast<T*>(q); }, &kTypeTag<T>};
        return checked<T>(s);
    }

    // The installed state; throws std::logic_error if its subsystem never installed it, or
    // installed a state of another type in its slot.
    template <typename T>
    T& get() const {
        const Slot& s = slots_[index<T>()];
        if (!s.part) [[unlikely]]
            not_installed(T::kSlot);
        return checked<T>(s);
    }

    // Whether a state of this type is installed.
    template <typename T>
    bool installed() const {
        const Slot& s = slots_[index<T>()];
        return s.part != nullptr && s.type == &kTypeTag<T>;
    }

private:
    struct Slot {
        void* part = nullptr;
        void (*destroy)(void*) = nullptr;
        const void* type = nullptr;  // the address of kTypeTag of the installed type
    };

    // One object per type, so that its address tells the types apart.
    template <typename T>
    static constexpr char kTypeTag = 0;

    template <typename T>
    static T& checked(const Slot& s) {
        if (s.type != &kTypeTag<T>) [[unlikely]]
            wrong_type(T::kSlot);
        return *static_cast<T*>(s.part);
    }

    template <typename T>
    static constexpr std::size_t index() {
        static_assert(T::kSlot < PartSlot::count_);
        return std::size_t(T::kSlot);
    }
    [[noreturn]] static void not_installed(PartSlot slot);
    [[noreturn]] static void wrong_type(PartSlot slot);

    std::array<Slot, std::size_t(PartSlot::count_)> slots_{};
};

}  // namespace zun
