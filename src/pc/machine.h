#pragma once
// The emulated PC: memory, I/O ports, the interrupt controllers, the interval timer, the
// interrupt vectors with their C++ handlers, and the BIOS and DOS services built on them.
// Interrupts are taken only at poll points: poll(), wait_for_event() and every in().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/callback_area.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/io_bus.h"
#include "pc/memory.h"
#include "pc/pic.h"
#include "pc/pit.h"
#include "pc/registration.h"
#include "pc/regs.h"

namespace pc {

class Machine {
public:
    // Powers on: every vector at the default IRET, INT 8 at the BIOS timer handler, the
    // other hardware lines' vectors at handlers that end their interrupt, INT 21h at DOS,
    // INT 1Ch at the IRET; the BIOS data area filled in; all IRQs unmasked;
    // channel 0 of the timer at count 0 (18.2 Hz) from the clock's current time.
    explicit Machine(Clock& clock);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Memory& memory() { return memory_; }
    const Memory& memory() const { return memory_; }
    IoBus& io() { return io_; }
    Pic& pic() { return pic_; }
    Pit& pit() { return pit_; }
    Dos& dos() { return dos_; }
    Clock& clock() { return clock_; }

    // Port input is a poll point: interrupts due are taken before the port is read.
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);

    // The virtual interrupt flag.
    void cli() { interrupts_enabled_ = false; }
    void sti() { interrupts_enabled_ = true; }
    bool interrupts_enabled() const { return interrupts_enabled_; }

    // Devices raise and lower their interrupt request lines (0-15).
    void raise_irq(uint8_t line) { pic_.raise_irq(line); }
    void lower_irq(uint8_t line) { pic_.lower_irq(line); }

    // A poll point: looks at the wake descriptors when no wait has for kLookIntervalNs, runs
    // the device poll hooks, then raises the timer ticks that are due, one at a time, and
    // takes every interrupt that the flag and the controllers let through, in priority
    // order. A tick whose IRQ 0 cannot be taken stays owed.
    void poll();
    // Polls; if that took no interrupt and no event was noted, runs the idle hooks and
    // sleeps until the earliest of `until_ns`, the registered deadlines and the next timer
    // tick (kMaxIdleWaitNs when the timer is stopped), or until a wake descriptor becomes
    // readable; then polls again, which delivers the ticks owed since, in order.
    void wait_for_event(int64_t until_ns = Pit::kNever);
    // For a device that took host input without raising an interrupt (a key into the BIOS
    // buffer): the wait_for_event that polled it returns instead of sleeping.
    void note_event() { ++events_noted_; }
    // When the next timer tick falls due (ticks already due but not taken are owed, see
    // Pit::ticks_owed); Pit::kNever when the timer is stopped.
    int64_t next_tick_deadline_ns();
    // When the n-th timer tick not yet delivered falls due (n >= 1): in the past while
    // ticks are owed, Pit::kNever when the timer is stopped.
    int64_t tick_due_ns(uint32_t n);
    // Hardware interrupts taken so far.
    uint64_t interrupts_taken() const { return interrupts_taken_; }
    // The machine's time: the host clock, less how late the last wait woke for its deadline
    // (the tick of the next cycle, a frame's end, input due), so that what a late wake-up
    // runs happens at the time it was due; it never goes back. A serial line runs on it.
    int64_t time_ns();
    // The moment the machine is running: the later of the deadline its last wait reached and
    // the due time of the last timer tick it took. What a cycle sends carries the time of the
    // tick that started it, however late the host woke for it and however long it runs.
    int64_t due_time_ns() const { return due_ns_; }
    // The due time of the input byte a device last handed to the program, Pit::kNever when
    // that byte came as soon as it arrived, with no time of its own.
    int64_t input_due_ns() const { return input_due_ns_; }
    void note_input_due(int64_t due_ns) { input_due_ns_ = due_ns; }
    // What runs now runs at `due_ns`, even where ticks taken since were due later: a cycle
    // that received input started sends at the time that input was delivered.
    void run_from(int64_t due_ns) { due_ns_ = due_ns; }

    // While a registration from here is held, a timer tick no longer ends a wait by itself:
    // waits last to the earliest deadline or input, at most kMaxSleepTicks ticks, and the
    // ticks owed meanwhile are delivered in order when the wait ends. For an owner whose
    // deadlines say when its ticks matter (the main program's loop).
    [[nodiscard]] Registration sleep_through_ticks();
    // A source of deadlines: returns when something of its owner next falls due (absolute
    // time on the machine's clock, ns), or Pit::kNever. Every wait ends by then. A source
    // asked right after a poll must not name a time already passed unless there really is
    // something to do at once, or the waits spin.
    [[nodiscard]] Registration add_deadline(std::function<int64_t()> next_deadline_ns);

    // Hooks run at every poll point, e.g. a device draining its host input. A hook may drop
    // its own registration while it runs. Hooks do not nest: a poll point reached from
    // inside a hook only takes interrupts. Registrations must go before the machine does.
    [[nodiscard]] Registration add_poll_hook(std::function<void()> hook);
    // Hooks run when a wait is about to sleep, e.g. the screen showing what was drawn.
    [[nodiscard]] Registration add_idle_hook(std::function<void()> hook);
    // Descriptors whose readability ends a wait_for_event sleep.
    [[nodiscard]] Registration add_wake_fd(int fd);
    // The earliest deadline of the timer and of every device; Pit::kNever when none.
    int64_t next_deadline_ns();
    // Whether the last look at the wake descriptors (a wait, or a poll point's look) found
    // `fd` ready; taking it clears that, so a hook reads a descriptor only when it has
    // something to give.
    bool take_ready(int fd);

    // A far address that runs `handler` when a vector points at it. Registering a name
    // again replaces that handler and keeps its address.
    FarPtr register_handler(std::string name, InterruptHandler handler);
    // A device's own interrupt: vector n points at `handler` (registered as above) for as long
    // as the registration is held. When it goes the handler's address does nothing, and the
    // vector gets back what it held before unless something else has been put there since.
    // Throws std::invalid_argument while another registration holds `name`.
    [[nodiscard]] Registration install_vector(uint8_t n, std::string name, InterruptHandler handler);
    FarPtr vector(uint8_t n) const { return memory_.read_far(uint32_t(n) * 4); }
    void set_vector(uint8_t n, FarPtr target) { memory_.write_far(uint32_t(n) * 4, target); }
    // The IRET that unused vectors point to.
    static constexpr FarPtr default_handler() { return CallbackArea::kDefaultIret; }

    // A software interrupt: runs what vector n points at, with the interrupt flag clear and
    // restored afterwards. A bare IRET, or an address that holds no handler, does nothing.
    void int86(uint8_t n, Regs& regs);
    // Continues in the handler at `target` as if the interrupt had called it (chaining).
    void call_far(FarPtr target, Regs& regs);
    // Whether `target` holds an IRET instruction.
    bool is_bare_iret(FarPtr target) const;

    // An idle wait with the timer stopped still wakes up this often.
    static constexpr int64_t kMaxIdleWaitNs = 50'000'000;
    // A wait that sleeps through ticks ends after this many, well within the bound on
    // owed ticks, so that none is dropped however long nothing falls due.
    static constexpr uint32_t kMaxSleepTicks = Pit::kMaxOwedTicks / 2;
    // Without a wait, poll points look at the wake descriptors this often.
    static constexpr int64_t kLookIntervalNs = 1'000'000;
    // Interrupts taken in one poll at most, beyond the owed ticks, so that a device that
    // keeps its line raising cannot hold the main flow for ever.
    static constexpr int kMaxInterruptsPerPoll = int(Pit::kMaxOwedTicks) + 256;

private:
    class InterruptFlagScope;
    struct PollHook {
        uint64_t id;
        std::function<void()> run;
    };
    struct Deadline {
        uint64_t id;
        std::function<int64_t()> next;
    };
    struct WakeFd {
        uint64_t id;
        int fd;
    };

    void init_vectors();
    FarPtr default_irq_handler(uint8_t line);
    void poll_points(bool look);
    void look_at_wake_fds(int64_t now);
    int64_t wake_deadline_ns(int64_t until_ns);
    // The earliest of `from_ns` and the registered deadlines.
    int64_t device_deadline_ns(int64_t from_ns);
    void sleep_until(int64_t deadline_ns);
    void run_hooks(std::vector<PollHook>& hooks);
    void take_interrupts();
    // A wait has reached its deadline `due_ns` at host time `now_ns`.
    void reach(int64_t due_ns, int64_t now_ns);
    void hardware_interrupt(uint8_t vector);
    Registration add_hook(std::vector<PollHook>& hooks, std::function<void()> hook);
    void remove_hook(std::vector<PollHook>& hooks, uint64_t id);
    void rebuild_wake_fd_list();

    Clock& clock_;
    Memory memory_;
    IoBus io_;  // before the devices mapped on it, so that it goes after them
    Pic pic_;
    Pit pit_;
    CallbackArea callbacks_;
    Dos dos_;

    bool interrupts_enabled_ = true;
    uint64_t interrupts_taken_ = 0;
    uint64_t events_noted_ = 0;
    uint64_t next_registration_id_ = 1;
    std::vector<PollHook> poll_hooks_;
    std::vector<PollHook> idle_hooks_;
    int poll_hook_depth_ = 0;
    std::vector<Deadline> deadlines_;
    int tick_sleepers_ = 0;
    std::vector<WakeFd> wake_fds_;
    std::vector<int> wake_fd_list_;  // what the clock waits on, kept in step with wake_fds_
    std::vector<uint8_t> ready_;     // what the last look found, one entry per wake_fd_list_
    int64_t next_look_ns_ = 0;
    int64_t reached_ns_ = 0;  // the latest deadline a wait reached
    int64_t behind_ns_ = 0;   // how late it was reached
    int64_t last_time_ns_ = 0;
    int64_t due_ns_ = 0;
    int64_t input_due_ns_ = Pit::kNever;
};

}  // namespace pc
