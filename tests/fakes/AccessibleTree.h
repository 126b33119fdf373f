// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vantor {

// Every object under `root` in the accessible tree (its own too) whose name says nothing: none at
// all, or one without a letter ("3", "<"), each as its path of names and its object's name.
// Separators are no controls and need none; a value labelled by another object ("3:25", labelled
// by "Total time so far:") is said with that label's name.
inline QStringList UnnamedControls(QAccessibleInterface* root) {
    static const QRegularExpression kLetter("[A-Za-z]");
    QStringList unnamed;
    std::vector<std::pair<QAccessibleInterface*, QString>> left{{root, QString()}};
    while (!left.empty()) {
        auto [node, path] = left.back();
        left.pop_back();
        QString name = node->text(QAccessible::Name);
        const QString here = path + "/" + name;
        for (const auto& [label, relation] : node->relations(QAccessible::Label))
            name += label->text(QAccessible::Name);
        if (node->role() != QAccessible::Separator && !name.contains(kLetter))
            unnamed << here + " (" + node->object()->objectName() + ")";
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i))
                left.emplace_back(child, here);
        }
    }
    return unnamed;
}

}  // namespace vantor
