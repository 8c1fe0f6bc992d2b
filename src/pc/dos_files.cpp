/*
 * Carries out the handle-based file calls on host files. Calls that take a name read it from guest
 * memory, let the disk resolve it to a host path and check the result before they change anything;
 * create and open then meet in open_host, which puts the descriptor in the handle table. Calls
 * that take a handle start with handle_for, which also keeps the work space to handles of its own.
 * Each call ends in dos_ok or dos_fail, and host errors become DOS codes on the way.
 */
#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "pc/dos_errors.h"
#include "pc/dos_memory.h"
#include "pc/dos_names.h"
#include "pc/dos_time.h"

namespace pc {

namespace {

constexpr uint16_t kAttrReadOnly = 0x01, kAttrVolume = 0x08, kAttrDirectory = 0x10, kAttrArchive = 0x20;

bool write_ran_out_of_room(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

// Errors by which the host says it cannot make another link. The link call tests for them before
// the general mapping, where EPERM would become access denied, and reports invalid function
// instead.
bool has_no_links(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// A rename or link is on the disk once its directory is.
void sync_directory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The drive letter a path names, or C: when it names none.
char drive_letter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' ? dos_upper(path[0]) : 'C';
}

// Decides the permissions of a new file: TOOL.EXE is made with 0777 so that the host can run it,
// TOOL or TOOL.TXT with 0666, each less the umask.
bool is_program_name(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string extension = dos_upper(name.substr(dot + 1));
    return extension == "COM" || extension == "EXE";
}

}  // namespace

// Call it only after a failure, since 0 would come out as access denied, like every code not
// listed.
uint16_t dos_error_of_errno(int error) {
    switch (error) {
    case ENOENT: return kDosErrorFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kDosErrorPathNotFound;
    case EMFILE:
    case ENFILE: return kDosErrorTooManyOpenFiles;
    case EXDEV: return kDosErrorNotSameDevice;
    default: return kDosErrorAccessDenied;
    }
}

DosFiles::DosFiles(Machine& machine, DosDisk& disk, DosHandles& handles, DosConsole& console)
    : machine_(machine), disk_(disk), handles_(handles), console_(console) {}

void DosFiles::install(Dos& dos) {
    functions_ = dos.add_functions({
        {0x3C, [this](Regs& r) { make_file(r, false); }},
        {0x3D, [this](Regs& r) { open(r); }},
        {0x3E, [this](Regs& r) { close(r); }},
        {0x3F, [this](Regs& r) { read(r); }},
        {0x40, [this](Regs& r) { write(r); }},
        {0x41, [this](Regs& r) { remove(r); }},
        {0x42, [this](Regs& r) { seek(r); }},
        {0x43, [this](Regs& r) { attributes(r); }},
        {0x56, [this](Regs& r) { rename(r); }},
        {0x57, [this](Regs& r) { file_time(r); }},
        {0x5B, [this](Regs& r) { make_file(r, true); }},
        {0x68, [this](Regs& r) { commit(r); }},
        {kDosLinkFunction, [this](Regs& r) { link(r); }},
    });
}

HostPath DosFiles::file_at(uint16_t segment, uint16_t offset) const {
    const std::optional<std::string> name = read_asciiz(machine_.memory(), segment, offset);
    if (!name) {
        HostPath failed;
        failed.error = kDosErrorPathNotFound;
        return failed;
    }
    return disk_.resolve_file(*name);
}

void DosFiles::open_host(Regs& regs, const HostPath& path, int flags, uint8_t access, mode_t mode) {
    const bool workspace = machine_.dos().restricted();
    // Room is checked before the open, because O_CREAT and O_TRUNC would change the disk even if
    // no handle could be given.
    if (!handles_.has_room(workspace)) return dos_fail(regs, kDosErrorTooManyOpenFiles);
    // For the work space a symbolic link as the last component fails with ELOOP, which is turned
    // into access denied below rather than path not found.
    if (workspace) flags |= O_NOFOLLOW;
    // Non-blocking first, so that a FIFO cannot hold the open; only regular files are kept.
    const int fd = ::open(path.full().c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0 && workspace && errno == ELOOP) return dos_fail(regs, kDosErrorAccessDenied);
    if (fd < 0 && (flags & O_EXCL) && errno == EEXIST) return dos_fail(regs, kDosErrorFileExists);
    if (fd < 0) return dos_fail(regs, dos_error_of_errno(errno));
    struct stat st {};
    // Devices, FIFOs and directories are closed again here; a regular file goes back to blocking
    // mode before the handle table takes the descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return dos_fail(regs, kDosErrorAccessDenied);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    regs.ax = handles_.add(fd, access, workspace);
    dos_ok(regs);
}

// 3Ch empties a file that stands at the name; 5Bh (only_new) makes one only where the name is
// free, and its O_EXCL also refuses a symbolic link there, dangling or not, or made meanwhile.
void DosFiles::make_file(Regs& regs, bool only_new) {
    if (regs.cx & (kAttrVolume | kAttrDirectory)) return dos_fail(regs, kDosErrorAccessDenied);
    const HostPath path = file_at(regs.ds, regs.dx);
    if (path.error) return dos_fail(regs, path.error);
    // A name taken after this check is caught by O_EXCL and gets the same code from open_host.
    if (only_new && path.exists) return dos_fail(regs, kDosErrorFileExists);
    if (path.is_directory) return dos_fail(regs, kDosErrorAccessDenied);
    open_host(regs, path, O_RDWR | O_CREAT | (only_new ? O_EXCL : O_TRUNC), kAccessReadWrite,
              is_program_name(path.name) ? 0777 : 0666);
}

void DosFiles::open(Regs& regs) {
    // Only the low three bits choose the access, so AL = 42h counts as 2; the sharing bits above
    // them are ignored.
    const uint8_t access = regs.al() & 0x07;
    if (access > kAccessReadWrite) return dos_fail(regs, kDosErrorInvalidAccessCode);
    const HostPath path = file_at(regs.ds, regs.dx);
    if (path.error) return dos_fail(regs, path.error);
    if (!path.exists) return dos_fail(regs, kDosErrorFileNotFound);
    if (path.is_directory) return dos_fail(regs, kDosErrorAccessDenied);
    const int flags = access == kAccessRead ? O_RDONLY : access == kAccessWrite ? O_WRONLY : O_RDWR;
    open_host(regs, path, flags, access);
}

// On behalf of the work space a handle it did not open is none of its own: using it is an
// invalid handle, closing it access denied.
DosHandle* DosFiles::handle_for(Regs& regs, bool closing) {
    // A null result means the error is already in regs, so callers just return.
    DosHandle* h = handles_.get(regs.bx);
    const bool foreign = h && machine_.dos().restricted() && !h->workspace_owned;
    if (!h || (foreign && !closing)) {
        dos_fail(regs, kDosErrorInvalidHandle);
        return nullptr;
    }
    if (foreign) {
        dos_fail(regs, kDosErrorAccessDenied);
        return nullptr;
    }
    return h;
}

void DosFiles::close(Regs& regs) {
    if (!handle_for(regs, true)) return;
    const int error = handles_.close(regs.bx);
    if (error) return dos_fail(regs, kDosErrorAccessDenied);
    dos_ok(regs);
}

void DosFiles::read(Regs& regs) {
    DosHandle* h = handle_for(regs, false);
    if (!h) return;
    std::vector<uint8_t> buffer(regs.cx);
    size_t got = 0;
    switch (h->kind) {
    // Console output handles read the keyboard too. One call hands out at most one line.
    case HandleKind::console_in:
    case HandleKind::console_out: got = console_.read_input(buffer.data(), regs.cx); break;
    case HandleKind::file:
        if (!h->can_read()) return dos_fail(regs, kDosErrorAccessDenied);
        // Host reads may come up short, so the loop goes on until the count is met or the file
        // ends; a count below CX then means end of file.
        while (got < buffer.size()) {
            const ssize_t n = ::read(h->fd, buffer.data() + got, buffer.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return dos_fail(regs, kDosErrorAccessDenied);
            if (n == 0) break;
            got += size_t(n);
        }
        break;
    default: break;  // nothing comes from the auxiliary port or the printer
    }
    // The copy comes last, so a failed read leaves the program's buffer as it was. CX limits the
    // count to 65535, which fits AX.
    Segment(machine_.memory(), regs.ds).write_bytes(regs.dx, buffer.data(), uint32_t(got));
    regs.ax = uint16_t(got);
    dos_ok(regs);
}

// A full disk is a short count without an error, as DOS reports it.
void DosFiles::write(Regs& regs) {
    DosHandle* h = handle_for(regs, false);
    if (!h) return;
    std::vector<uint8_t> buffer(regs.cx);
    Segment(machine_.memory(), regs.ds).read_bytes(regs.dx, buffer.data(), regs.cx);
    if (h->kind != HandleKind::file) {
        if (h->kind != HandleKind::aux && h->kind != HandleKind::printer)
            for (uint8_t c : buffer) console_.write(c);
        regs.ax = regs.cx;
        return dos_ok(regs);
    }
    if (!h->can_write()) return dos_fail(regs, kDosErrorAccessDenied);
    // A write of no bytes sets the file's length to the current position: at 100 in a file of 300
    // bytes, 200 are cut off; past the end, the file grows.
    if (regs.cx == 0) {
        const off_t at = ::lseek(h->fd, 0, SEEK_CUR);
        if (at < 0 || ::ftruncate(h->fd, at) != 0) return dos_fail(regs, kDosErrorAccessDenied);
        regs.ax = 0;
        return dos_ok(regs);
    }
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::write(h->fd, buffer.data() + done, buffer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Once something is written, any error but EINTR ends in a short count: 1000 of 4096 bytes
        // and then a full disk give AX = 1000 and no carry. A disk full from the start gives AX =
        // 0 the same way.
        if (n < 0 && (done > 0 || write_ran_out_of_room(errno))) break;
        if (n < 0) return dos_fail(regs, kDosErrorAccessDenied);
        if (n == 0) break;
        done += size_t(n);
    }
    regs.ax = uint16_t(done);
    dos_ok(regs);
}

// A symbolic link goes itself, whatever it leads to; a directory never does.
void DosFiles::remove(Regs& regs) {
    const HostPath path = file_at(regs.ds, regs.dx);
    if (path.error) return dos_fail(regs, path.error);
    if (!path.exists) return dos_fail(regs, kDosErrorFileNotFound);
    struct stat st {};
    // lstat does not follow a link, so a link to a directory passes this test and is unlinked. If
    // lstat fails, unlink reports the error.
    if (::lstat(path.full().c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return dos_fail(regs, kDosErrorAccessDenied);
    if (::unlink(path.full().c_str()) != 0) return dos_fail(regs, dos_error_of_errno(errno));
    dos_ok(regs);
}

// Origin 0 takes CX:DX unsigned, 1 and 2 signed; the new position comes back in DX:AX.
void DosFiles::seek(Regs& regs) {
    DosHandle* h = handle_for(regs, false);
    if (!h) return;
    if (regs.al() > 2) return dos_fail(regs, kDosErrorInvalidFunction);
    const uint32_t raw = uint32_t(regs.cx) << 16 | regs.dx;
    off_t at = 0;
    if (h->kind == HandleKind::file) {
        // CX:DX = FFFF:FFF6 is 4294967286 from the start, but -10 from the current position or the
        // end. Moving before the start fails with the seek error.
        const off_t distance = regs.al() == 0 ? off_t(raw) : off_t(int32_t(raw));
        const int whence = regs.al() == 0 ? SEEK_SET : regs.al() == 1 ? SEEK_CUR : SEEK_END;
        at = ::lseek(h->fd, distance, whence);
        if (at < 0) return dos_fail(regs, kDosErrorSeek);
    }
    regs.ax = uint16_t(at);
    regs.dx = uint16_t(uint64_t(at) >> 16);
    dos_ok(regs);
}

void DosFiles::attributes(Regs& regs) {
    if (regs.al() > 1) return dos_fail(regs, kDosErrorInvalidFunction);
    const HostPath path = file_at(regs.ds, regs.dx);
    if (path.error) return dos_fail(regs, path.error);
    if (!path.exists) return dos_fail(regs, kDosErrorFileNotFound);
    const std::string full = path.full();
    if (regs.al() == 0) {
        // Read-only means that this process may not write the file: a writable file gives 20h, a
        // read-only one 21h, a directory 10h.
        const bool read_only = !path.is_directory && ::access(full.c_str(), W_OK) != 0;
        regs.cx =
            uint16_t(path.is_directory ? kAttrDirectory : kAttrArchive | (read_only ? kAttrReadOnly : 0));
        regs.ax = regs.cx;
        return dos_ok(regs);
    }
    // The directory bit has to agree with what the path is, as it cannot be changed; for a
    // directory nothing more is done.
    const bool wants_directory = regs.cx & kAttrDirectory;
    if ((regs.cx & kAttrVolume) || wants_directory != path.is_directory)
        return dos_fail(regs, kDosErrorAccessDenied);
    if (!path.is_directory) {
        struct stat st {};
        if (::stat(full.c_str(), &st) != 0) return dos_fail(regs, dos_error_of_errno(errno));
        const mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
        // Setting read-only clears all three write bits, clearing it gives back only the owner's:
        // 0664 becomes 0444 and then 0644. Other attributes, such as archive, are accepted without
        // effect.
        const mode_t mode = (regs.cx & kAttrReadOnly) ? (st.st_mode & ~writable) : (st.st_mode | S_IWUSR);
        if (::chmod(full.c_str(), mode & 07777) != 0) return dos_fail(regs, dos_error_of_errno(errno));
    }
    dos_ok(regs);
}

// An existing file of the new name is replaced in one step; a directory never is.
void DosFiles::rename(Regs& regs) {
    const std::optional<std::string> old_name = read_asciiz(machine_.memory(), regs.ds, regs.dx);
    const std::optional<std::string> new_name = read_asciiz(machine_.memory(), regs.es, regs.di);
    if (!old_name || !new_name) return dos_fail(regs, kDosErrorPathNotFound);
    // Tested before either name is resolved, so a move off C: gets this answer whether or not the
    // file exists.
    if (drive_letter(*old_name) == 'C' && drive_letter(*new_name) != 'C')
        return dos_fail(regs, kDosErrorNotSameDevice);
    const HostPath from = disk_.resolve_file(*old_name);
    if (from.error) return dos_fail(regs, from.error);
    if (!from.exists) return dos_fail(regs, kDosErrorFileNotFound);
    const HostPath to = disk_.resolve_file(*new_name);
    if (to.error) return dos_fail(regs, to.error);
    // Names that differ only in case can resolve to the same host file; that rename succeeds and
    // changes nothing.
    if (to.exists && to.full() == from.full()) return dos_ok(regs);
    // The host's rename could replace an empty directory by another, so directories are stopped
    // here.
    if (to.exists && (to.is_directory || from.is_directory)) return dos_fail(regs, kDosErrorAccessDenied);
    if (::rename(from.full().c_str(), to.full().c_str()) != 0)
        return dos_fail(regs, dos_error_of_errno(errno));
    sync_directory(to.directory);
    // A move between directories changes both of them, so both are synced.
    if (from.directory != to.directory) sync_directory(from.directory);
    dos_ok(regs);
}

void DosFiles::commit(Regs& regs) {
    DosHandle* h = handle_for(regs, false);
    if (!h) return;
    // EINVAL means the host cannot sync this kind of file, which counts as done; device handles
    // succeed at once.
    if (h->kind == HandleKind::file && ::fsync(h->fd) != 0 && errno != EINVAL)
        return dos_fail(regs, kDosErrorAccessDenied);
    dos_ok(regs);
}

void DosFiles::link(Regs& regs) {
    const std::optional<std::string> old_name = read_asciiz(machine_.memory(), regs.ds, regs.dx);
    const std::optional<std::string> new_name = read_asciiz(machine_.memory(), regs.es, regs.di);
    if (!old_name || !new_name) return dos_fail(regs, kDosErrorPathNotFound);
    const HostPath from = disk_.resolve_file(*old_name);
    if (from.error) return dos_fail(regs, from.error);
    if (!from.exists) return dos_fail(regs, kDosErrorFileNotFound);
    if (from.is_directory) return dos_fail(regs, kDosErrorAccessDenied);
    const HostPath to = disk_.resolve_file(*new_name);
    if (to.error) return dos_fail(regs, to.error);
    // Unlike rename, this never replaces a taken name. One taken after this check makes the host's
    // link fail with EEXIST, which maps to the same code.
    if (to.exists) return dos_fail(regs, kDosErrorAccessDenied);
    if (::link(from.full().c_str(), to.full().c_str()) != 0)
        return dos_fail(regs, has_no_links(errno) ? kDosErrorInvalidFunction : dos_error_of_errno(errno));
    sync_directory(to.directory);
    dos_ok(regs);
}

void DosFiles::file_time(Regs& regs) {
    DosHandle* h = handle_for(regs, false);
    if (!h) return;
    if (regs.al() > 1) return dos_fail(regs, kDosErrorInvalidFunction);
    if (regs.al() == 0) {
        struct stat st {};
        const std::time_t t =
            h->kind == HandleKind::file && ::fstat(h->fd, &st) == 0 ? st.st_mtime : std::time(nullptr);
        const DosStamp stamp = dos_stamp_of(t);
        regs.cx = stamp.time;
        regs.dx = stamp.date;
        return dos_ok(regs);
    }
    std::time_t t = 0;
    // The stamp is checked for devices too, though only a file takes it; UTIME_OMIT leaves the
    // access time alone.
    if (!time_of_dos_stamp(DosStamp{regs.cx, regs.dx}, t)) return dos_fail(regs, kDosErrorInvalidData);
    if (h->kind == HandleKind::file) {
        const timespec times[2] = {{0, UTIME_OMIT}, {t, 0}};
        if (::futimens(h->fd, times) != 0) return dos_fail(regs, kDosErrorAccessDenied);
    }
    dos_ok(regs);
}

}  // namespace pc
