// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantor {

// Tells whether files may have changed since the last look, without a stat() of each, so that a
// look costs the same for one file or a hundred.
//
// What is at a watched path counts: the file itself (written, truncated, its times or mode
// changed, removed) and every folder on the way to it (the file or a folder of the path replaced,
// renamed, removed or created there), following symbolic links. changed() may say yes when
// nothing that matters changed (a touch, a neighbour of the same name recreated), never no when
// something did: a path it cannot watch makes every look a yes.
// One thread at a time.
class FileWatch {
public:
    virtual ~FileWatch() = default;

    // From now on watches exactly `paths` (absolute, or relative to the current folder). A change
    // made after this returns is told by the next changed(); one made before may not be, so a
    // caller looks at the files themselves after calling this.
    virtual void watch(const std::vector<std::string>& paths) = 0;

    // Whether anything at the watched paths may have changed since the last watch() or changed().
    virtual bool changed() = 0;
};

// Through Linux's inotify, with one queue of its own, and the process's mount table (a file system
// mounted over a folder of a path, or taken away, is no inotify event): a look is one poll() of
// both. Paths on file systems whose changes from other machines inotify cannot see (NFS, SMB,
// FUSE, 9P, ...), and any path when inotify is out of watches, are not watched: every look is then
// a yes.
class InotifyWatch : public FileWatch {
public:
    InotifyWatch();
    ~InotifyWatch() override;
    InotifyWatch(const InotifyWatch&) = delete;
    InotifyWatch& operator=(const InotifyWatch&) = delete;

    void watch(const std::vector<std::string>& paths) override;
    bool changed() override;

    // Whether every path of the last watch() is watched (so a look needs no stat()).
    bool watchesAll() const { return watchesAll_; }

private:
    // What a watch stands for: the watched file itself, or a folder in which only these names
    // matter.
    struct Interest {
        bool self = false;
        std::set<std::string> names;
    };

    // Removes every watch and what the queue holds of them.
    void forget();
    bool add(const std::string& path, std::uint32_t mask, const std::string& name);
    bool watchPath(const std::string& path);

    int queue_ = -1;
    int mounts_ = -1;  // /proc/self/mountinfo, which polls as a priority event on every change
    bool watchesAll_ = false;
    std::map<int, Interest> interests_;  // by watch descriptor
};

}  // namespace vantor
