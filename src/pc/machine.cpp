#include "pc/machine.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "pc/bios_data.h"
#include "pc/bios_timer.h"
#include "pc/pc_constants.h"

namespace pc {

Machine::Machine(Clock& clock)
    : clock_(clock), pic_(io_), pit_(clock, io_), callbacks_(memory_), dos_(memory_) {
    init_bios_data(memory_);
    init_vectors();
}

void Machine::init_vectors() {
    for (int n = 0; n < 256; ++n) set_vector(uint8_t(n), default_handler());
    set_vector(kTimerInterrupt,
               register_handler("bios_timer", [this](Regs& r) { bios_timer_tick(*this, r); }));
    set_vector(kDosInterrupt, register_handler("dos", [this](Regs& r) { dos_.dispatch(r); }));
    set_vector(kUserTimerInterrupt, default_handler());
    for (uint8_t line = 1; line < kIrqLines; ++line)
        set_vector(bios_irq_vector(line), default_irq_handler(line));
}

// As a BIOS does for a line that nothing serves: the interrupt is ended at its controller
// (at both for lines 8-15) and the line stays open, so that a stray request never keeps it
// and every line of lower priority in service.
FarPtr Machine::default_irq_handler(uint8_t line) {
    return register_handler("bios_irq_" + std::to_string(line), [this, line](Regs&) {
        if (line >= 8) out(kPicSlaveCommand, kPicEndOfInterrupt);
        out(kPicMasterCommand, kPicEndOfInterrupt);
    });
}

uint8_t Machine::in(uint16_t port) {
    poll();
    return io_.read(port);
}

void Machine::out(uint16_t port, uint8_t value) { io_.write(port, value); }

void Machine::poll() { poll_points(true); }

void Machine::poll_points(bool look) {
    if (look && !wake_fd_list_.empty()) {
        const int64_t now = clock_.now_ns();
        if (now >= next_look_ns_) look_at_wake_fds(now);
    }
    run_hooks(poll_hooks_);
    pit_.update(clock_.now_ns());
    take_interrupts();
}

// A busy main flow still notices input within a look interval, at one call a look.
void Machine::look_at_wake_fds(int64_t now) {
    clock_.check_ready(wake_fd_list_, ready_);
    next_look_ns_ = now + kLookIntervalNs;
}

void Machine::run_hooks(std::vector<PollHook>& hooks) {
    if (poll_hook_depth_ > 0) return;
    // The depth comes back also when a hook leaves by an exception (a program exit).
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(poll_hook_depth_);
    // Hooks added meanwhile wait for the next pass; removed ones are emptied, not erased.
    const size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks[i].run) {
            std::function<void()> run = hooks[i].run;  // survives its own removal
            run();
        }
    }
    std::erase_if(hooks, [](const PollHook& h) { return !h.run; });
}

// Each tick is raised only once the previous one has been taken, so that a handler that
// has not yet ended its interrupt holds the ticks back instead of losing them.
void Machine::take_interrupts() {
    for (int taken = 0; taken < kMaxInterruptsPerPoll;) {
        if (pit_.ticks_owed() > 0 && !pic_.requested(0)) {
            due_ns_ = std::max(due_ns_, pit_.tick_deadline_ns(1));
            pit_.take_tick();
            pic_.raise_irq(0);
            pic_.lower_irq(0);
        }
        if (!interrupts_enabled_) return;
        const std::optional<uint8_t> vector = pic_.acknowledge();
        if (!vector) return;
        hardware_interrupt(*vector);
        ++taken;
    }
}

// Runs with the interrupt flag clear and gives it back as IRET would, also when the handler
// leaves by an exception (a program exit, a DOS terminate).
class Machine::InterruptFlagScope {
public:
    explicit InterruptFlagScope(bool& flag) : flag_(flag), was_(flag) { flag_ = false; }
    ~InterruptFlagScope() { flag_ = was_; }
    InterruptFlagScope(const InterruptFlagScope&) = delete;
    InterruptFlagScope& operator=(const InterruptFlagScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

void Machine::hardware_interrupt(uint8_t vector) {
    ++interrupts_taken_;
    Regs regs;
    regs.flags = kFlagsReserved | kFlagInterrupt;
    const InterruptFlagScope scope(interrupts_enabled_);
    call_far(this->vector(vector), regs);
}

void Machine::wait_for_event(int64_t until_ns) {
    const uint64_t taken = interrupts_taken_;
    const uint64_t noted = events_noted_;
    poll_points(false);  // the sleep looks at the descriptors itself
    if (interrupts_taken_ != taken || events_noted_ != noted) return;
    run_hooks(idle_hooks_);
    sleep_until(wake_deadline_ns(until_ns));
    poll();
}

int64_t Machine::wake_deadline_ns(int64_t until_ns) {
    const int64_t deadline = device_deadline_ns(until_ns);
    int64_t tick = next_tick_deadline_ns();
    if (tick == Pit::kNever) return std::min(deadline, clock_.now_ns() + kMaxIdleWaitNs);
    // Ticks that cannot be delivered (a masked line) do not make the sleep a spin.
    if (tick_sleepers_ > 0) tick = std::max(tick, pit_.tick_deadline_ns(kMaxSleepTicks));
    return std::min(deadline, tick);
}

void Machine::sleep_until(int64_t deadline_ns) {
    if (wake_fd_list_.empty())
        clock_.wait_until(deadline_ns, {});
    else
        clock_.wait_until_ready(deadline_ns, wake_fd_list_, ready_);
    const int64_t now = clock_.now_ns();
    next_look_ns_ = now + kLookIntervalNs;
    if (now >= deadline_ns) reach(deadline_ns, now);
}

void Machine::reach(int64_t due_ns, int64_t now_ns) {
    due_ns_ = std::max(due_ns_, due_ns);
    if (due_ns <= reached_ns_) return;
    reached_ns_ = due_ns;
    behind_ns_ = std::max<int64_t>(0, now_ns - due_ns);
}

int64_t Machine::time_ns() {
    last_time_ns_ = std::max(last_time_ns_, clock_.now_ns() - behind_ns_);
    return last_time_ns_;
}

int64_t Machine::next_tick_deadline_ns() {
    pit_.update(clock_.now_ns());
    return pit_.next_deadline_ns();
}

int64_t Machine::next_deadline_ns() { return device_deadline_ns(next_tick_deadline_ns()); }

int64_t Machine::device_deadline_ns(int64_t from_ns) {
    for (const Deadline& d : deadlines_) from_ns = std::min(from_ns, d.next());
    return from_ns;
}

int64_t Machine::tick_due_ns(uint32_t n) {
    pit_.update(clock_.now_ns());
    return pit_.tick_deadline_ns(n);
}

Registration Machine::sleep_through_ticks() {
    ++tick_sleepers_;
    return Registration([this] { --tick_sleepers_; });
}

Registration Machine::add_deadline(std::function<int64_t()> next_deadline_ns) {
    const uint64_t id = next_registration_id_++;
    deadlines_.push_back({id, std::move(next_deadline_ns)});
    return Registration(
        [this, id] { std::erase_if(deadlines_, [id](const Deadline& d) { return d.id == id; }); });
}

Registration Machine::add_poll_hook(std::function<void()> hook) {
    return add_hook(poll_hooks_, std::move(hook));
}

Registration Machine::add_idle_hook(std::function<void()> hook) {
    return add_hook(idle_hooks_, std::move(hook));
}

Registration Machine::add_hook(std::vector<PollHook>& hooks, std::function<void()> hook) {
    const uint64_t id = next_registration_id_++;
    hooks.push_back({id, std::move(hook)});
    return Registration([this, &hooks, id] { remove_hook(hooks, id); });
}

void Machine::remove_hook(std::vector<PollHook>& hooks, uint64_t id) {
    for (PollHook& h : hooks) {
        if (h.id == id) h.run = nullptr;
    }
    if (poll_hook_depth_ == 0) std::erase_if(hooks, [](const PollHook& h) { return !h.run; });
}

Registration Machine::add_wake_fd(int fd) {
    const uint64_t id = next_registration_id_++;
    wake_fds_.push_back({id, fd});
    rebuild_wake_fd_list();
    return Registration([this, id] {
        std::erase_if(wake_fds_, [id](const WakeFd& w) { return w.id == id; });
        rebuild_wake_fd_list();
    });
}

// A new descriptor is not ready until a look finds it so; the others keep what was found.
void Machine::rebuild_wake_fd_list() {
    std::vector<uint8_t> ready;
    for (const WakeFd& w : wake_fds_) {
        auto at = std::find(wake_fd_list_.begin(), wake_fd_list_.end(), w.fd);
        ready.push_back(at == wake_fd_list_.end() ? 0 : ready_[size_t(at - wake_fd_list_.begin())]);
    }
    wake_fd_list_.clear();
    for (const WakeFd& w : wake_fds_) wake_fd_list_.push_back(w.fd);
    ready_ = std::move(ready);
}

bool Machine::take_ready(int fd) {
    bool ready = false;
    for (size_t i = 0; i < wake_fd_list_.size(); ++i) {
        if (wake_fd_list_[i] == fd && ready_[i]) {
            ready_[i] = 0;
            ready = true;
        }
    }
    return ready;
}

FarPtr Machine::register_handler(std::string name, InterruptHandler handler) {
    return callbacks_.add(std::move(name), std::move(handler));
}

Registration Machine::install_vector(uint8_t n, std::string name, InterruptHandler handler) {
    if (callbacks_.holds(name))
        throw std::invalid_argument("interrupt handler " + name + " is installed already");
    const FarPtr previous = vector(n);
    const FarPtr own = register_handler(name, std::move(handler));
    set_vector(n, own);
    return Registration([this, n, previous, own, name = std::move(name)] {
        register_handler(name, nullptr);
        if (vector(n).linear_address() == own.linear_address()) set_vector(n, previous);
    });
}

void Machine::int86(uint8_t n, Regs& regs) {
    const InterruptFlagScope scope(interrupts_enabled_);
    call_far(vector(n), regs);
}

void Machine::call_far(FarPtr target, Regs& regs) {
    const InterruptHandler* handler = callbacks_.find(target);
    if (!handler || !*handler) return;
    InterruptHandler run = *handler;  // the handler may register others while it runs
    run(regs);
}

bool Machine::is_bare_iret(FarPtr target) const {
    return memory_.read8(target.linear_address()) == CallbackArea::kIret;
}

}  // namespace pc
