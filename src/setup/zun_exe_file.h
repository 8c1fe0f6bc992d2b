#pragma once
// ZUN.EXE in the current directory, opened for reading and writing through the DOS file
// services, and the configuration area inside it, found by the shared reader of program
// files from bytes fetched through DOS.

#include <cstdint>
#include <string>

#include "pc/machine.h"
#include "shared/config_block.h"

namespace zun {

class ZunExeFile {
public:
    explicit ZunExeFile(pc::Machine& machine) : machine_(machine) {}

    // Opens the file and reads its area; on failure says why in error() and keeps nothing
    // open.
    bool open_and_read(ConfigImage& image);
    // Writes the image back over the area it came from; false when DOS refused or wrote
    // less.
    bool write(const ConfigImage& image);
    // Closes the file; false when DOS reported an error.
    bool close();

    uint32_t area_offset() const { return area_offset_; }
    const std::string& error() const { return error_; }

    // Where the utility keeps the file name and its transfers in the PC's memory.
    static constexpr uint16_t kDataSegment = 0x1010;
    static constexpr uint16_t kTransferSegment = 0x2000;

private:
    bool dos(pc::Regs& regs);
    bool seek(uint32_t offset);
    bool file_size(uint32_t& size);
    size_t read_at(uint64_t offset, uint8_t* out, size_t count);
    bool fail(std::string why);

    pc::Machine& machine_;
    uint16_t handle_ = 0;
    bool open_ = false;
    uint32_t area_offset_ = 0;
    std::string error_;
};

}  // namespace zun
