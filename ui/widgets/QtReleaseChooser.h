// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/ReleaseChooser.h"

namespace vantor {

// The list of releases shown with Qt: an application-modal dialog "Titles" with one plain-text
// line per release ("Album - Artist (1999, GB, CD, 2 of 3)") and "No titles" last, OK and Cancel.
// A double click or Enter on a line picks it.
class QtReleaseChooser : public ReleaseChooser {
public:
    // The dialog is centred on `parent` while it exists; it may be set later.
    explicit QtReleaseChooser(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<int> choose(const std::vector<ReleaseEntry>& releases, int current) override;

    // The line that shows `release`.
    static QString LineOf(const ReleaseEntry& release);

private:
    QPointer<QWidget> parent_;
};

}  // namespace vantor
