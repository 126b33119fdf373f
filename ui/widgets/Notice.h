// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <string>

namespace vantor {

// A notice for a screen reader, for what no focused control can say ("Paused"): an object of the
// notification role that a screen reader says as it is shown. It takes no focus and no clicks
// and draws nothing; the owner places it out of the way.
class Notice : public QWidget {
    Q_OBJECT
public:
    // `idle` is its name until the first notice.
    Notice(QWidget* parent, const std::string& idle);

    // Says `text`: the notice is hidden, renamed and shown again, so the same text twice is
    // said twice. An empty text says nothing.
    void tell(const std::string& text);
    // How many notices it has told, and the last one: what a test reads.
    int told() const { return told_; }
    const std::string& last() const { return last_; }

private:
    int told_ = 0;
    std::string last_;
};

}  // namespace vantor
