#pragma once
// The DOS handle table: 0-4 are the standard devices (input, output, error output,
// auxiliary, printer), 5-19 the files opened through DOS.

#include <array>
#include <cstdint>
#include <optional>

namespace pc {

enum class HandleKind : uint8_t { closed, console_in, console_out, aux, printer, file };

// Access modes of DOS open: 0 read, 1 write, 2 read and write.
inline constexpr uint8_t kAccessRead = 0, kAccessWrite = 1, kAccessReadWrite = 2;

struct DosHandle {
    HandleKind kind = HandleKind::closed;
    int fd = -1;
    uint8_t access = kAccessReadWrite;
    // Opened by a call the work space made: the only files it may close.
    bool workspace_owned = false;

    bool can_read() const { return access != kAccessWrite; }
    bool can_write() const { return access != kAccessRead; }
};

class DosHandles {
public:
    static constexpr uint16_t kCount = 20;
    static constexpr uint16_t kFirstFile = 5;
    // The work space may hold only this many, so the program's own saves always find one.
    static constexpr int kMaxWorkspaceFiles = 5;

    DosHandles();
    ~DosHandles();
    DosHandles(const DosHandles&) = delete;
    DosHandles& operator=(const DosHandles&) = delete;

    DosHandle* get(uint16_t handle);
    // Whether a file handle is free for the program or the work space.
    bool has_room(bool workspace) const;
    // Takes the lowest free file handle for `fd`; has_room must have said yes.
    uint16_t add(int fd, uint8_t access, bool workspace);
    // Frees the handle; the result of closing its descriptor (0 or an errno value).
    int close(uint16_t handle);

private:
    std::array<DosHandle, kCount> table_;
};

}  // namespace pc
