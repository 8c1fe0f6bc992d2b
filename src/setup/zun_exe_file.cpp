/*
 * Reaches ZUN.EXE through DOS interrupt calls, passing the name and the data through fixed
 * segments of the PC's memory. open_and_read has to come first, as it sets the handle and the area
 * offset that write seeks back to. read_at serves both the search for the area and the reading of
 * it.
 */
#include "setup/zun_exe_file.h"

#include <algorithm>
#include <span>

#include "pc/dos.h"
#include "shared/config_file.h"

namespace zun {

namespace {

constexpr char kFileName[] = "ZUN.EXE";
constexpr uint16_t kNameOffset = 0x0000;
constexpr uint16_t kImageOffset = 0x0100;
constexpr uint16_t kChunk = 0x8000;  // bytes per DOS read when the reader fetches a table

}  // namespace

bool ZunExeFile::dos(pc::Regs& regs) {
    machine_.int86(pc::kDosInterrupt, regs);
    return !regs.carry();
}

// Returns false so that a caller can report and leave in one statement. The file is closed only if
// the open had succeeded.
bool ZunExeFile::fail(std::string why) {
    error_ = std::move(why);
    if (open_) close();
    return false;
}

bool ZunExeFile::seek(uint32_t offset) {
    pc::Regs r;
    r.ax = 0x4200;
    r.bx = handle_;
    r.cx = uint16_t(offset >> 16);
    r.dx = uint16_t(offset);
    // DOS answers with the new position in DX:AX, which must equal the one asked for. An offset of
    // 12345h goes out as CX = 1 and DX = 2345h.
    return dos(r) && (uint32_t(r.dx) << 16 | r.ax) == offset;
}

bool ZunExeFile::file_size(uint32_t& size) {
    pc::Regs r;
    // A seek from the end returns the size in DX:AX but also moves the file position, so read_at
    // has to seek before it reads.
    r.ax = 0x4202;
    r.bx = handle_;
    if (!dos(r)) return false;
    size = uint32_t(r.dx) << 16 | r.ax;
    return true;
}

// What the shared reader asks for, in reads of at most one chunk through the transfer area.
size_t ZunExeFile::read_at(uint64_t offset, uint8_t* out, size_t count) {
    if (offset > UINT32_MAX || !seek(uint32_t(offset))) return 0;
    size_t done = 0;
    while (done < count) {
        pc::Regs r;
        r.set_ah(0x3F);
        r.bx = handle_;
        // The cap keeps the count within CX and the data within one segment: 50000 bytes are read
        // as 32768 and then 17232.
        r.cx = uint16_t(std::min<size_t>(kChunk, count - done));
        r.ds = kTransferSegment;
        r.dx = 0;
        // A count of 0 without an error is the end of the file. The total is then short, and
        // open_and_read compares it with the size it wanted.
        if (!dos(r) || r.ax == 0) break;
        pc::Segment(machine_.memory(), kTransferSegment).read_bytes(0, out + done, r.ax);
        done += r.ax;
    }
    return done;
}

bool ZunExeFile::open_and_read(ConfigImage& image) {
    // sizeof counts the closing zero byte, which DOS needs to find the end of the name.
    pc::Segment(machine_.memory(), kDataSegment)
        .write_bytes(kNameOffset, reinterpret_cast<const uint8_t*>(kFileName), sizeof kFileName);
    pc::Regs r;
    r.ax = 0x3D02;
    r.ds = kDataSegment;
    r.dx = kNameOffset;
    if (!dos(r))
        return fail("cannot open it for reading and writing (DOS error " + std::to_string(r.ax) + ")");
    handle_ = r.ax;
    open_ = true;

    uint32_t size = 0;
    if (!file_size(size)) return fail("cannot find its size");
    const FileReader reader = [this](uint64_t off, std::span<uint8_t> out) {
        return read_at(off, out.data(), out.size());
    };
    const ConfigArea area = find_config_area(size, reader);
    if (!area.ok()) return fail(area.error);
    area_offset_ = uint32_t(area.offset);
    if (read_at(area_offset_, image.data(), image.size()) != image.size())
        return fail("cannot read its configuration area");
    return true;
}

bool ZunExeFile::write(const ConfigImage& image) {
    if (!open_ || !seek(area_offset_)) return false;
    pc::Segment(machine_.memory(), kDataSegment)
        .write_bytes(kImageOffset, image.data(), uint32_t(image.size()));
    pc::Regs r;
    r.set_ah(0x40);
    r.bx = handle_;
    r.cx = uint16_t(image.size());
    r.ds = kDataSegment;
    r.dx = kImageOffset;
    // DOS can write fewer bytes without setting carry, as on a full disk, so the count is checked
    // too.
    return dos(r) && r.ax == image.size();
}

bool ZunExeFile::close() {
    if (!open_) return true;
    // Cleared before the call, so a close that fails is not tried again and a second close returns
    // true.
    open_ = false;
    pc::Regs r;
    r.set_ah(0x3E);
    r.bx = handle_;
    return dos(r);
}

}  // namespace zun
