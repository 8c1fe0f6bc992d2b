#pragma once
// INT 21h: DOS services dispatched by AH through a table that each group of services fills
// in. Here only the interrupt vector services; the rest are added by whoever provides them.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "pc/dos_restricted.h"
#include "pc/memory.h"
#include "pc/pc_constants.h"
#include "pc/registration.h"
#include "pc/regs.h"

namespace pc {

inline constexpr uint16_t kDosErrorInvalidFunction = 1;
// This DOS's own: a second name for an existing file (DS:DX the file, ES:DI the new name,
// which must not exist), so that a copy of a file is kept without the file ever being moved
// away. Where the disk has no links it fails with invalid function.
inline constexpr uint8_t kDosLinkFunction = 0xE1;

class Dos {
public:
    explicit Dos(Memory& memory);
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    struct Function {
        uint8_t ah;
        InterruptHandler handler;
    };
    // A group of services, answering for as long as the registration is held; when it goes
    // they are unknown functions again. Throws std::invalid_argument, adding none, when one
    // of them belongs to another group; one set by set_function alone is replaced.
    [[nodiscard]] Registration add_functions(std::initializer_list<Function> functions);
    // Replaces the service for function `ah` in place (a stand-in for a test); an empty
    // handler removes it. A replacement of a group's function goes with the group.
    void set_function(uint8_t ah, InterruptHandler handler);
    bool has_function(uint8_t ah) const { return bool(functions_[ah]); }

    // The INT 21h entry. An unknown function returns carry set and AX = 1.
    void dispatch(Regs& regs);

    // While a scope lives, calls are made on behalf of the work space: what would create,
    // change or delete files, start or end programs, or reach a file outside the current
    // directory, is refused with access denied.
    class RestrictedScope {
    public:
        explicit RestrictedScope(Dos& dos) : dos_(dos) { ++dos_.restricted_depth_; }
        ~RestrictedScope() { --dos_.restricted_depth_; }
        RestrictedScope(const RestrictedScope&) = delete;
        RestrictedScope& operator=(const RestrictedScope&) = delete;

    private:
        Dos& dos_;
    };
    bool restricted() const { return restricted_depth_ > 0; }

private:
    void set_vector(Regs& regs);  // 25h: AL = number, DS:DX = handler
    void get_vector(Regs& regs);  // 35h: ES:BX = handler of AL

    static constexpr uint32_t kNoGroup = 0;

    void remove_group(uint32_t group);

    Memory& memory_;
    std::array<InterruptHandler, 256> functions_;
    std::array<uint32_t, 256> groups_{};  // the group each function belongs to, kNoGroup when none
    uint32_t next_group_ = 1;
    int restricted_depth_ = 0;
    Registration own_;
};

}  // namespace pc
