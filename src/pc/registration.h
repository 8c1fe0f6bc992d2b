#pragma once
// An RAII token that undoes a registration (a poll hook, a wake descriptor) when it goes.

#include <functional>
#include <utility>

namespace pc {

class Registration {
public:
    Registration() = default;
    explicit Registration(std::function<void()> release) : release_(std::move(release)) {}
    Registration(Registration&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    Registration& operator=(Registration&& other) noexcept {
        if (this != &other) {
            reset();
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { reset(); }

    void reset() {
        if (auto release = std::exchange(release_, nullptr)) release();
    }
    bool active() const { return bool(release_); }

private:
    std::function<void()> release_;
};

}  // namespace pc
