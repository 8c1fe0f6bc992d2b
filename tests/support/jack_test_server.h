#pragma once
// A JACK server of its own for a test or benchmark: the dummy backend, so no sound hardware is
// needed, under a name no other server uses. Stopped by its process id; what it leaves in
// /dev/shm is removed.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace zun::test {

class JackTestServer {
public:
    // Whether jackd and jack_wait are installed.
    static bool installed() { return on_path("jackd") && on_path("jack_wait"); }

    // Starts the server at 48 kHz with `period_frames` a period and points this process's
    // JACK clients at it; ready() says whether it answered.
    explicit JackTestServer(int period_frames = 64)
        : name_("zun-test-" + std::to_string(::getpid()) + "-" + std::to_string(period_frames)),
          period_frames_(period_frames) {
        // A registry that no live server uses is what killed runs leave: its stale entries
        // would count against the servers a machine may run, so it goes.
        if (!other_server_running()) ::unlink("/dev/shm/jack-shm-registry");
        registry_existed_ = ::access("/dev/shm/jack-shm-registry", F_OK) == 0;
        ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        ::setenv("JACK_NO_START_SERVER", "1", 1);
        pid_ = spawn({"jackd", "-n", name_, "-R", "-d", "dummy", "-r", std::to_string(kSampleRate), "-p",
                      std::to_string(period_frames)});
        if (pid_ > 0) ready_ = run({"jack_wait", "-w", "-t", "10"}) == 0;
    }
    ~JackTestServer() {
        if (pid_ > 0) stop();
        remove_leftovers();
    }
    JackTestServer(const JackTestServer&) = delete;
    JackTestServer& operator=(const JackTestServer&) = delete;

    static constexpr int kSampleRate = 48000;

    bool ready() const { return ready_; }
    const std::string& name() const { return name_; }
    int period_frames() const { return period_frames_; }
    // The environment that points a program started from a shell at this server; without
    // `api`, the program chooses its MIDI API as it does when ZUN_MIDI_API is unset.
    std::string program_environment(bool api = true) const {
        return std::string(api ? "ZUN_MIDI_API=jack " : "") +
               "JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=" + name_;
    }

private:
    static bool on_path(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size()) {
            const size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string file = dirs.substr(start, end - start) + "/" + program;
            if (::access(file.c_str(), X_OK) == 0) return true;
            start = end + 1;
        }
        return false;
    }

    // Output goes to /dev/null: the server's chatter is not the test's. The child is ended
    // when this process ends, even by a crash, so no server is left behind.
    static pid_t spawn(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    static int run(const std::vector<std::string>& args) {
        const pid_t pid = spawn(args);
        if (pid <= 0) return -1;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void stop() {
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    // The server's own semaphores and directory, and the registry if it made it.
    void remove_leftovers() const {
        if (DIR* dir = ::opendir("/dev/shm")) {
            while (dirent* e = ::readdir(dir)) {
                const std::string entry = e->d_name;
                if (entry.find(name_) != std::string::npos) remove_tree("/dev/shm/" + entry);
            }
            ::closedir(dir);
        }
        const std::string own_dir = "/dev/shm/jack-" + std::to_string(::getuid()) + "/" + name_;
        remove_tree(own_dir);
        // The registry is shared by every server on the machine: only the last one removes it.
        if (!registry_existed_ && !other_server_running()) ::unlink("/dev/shm/jack-shm-registry");
    }
    static bool other_server_running() {
        bool found = false;
        if (DIR* dir = ::opendir("/proc")) {
            while (dirent* e = ::readdir(dir)) {
                const std::string pid = e->d_name;
                if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
                // "PID (comm) S ...": a zombie (Z) holds no server.
                char stat[128] = {};
                const int fd = ::open(("/proc/" + pid + "/stat").c_str(), O_RDONLY);
                if (fd < 0) continue;
                const ssize_t n = ::read(fd, stat, sizeof stat - 1);
                ::close(fd);
                const std::string line(stat, n > 0 ? size_t(n) : 0);
                const size_t name = line.find("(jackd) ");
                if (name != std::string::npos && line.size() > name + 8 && line[name + 8] != 'Z')
                    found = true;
            }
            ::closedir(dir);
        }
        return found;
    }
    static void remove_tree(const std::string& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            if (DIR* dir = ::opendir(path.c_str())) {
                while (dirent* e = ::readdir(dir)) {
                    const std::string entry = e->d_name;
                    if (entry != "." && entry != "..") remove_tree(path + "/" + entry);
                }
                ::closedir(dir);
            }
            ::rmdir(path.c_str());
        } else {
            ::unlink(path.c_str());
        }
    }

    std::string name_;
    int period_frames_;
    pid_t pid_ = -1;
    bool ready_ = false;
    bool registry_existed_ = false;
};

}  // namespace zun::test
