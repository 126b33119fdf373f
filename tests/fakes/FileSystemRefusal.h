// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <vector>

namespace vantor {

// What the kernel refuses a process from now on, as a file system that fails it would, with no
// mount and whatever the user (root passes every permission check, so a chmod cannot make a
// folder read-only for the tests): for the whole process and for good, so only a helper process
// the test starts may call it. For x86-64 and AArch64; elsewhere nothing is refused.
enum class Refusal {
    // Every change to the file system: an open for writing, truncating or making a file that must
    // be new (an existing file may still be opened with O_CREAT, as on a read-only mount), and
    // every mkdir, unlink, rename, link and symlink. As a read-only file system (EROFS) or a
    // folder the user may not write (EACCES).
    Changes,
    // Every new file or folder: an open that must make a new file (O_EXCL, O_TMPFILE), and every
    // mkdir, link and symlink. As a disk full to its last block or inode (ENOSPC). (Writes are
    // not refused: the sanitizers' own writes to pipes must work.)
    NewFiles,
};

// Makes the kernel answer `refused` calls with `error`; false when it would not.
inline bool RefuseFileSystem(Refusal refused, int error) {
#if defined(__x86_64__)
    constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    const auto load = [](std::size_t offset) {
        return sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<unsigned>(offset));
    };
    const sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    const sock_filter fail =
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & 0xFFFF));
    std::vector<sock_filter> program{
        load(offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        allow,
    };
    // "If the call is `number`, and (when `argument` >= 0) that argument has any of `bits`, fail".
    const auto failCall = [&](long number, int argument = -1, unsigned bits = 0) {
        program.push_back(load(offsetof(seccomp_data, nr)));
        if (argument < 0) {
            program.push_back(
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1));
            program.push_back(fail);
            return;
        }
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 3));
        program.push_back(load(offsetof(seccomp_data, args) + 8 * static_cast<unsigned>(argument)));
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bits, 0, 1));
        program.push_back(fail);
    };
    if (refused == Refusal::Changes) {
        constexpr unsigned kChanging = O_WRONLY | O_RDWR | O_TRUNC | O_EXCL;
        failCall(SYS_openat, 2, kChanging);
#ifdef SYS_openat2
        // Its flags are behind a pointer: refused whole, as the program never uses it.
        failCall(SYS_openat2);
#endif
        for (long call :
             {SYS_mkdirat, SYS_unlinkat, SYS_renameat, SYS_renameat2, SYS_linkat, SYS_symlinkat}) {
            failCall(call);
        }
#if defined(__x86_64__)
        failCall(SYS_open, 1, kChanging);
        for (long call :
             {SYS_creat, SYS_mkdir, SYS_rmdir, SYS_unlink, SYS_rename, SYS_link, SYS_symlink}) {
            failCall(call);
        }
#endif
    } else {
        constexpr unsigned kNew = O_EXCL | (O_TMPFILE & ~O_DIRECTORY);
        failCall(SYS_openat, 2, kNew);
#ifdef SYS_openat2
        failCall(SYS_openat2);
#endif
        for (long call : {SYS_mkdirat, SYS_linkat, SYS_symlinkat}) failCall(call);
#if defined(__x86_64__)
        failCall(SYS_open, 1, kNew);
        for (long call : {SYS_creat, SYS_mkdir, SYS_link, SYS_symlink}) failCall(call);
#endif
    }
    program.push_back(allow);
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace vantor
