// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace vantor {

// A helper program a test starts (a D-Bus daemon, fake-logind), its standard output on a pipe,
// ended with SIGTERM with this object or with the test program if that dies first.
//
// Started with fork() and exec, not QProcess: QProcess starts its children vfork-style, in this
// process's memory, and ThreadSanitizer's bookkeeping for the thread that started them does not
// survive that. Locks that thread took later went unseen, and ThreadSanitizer reported the
// off-thread disc's answers, all under their mutex, as races.
class HelperProcess {
public:
    explicit HelperProcess(std::vector<std::string> argv) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (std::string& arg : argv) {
            args.push_back(arg.data());
        }
        args.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(out[1], STDOUT_FILENO);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = out[0];
    }
    ~HelperProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) {
            ::close(output_);
        }
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // The next line it writes, without its end; empty when it ends or never started.
    std::string readLine() const {
        std::string line;
        char c = 0;
        while (output_ >= 0 && ::read(output_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace vantor
