#pragma once
// The INT 21h and INT 10h calls of the names, the directory list and the path, made as any
// DOS program makes them. Names and buffers are given as segment and offset.

#include <cstdint>
#include <optional>
#include <string>

namespace zun {

struct Program;

struct FarText {
    uint16_t segment;
    uint16_t offset;
};

// Find first (normal files) and next: the found name from the transfer area, or nothing.
std::optional<std::string> find_first(Program& p, FarText pattern);
std::optional<std::string> find_next(Program& p);

// 36h for the current drive: bytes free, or nothing when DOS reports an invalid drive.
std::optional<uint64_t> free_disk_bytes(Program& p);

uint8_t current_drive(Program& p);  // 0 = A:
void select_drive(Program& p, uint8_t drive);
// 47h for the current drive into `out` (64 bytes); false on an error.
bool get_current_directory(Program& p, FarText out);
bool change_directory(Program& p, FarText path);
// 0Ah: byte 0 of the buffer holds its room including Enter.
void buffered_input(Program& p, FarText buffer);

void close_handle(Program& p, uint16_t handle);
bool delete_file(Program& p, FarText name);

// BIOS video: cursor shape (CX = start line high, end line low) and position on a page.
void set_cursor_shape(Program& p, uint16_t shape);
void set_cursor_position(Program& p, uint8_t page, uint8_t row, uint8_t column);

}  // namespace zun
